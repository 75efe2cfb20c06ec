// Orbits drawn into an offscreen world: the direct 40-point drawing and the
// adaptive orbit drawer, their far and near halves, the size limits, an
// observer inside the orbit, markers and shading.
#include "astronomy/AstroConstants.h"
#include "renderer/TOrbitDrawer.h"
#include "renderer/TOrbitPoint.h"
#include "renderer/UOrbitOutline.h"

#include "astronomy/TPlanetOptions.h"
#include "renderer/TLineClipper.h"
#include "renderer/TProjector.h"
#include "skyview/TScene.h"
#include "support/drawing_world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using TestSupport::TDrawingWorld;


// An orbit whose normal is tilted by `tilt` from the line of sight (the
// equatorial x axis, the view's centre). Its x axis (perihelion) lies along
// the equatorial y axis, to the left on the screen; for a tilt above 0 its
// upper half on the screen lies behind the parent.
TFixedMatrix TiltedOrbit(double tilt)
{
    const double s = std::sin(tilt), c = std::cos(tilt);
    return TFixedMatrix(TMatrix(0, s, c, 1, 0, 0, 0, c, -s));
}

OrbitFigure Figure(double parentDistance, double a, double tilt, double e = 0)
{
    OrbitFigure figure;
    figure.fElements.semiMajorAxis = a;
    figure.fElements.eccentricity = e;
    figure.fOrbitMatrix = TiltedOrbit(tilt);
    figure.fCentre = TVector(parentDistance, 0, 0);
    figure.fParentRadius = 0.001;
    return figure;
}

// A 300 x 300 view looking along the equatorial x axis, centre (150, 150).
class OrbitDrawingTest : public ::testing::Test {
protected:
    ~OrbitDrawingTest() override { fScene.fProjector = nullptr; }   // the fixture's own
    OrbitDrawingTest()
    {
        fScene.SetFrameDimensions(300, 300, false);
        fScene.fProjector = &fProjector;
        const VRect bounds(0, 0, 299, 299);
        gLineClipper.SetLineClip(&bounds);
        fOptions.fPerihelionMarks = fOptions.fAscendingNodes = fOptions.fDescendingNodes = false;
    }

    int InkAbove(const TDrawingWorld& world, int row) const { return world.InkIn(RECT{0, 0, 300, row}); }
    int InkBelow(const TDrawingWorld& world, int row) const { return world.InkIn(RECT{0, row + 1, 300, 300}); }
    // Ink within 2 pixels of (column, row).
    static int InkNear(const TDrawingWorld& world, int h, int v)
    {
        return world.InkIn(RECT{h - 2, v - 2, h + 3, v + 3});
    }

    TStereographicProjection fProjector{VPoint{300, 300}, 0.0, 0.0, 2000.0, nullptr};
    TScene fScene;
    TPlanetOptions fOptions;
};

TEST_F(OrbitDrawingTest, AFaceOnOrbitFarAwayIsACircleAboutItsParent)
{
    // 5 AU seen from 200 AU at 2000 pixels per radian: 50 pixels.
    const OrbitFigure figure = Figure(200, 5, 0);
    TDrawingWorld world(300, 300);
    ASSERT_TRUE(world.IsMade());
    EXPECT_FALSE(DrawOrbitOutline(fProjector, figure, kFarOrbitHalf));
    for (const auto& [h, v] : {std::pair{100, 150}, {200, 150}, {150, 100}, {150, 200}})
        EXPECT_GT(InkNear(world, h, v), 0) << h << ", " << v << "\n" << world.Picture();
    EXPECT_EQ(world.InkIn(RECT{120, 120, 180, 180}), 0);

    TDrawingWorld nearPass(300, 300);
    EXPECT_FALSE(DrawOrbitOutline(fProjector, figure, kNearOrbitHalf));
    EXPECT_EQ(nearPass.InkAll(), 0) << nearPass.Picture();
}

