// The orbits of a planet's moon as the planet layer draws them: which
// orbits are shown, the table of orbit parents, the two passes drawn
// directly or through orbit drawers, and when a drawer is made.
#include "astronomy/TDynamicPlanet.h"
#include "layers/PlanetOrbits.h"
#include "renderer/TOrbitDrawer.h"

#include "planet_scene_support.h"
#include "support/assertion_capture.h"
#include "support/drawing_world.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using PlanetSceneSupport::kMoonID;
using PlanetSceneSupport::kPlanetID;
using TestSupport::AssertionCollector;
using TestSupport::TDrawingWorld;

// Works on the moon of the fixture's planet. The planet layer's sequence is run by hand: drawers
// are prepared for the planet's children, each half of the orbits is drawn into a world of its
// own, and the drawers are discarded. The expectations then count ink or read the drawer.
class PlanetOrbitsTest : public PlanetSceneSupport::PlanetSceneTest {
protected:
    PlanetOrbitsTest()
    {
        // The moon's orbit, 0.001 AU at 2 AU, is 100 pixels across.
        fProjector.SetScale(100000);
        Body(kMoonID).fOrbitShown = true;
    }

    // Both passes of the planet's children, as the planet layer runs them.
    void DrawBothPasses(TDrawingWorld& farPass, TDrawingWorld& nearPass)
    {
        TPlanetDrawList list;
        Build(list);
        TDynamicPlanet& planet = Body(kPlanetID);
        // Indexed by half - 1 below, so this relies on kFarOrbitHalf being 1 and kNearOrbitHalf
        // being 2.
        TestSupport::TDrawingWorld* worlds[2] = {&farPass, &nearPass};
        // One preparation serves both passes, and the drawers go only after the second. A drawer
        // left behind would set off the assertion in the next preparation.
        PrepareChildOrbitDrawers(planet, &fScene, 0.0);
        for (SInt16 half : {kFarOrbitHalf, kNearOrbitHalf}) {
            worlds[half - 1]->MakeCurrent();
            DrawChildOrbits(planet, &fScene, 0.0, half);
        }
        DiscardOrbitDrawers(planet);
    }
};

TEST_F(PlanetOrbitsTest, AnOrbitIsShownWhenItsFlagAndItsKindOfBodyAllowIt)
{
    TDynamicPlanet& moon = Body(kMoonID);
    // Type 1 follows the planet option and type 2 the comet option; the other option must not
    // matter. The body's own flag is needed as well, as the third row shows with both options on.
    struct Case {
        SInt32 bodyType;
        Boolean flag, planets, comets;
        bool shown;
    } const cases[] = {
        {1, true, true, false, true},
        {1, true, false, true, false},
        {1, false, true, true, false},
        {2, true, false, true, true},
        {2, true, true, false, false},
    };
    for (const Case& c : cases) {
        fMoon->fBodyType = c.bodyType;
        moon.fOrbitShown = c.flag;
        fLayer.fPlanetOptions.fOrbitsShown = c.planets;
        fLayer.fCometOptions.fOrbitsShown = c.comets;
        EXPECT_EQ(moon.IsOrbitVisible(), c.shown) << c.bodyType << c.flag << c.planets << c.comets;
    }

    AssertionCollector assertions;
    // Without a layer there are no options to consult: the orbit counts as hidden and the missing
    // layer is reported once.
    fSky->Situation()->fPlanetLayer = nullptr;
    EXPECT_FALSE(moon.IsOrbitVisible());
    EXPECT_EQ(assertions.Count("fPlanetLayer == NULL"), 1u);
}

