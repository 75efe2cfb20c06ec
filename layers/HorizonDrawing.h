// The ground and horizon of the body the observer stands on: the ground
// below the horizon (or a line along it), the scenery items standing on it
// and the eight compass points. Drawn instead of the body's disc, and only
// in the local orientation.
#pragma once

#include "astronomy/FixedVectors.h"
#include "toolbox/TbGeometry.h"

class TDynamicPlanet;
class TLayerCanvas;
class TProjector;
class TScreenEnvironment;

// The compass icons, in the order of their points: N, S, E, W, NW, NE, SW,
// SE.
constexpr SInt16 kFirstCompassIcon = 6500;
constexpr SInt32 kCompassIconSize = 32;
// How far below its horizon point a compass icon hangs.
constexpr SInt32 kCompassIconDrop = 2;

// The ground colours where no scenery file gives them.
constexpr RGBColor kEarthDayGround{0, 0x4444, 0};
constexpr RGBColor kEarthDarkGround{0, 0x1111, 0};
constexpr RGBColor kOtherDarkGround{0x1111, 0x1111, 0x1111};
constexpr RGBColor kChartGround{0x8000, 0x8000, 0x8000};
constexpr RGBColor kPrintedGround{0x5000, 0x5000, 0x5000};
constexpr RGBColor kCompassColour{0xDDDD, 0xAAAA, 0};

void DrawHorizon(TDynamicPlanet& ground, TLayerCanvas* scene);

// A compass point: its icon and its direction in the local frame (x north,
// y west, z up) on the horizon lying at the dip.
struct TCompassPoint {
    SInt16 fIconID;
    TFixedVector fDirection;
};
// The eight points in drawing order.
void GetCompassPoints(SInt32 dip, TCompassPoint (&outPoints)[8]);

// Whether the horizon can show in the view: false only when the middle of
// its lower edge stands clearly above the horizon.
Boolean IsHorizonNearView(TProjector& projector, const QDRect& sky, SInt32 dip, double centreLatitude);
// Both the top-left and the bottom-right corners look below the horizon.
Boolean IsViewBelowHorizon(TProjector& projector, const QDRect& sky, SInt32 dip);
