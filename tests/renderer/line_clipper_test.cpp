// The clipped line drawer: lines cut to the bounds, outlines kept closed
// along them, and points far outside the 16-bit range of the drawing layer.
#include "renderer/TLineClipper.h"

#include "support/drawing_world.h"
#include "toolkit/LGDIPolygon.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using TestSupport::TDrawingWorld;

// A 60 x 60 world clipped to rows and columns 10 to 49.
class LineClipperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fWorld.IsMade());
        const VRect bounds(10, 10, 49, 49);
        gLineClipper.SetLineClip(&bounds);
    }

    int InkOutsideBounds() const { return fWorld.InkAll() - fWorld.InkIn(RECT{10, 10, 50, 50}); }

    TDrawingWorld fWorld{60, 60};
};

TEST_F(LineClipperTest, ALineInsideIsDrawnWhole)
{
    gLineClipper.SetCurrentPoint(VPoint{20, 15});
    gLineClipper.ClippedLineTo(VPoint{20, 40});
    EXPECT_EQ(fWorld.InkAll(), 26) << fWorld.Picture();
    EXPECT_TRUE(fWorld.IsInked(15, 20));
    EXPECT_TRUE(fWorld.IsInked(40, 20));
    EXPECT_TRUE(VPointsEqual(gLineClipper.GetCurrentPointForTesting(), VPoint{20, 40}));
}

TEST_F(LineClipperTest, ALineOutsideOnOneSideDrawsNothingButAnEdgeRunsAlongTheBound)
{
    gLineClipper.SetCurrentPoint(VPoint{5, 20});
    gLineClipper.ClippedLineTo(VPoint{2, 30});
    EXPECT_EQ(fWorld.InkAll(), 0) << fWorld.Picture();
    EXPECT_TRUE(VPointsEqual(gLineClipper.GetCurrentPointForTesting(), VPoint{2, 30}));

    gLineClipper.SetCurrentPoint(VPoint{5, 20});
    gLineClipper.ClippedEdgeTo(VPoint{2, 30});
    EXPECT_EQ(InkOutsideBounds(), 0);
    EXPECT_EQ(fWorld.InkIn(RECT{20, 10, 31, 11}), 11) << fWorld.Picture();
}

TEST_F(LineClipperTest, ALineFromBeyondTheSixteenBitRangeIsCutAtTheBounds)
{
    // A horizontal line through row 30 from far left to far right, and a
    // diagonal through the middle from far above-left.
    gLineClipper.SetCurrentPoint(VPoint{30, -3000000});
    gLineClipper.ClippedLineTo(VPoint{30, 4000000});
    EXPECT_EQ(fWorld.InkIn(RECT{10, 30, 50, 31}), 40) << fWorld.Picture();

    gLineClipper.SetCurrentPoint(VPoint{-1000000, -1000000});
    gLineClipper.ClippedLineTo(VPoint{1000000, 1000000});
    EXPECT_TRUE(fWorld.IsInked(10, 10));
    EXPECT_TRUE(fWorld.IsInked(49, 49));
    EXPECT_EQ(InkOutsideBounds(), 0) << fWorld.Picture();
}

TEST_F(LineClipperTest, AnEdgeLeavingAndComingBackKeepsTheOutlineClosed)
{
    // From inside out past the right edge and back in: the part outside is
    // run down the right bound.
    gLineClipper.SetCurrentPoint(VPoint{20, 30});
    gLineClipper.ClippedEdgeTo(VPoint{30, 200});
    gLineClipper.ClippedEdgeTo(VPoint{40, 30});
    EXPECT_EQ(InkOutsideBounds(), 0);
    for (int row = 22; row <= 38; ++row)
        EXPECT_TRUE(fWorld.IsInked(49, row)) << "row " << row << "\n" << fWorld.Picture();
}

