// What is drawn over a body's disc once its face is painted: the soft
// terminator, and the shadows its moons (or its planet) cast on it.
#pragma once

#include "toolbox/ToolboxTypes.h"

class TDynamicPlanet;
class TLayerCanvas;
class TScreenEnvironment;
struct TDiscShape;
struct TPlanetOptions;

// With direct access held; dark is the colour the dark side was painted in.
void DrawDiscEffects(TDynamicPlanet& body, TLayerCanvas* scene, TScreenEnvironment& target,
                     const TPlanetOptions& options, const TDiscShape& disc, const RGBColor& dark);
