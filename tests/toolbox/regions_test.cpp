// Regions: set operations, offsets and hit tests, and their drawing into the
// current port pixel by pixel.
#include "drawing_world_fixture.h"

#include "toolbox/TbDrawing.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

// Regions made for one test and disposed at its end.
class Regions : public testing::Test {
protected:
    // Regions go even when an assertion ends a test early. In RegionDrawing the world is a member
    // of the derived class and is gone before this runs.
    ~Regions() override
    {
        for (RgnHandle region : fMade)
            TbDisposeRegion(region);
    }
    // Takes left, top, right, bottom, the order of TbSetRegionToRect, while QDRect and BoxOf put
    // top before left.
    RgnHandle Rect(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom)
    {
        RgnHandle region = New();
        TbSetRegionToRect(region, left, top, right, bottom);
        return region;
    }
    // The fixture owns every region handed out here, so a test must not dispose one itself.
    RgnHandle New()
    {
        fMade.push_back(TbNewRegion());
        return fMade.back();
    }

    std::vector<RgnHandle> fMade;
};

std::string BoxOf(RgnHandle region)
{
    // A region handle is a pointer to a pointer, hence the two dereferences to reach the record.
    const QDRect& box = (**region).rgnBBox;
    return std::to_string(box.top) + "," + std::to_string(box.left) + "," + std::to_string(box.bottom) + "," +
           std::to_string(box.right);
}

// Which of the listed points (h, v) lie in the region, as a string of 0 and 1.
std::string Members(RgnHandle region, std::initializer_list<QDPoint> points)
{
    std::string found;
    for (QDPoint point : points)
        found += TbPointInRegion(point, region) ? '1' : '0';
    return found;
}