TEST_F(LineClipperTest, PointsInsideArePushedToTheNearestCornerAndOutsidePointsStay)
{
    const VRect bounds(0, 0, 100, 200);
    gLineClipper.SetLineClip(&bounds);
    struct Case {
        VPoint in, out;
    } const cases[] = {
        {{10, 20}, {0, 0}},
        {{90, 20}, {100, 0}},
        {{10, 180}, {0, 200}},
        {{60, 150}, {100, 200}},
        {{-5, 20}, {-5, 20}},
        {{50, 250}, {50, 250}},
    };
    for (const Case& c : cases) {
        VPoint point = c.in;
        gLineClipper.PushPointToClipCorner(point);
        EXPECT_TRUE(VPointsEqual(point, c.out)) << c.in.v << ", " << c.in.h;
    }
}

TEST_F(LineClipperTest, CirclesHaveMoreSidesAsTheyGrow)
{
    // Line ends recorded by an open polygon: one per side. Bounds wide
    // enough for the whole of every circle.
    const VRect wide(-1000, -1000, 1000, 1000);
    gLineClipper.SetLineClip(&wide);
    const struct {
        SInt32 radius;
        SInt32 sides;
    } cases[] = {{1, 12}, {5, 12}, {6, 36}, {36, 36}, {37, 72}};
    for (const auto& c : cases) {
        LGDIPolygon polygon(false);
        gLineClipper.DrawClippedCircle(30, 30, c.radius, false);
        polygon.ClosePolygon();
        EXPECT_EQ(polygon.CountPoints(), c.sides) << c.radius;
        EXPECT_TRUE(VPointsEqual(gLineClipper.GetCurrentPointForTesting(), VPoint{30 + c.radius, 30}));
    }
}

TEST_F(LineClipperTest, ACircleIsDrawnThroughTheClipper)
{
    // Radius 10 about (30, 30): its top and bottom, left and right points
    // are inked (the vertex at a quarter turn lands on column 39: the unit
    // vector's 2147483631 times 10 is cut to 9); a circle reaching past the
    // bounds inks nothing outside.
    gLineClipper.DrawClippedCircle(30, 30, 10, false);
    EXPECT_TRUE(fWorld.IsInked(30, 40)) << fWorld.Picture();
    EXPECT_TRUE(fWorld.IsInked(30, 20));
    EXPECT_TRUE(fWorld.IsInked(20, 30));
    EXPECT_TRUE(fWorld.IsInked(39, 30));
    EXPECT_FALSE(fWorld.IsInked(30, 30));
    gLineClipper.DrawClippedCircle(30, 30, 25, false);
    gLineClipper.DrawClippedCircle(30, 30, 25, true);
    EXPECT_EQ(InkOutsideBounds(), 0) << fWorld.Picture();
}

TEST_F(LineClipperTest, EdgeEndsGatheredAreThePointsAnOpenPolygonRecords)
{
    // Outlines inside, crossing every bound and corner, wholly outside on
    // one side, and with points far past the 16-bit range.
    const std::vector<std::vector<VPoint>> outlines = {
        {{20, 20}, {20, 40}, {40, 30}},
        {{30, 30}, {30, 200}, {5, 60}, {-40, -40}, {45, 0}},
        {{0, 20}, {2, 40}, {5, 30}},
        {{60, 60}, {55, 20}, {30, 70}},
        {{-3000000, 25}, {30, 4000000}, {5000000, -70000}, {25, 25}},
    };
    for (size_t i = 0; i < outlines.size(); ++i) {
        const std::vector<VPoint>& points = outlines[i];
        LGDIPolygon polygon(false);
        gLineClipper.SetCurrentPoint(points[0]);
        for (size_t j = 1; j <= points.size(); ++j)
            gLineClipper.ClippedEdgeTo(points[j % points.size()]);
        polygon.ClosePolygon();
        std::vector<VPoint> ends;
        gLineClipper.SetCurrentPoint(points[0]);
        for (size_t j = 1; j <= points.size(); ++j)
            gLineClipper.ClippedEdgeTo(points[j % points.size()], ends);
        ASSERT_EQ(ends.size(), polygon.ClientPoints().size()) << "outline " << i;
        for (size_t j = 0; j < ends.size(); ++j) {
            const POINT& recorded = polygon.ClientPoints()[j];
            EXPECT_TRUE(VPointsEqual(ends[j], VPoint{SInt32(recorded.y), SInt32(recorded.x)}))
                << "outline " << i << ", end " << j;
        }
    }
}

