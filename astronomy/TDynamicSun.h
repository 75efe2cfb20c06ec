// The Sun at run time: the root of a situation's solar system, always at the
// origin of the positions and always fully lit.
#pragma once

#include "astronomy/TDynamicPlanet.h"

class TDynamicSun : public TDynamicPlanet {
public:
    TDynamicSun(TStaticPlanet* description, SInt32 id, SInt32 parentID, TTime* time,
                TSituationModel* situation);

    using TDynamicPlanet::ComputePositionAt;

    double GetIlluminatedFraction() override { return 100; }
    // From the distance alone; cached like every body's.
    SInt16 ComputeMagnitude() override;
    // The zero vector; records the stamp.
    void ComputePositionAt(TVector& ioPosition, double centuries, SInt32 stamp,
                           double accuracy) override;
    void GetSunVector(TVector& outVector) override { outVector = TVector(0, 0, 0); }
    void UpdateRelativePosition(double accuracy, double centuries) override;
};
