// How the planet layer draws one body of its draw list: faint and small
// bodies as star-like points of their brightness, larger ones as discs lit
// on the Sun's side, their dark side in the colour of the sky behind.
#pragma once

#include "toolbox/ToolboxTypes.h"

class TDynamicPlanet;
class TLayerCanvas;

// True when the body was drawn as a disc. Nothing is drawn while the
// body's kind (planets or comets) is hidden.
Boolean DrawBody(TDynamicPlanet& body, TLayerCanvas* scene, Boolean moving);
