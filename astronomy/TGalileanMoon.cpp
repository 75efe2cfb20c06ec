/*
 * Turns freshly updated orbital elements into a position on a circle of radius a in the orbit's
 * plane; without an orbit the stored positions stay as they were.
 */
#include "astronomy/TGalileanMoon.h"

#include <cmath>

TGalileanMoon::TGalileanMoon(TStaticPlanet* description, SInt32 id, SInt32 parentID,
                             TTime* time, TSituationModel* situation)
    : TDynamicPlanet(description, id, parentID, time, situation)
{
}

void TGalileanMoon::ComputeOrbitPosition(double centuries)
{
    if (GetOrbit() == nullptr)
        return;
    UpdateElements(centuries);
    const double a = fElements.semiMajorAxis;
    // The mean angle from periapsis serves directly as the angle on the circle, so there is no
    // Kepler equation to solve.
    const double u = fElements.meanLongitude - fElements.perihelionLongitude;
    fSphericalPosition = TSphericalVector(u, 0, a);
    fInPlanePosition = TVector(a * std::cos(u), a * std::sin(u), 0);
}
