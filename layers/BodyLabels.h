// What follows the drawing of a body: its name beside it, and the record
// the plug-ins are handed for it.
#pragma once

#include "toolbox/ToolboxTypes.h"

class TDynamicPlanet;
class TLayerCanvas;
class TPlanetLayer;
struct TObjectDrawRecord;

// The plug-ins' kind code of solar-system bodies.
constexpr OSType kPlanetDrawRecordCode = FourCharCode("PlId");

// The name label, when the options ask for it and, for a moon, its orbit
// spans enough pixels to tell it from its planet; then the layer's draw
// record is filled for the body.
void FinishDrawnBody(TDynamicPlanet& body, TLayerCanvas* scene, TPlanetLayer& layer);
// The body's direction, ids, kind, brightness, distance and screen point.
void FillPluginDrawRecord(TDynamicPlanet& body, TLayerCanvas* scene, SInt32 layerSerial, TObjectDrawRecord& record);
