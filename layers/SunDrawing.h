// The Sun as the planet layer draws it: while it is small on screen a
// glare around it, from a table of rays on 8-bit targets and from the
// glare picture on deeper ones, with a small round Sun over it.
#pragma once

#include "toolbox/ToolboxTypes.h"

class TDynamicPlanet;
class TLayerCanvas;
class TScreenEnvironment;

// The glare picture of deep targets, in the data files.
constexpr SInt16 kSunGlarePictureID = 6389;

// Paints the glare when the user's setting, the Sun's size and the sky
// ask for it; never in Chart View, when printing or while drawing fast.
// True when a glare was painted.
Boolean DrawSunGlare(TDynamicPlanet& sun, TLayerCanvas* scene, TScreenEnvironment& target);
// A Sun too small for a disc: over a glare a round Sun of its own size,
// else a point of its brightness.
void DrawSunAsPoint(TDynamicPlanet& sun, TLayerCanvas* scene, TScreenEnvironment& target);
