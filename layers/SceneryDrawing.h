// The scenery items standing on the horizon of the body the observer stands
// on: the pictures of the location's scenery file, placed at the fixed
// crowd of places around the observer, farthest first, with shadows laid on
// the ground away from the Sun. Written straight into the pixels of the
// drawing target.
#pragma once

#include "astronomy/FixedVectors.h"
#include "toolbox/ToolboxTypes.h"

class TDynamicPlanet;
class TLayerCanvas;
class TSceneryFile;

// The shadow colour of the items where the scenery gives none.
constexpr RGBColor kDefaultShadowColour{0, 0x3333, 0};

// The scenery file of the view's location; nil off a planet, without the
// list or without a file of the location's id.
TSceneryFile* SceneryFileOf(TLayerCanvas* scene);

// The items between the horizon directions left and right (local frame).
void DrawScenery(TDynamicPlanet& ground, TLayerCanvas* scene, const TFixedVector& left, const TFixedVector& right,
                 Boolean shadows, const RGBColor& groundColour);