TEST_F(PlanetOrbitsTest, TheTableOfOrbitParentsHoldsTheBodiesWithAShownChildOrbit)
{
    // Every entry starts as a non-null dummy that is only compared, so a null found later was
    // written by MarkOrbitParents. The object indexes used must stay below 16.
    std::vector<TDynamicPlanet*> table(16, reinterpret_cast<TDynamicPlanet*>(&fScene));
    Body(kSunID).MarkOrbitParents(table.data());
    EXPECT_EQ(table[size_t(Body(kPlanetID).GetObjectIndex())], &Body(kPlanetID));
    EXPECT_EQ(table[size_t(Body(kSunID).GetObjectIndex())], nullptr);
    EXPECT_EQ(table[size_t(Body(kMoonID).GetObjectIndex())], nullptr);

    // With the flags swapped the sun becomes the parent, and the planet's entry from the first
    // call has to be cleared.
    Body(kPlanetID).fOrbitShown = true;
    Body(kMoonID).fOrbitShown = false;
    Body(kSunID).MarkOrbitParents(table.data());
    EXPECT_EQ(table[size_t(Body(kSunID).GetObjectIndex())], &Body(kSunID));
    EXPECT_EQ(table[size_t(Body(kPlanetID).GetObjectIndex())], nullptr);
}

TEST_F(PlanetOrbitsTest, BothPassesTogetherDrawTheWholeOrbitDirectlyOrThroughADrawer)
{
    for (Boolean drawers : {false, true}) {
        fSky->Options().fUseOrbitDrawers = drawers;
        TDrawingWorld farPass(300, 300), nearPass(300, 300);
        DrawBothPasses(farPass, nearPass);
        // The orbit seen nearly edge-on, from 50 pixels left of the planet
        // to 50 right of it; each pass draws part of it.
        EXPECT_GT(farPass.InkAll(), 10) << int(drawers) << "\n" << farPass.Picture();
        EXPECT_GT(nearPass.InkAll(), 10) << int(drawers) << "\n" << nearPass.Picture();
        // The orbit spans columns 100 to 200 around the centre at 150. Either pass may draw its
        // ends, so their ink is added.
        for (int h : {101, 199}) {
            EXPECT_GT(farPass.InkIn(RECT{h - 3, 140, h + 4, 161}) + nearPass.InkIn(RECT{h - 3, 140, h + 4, 161}), 0)
                << int(drawers) << " at " << h;
        }
        EXPECT_EQ(GetOrbitDrawer(Body(kMoonID)), nullptr);
    }
}

TEST_F(PlanetOrbitsTest, ADrawerIsMadeFromTenPixelsAndDrawsMarkersFromOneHundredEighty)
{
    fSky->Options().fUseOrbitDrawers = true;
    TPlanetDrawList list;
    Build(list);
    TDynamicPlanet& planet = Body(kPlanetID);
    TDynamicPlanet& moon = Body(kMoonID);
    // The estimate is the span 0.002 AU across the gap of 1.998 AU.
    struct Case {
        // The rows lie just beside the two limits rather than on them, so rounding in the scale
        // cannot decide the result.
        double pixels;
        bool made, large;
    } const cases[] = {{9, false, false}, {10.01, true, false}, {179.9, true, false}, {180.01, true, true}};
    for (const Case& c : cases) {
        // The estimate solved for the scale: 9 pixels need 9 * 1.998 / 0.002 = 8991.
        fProjector.SetScale(c.pixels * 1.998 / 0.002);
        PrepareChildOrbitDrawers(planet, &fScene, 0.0);
        EXPECT_EQ(GetOrbitDrawer(moon) != nullptr, c.made) << c.pixels;
        if (GetOrbitDrawer(moon) != nullptr) {
            EXPECT_EQ(GetOrbitDrawer(moon)->IsLarge(), c.large) << c.pixels;
        }
        DiscardOrbitDrawers(planet);
    }

    AssertionCollector assertions;
    // The scale of the last row still holds, so the first call makes a drawer and the second finds
    // it there.
    PrepareChildOrbitDrawers(planet, &fScene, 0.0);
    PrepareChildOrbitDrawers(planet, &fScene, 0.0);
    EXPECT_EQ(assertions.Count("!(fOrbitDrawer == 0)"), 1u);
    DiscardOrbitDrawers(planet);
}

} // namespace
