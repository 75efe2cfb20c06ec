// Ports and their state: opening, the current port and world, origin and
// clip, pen, colours, text settings and point conversion; the drawing
// globals; rectangle and fixed-point arithmetic; text metrics.
#include "support/same_rect.h"
#include "toolbox/TbDrawing.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// An open port, made current for the test; the port before comes back.
class OpenPort : public testing::Test {
protected:
    // fPort is zeroed and fBefore has taken the current port before the body runs, so TbOpenPort,
    // which makes fPort current, cannot hide the port to be restored.
    OpenPort() : fBefore(TbGetCurrentPort()) { TbOpenPort(&fPort); }
    ~OpenPort() override
    {
        // Closing the current port leaves none current, so the earlier port is set last.
        TbClosePort(&fPort);
        TbSetPort(fBefore);
    }

    DrawingPort fPort{};
    PortPtr fBefore;
};

const Pattern kBlack{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
// The rows alternate 10101010 and 01010101, a checkerboard of single pixels that cannot be
// mistaken for the black a port starts with.
const Pattern kGrey{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};

bool SamePattern(const Pattern& a, const Pattern& b)
{
    return std::equal(a.pat, a.pat + 8, b.pat);
}

TEST_F(OpenPort, StartsCurrentWithTheDefaultState)
{
    EXPECT_EQ(TbGetCurrentPort(), &fPort);
    // A QDRect lists top, left, bottom, right, so the screen height comes before the width.
    const QDRect screen{0, 0, SInt16(GetSystemMetrics(SM_CYSCREEN)), SInt16(GetSystemMetrics(SM_CXSCREEN))};
    EXPECT_TRUE(SameRect(fPort.portRect, screen));
    EXPECT_TRUE(SameRect((**fPort.visRgn).rgnBBox, screen));
    // The clip starts with the whole range of a 16-bit coordinate and so limits nothing until a
    // test sets it.
    const QDRect wide{-32768, -32768, 32767, 32767};
    EXPECT_TRUE(SameRect((**fPort.clipRgn).rgnBBox, wide));
    // Only the top two bits are compared; both must be set, whatever the lower bits hold.
    EXPECT_EQ(fPort.portVersion & 0xC000, 0xC000);
    EXPECT_EQ(fPort.pnSize.h, 1);
    EXPECT_EQ(fPort.pnSize.v, 1);
    EXPECT_EQ(fPort.pnMode, kModePatternCopy);
    EXPECT_EQ(fPort.pnVis, 0);
    EXPECT_TRUE(SamePattern((**fPort.pnPixPat).pat1Data, kBlack));
    EXPECT_EQ(fPort.fgColor, (RGBColor{0, 0, 0}));
    EXPECT_EQ(fPort.bkColor, (RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
    EXPECT_EQ(fPort.txMode, kModeSourceOr);
    EXPECT_EQ(fPort.txFont, 0);
    EXPECT_EQ(fPort.txSize, 0);
    EXPECT_EQ(fPort.nativeDC, nullptr);
    EXPECT_EQ(sizeof(fPort.refCon), sizeof(void*)) << "the window reference holds a pointer";
}

TEST_F(OpenPort, PenCallsChangeThePortAndMoveToIsRelative)
{
    TbSetPenSize(3, 2);
    EXPECT_EQ(fPort.pnSize.h, 3);
    EXPECT_EQ(fPort.pnSize.v, 2);
    TbSetPenMode(kModePatternXor);
    TbSetPenPattern(&kGrey);
    TbMoveTo(5, 7);
    // Each call adds to the pen's place: (h 0, v 0) becomes (5, 7), and then (3, 8).
    TbMoveTo(-2, 1);
    QDPoint at;
    TbGetPenLocation(&at);
    EXPECT_EQ(at.h, 3);
    EXPECT_EQ(at.v, 8);

    PenState saved;
    // The state is taken while the pen is 3 by 2, grey and in xor mode at (3, 8). The steps below
    // change the size, mode, pattern and place, so restoring it has something to prove.
    TbGetPenState(&saved);
    TbHidePen();
    TbHidePen();
    // Visibility is a count, not a flag: two hides give -2 and one show gives -1, which is still
    // below the 0 of a newly opened port.
    EXPECT_EQ(fPort.pnVis, -2);
    TbShowPen();
    EXPECT_EQ(fPort.pnVis, -1);
    TbResetPen();
    EXPECT_EQ(fPort.pnSize.h, 1);
    EXPECT_EQ(fPort.pnMode, kModePatternCopy);
    EXPECT_TRUE(SamePattern((**fPort.pnPixPat).pat1Data, kBlack));
    EXPECT_EQ(fPort.pnVis, -1) << "resetting the pen keeps its visibility";
    EXPECT_EQ(fPort.pnLoc.h, 3) << "and its place";

    // TbResetPen left the place alone, so it is zeroed here by hand; otherwise h would be 3
    // whether or not TbSetPenState restored it.
    fPort.pnLoc = QDPoint{0, 0};
    TbSetPenState(&saved);
    EXPECT_EQ(fPort.pnLoc.h, 3);
    EXPECT_EQ(fPort.pnSize.v, 2);
    EXPECT_EQ(fPort.pnMode, kModePatternXor);
    EXPECT_TRUE(SamePattern((**fPort.pnPixPat).pat1Data, kGrey));
}

TEST_F(OpenPort, ColoursAndTextSettings)
{
    const RGBColor orange{0xFFFF, 0x8000, 0};
    TbSetForeColor(&orange);
    // A port opens with black on white, so reading orange from both shows that each setter reached
    // its own field.
    TbSetBackColor(&orange);
    RGBColor got;
    TbGetForeColor(&got);
    EXPECT_EQ(got, orange);
    TbGetBackColorForTesting(&got);
    EXPECT_EQ(got, orange);
    TbSetTextFontForTesting(3);
    TbSetTextSize(14);
    TbSetTextMode(kModeSourceCopy);
    TbSetTextStyle(kFaceBold | kFaceItalic);
    EXPECT_EQ(fPort.txFont, 3);
    EXPECT_EQ(fPort.txSize, 14);
    EXPECT_EQ(fPort.txMode, kModeSourceCopy);
    EXPECT_EQ(fPort.txFace, kFaceBold | kFaceItalic);
}

TEST_F(OpenPort, TheOriginMovesThePortRectangleAndVisibleRegionButNotTheClip)
{
    const QDRect clip{10, 20, 30, 40};
    TbClipToRect(&clip);
    // The box is copied, not referenced, because TbSetPortOrigin changes the visible region that
    // holds it.
    const QDRect visibleBefore = (**fPort.visRgn).rgnBBox;
    TbSetPortOrigin(100, -50);
    EXPECT_EQ(fPort.portRect.left, 100);
    EXPECT_EQ(fPort.portRect.top, -50);
    // The rectangle slides without changing size: its width still equals that of the visible
    // region before the move.
    EXPECT_EQ(fPort.portRect.right - fPort.portRect.left, visibleBefore.right - visibleBefore.left);
    EXPECT_EQ((**fPort.visRgn).rgnBBox.left, 100);
    EXPECT_TRUE(SameRect((**fPort.clipRgn).rgnBBox, clip));

    RgnHandle copy = TbNewRegion();
    TbGetClipRegion(copy);
    EXPECT_TRUE(SameRect((**copy).rgnBBox, clip));
    // The arguments run left, top, right, bottom, unlike the fields of a QDRect. The region covers
    // h 1..2 and v 2..3, so the point v 2, h 1 below lies inside.
    TbSetRegionToRect(copy, 1, 2, 3, 4);
    TbSetClipRegion(copy);
    EXPECT_TRUE(TbPointInRegion(QDPoint{2, 1}, fPort.clipRgn));
    EXPECT_FALSE(TbPointInRegion(QDPoint{20, 10}, fPort.clipRgn));
    TbDisposeRegion(copy);
}

TEST_F(OpenPort, APortWithoutAWindowHasItsOriginAtGlobalZero)
{
    TbSetPortOrigin(30, 40);
    QDPoint point{45, 35};    // v, h
    // Local to global subtracts the origin: h 35 - 30 = 5 and v 45 - 40 = 5. With no window set,
    // no screen offset is added.
    TbLocalToGlobal(&point);
    EXPECT_EQ(point.h, 5);
    EXPECT_EQ(point.v, 5);
    TbGlobalToLocal(&point);
    EXPECT_EQ(point.h, 35);
    EXPECT_EQ(point.v, 45);
}

TEST_F(OpenPort, ClosingTheCurrentPortLeavesNoneAndTheCurrentWorldCarriesADevice)
{
    DrawingPort other{};
    TbOpenPort(&other);
    // This handle does not refer to a device record; the test checks only that the same value
    // comes back with the port.
    auto device = reinterpret_cast<DeviceHandle>(&other);
    TbSetCurrentWorld(&fPort, device);
    PortPtr port = nullptr;
    DeviceHandle gotDevice = nullptr;
    TbGetCurrentWorld(&port, &gotDevice);
    EXPECT_EQ(port, &fPort);
    EXPECT_EQ(gotDevice, device);
    // TbSetCurrentWorld made fPort current, so the other port must be current again before closing
    // it can show that no port remains.
    TbSetPort(&other);
    TbClosePort(&other);
    EXPECT_EQ(TbGetCurrentPort(), nullptr);
    EXPECT_EQ(other.visRgn, nullptr);

    // Every call is safe without a current port.
    TbSetPenSize(2, 2);
    TbMoveTo(1, 1);
    // The 9s show that the call writes its result even without a port: h must come back as 0.
    QDPoint at{9, 9};
    TbGetPenLocation(&at);
    EXPECT_EQ(at.h, 0);
    RGBColor colour{1, 1, 1};
    TbGetForeColor(&colour);
    EXPECT_EQ(colour, (RGBColor{0, 0, 0}));
    // This call and the last one return nothing to compare; the test only needs them to come back.
    TbLineTo(5, 5);
    TbSetPortOrigin(3, 3);
}

TEST(DrawingStart, FillsTheScreenBoundsAndPatternsAndLeavesTheSeed)
{
    // The seed is set before the start so that a start which cleared or reseeded the record would
    // be noticed.
    gDrawingGlobals.randomSeed = 12345;
    TbStartDrawingServices();
    // The patterns are checked at fixed byte offsets, so moving a field of the record breaks this
    // test even if the values stay right.
    const UInt8* record = reinterpret_cast<const UInt8*>(&gDrawingGlobals);
    EXPECT_EQ(gDrawingGlobals.randomSeed, 12345);
    const QDRect screen{0, 0, SInt16(GetSystemMetrics(SM_CYSCREEN)), SInt16(GetSystemMetrics(SM_CXSCREEN))};
    EXPECT_TRUE(SameRect(gDrawingGlobals.screenBounds, screen));
    // Each entry holds a byte offset and two rows that repeat four times to fill an eight-byte
    // pattern; the offsets are therefore eight apart.
    const std::pair<int, std::vector<UInt8>> patterns[] = {
        {162, {0x77, 0xDD}}, {170, {0x88, 0x22}}, {178, {0xAA, 0x55}}, {186, {0xFF, 0xFF}}, {194, {0x00, 0x00}}};
    for (const auto& [offset, rows] : patterns) {
        for (int row = 0; row < 8; ++row)
            EXPECT_EQ(record[offset + row], rows[std::size_t(row % 2)]) << "pattern at " << offset;
    }
    EXPECT_NE(TbGetCurrentPort(), nullptr) << "a screen port is current";
    PortPtr screenPort = TbGetCurrentPort();
    TbStartDrawingServices();
    EXPECT_EQ(TbGetCurrentPort(), screenPort) << "starting again opens no second port";
}

TEST(RectangleArithmetic, OffsetContainsAndPins)
{
    QDRect r{2, 3, 18, 7};
    // The horizontal distance comes first: left and right lose 2, top and bottom gain 100.
    TbOffsetRect(&r, -2, 100);
    const QDRect moved{102, 1, 118, 5};
    EXPECT_TRUE(SameRect(r, moved));
    EXPECT_TRUE(TbPointInRect(QDPoint{102, 1}, &r));
    // Top and left belong to the rectangle, bottom and right do not: v 118 is the bottom edge, and
    // h 5 in the next check is the right edge.
    EXPECT_FALSE(TbPointInRect(QDPoint{118, 3}, &r));
    EXPECT_FALSE(TbPointInRect(QDPoint{110, 5}, &r));

    const QDRect frame{10, 20, 30, 40};
    struct Case {
        // Pinning stops one short of the far edges: (30, 40) becomes (29, 39), and (100, -100)
        // becomes v 29, h 20.
        QDPoint in, out;
    } pins[] = {{{15, 25}, {15, 25}}, {{0, 0}, {10, 20}}, {{30, 40}, {29, 39}}, {{100, -100}, {29, 20}}};
    for (const Case& pin : pins) {
        const QDPoint pinned = TbPinPointInRect(&frame, pin.in);
        EXPECT_EQ(pinned.v, pin.out.v);
        EXPECT_EQ(pinned.h, pin.out.h);
    }
    // With no height, bottom - 1 would be 9, above the top; the top edge wins and v is 10.
    const QDRect flat{10, 20, 10, 20};
    EXPECT_EQ(TbPinPointInRect(&flat, QDPoint{50, 50}).v, 10);
}

TEST(FixedPoint, ConversionsSaturateAndScale)
{
    struct Case {
        SInt32 integer;
        // A Fixed has 16 whole and 16 fraction bits. 32768 is one too large and gives the greatest
        // value, -32768 just fits, and -40000 is held at the least value.
        Fixed fixed;
    } toFixed[] = {{0, 0}, {1, 0x10000}, {-1, SInt32(0xFFFF0000)}, {32767, 0x7FFF0000},
                   {32768, 0x7FFFFFFF}, {-32768, SInt32(0x80000000)}, {-40000, SInt32(0x80000000)}};
    for (const Case& test : toFixed)
        EXPECT_EQ(TbLongToFixed(test.integer), test.fixed) << test.integer;
    EXPECT_DOUBLE_EQ(TbFixedToDouble(0x00018000), 1.5);
    // As a signed number this is -49152, and -49152 / 65536 = -0.75.
    EXPECT_DOUBLE_EQ(TbFixedToDouble(SInt32(0xFFFF4000)), -0.75);
}

TEST_F(OpenPort, TextMetricsFollowThePortsTextSettings)
{
    TbSetTextSize(10);
    FontMetrics small{};
    TbGetFontMetrics(&small);
    TbSetTextSize(30);
    FontMetrics large{};
    TbGetFontMetrics(&large);
    EXPECT_GT(small.ascent, 0);
    EXPECT_GT(large.ascent + large.descent, small.ascent + small.descent);
    EXPECT_GT(large.widMax, 0);

    // A long text is measured as one run: 300 characters are three times 100.
    const std::string hundred(100, 'n');
    const std::string threeHundred = hundred + hundred + hundred;
    // The second argument is the first character to measure and the third the count, so the call
    // with 200 and 100 below measures the last hundred alone.
    const SInt32 width = TbTextWidth(threeHundred.data(), 0, 300);
    EXPECT_GT(width, 0);
    EXPECT_EQ(width, 3 * TbTextWidth(hundred.data(), 0, 100));
    EXPECT_EQ(TbTextWidth(threeHundred.data(), 200, 100), TbTextWidth(hundred.data(), 0, 100));
    EXPECT_EQ(TbTextWidth(threeHundred.data(), 0, 0), 0);
    // Holds only if no fraction of a character's width is lost or gathered over the run.
    EXPECT_EQ(TbCharWidth('n') * 100, TbTextWidth(hundred.data(), 0, 100));
    TbSetTextSize(60);
    // The width was taken at size 30, so a third of it is the width of the same hundred characters
    // at half this size.
    EXPECT_GT(TbTextWidth(hundred.data(), 0, 100), width / 3) << "a larger size is wider";
}

} // namespace
