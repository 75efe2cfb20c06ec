// The solar-system layer's part of a drawing pass: the draw list and orbit
// tables it builds before the layers, the ground body it may draw early,
// and the layer's turn that consumes them; a pass left unfinished is
// reported by the next.
#include "astronomy/AstroConstants.h"
#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TStationaryLocation.h"
#include "renderer/TScreenEnvironment.h"
#include "skyview/TSituation.h"
#include "support/assertion_capture.h"

#include "planet_scene_support.h"

#include <gtest/gtest.h>

namespace {

using PlanetSceneSupport::kMoonID;
using PlanetSceneSupport::kPlanetID;

// An observer at a fixed place who counts as standing on the body.
class TStandingLocation : public TStationaryLocation {
public:
    TStandingLocation(TSituation* situation, TDynamicPlanet* body) : TStationaryLocation(situation), fBody(body)
    {
        fKind = locationKind_Planet;
    }
    TDynamicPlanet* GetPlanet() const override { return fBody; }
    // A planet location keeps its height above the ground as its elevation.
    double GetElevation() const override { return fElevation; }

    TDynamicPlanet* fBody;
    double fElevation = 0;   // metres
};

class PlanetDrawList : public PlanetSceneSupport::PlanetSceneTest {
protected:
    PlanetDrawList()
    {
        // The observer of the scene, as the situation's location.
        auto* location = new TStationaryLocation(fSky->Situation());
        location->SetPosition(fObserver);
        fSky->Situation()->SetLocation(location);
    }

    void Build() { fLayer.BuildPlanetDrawList(&fScene, &fTarget, fRect, false); }
    SInt32 IndexOf(SInt32 id) { return Body(id).GetObjectIndex(); }

