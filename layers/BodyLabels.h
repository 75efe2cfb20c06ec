// What follows the drawing of a body: its name beside it, and the record
// the plug-ins are handed for it.
#pragma once

#include "toolbox/TbGeometry.h"
#include "toolbox/ToolboxTypes.h"

class TDynamicPlanet;
class TStaticPlanet;
class TLayerCanvas;
class TPlanetLayer;
struct TObjectDrawRecord;

// The plug-ins' kind code of solar-system bodies.
constexpr OSType kPlanetDrawRecordCode = FourCharCode("PlId");

// A body's colour icon, a square of 32 pixels at scale 1 centred on the
// point's row, ending 4 pixels left of the point.
constexpr double kPlanetIconSide = 32;
constexpr double kPlanetIconGap = 4;
void DrawPlanetIcon(const TStaticPlanet& body, QDPoint at, double scale);

// The body's icon when the planets' symbols are asked for; the name label, when the options ask for it and, for a moon, its orbit
// spans enough pixels to tell it from its planet; then the layer's draw
// record is filled for the body.
void FinishDrawnBody(TDynamicPlanet& body, TLayerCanvas* scene, TPlanetLayer& layer);
// The body's direction, ids, kind, brightness, distance and screen point.
void FillPluginDrawRecord(TDynamicPlanet& body, TLayerCanvas* scene, SInt32 layerSerial, TObjectDrawRecord& record);
