// The drawing layer's pixels: lines, rectangles, ovals, polygons, patterns,
// regions and clipping, read back from offscreen worlds of each depth.
#include "drawing_target_fixture.h"

#include "toolbox/TbDrawing.h"
#include "toolbox/TbMemory.h"
#include "toolkit/LDrawingStateSavers.h"
#include "toolkit/LGDIPolygon.h"
#include "toolkit/PelloryGDI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr Pattern kGreyPattern{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
constexpr Pattern kBlackPattern{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
// The rectangle of the coverage rules: x 10 to 29, y 10 to 19.
constexpr QDRect kRect{10, 10, 20, 30};

// Runs each test once for each format, on a world 64 pixels wide and 48 high. fWhite and fBlack
// hold the raw pixel values those colours have in the format, so the tests compare stored values
// and need not know the depth.
class DrawingLayerPixels : public testing::TestWithParam<TWorldFormat> {
protected:
    void SetUp() override
    {
        if (GetParam().withTable)
            fTable = NewTestColourTable();
        fTarget = std::make_unique<TDrawingTarget>(GetParam().format, QDRect{0, 0, 48, 64}, fTable);
        ASSERT_TRUE(fTarget->IsMade());
        fWhite = fTarget->ValueOf(kTestWhite);
        fBlack = fTarget->ValueOf(kTestBlack);
    }
    void TearDown() override
    {
        fTarget.reset();
        if (fTable != nullptr)
            TbDisposeHandle(reinterpret_cast<Handle>(fTable));
    }
    TDrawingTarget& Target() { return *fTarget; }
    // The smallest rectangle around the pixels that are not white, with right and bottom just past
    // the last one. It is all zero when nothing shows.
    RECT Drawn() { return fTarget->BoundsOfOther(fWhite); }
    // Every pixel, row by row.
    std::vector<UInt32> Image()
    {
        // Pixel (x, y) ends up at y * Width() + x, which the clip-edge test counts on when it
        // indexes an image.
        std::vector<UInt32> pixels;
        for (int y = 0; y < Target().Height(); ++y)
            for (int x = 0; x < Target().Width(); ++x)
                pixels.push_back(Target().At(x, y));
        return pixels;
    }
    std::string Picture() { return fTarget->Picture(fWhite); }

    CTabHandle fTable = nullptr;
    std::unique_ptr<TDrawingTarget> fTarget;
    UInt32 fWhite = 0, fBlack = 0;
};

// The top bit is the leftmost pixel, and the pattern repeats every 8 pixels from the corner of the
// world, not of the filled shape. In the grey pattern row 0 is 0xAA, set at x 0 and clear at x 1;
// row 1 is 0x55, the other way round.
bool PatternBitSet(const Pattern& pattern, int x, int y)
{
    return (pattern.pat[y % 8] & (0x80 >> (x % 8))) != 0;
}

// --- Lines ---------------------------------------------------------------------

TEST_P(DrawingLayerPixels, LinesInCopyModeIncludeTheirEndPixel)
{
    struct Case {
        QDPoint from, to;
        int pixels;
        RECT bounds;
    };
    // The points give v first. GDI's own LineTo stops short of the end pixel, so 10 to 20 would be
    // 10 pixels instead of 11, and the line from a point to itself would draw nothing at all.
    const Case cases[] = {
        {{10, 10}, {10, 20}, 11, {10, 10, 21, 11}},     // horizontal
        {{5, 40}, {15, 40}, 11, {40, 5, 41, 16}},       // vertical
        {{20, 20}, {25, 25}, 6, {20, 20, 26, 26}},      // diagonal
        {{30, 30}, {30, 30}, 1, {30, 30, 31, 31}},      // a point
    };
    for (const Case& c : cases) {
        Target().Fill(kTestWhite);
        gGDI.MovePenTo(c.from.h, c.from.v);
        gGDI.DrawLineTo(c.to.h, c.to.v);
        EXPECT_EQ(Target().CountAll(fBlack), c.pixels) << Picture();
        EXPECT_EQ(Drawn(), c.bounds) << Picture();
        EXPECT_EQ(Target().At(c.to.h, c.to.v), fBlack);
    }
}

TEST_P(DrawingLayerPixels, LinesInOtherModesLeaveTheEndPixelOut)
{
    gGDI.SetPenTransferMode(kModeSourceXor);
    gGDI.MovePenTo(10, 10);
    gGDI.DrawLineTo(20, 10);
    // The box ends at 20, so the last pixel drawn is 19. In a chain of XOR lines a shared corner
    // drawn twice would cancel itself.
    EXPECT_EQ(Target().At(20, 10), fWhite) << Picture();
    EXPECT_EQ(Drawn(), (RECT{10, 10, 20, 11})) << Picture();
    // Drawn again, the XOR line goes away.
    gGDI.MovePenTo(10, 10);
    gGDI.DrawLineTo(20, 10);
    EXPECT_EQ(Drawn(), (RECT{0, 0, 0, 0})) << Picture();
}

TEST_P(DrawingLayerPixels, LinesFollowThePortsPenAndOrigin)
{
    TbSetPortOrigin(100, 50);
    gGDI.MovePenTo(110, 60);
    gGDI.DrawLineBy(5, 0);
    // Port (110, 60) less the origin (100, 50) is pixel (10, 10), and 5 further with the end pixel
    // makes 6 columns, 10 to 15. The pen itself stays in port coordinates.
    EXPECT_EQ(Drawn(), (RECT{10, 10, 16, 11})) << Picture();
    QDPoint pen;
    TbGetPenLocation(&pen);
    EXPECT_EQ(pen.h, 115);
    EXPECT_EQ(pen.v, 60);
    gGDI.MovePenBy(0, 5);
    gGDI.DrawLineBy(0, 2);
    EXPECT_EQ(Target().At(15, 15), fBlack);
    EXPECT_EQ(Target().At(15, 17), fBlack);
    // The pen was moved from row 10 to row 15 without drawing, so the row just before the second
    // line stays white.
    EXPECT_EQ(Target().At(15, 14), fWhite) << Picture();
}

TEST_P(DrawingLayerPixels, ALineStartsAtThePortsPenWhateverTheDCsPositionWas)
{
    // The Toolbox moves the pen without the DC knowing, as a saver does.
    gGDI.MovePenTo(40, 40);
    TbMoveTo(-30, -30);
    gGDI.DrawLineTo(10, 15);
    // A line from the DC's own old position, (40, 40), would stretch the box as far right as
    // column 40.
    EXPECT_EQ(Drawn(), (RECT{10, 10, 11, 16})) << Picture();
}

TEST_P(DrawingLayerPixels, AHiddenPenDrawsNoLineButStillMoves)
{
    gGDI.HideDrawingPen();
    gGDI.MovePenTo(10, 10);
    gGDI.DrawLineTo(20, 10);
    gGDI.ShowDrawingPen();
    EXPECT_EQ(Drawn(), (RECT{0, 0, 0, 0}));
    // There is no move in between. That this line starts at (20, 10) shows that the hidden one
    // took the pen along.
    gGDI.DrawLineTo(20, 12);
    EXPECT_EQ(Drawn(), (RECT{20, 10, 21, 13})) << Picture();
}

TEST_P(DrawingLayerPixels, LineSegmentsDrawWhatTheirLinesDrawnOneByOneDraw)
{
    // Crossing, meeting, overlapping, a point, steep and shallow; ending on
    // the clipped setup's last column, its last row and just beyond them; a
    // chain that goes back over itself and stops at a point on the way.
    const std::vector<LineSegment> segments = {
        {5, 5, 40, 12}, {40, 12, 8, 30}, {30, 2, 30, 2}, {60, 40, 2, 44}, {10, 40, 50, 3},
        {2, 20, 62, 20}, {20, 20, 50, 20}, {2, 6, 24, 6}, {3, 29, 24, 29}, {9, 13, 24, 29},
        {10, 10, 25, 17}, {4, 22, 11, 30}, {24, 0, 24, 0}, {44, 30, 52, 36}, {52, 36, 52, 36},
        {52, 36, 45, 31}, {45, 31, 58, 26}, {33, 1, 36, 46},
    };
    // Each setup is a plain function pointer, so the lambdas capture nothing and act through the
    // layer and the port alone.
    const struct {
        const char* what;
        void (*prepare)();
    } setups[] = {
        {"copy", [] {}},
        {"moved origin", [] { TbSetPortOrigin(-7, 3); }},
        {"xor", [] { gGDI.SetPenTransferMode(kModeSourceXor); }},
        {"thick pen", [] { gGDI.SetPenThickness(3, 3); }},
        {"uneven colour", [] { gGDI.SetForegroundColor(RGBColor{0x1234, 0x8765, 0xABCD}); }},
        {"clipped", [] {
             // Columns 0 to 24 and rows 0 to 29 stay open. Some segments end exactly on column 24
             // or row 29, others at 25 or 30, one pixel past.
             const QDRect left{0, 0, 30, 25};
             TbClipToRect(&left);
         }},
        {"hidden pen", [] { gGDI.HideDrawingPen(); }},
    };
    const std::string hidden = "hidden pen";
    for (const auto& setup : setups) {
        // The savers live for one round, so the mode, thickness, colour, clip and origin that
        // prepare sets are gone before the next setup.
        LSavedColorPenState pen;
        LSavedClip clip;
        LSavedPortOrigin origin(TbGetCurrentPort());
        setup.prepare();
        Target().Fill(kTestWhite);
        for (const LineSegment& segment : segments) {
            gGDI.MovePenTo(segment.fromH, segment.fromV);
            gGDI.DrawLineTo(segment.toH, segment.toV);
        }
        const std::vector<UInt32> oneByOne = Image();
        Target().Fill(kTestWhite);
        // Puts the pen away from where the lines drawn one by one left it, so the (36, 46) checked
        // below must come from the batch. That point is the end of the last segment, and the pen
        // has to reach it even when hidden.
        gGDI.MovePenTo(0, 0);
        gGDI.DrawLineSegments(segments);
        // Compared as a bool, so that a failure prints the picture instead of the 3072 values of
        // each image. In XOR mode a pixel that two lines cross has to be drawn twice, so a batch
        // that merged overlapping lines would differ here.
        EXPECT_TRUE(Image() == oneByOne) << setup.what << "\n" << Picture();
        QDPoint at;
        TbGetPenLocation(&at);
        EXPECT_EQ(at.h, 36) << setup.what;
        EXPECT_EQ(at.v, 46) << setup.what;
        // The pen is shown again by hand, to balance the hide in prepare. Because hidden is a
        // std::string, the texts are compared and not the pointers.
        if (setup.what == hidden)
            gGDI.ShowDrawingPen();
    }
}

// Lines out from (h, v) to every point of the square ring of the radius
// around it, and back: every slope of the ring, halfway cases among them,
// in all eight directions.
std::vector<LineSegment> LineFan(SInt32 h, SInt32 v, SInt32 radius)
{
    std::vector<LineSegment> fan;
    for (SInt32 dv = -radius; dv <= radius; ++dv) {
        for (SInt32 dh = -radius; dh <= radius; ++dh) {
            // Keeps the outline of the square and skips its inside: for radius 13 that is 27 * 27
            // - 25 * 25 = 104 points, so 208 lines.
            if (std::max(std::abs(dh), std::abs(dv)) != radius)
                continue;
            fan.push_back({h, v, h + dh, v + dv});
            // The way back is a line of its own, because where a slope falls halfway between two
            // pixels the choice may depend on the direction.
            fan.push_back({h + dh, v + dv, h, v});
        }
    }
    return fan;
}

// A batch of thin lines in copy mode is written without the system's
// lines: each line of two fans, one across the corner of the clip, must
// cover exactly the pixels the system's own line and end pixel do.
TEST_P(DrawingLayerPixels, BatchedThinLinesCoverTheSystemsOwnPixels)
{
    // The first fan spans x 7 to 33 and y 11 to 37, across the clip corner at (30, 25). The second
    // spans x 38 to 50 and lies wholly outside that clip, where a batch must draw nothing.
    std::vector<LineSegment> lines = LineFan(20, 24, 13);
    const std::vector<LineSegment> small = LineFan(44, 14, 6);
    lines.insert(lines.end(), small.begin(), small.end());
    // The whole range of 16-bit coordinates, which amounts to no clip at all.
    const QDRect open{-32768, -32768, 32767, 32767};
    const QDRect corner{0, 0, 30, 25};
    for (const QDRect& clipRect : {open, corner}) {
        LSavedClip clip;
        TbClipToRect(&clipRect);
        for (const LineSegment& line : lines) {
            Target().Fill(kTestWhite);
            gGDI.MovePenTo(line.fromH, line.fromV);
            gGDI.DrawLineTo(line.toH, line.toV);
            const std::vector<UInt32> system = Image();
            Target().Fill(kTestWhite);
            gGDI.DrawLineSegments({line});
            // An assertion that ends the test at the first wrong line; there are 304 lines for
            // each clip, and each failure prints a whole picture.
            ASSERT_TRUE(Image() == system) << "line (" << line.fromH << ", " << line.fromV << ") to (" << line.toH
                                           << ", " << line.toV << "), clip right " << clipRect.right << "\n"
                                           << Picture();
        }
    }
}

// --- Rectangles ----------------------------------------------------------------

TEST_P(DrawingLayerPixels, RectangleCoverage)
{
    struct Case {
        const char* operation;
        void (*draw)(const QDRect&);
        RECT bounds;
        int pixels;
    };
    // The same rectangle gives two sizes. Outline and pen fill stop before its right and bottom,
    // 20 by 10; erase and invert take in one more column and row, 21 by 11. The outline counts two
    // rows of 20 and the 8 rows between them at each side.
    const Case cases[] = {
        {"outline", [](const QDRect& r) { gGDI.OutlineRect(r); }, {10, 10, 30, 20}, 2 * 20 + 2 * 8},
        {"fill with the pen", [](const QDRect& r) { gGDI.FillRectWithPen(r); }, {10, 10, 30, 20}, 200},
        {"erase", [](const QDRect& r) { gGDI.EraseRectToBackground(r); }, {10, 10, 31, 21}, 21 * 11},
        {"invert", [](const QDRect& r) { gGDI.InvertRectangle(r); }, {10, 10, 31, 21}, 21 * 11},
    };
    // A white background would make the erase invisible on the white world.
    gGDI.SetBackgroundColor(kTestRed);
    for (const Case& c : cases) {
        Target().Fill(kTestWhite);
        c.draw(kRect);
        EXPECT_EQ(Drawn(), c.bounds) << c.operation << "\n" << Picture();
        const int area = (c.bounds.right - c.bounds.left) * (c.bounds.bottom - c.bounds.top);
        // The operations leave different colours, so the pixels that are no longer white are
        // counted rather than those of one colour.
        EXPECT_EQ(area - Target().Count(fWhite, c.bounds), c.pixels)
            << c.operation << "\n" << Picture();
    }
}

TEST_P(DrawingLayerPixels, RectanglesTakeTheirColours)
{
    gGDI.SetForegroundColor(kTestBlue);
    gGDI.OutlineRect(kRect);
    EXPECT_EQ(Target().At(10, 10), Target().ValueOf(kTestBlue));
    gGDI.SetForegroundColor(kTestGreen);
    gGDI.FillRectWithPen(QDRect{12, 12, 18, 28});
    EXPECT_EQ(Target().Count(Target().ValueOf(kTestGreen), RECT{12, 12, 28, 18}), 16 * 6);
    gGDI.SetBackgroundColor(kTestRed);
    gGDI.EraseRectToBackground(QDRect{30, 30, 33, 33});
    // From 30 to 33 with the last column and row included: 4 by 4.
    EXPECT_EQ(Target().Count(Target().ValueOf(kTestRed), RECT{30, 30, 34, 34}), 16);
}

TEST_P(DrawingLayerPixels, ThePortOriginMovesEveryShape)
{
    TbSetPortOrigin(-5, 20);
    gGDI.FillRectWithPen(QDRect{30, 5, 40, 25});     // client (10, 10) to (30, 20)
    // The origin is subtracted: left 5 - (-5) = 10 and top 30 - 20 = 10.
    EXPECT_EQ(Drawn(), (RECT{10, 10, 30, 20})) << Picture();
}

// --- Patterns --------------------------------------------------------------------

TEST_P(DrawingLayerPixels, PatternFillsFollowTheBitsOfThePattern)
{
    const UInt32 red = Target().ValueOf(kTestRed);
    gGDI.SetForegroundColor(kTestRed);
    gGDI.ApplyPenState(kGreyPattern);
    gGDI.FillRectWithPen(kRect);
    gGDI.FillRectWithPattern(QDRect{30, 10, 40, 30}, kGreyPattern);
    int wrong = 0;
    for (int y = 0; y < Target().Height(); ++y) {
        for (int x = 0; x < Target().Width(); ++x) {
            // The pen fill leaves out its right and bottom edges, while the pattern fill below
            // includes them, x 30 and y 40. Both take their bits from the same grid, so neither
            // starts the pattern afresh at its own corner.
            const bool penFill = x >= 10 && x < 30 && y >= 10 && y < 20;
            const bool patternFill = x >= 10 && x <= 30 && y >= 30 && y <= 40;
            const bool foreground = (penFill || patternFill) && PatternBitSet(kGreyPattern, x, y);
            wrong += Target().At(x, y) != (foreground ? red : fWhite) ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0) << Picture();
}

TEST_P(DrawingLayerPixels, APatternFillUsesTheBackgroundColourForClearBits)
{
    gGDI.SetBackgroundColor(kTestBlue);
    // With the last column and row included this is 8 by 8, the pattern exactly once.
    gGDI.FillRectWithPattern(QDRect{0, 0, 7, 7}, kGreyPattern);
    EXPECT_EQ(Target().At(0, 0), fBlack);
    EXPECT_EQ(Target().At(1, 0), Target().ValueOf(kTestBlue));
    EXPECT_EQ(Target().At(0, 1), Target().ValueOf(kTestBlue));
    EXPECT_EQ(Target().At(1, 1), fBlack);
}

// --- Ovals -------------------------------------------------------------------------

TEST_P(DrawingLayerPixels, OvalsStayInsideTheirRectangleAndReachEachSide)
{
    const QDRect oval{10, 10, 30, 40};
    gGDI.PaintEllipse(oval);
    EXPECT_EQ(Drawn(), (RECT{10, 10, 40, 30})) << Picture();
    EXPECT_EQ(Target().At(25, 20), fBlack);
    // The corner of the rectangle lies outside the curve, which tells an oval from a filled
    // rectangle of the same bounds.
    EXPECT_EQ(Target().At(10, 10), fWhite);

    Target().Fill(kTestWhite);
    gGDI.OutlineEllipse(oval);
    EXPECT_EQ(Drawn(), (RECT{10, 10, 40, 30})) << Picture();
    EXPECT_EQ(Target().At(25, 20), fWhite) << "the outline leaves the inside alone";
}

// --- Polygons -----------------------------------------------------------------------

void DrawSquarePath()
{
    // The last line comes back to the start. A polygon that records points itself doesn't take the
    // place where the pen began, so this line is what gives it the corner (10, 10).
    gGDI.MovePenTo(10, 10);
    gGDI.DrawLineTo(30, 10);
    gGDI.DrawLineTo(30, 30);
    gGDI.DrawLineTo(10, 30);
    gGDI.DrawLineTo(10, 10);
}

TEST_P(DrawingLayerPixels, PolygonsOfBothKindsFillTheSameSquare)
{
    for (bool useToolbox : {false, true}) {
        Target().Fill(kTestWhite);
        LGDIPolygon polygon(useToolbox);
        DrawSquarePath();
        EXPECT_EQ(Drawn(), (RECT{0, 0, 0, 0})) << "lines of an open polygon are not drawn\n" << Picture();
        polygon.ClosePolygon();
        polygon.FillPolygon();
        // A fill reaches 20 by 20 pixels and stops before column and row 30. The outline in the
        // next test does cover 30, so its box ends at 31.
        EXPECT_EQ(Drawn(), (RECT{10, 10, 30, 30})) << "Toolbox: " << useToolbox << "\n" << Picture();
        EXPECT_EQ(Target().CountAll(fBlack), 400) << "Toolbox: " << useToolbox;
    }
}

TEST_P(DrawingLayerPixels, PolygonOutlinesCloseBackToTheFirstRecordedPoint)
{
    LGDIPolygon polygon(false);
    gGDI.MovePenTo(5, 5);       // the start is not recorded
    gGDI.DrawLineTo(30, 10);
    gGDI.DrawLineTo(30, 30);
    gGDI.DrawLineTo(10, 30);
    polygon.ClosePolygon();
    EXPECT_EQ(polygon.CountPoints(), 3);
    polygon.OutlinePolygon();
    EXPECT_EQ(Drawn(), (RECT{10, 10, 31, 31})) << Picture();
    EXPECT_EQ(Target().At(5, 5), fWhite);
    // The recorded points are (30, 10), (30, 30) and (10, 30). The edge from the last back to the
    // first runs through (20, 20), and (28, 25) lies inside the triangle they make.
    EXPECT_EQ(Target().At(20, 20), fBlack) << "the closing edge\n" << Picture();
    EXPECT_EQ(Target().At(28, 25), fWhite) << "no fill\n" << Picture();
}

// --- Regions and clipping -----------------------------------------------------------

TEST_P(DrawingLayerPixels, RegionsPaintWithThePenStateOfTheLayerWithinTheClip)
{
    const UInt32 red = Target().ValueOf(kTestRed);
    RgnHandle region = TbNewRegion();
    // Takes left, top, right, bottom, unlike a QDRect: columns 10 to 29 and rows 10 to 19. The
    // clip below ends at column 20 and so cuts the right half off.
    TbSetRegionToRect(region, 10, 10, 30, 20);
    gGDI.SetForegroundColor(kTestRed);
    {
        LSavedClip keep;
        const QDRect left{0, 0, 48, 20};
        TbClipToRect(&left);
        TbPaintRegion(region);
        EXPECT_EQ(Drawn(), (RECT{10, 10, 20, 20})) << Picture();
    }
    TbPaintRegion(region);
    EXPECT_EQ(Target().Count(red, RECT{10, 10, 30, 20}), 200) << "the clip came back\n" << Picture();
    TbDisposeRegion(region);
}

TEST_P(DrawingLayerPixels, AClipOfTheDCEndsWithTheStateItWasSavedIn)
{
    const int state = gGDI.SaveDeviceContext();
    // Narrows the DC directly, behind the port's back. The clip is part of the state GDI saves, so
    // the restore widens it again, and the same fill then reaches column 29.
    IntersectClipRect(Target().DC(), 0, 0, 20, 48);
    gGDI.FillRectWithPen(kRect);
    EXPECT_EQ(Drawn(), (RECT{10, 10, 20, 20})) << Picture();
    gGDI.RestoreDeviceContext(state);
    gGDI.FillRectWithPen(kRect);
    EXPECT_EQ(Drawn(), (RECT{10, 10, 30, 20})) << Picture();
}

// A pane focuses by narrowing the port's clip region, an update by narrowing
// its visible region: every call keeps to both, or a pane draws over its
// neighbours.
TEST_P(DrawingLayerPixels, EveryCallKeepsToThePortsClipAndVisibleRegions)
{
    struct Case {
        const char* operation;
        void (*draw)();
    };
    // Static and constant, so that the lambdas can use it without a capture; with one they would
    // not convert to function pointers.
    static constexpr QDRect kEverything{0, 0, 48, 64};
    const Case cases[] = {
        {"line", [] { gGDI.MovePenTo(0, 0); gGDI.DrawLineTo(63, 47); }},
        {"thick line", [] { gGDI.SetPenThickness(6, 6); gGDI.MovePenTo(0, 24); gGDI.DrawLineTo(63, 24); }},
        {"outline", [] { gGDI.SetPenThickness(20, 20); gGDI.OutlineRect(kEverything); }},
        {"fill with the pen", [] { gGDI.FillRectWithPen(kEverything); }},
        {"erase", [] { gGDI.EraseRectToBackground(kEverything); }},
        {"pattern", [] { gGDI.FillRectWithPattern(kEverything, kGreyPattern); }},
        {"invert", [] { gGDI.InvertRectangle(kEverything); }},
        {"paint oval", [] { gGDI.PaintEllipse(kEverything); }},
        {"outline oval", [] { gGDI.SetPenThickness(20, 20); gGDI.OutlineEllipse(kEverything); }},
        {"polygon", [] {
             LGDIPolygon polygon(false);
             gGDI.MovePenTo(0, 0);
             gGDI.DrawLineTo(63, 0);
             gGDI.DrawLineTo(63, 47);
             gGDI.DrawLineTo(0, 47);
             polygon.ClosePolygon();
             polygon.FillPolygon();
             polygon.OutlinePolygon();
         }},
    };
    PortPtr port = TbGetCurrentPort();
    RgnHandle visibleBefore = TbNewRegion();
    // The loop writes into the port's own visible region, so a copy is kept to put back after the
    // last case.
    TbCopyRegion(port->visRgn, visibleBefore);
    gGDI.SetBackgroundColor(kTestRed);
    // Clip: x 16 to 39; visible: y 8 to 29 and x 0 to 31.
    const RECT allowed{16, 8, 32, 30};
    for (const Case& c : cases) {
        Target().Fill(kTestWhite);
        // The thickness set by one case would otherwise carry over into the next.
        gGDI.ResetPen();
        const QDRect clip{0, 16, 48, 40};
        TbClipToRect(&clip);
        TbSetRegionToRect(port->visRgn, 0, 8, 32, 30);
        c.draw();
        const RECT drawn = Drawn();
        EXPECT_TRUE(drawn.left >= allowed.left && drawn.top >= allowed.top && drawn.right <= allowed.right &&
                    drawn.bottom <= allowed.bottom)
            << c.operation << " drew " << drawn << "\n" << Picture();
        // Staying inside the allowed part is easy for a call that draws nothing, so something must
        // show as well.
        EXPECT_GT(drawn.right, drawn.left) << c.operation << " drew nothing";
    }
    TbCopyRegion(visibleBefore, port->visRgn);
    TbDisposeRegion(visibleBefore);
    const QDRect open{-32768, -32768, 32767, 32767};
    TbClipToRect(&open);
}

// The triangle of the clip-edge cases below, filled or not, outlined with
// a pen of the thickness.
void DrawEdgeTriangle(bool filled, SInt16 thickness)
{
    LGDIPolygon polygon(false);
    gGDI.MovePenTo(12, 9);
    gGDI.DrawLineTo(50, 20);
    gGDI.DrawLineTo(30, 38);
    polygon.ClosePolygon();
    if (filled)
        polygon.FillPolygon();
    // The thickness is left set when this returns; the test resets the pen before each drawing.
    gGDI.SetPenThickness(thickness, thickness);
    polygon.OutlinePolygon();
}

// A clip rectangle that just holds a shape, or cuts one pixel off any of
// its sides, leaves exactly the shape's own pixels inside it: a call whose
// shape lies inside the clip draws without narrowing the DC, and no pixel
// of it may then reach past the clip.
TEST_P(DrawingLayerPixels, ShapesAtTheEdgeOfTheClipKeepTheirPixelsInsideIt)
{
    struct Case {
        const char* operation;
        void (*draw)();
    };
    const Case cases[] = {
        {"paint oval", [] { gGDI.PaintEllipse(QDRect{10, 12, 31, 40}); }},
        {"outline oval", [] { gGDI.OutlineEllipse(QDRect{10, 12, 31, 40}); }},
        {"thick outline oval", [] { gGDI.SetPenThickness(5, 5); gGDI.OutlineEllipse(QDRect{10, 12, 31, 40}); }},
        {"small oval", [] { gGDI.PaintEllipse(QDRect{20, 20, 24, 24}); gGDI.OutlineEllipse(QDRect{20, 20, 24, 24}); }},
        {"polygon", [] { DrawEdgeTriangle(true, 1); }},
        {"thick polygon outline", [] { DrawEdgeTriangle(false, 4); }},
        {"lines", [] { gGDI.DrawLineSegments({{10, 30, 50, 12}, {50, 12, 52, 36}, {14, 14, 14, 14}}); }},
        {"thick lines", [] {
             gGDI.SetPenThickness(3, 3);
             gGDI.DrawLineSegments({{10, 30, 50, 12}, {50, 12, 52, 36}});
         }},
    };
    const QDRect open{-32768, -32768, 32767, 32767};
    for (const Case& c : cases) {
        Target().Fill(kTestWhite);
        gGDI.ResetPen();
        // The case before left its last clip in place, and the whole shape has to be drawn without
        // one.
        TbClipToRect(&open);
        c.draw();
        const std::vector<UInt32> whole = Image();
        const RECT drawn = Drawn();
        // With an empty rectangle there would be no shape to cut, and the clips below would mean
        // nothing.
        ASSERT_GT(drawn.right, drawn.left) << c.operation;
        // (left, top, right, bottom) changes of the clip from the drawn rectangle.
        const RECT changes[] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, 0}, {0, 0, 0, -1}, {-1, -1, 1, 1}};
        // The painted oval covers {12, 10, 40, 31}, so the second change clips from column 13 and
        // the fourth ends at column 39. The first change fits the shape exactly, and the last
        // leaves one free pixel on each side.
        for (const RECT& change : changes) {
            const RECT cut{drawn.left + change.left, drawn.top + change.top, drawn.right + change.right,
                           drawn.bottom + change.bottom};
            Target().Fill(kTestWhite);
            gGDI.ResetPen();
            const QDRect clip{SInt16(cut.top), SInt16(cut.left), SInt16(cut.bottom), SInt16(cut.right)};
            TbClipToRect(&clip);
            c.draw();
            const std::vector<UInt32> clipped = Image();
            int differing = 0;
            for (int y = 0; y < Target().Height(); ++y) {
                for (int x = 0; x < Target().Width(); ++x) {
                    const bool inside = x >= cut.left && x < cut.right && y >= cut.top && y < cut.bottom;
                    const size_t i = size_t(y) * size_t(Target().Width()) + size_t(x);
                    // Outside the clip the world must stay white even where the whole shape had
                    // pixels; inside, each pixel must equal the uncut drawing, so a shape may not
                    // be shifted or redrawn smaller to fit.
                    if (clipped[i] != (inside ? whole[i] : fWhite))
                        ++differing;
                }
            }
            EXPECT_EQ(differing, 0) << c.operation << ", clip " << cut << "\n" << Picture();
        }
    }
    gGDI.ResetPen();
    TbClipToRect(&open);
}