// A block is taken whole only when the clipper would pass every edge of it
// unchanged; then it adds the ends the edge by edge way adds. On the bounds
// counts as inside; a point beyond them, one on the far side or a current
// point outside leaves the block to the clipper, with nothing added.
TEST_F(LineClipperTest, ABlockInsideAddsTheEndsEdgeByEdgeClippingAdds)
{
    struct Point {
        SInt32 v, h;
        Boolean nearSide;
    };
    const struct {
        const char* what;
        std::vector<Point> points;
        Boolean opensRun;
        VPoint current;   // before the block, when it does not open a run
        Boolean whole;
        Boolean wideBounds = false;
    } cases[] = {
        {"inside, opening a run", {{20, 20, true}, {30, 40, true}, {45, 12, true}}, true, {0, 0}, true},
        {"inside, going on from one", {{20, 20, true}, {30, 40, true}}, false, {15, 15}, true},
        {"one point, opening a run", {{25, 25, true}}, true, {0, 0}, true},
        {"on every bound", {{10, 10, true}, {10, 49, true}, {49, 49, true}, {49, 10, true}}, true, {0, 0}, true},
        {"one point past the bottom", {{20, 20, true}, {50, 30, true}, {30, 30, true}}, true, {0, 0}, false},
        {"one point left of the bounds", {{20, 20, true}, {30, 9, true}}, true, {0, 0}, false},
        {"one point on the far side", {{20, 20, true}, {30, 30, false}, {40, 40, true}}, true, {0, 0}, false},
        {"the current point outside", {{20, 20, true}, {30, 40, true}}, false, {5, 30}, false},
        // Bounds reaching past 16 bits: the ends are clamped into them.
        {"beyond 16 bits", {{20, 20, true}, {40000, -50000, true}, {-33000, 70000, true}}, true, {0, 0}, true, true},
    };
    const VRect wide(-100000, -100000, 100000, 100000);
    for (const auto& c : cases) {
        const VRect bounds(10, 10, 49, 49);
        gLineClipper.SetLineClip(c.wideBounds ? &wide : &bounds);
        UProjectedBlock block{};
        for (size_t i = 0; i < c.points.size(); ++i) {
            block.v[i] = c.points[i].v;
            block.h[i] = c.points[i].h;
            block.nearSide[i] = c.points[i].nearSide;
        }
        const VPoint start = c.opensRun ? VPoint{c.points[0].v, c.points[0].h} : c.current;
        std::vector<VPoint> expected;
        gLineClipper.SetCurrentPoint(start);
        for (size_t i = c.opensRun ? 1 : 0; i < c.points.size(); ++i)
            gLineClipper.ClippedEdgeTo(VPoint{c.points[i].v, c.points[i].h}, expected);
        const VPoint expectedCurrent = gLineClipper.GetCurrentPointForTesting();

        gLineClipper.SetCurrentPoint(c.current);
        std::vector<VPoint> ends{VPoint{1, 2}};
        const Boolean whole = gLineClipper.AddBlockWhollyInside(block, SInt32(c.points.size()), c.opensRun, ends);
        EXPECT_EQ(whole, c.whole) << c.what;
        if (!whole) {
            EXPECT_EQ(ends.size(), 1u) << c.what;
            EXPECT_TRUE(VPointsEqual(gLineClipper.GetCurrentPointForTesting(), c.current)) << c.what;
            continue;
        }
        ASSERT_EQ(ends.size(), expected.size() + 1) << c.what;
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_TRUE(VPointsEqual(ends[i + 1], expected[i])) << c.what << ", end " << i;
        EXPECT_TRUE(VPointsEqual(gLineClipper.GetCurrentPointForTesting(), expectedCurrent)) << c.what;
    }
}

} // namespace
