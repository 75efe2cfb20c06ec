// Which bodies a drawing pass lists, in what order, and which body a click
// selects: a planet at 2 AU with a moon 0.001 AU to its right, seen from an
// observer looking straight at the planet.
#include "astronomy/TDynamicPlanet.h"
#include "layers/PlanetVisibility.h"
#include "layers/TPlanetSelection.h"
#include "astronomy/TPlanetPath.h"

#include "planet_scene_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using PlanetSceneSupport::kMoonID;
using PlanetSceneSupport::kPlanetID;
using PlanetVisibilityTest = PlanetSceneSupport::PlanetSceneTest;

TEST_F(PlanetVisibilityTest, TheListHoldsTheBodiesInViewInTreeOrderWhenEquallyFar)
{
    TPlanetDrawList list;
    const auto items = Build(list);
    ASSERT_EQ(items.size(), 2u);
    // Both at 2 AU to the key's resolution: the planet stays before its moon.
    EXPECT_EQ(items[0]->fBody->GetID(), kPlanetID);
    EXPECT_EQ(items[1]->fBody->GetID(), kMoonID);
    EXPECT_EQ(items[0]->fDepthKey, items[1]->fDepthKey);
    EXPECT_EQ(items[0]->fDepthKey, SInt32(2 * 2147483.647));
    for (const TPlanetBodyDrawItem* item : items) {
        EXPECT_TRUE(item->fInView);
        EXPECT_FALSE(item->fHasPath);
        EXPECT_FALSE(item->fShadow);
    }
    // The planet at the centre, the moon 5 pixels to its right.
    EXPECT_NEAR(items[0]->fH, 150, 1);
    EXPECT_NEAR(items[0]->fV, 150, 1);
    EXPECT_NEAR(items[1]->fH - items[0]->fH, 5, 1);
    EXPECT_EQ(BodyPixelRadius(Body(kPlanetID), fProjector), 20);
}

TEST_F(PlanetVisibilityTest, MoonsAreVisitedOnlyWhenTheirSystemSpansFourPixelsOrTheObserverIsInside)
{
    struct Case {
        const char* what;
        double scale;
        double planetReach;
        bool moonListed;
    } const cases[] = {
        {"0.001 AU at 2 AU spans 5 pixels", 10000, 0.002, true},
        {"3 pixels", 6000, 0.002, false},
        {"3 pixels, observer within the planet's reach", 6000, 2.5, true},
    };
    for (const Case& c : cases) {
        fProjector.SetScale(c.scale);
        fPlanet->fReach = c.planetReach;
        const auto ids = ListedIDs();
        EXPECT_EQ(std::count(ids.begin(), ids.end(), kMoonID) == 1, c.moonListed) << c.what;
    }
}

TEST_F(PlanetVisibilityTest, AHiddenBodyAndItsChildrenAreNeverListedWhateverTheirPaths)
{
    Body(kPlanetID).ToggleCelestialPath();
    Body(kMoonID).ToggleLocalPath();
    ASSERT_NE(Body(kPlanetID).fCelestialPath, nullptr);
    EXPECT_EQ(ListedIDs().size(), 2u);

    fPlanet->fHidden = true;
    EXPECT_TRUE(ListedIDs().empty());
}

TEST_F(PlanetVisibilityTest, PathsGetAPointPerPassExceptWhileTheViewMovesWhenAskedNotTo)
{
    TDynamicPlanet& planet = Body(kPlanetID);
    planet.ToggleCelestialPath();
    const UInt32 first = planet.fCelestialPath->GetCount();
    TPlanetDrawList list;
    EXPECT_TRUE(Build(list).front()->fHasPath);
    EXPECT_EQ(planet.fCelestialPath->GetCount(), first + 1);

    TPlanetDrawList moving;
    EXPECT_TRUE(Build(moving, true).front()->fHasPath);   // listed, but no point
    EXPECT_EQ(planet.fCelestialPath->GetCount(), first + 1);
    fSky->Options().fNoPathsWhileMoving = true;
    TPlanetDrawList suppressed;
    EXPECT_FALSE(Build(suppressed, true).front()->fHasPath);
}

TEST_F(PlanetVisibilityTest, WithTheSunBodiesOptionAPlanetJustOutsideTheViewIsListedInView)
{
    // The view turned 0.025 radian away: the planet 250 pixels right of the
    // centre, 100 beyond the view's edge and within 200 of it.
    const TSphericalVector turned(kPi / 2 + 0.025, 0.0, 1.0);
    fProjector.SetCentreSpherical(kOrientationFrame, &turned, false);
    struct Case {
        Boolean option;
        double sizeFactor;
        bool listed;
    } const cases[] = {{false, 1, false}, {true, 1, true}, {true, 0.4, false}};
    for (const Case& c : cases) {
        fSky->Options().fKeepSunBodies = c.option;
        fScene.fPrintScale = c.sizeFactor;
        TPlanetDrawList list;
        const auto items = Build(list);
        const bool listed = !items.empty() && items.front()->fBody->GetID() == kPlanetID;
        EXPECT_EQ(listed, c.listed) << int(c.option) << " " << c.sizeFactor;
        if (listed) {
            EXPECT_TRUE(items.front()->fInView);
        }
    }
}