TEST_F(OrbitDrawingTest, TheFarHalfLiesBehindTheParentAndTheNearHalfBeforeIt)
{
    // Far away (points about the parent) and near (points in perspective).
    for (double distance : {200.0, 100.0}) {
        const OrbitFigure figure = Figure(distance, 5, kPi / 3);
        TDrawingWorld farPass(300, 300);
        DrawOrbitOutline(fProjector, figure, kFarOrbitHalf);
        // Each pass also draws the segments that cross into the other half.
        EXPECT_GT(InkAbove(farPass, 140), 20) << distance << "\n" << farPass.Picture();
        EXPECT_EQ(InkBelow(farPass, 160), 0) << distance << "\n" << farPass.Picture();

        TDrawingWorld nearPass(300, 300);
        DrawOrbitOutline(fProjector, figure, kNearOrbitHalf);
        EXPECT_GT(InkBelow(nearPass, 160), 20) << distance << "\n" << nearPass.Picture();
        EXPECT_EQ(InkAbove(nearPass, 140), 0) << distance << "\n" << nearPass.Picture();
    }
}

TEST_F(OrbitDrawingTest, OrbitsTooSmallOrTooFarOffTheViewAreNotDrawn)
{
    struct Case {
        const char* what;
        TVector centre;
        double a;
        bool drawn;
    } const cases[] = {
        {"6 pixels", {1600, 0, 0}, 5, true},
        {"4 pixels", {2500, 0, 0}, 5, false},
        {"behind the observer", {-200, 0, 0}, 5, false},
    };
    for (const Case& c : cases) {
        OrbitFigure figure = Figure(1, c.a, 0);
        figure.fCentre = c.centre;
        TDrawingWorld world(300, 300);
        DrawOrbitOutline(fProjector, figure, kFarOrbitHalf);
        EXPECT_EQ(world.InkAll() > 0, c.drawn) << c.what << "\n" << world.Picture();
    }
}

TEST_F(OrbitDrawingTest, AnObserverInsideTheOrbitSeesItWholeInTheFarPassAndNothingInTheNearPass)
{
    // 5 AU about a parent 2 AU ahead, at 100 pixels per radian.
    fProjector.SetScale(100);
    const OrbitFigure figure = Figure(2, 5, kPi / 3, 0.2);
    TDrawingWorld farPass(300, 300);
    EXPECT_TRUE(DrawOrbitOutline(fProjector, figure, kFarOrbitHalf));
    EXPECT_GT(farPass.InkAll(), 100) << farPass.Picture();

    TDrawingWorld nearPass(300, 300);
    EXPECT_TRUE(DrawOrbitOutline(fProjector, figure, kNearOrbitHalf));
    EXPECT_EQ(nearPass.InkAll(), 0);
}

TEST_F(OrbitDrawingTest, OrbitsGetADrawerFromTenPixelsAndMarkersFromOneHundredEighty)
{
    struct Case {
        double pixels;
        bool drawer, large;
    } const cases[] = {{9, false, false}, {10, true, false}, {179.9, true, false}, {180, true, true}};
    for (const Case& c : cases) {
        // A span of 2 AU across a gap of 100 AU.
        const double size = EstimatedOrbitSize(1, 102, c.pixels * 50, 1000);
        EXPECT_NEAR(size, c.pixels, 1e-9);
        EXPECT_EQ(size >= kSmallestDrawnOrbit, c.drawer) << c.pixels;
        EXPECT_EQ(size >= kLargeOrbit, c.large) << c.pixels;
    }
    // Within the span the orbit is as large as the sky.
    EXPECT_EQ(EstimatedOrbitSize(1, 1.5, 1000, 1500), 3000);
}

TEST_F(OrbitDrawingTest, TheDrawerKeepsItsRingInAnomalyOrderAndDrawsEachHalfOnItsSide)
{
    const OrbitFigure figure = Figure(100, 5, kPi / 3, 0.3);
    const TOrbitDrawer drawer(figure, fProjector, fScene, fOptions, RGBColor{0xFFFF, 0, 0}, true, 7, false);
    ASSERT_FALSE(drawer.IsFailed());
    int boundaries = 0, wraps = 0;
    const TOrbitPoint* point = drawer.FirstPoint();
    for (SInt32 i = 0; i < drawer.CountPoints(); ++i, point = point->fNext) {
        boundaries += point->fKind != kPlainOrbitPoint;
        wraps += point->fNext->fAnomaly < point->fAnomaly;
    }
    EXPECT_EQ(point, drawer.FirstPoint());
    EXPECT_EQ(boundaries, 2);
    EXPECT_EQ(wraps, 1);
    EXPECT_GT(drawer.CountPoints(), 8);   // refined beyond its first eight
    EXPECT_LE(drawer.CountPoints(), TOrbitDrawer::kMostPoints + 2);

    TDrawingWorld farPass(300, 300);
    drawer.DrawOrbitHalf(kFarOrbitHalf);
    EXPECT_GT(InkAbove(farPass, 148), 20) << farPass.Picture();
    EXPECT_EQ(InkBelow(farPass, 152), 0) << farPass.Picture();
    TDrawingWorld nearPass(300, 300);
    drawer.DrawOrbitHalf(kNearOrbitHalf);
    EXPECT_GT(InkBelow(nearPass, 152), 20) << nearPass.Picture();
    EXPECT_EQ(InkAbove(nearPass, 148), 0) << nearPass.Picture();
}

