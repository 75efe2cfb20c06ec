// The outlines of the Earth's and the Moon's shadows, drawn after their
// bodies when the eclipse options ask for them: the umbra and penumbra
// circles where each shadow lies, whether or not the body that takes it is
// in view, so the user sees where an eclipse will fall.
#pragma once

class TDynamicPlanet;
class TLayerCanvas;

// The shadows the body's planet and moons cast on it, outlined, each
// named after its caster when the planets' names are shown.
void DrawShadowOutlines(TDynamicPlanet& body, TLayerCanvas* scene);
