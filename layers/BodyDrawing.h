// How the planet layer draws one body of its draw list: faint and small
// bodies as star-like points of their brightness, larger ones as discs lit
// on the Sun's side, their dark side in the colour of the sky behind.
#pragma once

#include "toolbox/ToolboxTypes.h"

class TBackgroundLayer;
class TDynamicPlanet;
class TLayerCanvas;
class TLayerSituation;
class TScreenEnvironment;
struct TPlanetOptions;

// True when the body was drawn as a disc. Nothing is drawn while the
// body's kind (planets or comets) is hidden.
Boolean DrawBody(TDynamicPlanet& body, TLayerCanvas* scene, Boolean moving);

// While one body is drawn: the view moves and the planets' record asks
// for simpler drawing meanwhile (no glare, tail, dither or shadows).
extern Boolean gBodyFastDrawing;

// What the drawing of the Sun, comets, satellites and the marks on discs
// share with the plain bodies.
TBackgroundLayer* BackgroundOf(TLayerSituation* situation);
// 0x7FFF on a dark sky.
SInt16 DaylightLimit(TLayerSituation* situation);
void DrawAsPoint(TDynamicPlanet& body, TLayerCanvas* scene, TScreenEnvironment& target);
// moving: the view is moving, so the textured face, grid and outlines wait.
void DrawDisc(TDynamicPlanet& body, TLayerCanvas* scene, TScreenEnvironment& target, const TPlanetOptions& options,
              Boolean moving);
