/*
 * Keeps this body fixed at the origin: both position routines store zero vectors whatever date or
 * accuracy is asked for, and only the magnitude needs working out.
 */
#include "astronomy/TDynamicSun.h"

#include "astronomy/TStaticPlanet.h"
#include "astronomy/UBodyBrightness.h"

TDynamicSun::TDynamicSun(TStaticPlanet* description, SInt32 id, SInt32 parentID, TTime* time,
                         TSituationModel* situation)
    : TDynamicPlanet(description, id, parentID, time, situation)
{
}

void TDynamicSun::ComputePositionAt(TVector& ioPosition, double centuries, SInt32 stamp,
                                    double accuracy)
{
    ioPosition = TVector(0, 0, 0);
    fAccuracyReached = 0;
    fPositionStamp = stamp;
}

void TDynamicSun::UpdateRelativePosition(double accuracy, double centuries)
{
    fPositionDate = centuries;
    fAccuracyReached = 0;
    fRelativePosition = TVector(0, 0, 0);
    fSphericalPosition = TSphericalVector(0, 0, 0);
}

SInt16 TDynamicSun::ComputeMagnitude()
{
    // The marker value means an empty cache; once filled, the stored magnitude is returned without
    // looking at the distance again.
    if (fMagnitude == kMagnitudeNotComputed)
        fMagnitude = SunMagnitude(fStaticPlanet->fMagnitudeH, fDistance);
    return fMagnitude;
}
