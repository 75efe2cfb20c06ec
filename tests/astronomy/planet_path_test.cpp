// Planet paths: the ring of points, its order from the oldest, and the path
// drawn with its colours, marks and date labels.
#include "astronomy/TPlanetPath.h"
#include "renderer/PlanetPathDrawing.h"

#include "core/UDebugging.h"
#include "layers/TPlanetLayer.h"
#include "layers/TPlanetLayerHandler.h"
#include "renderer/TLineClipper.h"
#include "renderer/TProjector.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "support/assertion_capture.h"
#include "support/drawing_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using TestSupport::AssertionCollector;
using TestSupport::TDrawingWorld;

// Unit vector for a latitude and longitude in radians. Direction(0, 0) is the x axis, which the
// fixture's projector puts at the centre of the picture.
TFixedVector Direction(double latitude, double longitude)
{
    return TFixedVector(TVector(std::cos(latitude) * std::cos(longitude),
                                std::cos(latitude) * std::sin(longitude), std::sin(latitude)));
}

// The stored value of a colour in a 32-bit world: each component rounded
// to its high byte.
UInt32 ValueOf(const RGBColor& colour)
{
    // Adding 0x80 rounds to the nearest high byte: 0x127F gives 0x12 and 0x1280 gives 0x13. The
    // cap keeps 0xFFFF at 0xFF; otherwise it would become 0x100 and spill into the neighbouring
    // component.
    auto byte = [](UInt16 c) { return UInt32(std::min(c + 0x80, 0xFFFF) >> 8); };
    return byte(colour.red) << 16 | byte(colour.green) << 8 | byte(colour.blue);
}

// The path's points as they are drawn, by their dates.
std::vector<double> DatesFromOldest(const TPlanetPath& path)
{
    // Reads through PointFromOldest, so the result shows the drawing order and not the order in
    // which the ring stores its points.
    std::vector<double> dates;
    for (UInt32 i = 0; i < path.GetCount(); ++i)
        dates.push_back(path.PointFromOldest(i).fJulianDate);
    return dates;
}