TEST_F(Regions, SetOperationsOfTwoOverlappingRectangles)
{
    // a: h 0..9, v 0..9; b: h 5..14, v 5..14. Probe points (v, h):
    // in a only, in both, in b only, in neither.
    const std::initializer_list<QDPoint> probes = {{2, 2}, {7, 7}, {12, 12}, {2, 12}};
    // The three operations share one signature, so a table can drive them. The difference keeps
    // the box of a, 0,0,10,10, although its lower right quarter is gone: the remaining L still
    // reaches all four edges.
    struct Case {
        const char* name;
        void (*operation)(RgnHandle, RgnHandle, RgnHandle);
        const char* box;
        const char* members;
    } cases[] = {
        {"union", TbUnionRegions, "0,0,15,15", "1110"},
        {"intersection", TbIntersectRegions, "5,5,10,10", "0100"},
        {"difference", TbSubtractRegions, "0,0,10,10", "1000"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The regions are made afresh for each case because the second call writes its result over
        // a.
        RgnHandle a = Rect(0, 0, 10, 10), b = Rect(5, 5, 15, 15), result = New();
        test.operation(a, b, result);
        EXPECT_EQ(BoxOf(result), test.box);
        EXPECT_EQ(Members(result, probes), test.members);
        // The result may be one of the sources.
        test.operation(a, b, a);
        EXPECT_EQ(BoxOf(a), test.box);
    }
}

TEST_F(Regions, EmptyResultsHaveAZeroBox)
{
    RgnHandle a = Rect(0, 0, 10, 10), b = Rect(20, 20, 30, 30), result = New();
    TbIntersectRegions(a, b, result);
    EXPECT_TRUE(TbIsRegionEmpty(result));
    EXPECT_EQ(BoxOf(result), "0,0,0,0");
    // Here both sources are the same region, and taking it from itself must leave nothing.
    TbSubtractRegions(a, a, result);
    EXPECT_TRUE(TbIsRegionEmpty(result));

    // Left and right are both 5, so the width is zero. The box becomes all zeros instead of
    // keeping the 5s and the 9.
    RgnHandle fromEmptyRect = Rect(5, 5, 5, 9);
    EXPECT_TRUE(TbIsRegionEmpty(fromEmptyRect));
    EXPECT_EQ(BoxOf(fromEmptyRect), "0,0,0,0");
    // Right and bottom lie before left and top; the edges are not swapped to make a 10 by 10
    // region.
    RgnHandle upsideDown = Rect(10, 10, 0, 0);
    EXPECT_TRUE(TbIsRegionEmpty(upsideDown));

    TbClearRegion(a);
    EXPECT_TRUE(TbIsRegionEmpty(a));
    EXPECT_EQ(BoxOf(a), "0,0,0,0");
    EXPECT_FALSE(TbIsRegionEmpty(b));
}

TEST_F(Regions, CopyOffsetAndAnLShapedRegionsHitTests)
{
    // An L: the rectangle h 0..9, v 0..9 less its lower right quarter.
    RgnHandle l = Rect(0, 0, 10, 10), corner = Rect(5, 5, 10, 10);
    // The result goes back into the first source. The notch does not show in the box, so only the
    // hit tests can tell the L from the full square.
    TbSubtractRegions(l, corner, l);
    EXPECT_EQ(BoxOf(l), "0,0,10,10");
    // In v, h order: the first three points lie in the L, (5, 5) and (9, 9) in the notch, and the
    // last two on the bottom and right edges, which are outside.
    EXPECT_EQ(Members(l, {{0, 0}, {9, 4}, {4, 9}, {5, 5}, {9, 9}, {10, 0}, {0, 10}}), "1110000");

    RgnHandle copy = New();
    TbCopyRegion(l, copy);
    // The horizontal distance comes first: left 0 becomes 100 and top 0 becomes -50. The probes
    // below are the earlier (0, 0), (9, 4) and (5, 5) moved by the same amount.
    TbOffsetRegion(copy, 100, -50);
    EXPECT_EQ(BoxOf(copy), "-50,100,-40,110");
    EXPECT_EQ(Members(copy, {{-50, 100}, {-41, 104}, {-45, 105}}), "110");
    EXPECT_EQ(BoxOf(l), "0,0,10,10") << "the copy is a region of its own";

    // The test is against the region's shape, not its box: {6, 6, 9, 9} is within the box yet
    // touches nothing, while {4, 4, 6, 6} shares the pixel v 4, h 4 with the L.
    struct Case {
        QDRect rect;
        bool touches;
    } cases[] = {
        {{6, 6, 9, 9}, false},     // inside the notch only
        {{4, 4, 6, 6}, true},      // the notch's corner and the L
        {{-5, -5, 1, 1}, true},    // one pixel
        {{10, 0, 12, 10}, false},  // just below
        {{3, 3, 3, 8}, false},     // empty
    };
    for (const Case& test : cases) {
        EXPECT_EQ(TbRectTouchesRegion(&test.rect, l), test.touches)
            << test.rect.top << "," << test.rect.left << "," << test.rect.bottom << "," << test.rect.right;
    }
}

TEST_F(Regions, NilRegionsAreIgnored)
{
    RgnHandle a = Rect(0, 0, 4, 4);
    // A nil source leaves the result as it was, so a keeps its box.
    TbUnionRegions(a, nullptr, a);
    TbOffsetRegion(nullptr, 1, 1);
    TbDisposeRegion(nullptr);
    EXPECT_EQ(BoxOf(a), "0,0,4,4");
    // A nil region answers as an empty one: it has no area and contains no point.
    EXPECT_TRUE(TbIsRegionEmpty(nullptr));
    EXPECT_FALSE(TbPointInRegion(QDPoint{1, 1}, nullptr));
}

// Drawing regions: into a white 32-bit world 12 by 12 at origin (0, 0).
class RegionDrawing : public Regions {
protected:
    RegionDrawing() : fWorld(kPixelFormatBGRA, QDRect{0, 0, 12, 12}) {}

    // The world is asked for the pixel value, so the tests need not know how its format stores a
    // colour.
    UInt32 White() const { return fWorld.ValueOf(kTestWhite); }

    TestWorld fWorld;
};

TEST_F(RegionDrawing, PaintFillsExactlyTheRegionsPixelsInTheForegroundColour)
{
    RgnHandle l = Rect(1, 1, 7, 7), corner = Rect(4, 4, 7, 7);
    TbSubtractRegions(l, corner, l);
    TbSetForeColor(&kTestRed);
    TbPaintRegion(l);
    const UInt32 red = fWorld.ValueOf(kTestRed);
    // The 6 by 6 square less its 3 by 3 corner leaves 27 pixels. The count catches stray paint,
    // and the single pixels below check the shape.
    EXPECT_EQ(fWorld.Count(red, RECT{0, 0, 12, 12}), 36 - 9) << fWorld.Picture(White());
    EXPECT_EQ(fWorld.At(1, 1), red);
    EXPECT_EQ(fWorld.At(6, 3), red);
    EXPECT_EQ(fWorld.At(3, 6), red);
    EXPECT_EQ(fWorld.At(4, 4), White());
}

TEST_F(RegionDrawing, PaintUsesThePensPatternAndIsLimitedByTheClip)
{
    const Pattern grey{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
    TbSetPenPattern(&grey);
    const QDRect clip{0, 0, 12, 6};    // the left half
    TbClipToRect(&clip);
    TbPaintRegion(Rect(0, 0, 12, 12));
    const UInt32 black = fWorld.ValueOf(kTestBlack);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            // The highest bit of a row is its leftmost pixel: row 0, 0xAA, sets x 0, 2 and 4, and
            // row 1, 0x55, sets x 1, 3 and 5. Set bits take the foreground, clear bits stay white,
            // and x 6 and beyond is clipped.
            const bool set = x < 6 && (grey.pat[y % 8] & (0x80 >> (x % 8))) != 0;
            ASSERT_EQ(fWorld.At(x, y), set ? black : White()) << "pixel " << x << "," << y << "\n"
                                                              << fWorld.Picture(White());
        }
    }
}

