// A member of the four-moon system at run time: its elements give the mean
// longitude, the orbit plane and the size of the orbit, and the moon moves
// on a circle in that plane whatever the eccentricity of the elements.
#pragma once

#include "astronomy/TDynamicPlanet.h"

class TGalileanMoon : public TDynamicPlanet {
public:
    TGalileanMoon(TStaticPlanet* description, SInt32 id, SInt32 parentID, TTime* time,
                  TSituationModel* situation);

    void ComputeOrbitPosition(double centuries) override;
};