// Thick frames lie inside their rectangle, as Toolbox frames do: the pen's
// width on the left and right, its height at the top and bottom.
TEST_P(DrawingLayerPixels, ThickOutlinesStayInsideTheirRectangle)
{
    struct Case {
        SInt16 width, height;
    };
    // The uneven pens show that the sides are measured separately: a line with the 4 by 2 pen
    // would have the mean width 3.
    const Case cases[] = {{1, 1}, {3, 3}, {4, 2}, {2, 4}};
    for (const Case& c : cases) {
        Target().Fill(kTestWhite);
        gGDI.SetPenThickness(c.width, c.height);
        gGDI.OutlineRect(kRect);
        EXPECT_EQ(Drawn(), (RECT{10, 10, 30, 20})) << c.width << " by " << c.height << "\n" << Picture();
        // For 4 by 2 the hole is 12 by 6, 72 pixels, which leaves 128 black. For 1 by 1 it is 18
        // by 8, which leaves 56, the same count as in RectangleCoverage.
        const int inner = (20 - 2 * c.width) * (10 - 2 * c.height);
        EXPECT_EQ(Target().Count(fBlack, RECT{10, 10, 30, 20}), 200 - inner)
            << c.width << " by " << c.height << "\n" << Picture();
        EXPECT_EQ(Target().At(10 + c.width, 10 + c.height), fWhite) << c.width << " by " << c.height;
    }
    gGDI.ResetPen();
}

INSTANTIATE_TEST_SUITE_P(EveryDepth, DrawingLayerPixels, testing::ValuesIn(kTestFormats),
                         [](const testing::TestParamInfo<TWorldFormat>& info) {
                             // GoogleTest takes letters, digits and underscores in the name of a
                             // parameter, so other characters are replaced. Names must still
                             // differ after that. The cast is needed because isalnum is undefined
                             // for negative char values.
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             }
                             return name;
                         });

} // namespace
