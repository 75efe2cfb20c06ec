// The view from inside a solar-system body: the sky's frame covered by the
// data files' pattern (or black without it) and, across its middle, which
// body the observer is in.
#pragma once

#include "toolbox/TbDrawingTypes.h"
#include "toolbox/ToolboxTypes.h"

class TDynamicPlanet;
class TLayerCanvas;

// The data files' pixel pattern that fills the view from inside a body.
constexpr ResType kResType_ppat = FourCharCode("ppat");
constexpr SInt16 kInsideBodyPatternID = 10000;

// The observer is this far below the surface, in radii, before the body
// covers the view; shallower, it still counts as standing on it.
constexpr double kInsideDepthShare = 3.3e-05;

// True when the observer is deep enough inside the body.
Boolean IsInsideBody(TDynamicPlanet& body);
void DrawInsideBody(TDynamicPlanet& body, TLayerCanvas* scene);
// The 8 x 8 one-bit pattern of a pixel-pattern resource; false when the
// bytes are too few to hold one.
Boolean PatternOfPixelPattern(const UInt8* bytes, SInt32 size, Pattern& outPattern);