    TScreenEnvironment fTarget;   // onscreen without a window: draws nothing
    const VRect fRect{0, 0, 300, 300};
};

TEST_F(PlanetDrawList, APassListsTheBodiesInViewAndWhichOrbitsTheirParentsShow)
{
    Body(kMoonID).fOrbitShown = true;
    Build();
    ASSERT_NE(fLayer.fDrawList, nullptr);
    ASSERT_EQ(fLayer.fDrawList->GetCount(), 2u);
    EXPECT_EQ(static_cast<TPlanetBodyDrawItem*>(fLayer.fDrawList->ItemAt(1))->fBody->GetID(), kPlanetID);
    EXPECT_EQ(static_cast<TPlanetBodyDrawItem*>(fLayer.fDrawList->ItemAt(2))->fBody->GetID(), kMoonID);
    EXPECT_EQ(gCurrentEnvironment, &fTarget);
    // Listed bodies, and the parent of the one orbit shown.
    ASSERT_NE(fLayer.fOnscreenOrbits, nullptr);
    ASSERT_NE(fLayer.fOffscreenOrbits, nullptr);
    EXPECT_EQ(fLayer.fOnscreenOrbits[IndexOf(kPlanetID)], &Body(kPlanetID));
    EXPECT_EQ(fLayer.fOnscreenOrbits[IndexOf(kMoonID)], &Body(kMoonID));
    EXPECT_EQ(fLayer.fOnscreenOrbits[IndexOf(kSunID)], nullptr);
    EXPECT_EQ(fLayer.fOffscreenOrbits[IndexOf(kPlanetID)], &Body(kPlanetID));
    EXPECT_EQ(fLayer.fOffscreenOrbits[IndexOf(kSunID)], nullptr);

    // The layer's turn draws the list and lets everything go.
    fLayer.DrawBodies(&fScene, &fTarget, fRect, false);
    EXPECT_EQ(fLayer.fDrawList, nullptr);
    EXPECT_EQ(fLayer.fOnscreenOrbits, nullptr);
    EXPECT_EQ(fLayer.fOffscreenOrbits, nullptr);
    // Without a list there is nothing to draw.
    fLayer.DrawBodies(&fScene, &fTarget, fRect, false);
    EXPECT_EQ(fLayer.fDrawList, nullptr);
}

TEST_F(PlanetDrawList, AnUnfinishedPassIsReportedAndReplaced)
{
    TestSupport::AssertionCollector reports;
    Build();
    Build();
    EXPECT_EQ(reports.Count("!(fDrawList == 0)"), 1u);
    EXPECT_EQ(reports.Count("!(fOffscreenOrbits == 0)"), 1u);
    EXPECT_EQ(reports.Count("!(fOnscreenOrbits == 0)"), 1u);
    ASSERT_NE(fLayer.fDrawList, nullptr);
    EXPECT_EQ(fLayer.fDrawList->GetCount(), 2u);
}

TEST_F(PlanetDrawList, OnlyASeeThroughHorizonDrawsAGroundBodyEarlyAndNoneStandsOnADistantPlanet)
{
    Build();
    for (UInt8 style : {kHorizonLine, kHorizonFilled, kHorizonSeeThrough}) {
        fLayer.fHorizonOptions.fHorizonStyle = style;
        fLayer.DrawPlanetList(&fScene, &fTarget, fRect, false);
        ASSERT_NE(fLayer.fDrawList, nullptr);
        EXPECT_EQ(fLayer.fDrawList->GetCount(), 2u) << int(style);
    }
    EXPECT_FALSE(TPlanetLayer::IsGroundBody(&Body(kPlanetID)));
    EXPECT_FALSE(TPlanetLayer::IsGroundBody(nullptr));
}

TEST_F(PlanetDrawList, TheGroundUnderTheObserverIsDrawnEarlyOnlyUnderASeeThroughHorizon)
{
    // The planet (radius 0.002 AU) lies 1 AU along x from the Sun; the
    // observer stands on its -y side at heights given in radii.
    const double radius = 0.002;
    const struct {
        double height;
        bool ground;
    } cases[] = {{0.001, true}, {0.0032, true}, {0.0034, false}, {0.01, false}, {-0.00003, true},
                 {-0.0001, false}};
    for (const auto& c : cases) {
        auto* location = new TStandingLocation(fSky->Situation(), &Body(kPlanetID));
        location->SetPosition(TVector(1, -radius * (1 + c.height), 0));
        location->fElevation = radius * c.height * kMetresPerAU;
        fSky->Situation()->SetLocation(location);
        fLayer.fHorizonOptions.fHorizonStyle = kHorizonSeeThrough;
        Build();
        ASSERT_NE(fLayer.fDrawList, nullptr);
        EXPECT_EQ(TPlanetLayer::IsGroundBody(&Body(kPlanetID)), c.ground) << c.height;
        EXPECT_FALSE(TPlanetLayer::IsGroundBody(&Body(kMoonID))) << c.height;
        bool listed = false;
        for (ArrayIndexT i = 1; i <= ArrayIndexT(fLayer.fDrawList->GetCount()); ++i)
            listed |= static_cast<TPlanetBodyDrawItem*>(fLayer.fDrawList->ItemAt(i))->fBody == &Body(kPlanetID);
        ASSERT_TRUE(listed) << c.height;
        const auto count = fLayer.fDrawList->GetCount();
        fLayer.fHorizonOptions.fHorizonStyle = kHorizonFilled;
        fLayer.DrawPlanetList(&fScene, &fTarget, fRect, false);
        EXPECT_EQ(fLayer.fDrawList->GetCount(), count) << c.height;
        fLayer.fHorizonOptions.fHorizonStyle = kHorizonSeeThrough;
        fLayer.DrawPlanetList(&fScene, &fTarget, fRect, false);
        EXPECT_EQ(fLayer.fDrawList->GetCount(), c.ground ? count - 1 : count) << c.height;
        fLayer.DrawBodies(&fScene, &fTarget, fRect, false);
    }
}

TEST_F(PlanetDrawList, WithPlanetsAndCometsHiddenNoListIsMadeAndNothingIsDrawn)
{
    Body(kMoonID).fOrbitShown = true;
    const struct {
        Boolean planets, comets, listed;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
    for (const auto& c : cases) {
        fLayer.fPlanetOptions.fShown = c.planets;
        fLayer.fCometOptions.fShown = c.comets;
        Build();
        EXPECT_EQ(fLayer.fDrawList != nullptr, c.listed) << c.planets << c.comets;
        EXPECT_EQ(fLayer.fOffscreenOrbits != nullptr, c.listed) << c.planets << c.comets;
        fLayer.DrawBodies(&fScene, &fTarget, fRect, false);
        EXPECT_EQ(fLayer.fDrawList, nullptr);
    }
}

TEST_F(PlanetDrawList, WithoutARunTimeTreeNoListIsMade)
{
    TSituation* situation = fSky->Situation();
    TDynamicPlanet* root = situation->fPlanetStore;
    situation->fPlanetStore = nullptr;
    Build();
    EXPECT_EQ(fLayer.fDrawList, nullptr);
    situation->fPlanetStore = root;
    fLayer.DrawBodies(&fScene, &fTarget, fRect, false);
    EXPECT_EQ(fLayer.fDrawList, nullptr);
}

} // namespace