TEST(ApproximateDistanceTest, IsTheOctagonalDistance)
{
    // The expected value is the sum of both differences less half the smaller one, truncated: 3
    // and 4 give 7 - 1 = 6, and 7 and 7 give 14 - 3 = 11. In the last row the difference of
    // 4000000000 does not fit 32 signed bits, and the result stays at the largest value.
    struct Case {
        SInt32 ha, va, hb, vb, distance;
    } const cases[] = {
        {0, 0, 3, 4, 6},
        {0, 0, 10, 0, 10},
        {0, 0, 0, -10, 10},
        {5, 5, 2, 2, 5},     // 3 + 3 - 1
        {0, 0, 7, 7, 11},    // the half truncated
        {-2000000000, 0, 2000000000, 0, 0x7FFFFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApproximateDistance(c.ha, c.va, c.hb, c.vb), c.distance)
            << c.ha << ", " << c.va << " to " << c.hb << ", " << c.vb;
}

// Links the objects a path needs for drawing: the situation leads to the layer with the path
// options, and the scene leads to the situation and the projector. Tests add points by direction,
// draw the path, and look at the pixels where Project puts the same directions.
class PlanetPathTest : public ::testing::Test {
protected:
    // The projector is declared after the scene and so is destroyed before it; the scene must not
    // keep a pointer to it.
    ~PlanetPathTest() override { fScene.fProjector = nullptr; }   // the fixture's own
    PlanetPathTest()
    {
        fSituation.fPlanetLayer = &fLayer;
        fScene.fSituation = &fSituation;
        fScene.SetFrameDimensions(200, 120, false);
        fScene.fProjector = &fProjector;
        // The bounds include their last row and column, 119 and 199, for a world of 120 rows by
        // 200 columns. The clipper is global, so every test sets it anew.
        const VRect bounds(0, 0, 119, 199);
        gLineClipper.SetLineClip(&bounds);
        // Off by default, so that only the line itself leaves ink; a test switches on what it
        // examines.
        fLayer.fPlanetOptions.fPathMarks = false;
        fLayer.fPlanetOptions.fPathDates = false;
    }

    VPoint Project(const TFixedVector& direction)
    {
        VPoint point;
        fProjector.ProjectToPoint(kEquatorOfDateFrame, &direction, &point);
        return point;
    }

    // Declared before the layer, which receives its address on construction.
    TPlanetLayerHandler fHandler;
    TPlanetLayer fLayer{nullptr, &fHandler};
    TSituation fSituation;
    TScene fScene;
    // 120 rows by 200 columns, centre (60, 100), 0.01 radian = 10 pixels.
    TStereographicProjection fProjector{VPoint{120, 200}, 0.0, 0.0, 1000.0, nullptr};
    TDrawingWorld fWorld{200, 120};
};

TEST_F(PlanetPathTest, AFullRingReplacesItsOldestPoint)
{
    TPlanetPath path(&fSituation, 3);
    for (double date : {1.0, 2.0, 3.0})
        path.AddPathPoint(Direction(0, 0), date);
    // Three points just fill the ring. Nothing has been replaced yet, so the oldest is still at
    // place 0.
    EXPECT_EQ(path.GetOldestIndex(), 0u);
    EXPECT_EQ(DatesFromOldest(path), (std::vector<double>{1, 2, 3}));

    path.AddPathPoint(Direction(0, 0), 4.0);
    // Stored D, B, C; drawn B, C, D.
    TPathPoint first;
    // CopyItem counts from 1 while GetOldestIndex counts from 0: item 1 is the place that the
    // fourth point took over.
    path.CopyItem(1, &first);
    EXPECT_EQ(first.fJulianDate, 4.0);
    EXPECT_EQ(path.GetOldestIndex(), 1u);
    EXPECT_EQ(DatesFromOldest(path), (std::vector<double>{2, 3, 4}));

    // Date 5 replaces 2 and moves the oldest index to 2; date 6 replaces 3 and wraps it to 0.
    for (double date : {5.0, 6.0})
        path.AddPathPoint(Direction(0, 0), date);
    EXPECT_EQ(path.GetOldestIndex(), 0u);   // back to the start after the last place
    EXPECT_EQ(DatesFromOldest(path), (std::vector<double>{4, 5, 6}));

    path.ClearPath();
    EXPECT_EQ(path.GetCount(), 0u);
    EXPECT_EQ(path.GetOldestIndex(), 0u);
}

TEST_F(PlanetPathTest, APathOfNoCapacityKeepsNothing)
{
    TPlanetPath path(&fSituation, 0);
    path.AddPathPoint(Direction(0, 0), 1.0);
    // The second point matters too: with no places there is no oldest point that it could replace.
    path.AddPathPoint(Direction(0, 0), 2.0);
    EXPECT_EQ(path.GetCount(), 0u);
}

TEST_F(PlanetPathTest, APathWithoutSituationOrLayerIsReported)
{
    AssertionCollector assertions;
    // The constructor makes the report. A missing situation is reported alone, without a second
    // report about the layer, hence one of each below.
    TPlanetPath orphan(nullptr, 5);
    TSituation bare;
    TPlanetPath unlayered(&bare, 5);
    EXPECT_EQ(assertions.Count("fSituation == NULL"), 1u);
    EXPECT_EQ(assertions.Count("fPlanetLayer == NULL"), 1u);
    // Without settings the path keeps its points but draws nothing.
    unlayered.AddPathPoint(Direction(0, 0), 1.0);
    // The two points are 20 pixels apart near the centre, so a line between them would be seen if
    // it were drawn.
    unlayered.AddPathPoint(Direction(0, 0.02), 2.0);
    DrawPlanetPath(unlayered, &fScene, false);
    EXPECT_EQ(fWorld.InkAll(), 0);
}

TEST_F(PlanetPathTest, TheRingIsDrawnFromItsOldestPoint)
{
    ASSERT_TRUE(fWorld.IsMade());
    TPlanetPath path(&fSituation, 3);
    const TFixedVector a = Direction(0.04, -0.04), b = Direction(0, 0.01), c = Direction(0, 0.02),
                       d = Direction(-0.02, 0.02);
    // Four points in three places: d overwrites a, and the ring stores d, b, c. The equal dates
    // show that the order comes from the ring and not from the dates.
    for (const TFixedVector& point : {a, b, c, d})
        path.AddPathPoint(point, 1.0);
    DrawPlanetPath(path, &fScene, false);

    const VPoint pb = Project(b), pc = Project(c), pd = Project(d);
    // B to C and C to D; not D to B, as the stored order would draw.
    EXPECT_TRUE(fWorld.IsInked((pb.h + pc.h) / 2, pb.v)) << fWorld.Picture();
    EXPECT_TRUE(fWorld.IsInked(pc.h, (pc.v + pd.v) / 2));
    EXPECT_FALSE(fWorld.IsInked((pd.h + pb.h) / 2 + 1, (pd.v + pb.v) / 2));
    EXPECT_EQ(fWorld.At(pc.h, pc.v), ValueOf(fLayer.fPlanetOptions.fCelestialPathColour));   // the celestial path colour
}

TEST_F(PlanetPathTest, ColoursFollowTheKindOfPathChartViewAndPrinting)
{
    ASSERT_TRUE(fWorld.IsMade());
    // The chart view selects the pair of colours and the kind of path selects one of the pair.
    // Printing overrides both with black.
    struct Case {
        Boolean local, chart, printing;
        RGBColor colour;
    } const cases[] = {
        {false, false, false, fLayer.fPlanetOptions.fCelestialPathColour},
        {true, false, false, fLayer.fPlanetOptions.fLocalPathColour},
        {false, true, false, fLayer.fPlanetOptions.fChartCelestialPathColour},
        {true, true, false, fLayer.fPlanetOptions.fChartLocalPathColour},
        {true, true, true, RGBColor{0, 0, 0}},
    };
    for (const Case& c : cases) {
        fSituation.fSituationSettings.fChartView = c.chart;
        fScene.fPrinting = c.printing;
        TPlanetPath path(&fSituation, 5);
        // The points lie 20 pixels to either side of the centre, so the line crosses the pixel
        // examined. Each row draws over the line of the row before.
        path.AddPathPoint(Direction(0, 0.02), 1.0);
        path.AddPathPoint(Direction(0, -0.02), 2.0);
        DrawPlanetPath(path, &fScene, c.local);
        const VPoint middle = Project(Direction(0, 0));
        EXPECT_EQ(fWorld.At(middle.h, middle.v), ValueOf(c.colour))
            << c.local << c.chart << c.printing;
    }
}

TEST_F(PlanetPathTest, MarksFallOnEveryIntervalCountedFromTheOldest)
{
    ASSERT_TRUE(fWorld.IsMade());
    fLayer.fPlanetOptions.fPathMarks = true;
    struct Case {
        SInt16 interval;
        std::vector<int> marked;
    } const cases[] = {
        {5, {0, 5, 10}},
        {0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        // A world for each interval, so that marks of the first cannot be taken for marks of the
        // second.
        TDrawingWorld world(200, 120);
        fLayer.fPlanetOptions.fPathStep = c.interval;
        // Room for more than the 11 points, so none is replaced and i is also the count from the
        // oldest.
        TPlanetPath path(&fSituation, 20);
        std::vector<VPoint> points;
        for (int i = 0; i <= 10; ++i) {
            const TFixedVector direction = Direction(0, 0.05 - 0.01 * i);
            path.AddPathPoint(direction, 1.0 + i);
            points.push_back(Project(direction));
        }
        DrawPlanetPath(path, &fScene, false);
        for (int i = 0; i <= 10; ++i) {
            const bool expected = std::find(c.marked.begin(), c.marked.end(), i) != c.marked.end();
            const VPoint p = points[size_t(i)];
            // Looks at three rows above and three below the point, leaving out the row of the path
            // itself, so only a mark can count. The boxes are 5 columns wide and the points 10
            // apart, so neighbours do not overlap.
            const int ink = world.InkIn(RECT{p.h - 2, p.v - 3, p.h + 3, p.v})
                            + world.InkIn(RECT{p.h - 2, p.v + 1, p.h + 3, p.v + 4});
            EXPECT_EQ(ink > 0, expected) << "interval " << c.interval << ", point " << i << "\n"
                                         << world.Picture();
        }
    }
}

TEST_F(PlanetPathTest, AFarSidePointLiftsThePenAndGetsNoMark)
{
    ASSERT_TRUE(fWorld.IsMade());
    fLayer.fPlanetOptions.fPathMarks = true;
    // With a step of 1 every point is due a mark, so a missing one at the far point is due to its
    // position.
    fLayer.fPlanetOptions.fPathStep = 1;
    TPlanetPath path(&fSituation, 5);
    path.AddPathPoint(Direction(0, 0.05), 1.0);
    path.AddPathPoint(Direction(0, 3.14159), 2.0);   // behind: folds onto the centre
    path.AddPathPoint(Direction(0, -0.05), 3.0);
    DrawPlanetPath(path, &fScene, false);
    // The near points are at columns 50 and 150, so their marks stay outside this box. A line to
    // the folded point, or straight across from one near point to the other, would pass through
    // it.
    EXPECT_EQ(fWorld.InkIn(RECT{60, 50, 141, 71}), 0) << fWorld.Picture();
    EXPECT_GT(fWorld.InkAll(), 0);   // the two near points' marks
}

TEST_F(PlanetPathTest, DateLabelsEndLeftOfTheirPoint)
{
    ASSERT_TRUE(fWorld.IsMade());
    fLayer.fPlanetOptions.fPathDates = true;
    // With a step of 100 the second point is not due a label.
    fLayer.fPlanetOptions.fPathStep = 100;
    TPlanetPath path(&fSituation, 5);
    path.AddPathPoint(Direction(0.02, 0), 2451545.0);
    path.AddPathPoint(Direction(0.02, -0.01), 2451546.0);
    DrawPlanetPath(path, &fScene, false);
    const VPoint p = Project(Direction(0.02, 0));
    // Only the oldest point is marked: its label's text ends 4 pixels to its
    // left, with its baseline 3 pixels below it.
    EXPECT_GT(fWorld.InkIn(RECT{0, p.v - 12, p.h - 3, p.v + 4}), 10) << fWorld.Picture();
    // The second point is only 10 pixels from the first, so the line ends before this column; ink
    // here would mean a label running to the right.
    EXPECT_EQ(fWorld.InkIn(RECT{p.h + 12, 0, 200, 120}), 0) << fWorld.Picture();
}

} // namespace
