// How a body is lit as its disc is drawn: where the Sun stands, how far,
// and the phase angle seen by the observer.
#pragma once

#include "astronomy/Vectors.h"
#include "toolbox/ToolboxTypes.h"

class TDynamicPlanet;

// The phase option that lights every body from the observer's side.
constexpr SInt16 kObserverLightPhaseMode = 6;

struct TPhaseGeometry {
    TVector fSunVector;    // Sun to body, AU
    double fSunDistance;   // AU, never zero
    double fCosPhase;      // cosine of the Sun-body-observer angle's supplement: 1 fully lit
    // Unit vector along which the light falls on the body.
    TVector fLight;
};

// For the body drawn, always from its own position: the phase option only
// turns the light to come from the observer, while the Sun vector, its
// distance and the phase still belong to this body, not to whichever body
// was drawn before it. The Sun lights itself from the observer's side.
TPhaseGeometry ComputePhaseGeometry(TDynamicPlanet& body, SInt16 phaseMode);