TEST_F(RegionDrawing, FrameDrawsTheInsideEdgeWithThePenSize)
{
    // The pen is 2 wide and 1 high, so the sides are two pixels thick and the top and bottom one,
    // all within the region.
    TbSetPenSize(2, 1);
    TbFrameRegion(Rect(1, 1, 9, 6));
    const UInt32 black = fWorld.ValueOf(kTestBlack);
    const std::string expected =
        "............\n"
        ".########...\n"
        ".##....##...\n"
        ".##....##...\n"
        ".##....##...\n"
        ".########...\n"
        "............\n";
    EXPECT_EQ(fWorld.Picture(White()).substr(0, expected.size()), expected);
    // The picture covers only the first seven rows; this count covers the whole world. Two full
    // rows of 8 and three rows of 2 + 2 make 28.
    EXPECT_EQ(fWorld.Count(black, RECT{0, 0, 12, 12}), 8 * 2 + 3 * 4);
}

TEST_F(RegionDrawing, InvertFlipsEveryPixelOnceAndAHiddenPenPaintsNothing)
{
    TbInvertRegion(Rect(2, 2, 4, 4));
    // White inverts to black, so the 2 by 2 region gives 4 pixels. The same count after the hidden
    // drawing shows that nothing was added.
    EXPECT_EQ(fWorld.Count(fWorld.ValueOf(kTestBlack), RECT{0, 0, 12, 12}), 4);

    TbHidePen();
    TbPaintRegion(Rect(6, 6, 10, 10));
    TbFrameRegion(Rect(6, 6, 10, 10));
    TbShowPen();
    EXPECT_EQ(fWorld.Count(fWorld.ValueOf(kTestBlack), RECT{0, 0, 12, 12}), 4);
}

TEST_F(RegionDrawing, RegionsAreDrawnAtTheirLocalPlaceWhateverTheOrigin)
{
    TbSetPortOrigin(100, 200);
    // With the origin at h 100, v 200, the region's single pixel at h 102, v 203 lands at x 2, y 3
    // of the world.
    TbPaintRegion(Rect(102, 203, 103, 204));
    EXPECT_EQ(fWorld.At(2, 3), fWorld.ValueOf(kTestBlack));
    EXPECT_EQ(fWorld.CountOther(White(), RECT{0, 0, 12, 12}), 1);
}

TEST_F(RegionDrawing, AnEmptyVisibleRegionStopsAllDrawing)
{
    // The region is emptied in place while the clip stays as it was, so the visible region alone
    // must stop the drawing.
    TbClearRegion(fWorld.World()->visRgn);
    TbPaintRegion(Rect(0, 0, 12, 12));
    TbInvertRegion(Rect(0, 0, 12, 12));
    EXPECT_EQ(fWorld.CountOther(White(), RECT{0, 0, 12, 12}), 0);
}

} // namespace
