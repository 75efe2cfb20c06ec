// The orbits of a body's children, drawn around it in two passes: the far
// halves before the body's disc and the near halves after it, either
// directly from 40 points or through per-pass orbit drawers.
#pragma once

#include "toolbox/ToolboxTypes.h"

class TDynamicPlanet;
class TOrbitDrawer;
class TSkyCanvas;

// With orbit drawers on: one for each child whose orbit is shown.
void PrepareChildOrbitDrawers(TDynamicPlanet& body, TSkyCanvas* scene, double centuries);
// Half 1 the far half, 2 the near half.
void DrawChildOrbits(TDynamicPlanet& body, TSkyCanvas* scene, double centuries, SInt16 half);
void DiscardOrbitDrawers(TDynamicPlanet& body);
// The direct drawing; true when the whole orbit was drawn in this pass.
Boolean DrawOrbit(TDynamicPlanet& body, TSkyCanvas* scene, double centuries, SInt16 half);
void DrawCachedOrbit(TDynamicPlanet& body, SInt16 half);
void PrepareOrbitDrawer(TDynamicPlanet& body, TSkyCanvas* scene, double centuries);
// The body's orbit drawer of this pass; nil when it has none.
TOrbitDrawer* GetOrbitDrawer(const TDynamicPlanet& body);