TEST_F(OrbitDrawingTest, AtAHighZoomTheDrawerPlacesPointsWhereTheOrbitCrossesTheView)
{
    // A face-on orbit of 5 AU whose rim passes through the view's centre,
    // at a million pixels per radian: the first eight points all lie far
    // off the view, and the refinement must close in on the view within its
    // point limit.
    fProjector.SetScale(1e6);
    OrbitFigure figure = Figure(1, 5, 0);
    figure.fCentre = TVector(2, 0, -5);
    const TOrbitDrawer drawer(figure, fProjector, fScene, fOptions, RGBColor{0xFFFF, 0, 0}, true, 7, false);
    EXPECT_FALSE(drawer.IsFailed());
    EXPECT_GT(drawer.CountPoints(), 12);
    EXPECT_LE(drawer.CountPoints(), TOrbitDrawer::kMostPoints + 2);
    TDrawingWorld world(300, 300);
    drawer.DrawOrbitHalf(kFarOrbitHalf);
    drawer.DrawOrbitHalf(kNearOrbitHalf);
    // The rim runs across the view through its centre.
    EXPECT_GT(InkNear(world, 150, 150), 0) << world.Picture();
    EXPECT_GT(world.InkAll(), 250);
}

TEST_F(OrbitDrawingTest, MarkersAreDrawnOnlyForLargeOrbits)
{
    // The perihelion lies to the left of the parent, 50 pixels away.
    fOptions.fPerihelionMarks = true;
    const OrbitFigure figure = Figure(200, 5, kPi / 3);
    int ink[2];
    for (bool large : {false, true}) {
        const TOrbitDrawer drawer(figure, fProjector, fScene, fOptions, RGBColor{0, 0, 0xFFFF}, large, 7, false);
        TDrawingWorld world(300, 300);
        drawer.DrawOrbitHalf(kFarOrbitHalf);
        drawer.DrawOrbitHalf(kNearOrbitHalf);
        ink[large] = world.InkIn(RECT{90, 140, 111, 161});
    }
    EXPECT_GT(ink[1], ink[0] + 6);
}

TEST_F(OrbitDrawingTest, PointsAreShadedFromNearestToFarthestOrAllBlackWhenDark)
{
    const OrbitFigure figure = Figure(10, 5, kPi / 3);
    const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
    fOptions.fOrbitDimming = 65536;   // no darkening
    for (bool dark : {false, true}) {
        const TOrbitDrawer drawer(figure, fProjector, fScene, fOptions, white, false, 7, dark);
        const TOrbitPoint* nearest = drawer.FirstPoint();
        const TOrbitPoint* farthest = nearest;
        const TOrbitPoint* point = drawer.FirstPoint();
        for (SInt32 i = 0; i < drawer.CountPoints(); ++i, point = point->fNext) {
            nearest = point->fDistance < nearest->fDistance ? point : nearest;
            farthest = point->fDistance > farthest->fDistance ? point : farthest;
        }
        const UInt16 nearRed = dark ? 0 : 0xFFFF;
        const UInt16 farRed = dark ? 0 : UInt16(0xFFFF * (1 - 4 * 0.18));
        EXPECT_EQ(nearest->fColour.red, nearRed) << dark;
        EXPECT_EQ(farthest->fColour.red, farRed) << dark;
    }
}

TEST(OrbitColourTest, DimmingDarkensTheHighlightUntilItReachesHalfItsRange)
{
    const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
    EXPECT_LT(DimmedOrbitColour(white, 0).red, 0x1000);
    EXPECT_LT(DimmedOrbitColour(white, 0).red, DimmedOrbitColour(white, 16384).red);
    EXPECT_EQ(DimmedOrbitColour(white, 32768).red, 0xFFFF);
    EXPECT_EQ(DimmedOrbitColour(white, 100000).red, 0xFFFF);
}

} // namespace
