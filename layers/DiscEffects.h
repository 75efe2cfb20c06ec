// What is drawn over a body's disc once its face is painted: the soft
// terminator, and the shadows its moons (or its planet) cast on it.
#pragma once

#include "toolbox/ToolboxTypes.h"

class TDynamicPlanet;
class TLayerCanvas;
class TScreenEnvironment;
struct TDiscShape;
struct TPlanetOptions;
struct TShadowSpot;

// With direct access held; dark is the colour the dark side was painted in.
void DrawDiscEffects(TDynamicPlanet& body, TLayerCanvas* scene, TScreenEnvironment& target,
                     const TPlanetOptions& options, const TDiscShape& disc, const RGBColor& dark);

// How a shadow is looked for: outlined (its penumbra even beside the
// receiver's disc), and seen from the caster's own ground.
struct TShadowLook {
    Boolean fOutlined = false;
    Boolean fFromCastersGround = false;
};

// Where the shadow caster casts on receiver lies in the view, in 1/65536
// pixels; false when none is seen there.
Boolean FindShadowSpot(TDynamicPlanet& caster, TDynamicPlanet& receiver, TLayerCanvas* scene,
                       const TShadowLook& look, TShadowSpot& spot);