TEST_F(PlanetVisibilityTest, AClickNearAMoonOnItsPlanetsDiscSelectsTheMoonFartherOnTheDiscThePlanet)
{
    TPlanetDrawList list;
    Build(list);
    const TDynamicPlanet& moon = Body(kMoonID);
    struct Case {
        SInt32 left;   // pixels left of the moon, towards the planet's centre
        SInt32 hit;
        SInt16 distance;
    } const cases[] = {{0, kMoonID, 0}, {2, kMoonID, 0}, {5, kPlanetID, 0}, {-40, kMoonID, 40}};
    for (const Case& c : cases) {
        SInt16 distance = -1;
        TDynamicPlanet* hit = HitTestBodies(Body(kSunID), &fScene, VPoint{moon.fScreenV, moon.fScreenH - c.left}, distance);
        ASSERT_NE(hit, nullptr) << c.left;
        EXPECT_EQ(hit->GetID(), c.hit) << c.left;
        EXPECT_EQ(distance, c.distance) << c.left;
    }
    // Bodies not refined in the current pass are not hit.
    ++fSky->Situation()->fChangeCount;
    SInt16 distance = 0;
    EXPECT_EQ(HitTestBodies(Body(kSunID), &fScene, VPoint{150, 150}, distance), nullptr);
    EXPECT_EQ(distance, 32767);
}

TEST_F(PlanetVisibilityTest, TheLayerAnswersAClickWithinNinePixelsWithTheBodysSelection)
{
    TPlanetDrawList list;
    Build(list);
    const TDynamicPlanet& moon = Body(kMoonID);
    struct Case {
        SInt32 right;   // pixels right of the moon, away from its planet
        SInt32 hit;     // 0: none
    } const cases[] = {{0, kMoonID}, {9, kMoonID}, {10, 0}, {40, 0}};
    for (const Case& c : cases) {
        SInt32 distance = 0;
        const QDPoint click{SInt16(moon.fScreenV), SInt16(moon.fScreenH + c.right)};
        std::unique_ptr<TSelection> hit(fLayer.FindObjectAt(&fScene, click, distance));
        if (c.hit == 0) {
            EXPECT_EQ(hit, nullptr) << c.right;
            EXPECT_EQ(distance, kNoHitDistance) << c.right;
            continue;
        }
        ASSERT_NE(hit, nullptr) << c.right;
        EXPECT_EQ(hit->GetClassID(), kPlanetSelectionClassID);
        EXPECT_EQ(hit->GetIdentifier(), c.hit) << c.right;
        EXPECT_EQ(distance, c.right * fProjector.fFixedPixelAngle) << c.right;
    }
    // Hidden planets and comets answer nothing.
    fLayer.fPlanetOptions.HideOption();
    fLayer.fCometOptions.HideOption();
    SInt32 distance = 0;
    std::unique_ptr<TSelection> hit(
        fLayer.FindObjectAt(&fScene, QDPoint{SInt16(moon.fScreenV), SInt16(moon.fScreenH)}, distance));
    EXPECT_EQ(hit, nullptr);
    EXPECT_EQ(distance, kNoHitDistance);
}

TEST_F(PlanetVisibilityTest, AComasReachWidensTheViewMarginBeyondItsNucleus)
{
    // The planet turned into a comet 0.01 radian (100 pixels) beyond the
    // view's right edge.
    const TSphericalVector turned(kPi / 2 + 0.025, 0.0, 1.0);
    fProjector.SetCentreSpherical(kOrientationFrame, &turned, false);
    TDynamicPlanet& comet = Body(kPlanetID);
    fPlanet->fBodyType = 2;
    ListedIDs();
    VPoint point;
    comet.fComaRadius = 0;
    EXPECT_FALSE(IsBodyInView(comet, &fScene, point));
    comet.fComaRadius = 0.03;   // 150 pixels at 2 AU
    EXPECT_TRUE(IsBodyInView(comet, &fScene, point));
}

TEST_F(PlanetVisibilityTest, ResolvabilityAndShadowsFollowTheGeometry)
{
    TDynamicPlanet& planet = Body(kPlanetID);
    planet.fDistance = 2;
    EXPECT_TRUE(planet.IsOrbitResolvable(1000, 0.008));    // 4 pixels
    EXPECT_FALSE(planet.IsOrbitResolvable(1000, 0.0079));
    planet.fDistance = 0.0001;
    EXPECT_TRUE(planet.IsOrbitResolvable(1000, 1e-9));

    // A moon between the planet and the Sun, within 15 degrees of the line.
    ListedIDs();
    TDynamicPlanet& moon = Body(kMoonID);
    fMoon->fUmbraLength = 0.01;
    struct Case {
        double angle;   // from the planet's sunward direction
        bool shadows;
    } const cases[] = {{0, true}, {0.25, true}, {0.27, false}, {kPi, false}};
    for (const Case& c : cases) {
        moon.fRelativePosition = TVector(-0.001 * std::cos(c.angle), 0.001 * std::sin(c.angle), 0);
        moon.fSphericalPosition.radius = 0.001;
        EXPECT_EQ(moon.MayShadowParent(), c.shadows) << c.angle;
    }
    fMoon->fUmbraLength = 0.0001;   // shorter than the gap to the planet's surface
    moon.fRelativePosition = TVector(-0.01, 0, 0);
    moon.fSphericalPosition.radius = 0.01;
    EXPECT_FALSE(moon.MayShadowParent());
    EXPECT_FALSE(planet.MayShadowParent());   // the Sun's own children
}

} // namespace
