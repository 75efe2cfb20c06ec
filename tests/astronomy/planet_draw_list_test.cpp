// The solar-system layer's part of a drawing pass: the draw list and orbit
// tables it builds before the layers, the ground body it may draw early,
// and the layer's turn that consumes them; a pass left unfinished is
// reported by the next.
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
