// The bodies of a situation made from planet data stand in for the
// application's as the planet host of a test.
#pragma once

#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TPlanetHost.h"
#include "astronomy/TSituationModel.h"
#include "astronomy/TStaticPlanet.h"

namespace TestSupport {

// The situation's own bodies stand in for the application's.
class TOwnBodies : public TPlanetHost {
public:
    TLocationBody* GetPlanetByID(TSituationModel* situation, SInt32 id) override
    {
        return situation != nullptr ? situation->GetPlanetByID(id) : nullptr;
    }
    TLocationBody* FindPlanetByName(TSituationModel* situation, const LString&) override
    {
        return GetPlanetByID(situation, kEarthID);
    }
    const TBodyDescription* FindStaticPlanet(SInt32 id) override
    {
        return fSun != nullptr ? static_cast<TStaticPlanet*>(fSun->FindPlanetByID(id)) : nullptr;
    }
    TSceneryEntry* FindScenery(SInt32) override { return nullptr; }
    double GetSunHeight(TSituationModel*, const TVector&, double) override { return fSunHeight; }
    Boolean ShowsEclipseSky(TSituationModel*) override { return false; }
    double GetSunEclipseFraction(TSituationModel*, const TVector&) override { return 0; }
    void BuildPlanetPanel(LView*, TPlanetLocation*) override {}
    void UpdateTimeDisplay(TSituationModel*) override {}
    void HideSplashWindow() override {}

    TStaticPlanet* fSun = nullptr;
    // Below zero a night sky, above it day.
    double fSunHeight = -1;
};

} // namespace TestSupport
