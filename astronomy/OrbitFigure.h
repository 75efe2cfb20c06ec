// A body's orbit as the observer sees it around the parent: the geometry the
// orbit drawings start from.
#pragma once

#include "astronomy/FixedVectors.h"
#include "astronomy/OrbitalElements.h"

// What the orbit drawings need of a body and its parent.
struct OrbitFigure {
    ElementRecord fElements;
    // From the orbit plane (x towards perihelion, z along the orbit normal)
    // to the equator of date.
    TFixedMatrix fOrbitMatrix;
    // The parent relative to the observer, equator of date, AU.
    TVector fCentre;
    double fParentRadius;   // AU
};
