// The drawing target: worlds in every format, colours as pixels, single
// pixels stored, added and read with nothing reached outside the image, the
// row table, copies to the window and to a bitmap, and the screen's format.
#include "renderer/TScreenEnvironment.h"
#include "support/assertion_capture.h"
#include "target_fixture.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UPixelFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

using TestSupport::AssertionCollector;
using TestSupport::TTargetInPass;

class DrawingTargetFormats : public ::testing::TestWithParam<OSType> {};

INSTANTIATE_TEST_SUITE_P(AllFormats, DrawingTargetFormats, ::testing::ValuesIn(TestSupport::kAllTargetFormats),
                         [](const auto& info) { return TestSupport::FormatName(info.param); });

TEST_P(DrawingTargetFormats, TheWorldHasTheAskedFormatAndItsDepth)
{
    TTargetInPass pass(GetParam(), 13, 7);
    ASSERT_TRUE(pass.IsMade());
    TScreenEnvironment& target = pass.Target();
    EXPECT_TRUE(target.IsOffscreen());
    EXPECT_EQ(target.GetWorldPixelFormat(), GetParam());
    const SInt32 expectedShift = GetParam() == kPixelFormatIndexed8 ? 0 : GetParam() == kPixelFormatBGRA ? 2 : 1;
    EXPECT_EQ(target.GetBitDepthShift(), expectedShift);
    EXPECT_EQ(target.fRowBytes, pass.RowBytes());
    EXPECT_NE(target.fBaseAddress, nullptr);
}

TEST_P(DrawingTargetFormats, GdiAndDirectWritesMeetInTheSamePixels)
{
    // A colour GDI sets at (x, y) is the value the target converts the same
    // colour to, at the same place in memory.
    TTargetInPass pass(GetParam(), 13, 7);
    ASSERT_TRUE(pass.IsMade());
    const struct {
        int x, y;
        RGBColor colour;
    } cases[] = {
        {0, 0, {0xFFFF, 0, 0}},
        {12, 0, {0, 0xFFFF, 0}},
        {0, 6, {0, 0, 0xFFFF}},
        {12, 6, {0xFFFF, 0xFFFF, 0xFFFF}},
        {5, 3, {0xFFFF, 0xFFFF, 0}},
    };
    pass.Fill(0);
    for (const auto& c : cases) {
        SetPixelV(gGDI.GetCurrentDC(), c.x, c.y, RGB(c.colour.red >> 8, c.colour.green >> 8, c.colour.blue >> 8));
        GdiFlush();
        EXPECT_EQ(pass.Stored(c.x, c.y), pass.Target().ColourToPixel(c.colour)) << c.x << "," << c.y;
    }
}

TEST(DrawingTarget, ColoursBecomePixelsOfEachFormatExactly)
{
    // Worked by hand: red 0x1234, green 0x5678, blue 0x9ABC keep their top
    // 8 bits in 'BGRA'; in 'L555' their top 5 (2, 10, 19); in 'L565' 5, 6
    // and 5 (2, 21, 19).
    const struct {
        OSType format;
        RGBColor colour;
        UInt32 pixel;
    } cases[] = {
        {kPixelFormatBGRA, {0xFFFF, 0xFFFF, 0xFFFF}, 0x00FFFFFF},
        {kPixelFormatL555, {0xFFFF, 0xFFFF, 0xFFFF}, 0x7FFF},
        {kPixelFormatL565, {0xFFFF, 0xFFFF, 0xFFFF}, 0xFFFF},
        {kPixelFormatBGRA, {0x1234, 0x5678, 0x9ABC}, 0x0012569A},
        {kPixelFormatL555, {0x1234, 0x5678, 0x9ABC}, (2u << 10) | (10u << 5) | 19u},
        {kPixelFormatL565, {0x1234, 0x5678, 0x9ABC}, (2u << 11) | (21u << 5) | 19u},
        {kPixelFormatL565, {0x0000, 0x07FF, 0x0000}, 0x0001u << 5},
        {kPixelFormatL555, {0x0000, 0x07FF, 0x0000}, 0},
    };
    for (const auto& c : cases) {
        TTargetInPass pass(c.format, 4, 4);
        ASSERT_TRUE(pass.IsMade());
        EXPECT_EQ(pass.Target().ColourToPixel(c.colour), c.pixel) << TestSupport::FormatName(c.format);
    }
    TTargetInPass indexed(kPixelFormatIndexed8, 4, 4);
    ASSERT_TRUE(indexed.IsMade());
    const UInt32 white = indexed.Target().ColourToPixel(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    SetPixelV(gGDI.GetCurrentDC(), 0, 0, RGB(255, 255, 255));
    GdiFlush();
    EXPECT_EQ(indexed.Stored(0, 0), white);
}

TEST_P(DrawingTargetFormats, NoPixelRoutineReachesOutsideTheImage)
{
    // 13 pixels wide: 8-bit and 16-bit rows end in padding, which must stay
    // as it was; a position left of a row must not wrap into the row above.
    TTargetInPass pass(GetParam(), 13, 7);
    ASSERT_TRUE(pass.IsMade());
    TScreenEnvironment& target = pass.Target();
    pass.Fill(0);
    pass.FillRowPadding(0xA5);
    const struct {
        SInt32 h, v;
    } outside[] = {{-1, 0}, {0, -1}, {13, 0}, {0, 7}, {-1, 3}, {13, 3}, {12, 7}, {-1, -1}, {13, 7},
                   {-100000, 5}, {5, 100000}, {70000, 0}};
    for (const auto& p : outside) {
        target.SetPixelValue(p.h, p.v, 0xFFFFFFFF);
        target.AddPixelValue(p.h, p.v, 0xFFFFFFFF);
        Ptr address = reinterpret_cast<Ptr>(1);
        EXPECT_EQ(target.GetPixelValue(p.h, p.v, &address), 0u) << p.h << "," << p.v;
        EXPECT_EQ(address, nullptr);
    }
    EXPECT_EQ(pass.CountNot(0), 0) << pass.Picture(0);
    EXPECT_TRUE(pass.RowPaddingIs(0xA5));

    // The four corners are inside.
    const UInt32 value = 0x1F;
    for (const auto& p : {std::pair{0, 0}, {12, 0}, {0, 6}, {12, 6}}) {
        target.SetPixelValue(p.first, p.second, value);
        Ptr address = nullptr;
        EXPECT_EQ(target.GetPixelValue(p.first, p.second, &address), value);
        EXPECT_EQ(address, reinterpret_cast<Ptr>(pass.Row(p.second) + p.first * pass.BytesPerPixel()));
        EXPECT_EQ(target.fLastPixel, address);
    }
    EXPECT_EQ(pass.CountNot(0), 4);
    EXPECT_TRUE(pass.RowPaddingIs(0xA5));
}

TEST_P(DrawingTargetFormats, APixelPatternStoresWhatItsPixelsStoredOneByOneWould)
{
    // Wholly inside, touching each edge from within, crossing each edge
    // and corner, and far beyond: the same pixels, padding untouched, and
    // the same last pixel as a store of each offset in turn.
    constexpr SInt16 kWidth = 13, kHeight = 11;
    constexpr TPixelOffset kPattern[] = {{0, 0}, {3, -3}, {-3, 3}, {3, 3}, {-3, -3}, {0, -3}, {-3, 0}, {1, 2}};
    constexpr SInt32 kReach = 3;
    const struct {
        SInt32 h, v;
    } places[] = {{6, 5},  {3, 3},  {9, 7},  {3, 7},  {9, 3},   {2, 5},  {10, 5},      {6, 2},    {6, 8},
                  {0, 0},  {12, 10}, {-3, -3}, {15, 13}, {-4, 5}, {16, 5}, {-100000, 5}, {6, 70000}, {12, 0}};
    TTargetInPass pass(GetParam(), kWidth, kHeight);
    ASSERT_TRUE(pass.IsMade());
    TScreenEnvironment& target = pass.Target();
    pass.FillRowPadding(0xA5);
    const UInt32 value = 0x1F;
    for (const auto& p : places) {
        SCOPED_TRACE(std::to_string(p.h) + "," + std::to_string(p.v));
        pass.Fill(0);
        target.fLastPixel = nullptr;
        for (const TPixelOffset& offset : kPattern)
            target.SetPixelValue(p.h + offset.dh, p.v + offset.dv, value);
        const std::string expected = pass.Pixels();
        const Ptr expectedLast = target.fLastPixel;
        pass.Fill(0);
        target.fLastPixel = nullptr;
        target.SetPixelPattern(p.h, p.v, kPattern, SInt32(std::size(kPattern)), kReach, value);
        EXPECT_EQ(pass.Pixels(), expected) << pass.Picture(0);
        EXPECT_EQ(target.fLastPixel, expectedLast);
        EXPECT_TRUE(pass.RowPaddingIs(0xA5));
    }
}

TEST_P(DrawingTargetFormats, PatternsStoredTogetherMatchThemStoredOneAtATime)
{
    // Runs shorter and longer than the patterns asked for ahead, of two
    // patterns in different values overlapping each other (the later one
    // wins), inside, across the edges and far beyond (the last pixel then
    // stays that of the pattern before), patterns of the table placed
    // again and one without pixels: the same pixels and last pixel as each
    // stored on its own in turn.
    constexpr SInt16 kWidth = 17, kHeight = 13;
    constexpr TPixelOffset kCross[] = {{0, 0}, {-2, 0}, {2, 0}, {0, -2}, {0, 2}};
    constexpr TPixelOffset kRing[] = {{0, -4}, {3, -3}, {4, 0}, {3, 3}, {0, 4}, {-3, 3}, {-4, 0}, {-3, -3}};
    const struct {
        SInt32 h, v;
        bool ring;
        UInt32 value;
    } placed[] = {{8, 6, true, 0x1F},  {8, 6, false, 0x2E},   {10, 6, true, 0x3D}, {0, 0, false, 0x4C},
                  {16, 12, true, 0x5B}, {-3, 6, true, 0x6A},   {8, -9, false, 0x79}, {4, 4, true, 0x18},
                  {12, 8, false, 0x27}, {-70000, 3, true, 0x36}, {4, 8, true, 0x45}, {7, 7, false, 0x54}};
    std::vector<TPixelPattern> table;
    std::vector<TPatternPlace> places;
    for (const auto& p : placed) {
        places.push_back(TPatternPlace{p.h, p.v, UInt32(table.size())});
        table.push_back(p.ring ? TPixelPattern{kRing, SInt32(std::size(kRing)), 4, p.value}
                               : TPixelPattern{kCross, SInt32(std::size(kCross)), 2, p.value});
    }
    table.push_back(TPixelPattern{kCross, 0, 0, 0x63});
    for (const TPatternPlace& again : {TPatternPlace{5, 5, 0}, TPatternPlace{9, 9, UInt32(table.size() - 1)},
                                       TPatternPlace{6, 3, 3}, TPatternPlace{16, 0, 1}})
        places.push_back(again);
    TTargetInPass pass(GetParam(), kWidth, kHeight);
    ASSERT_TRUE(pass.IsMade());
    TScreenEnvironment& target = pass.Target();
    pass.FillRowPadding(0xA5);
    for (size_t count : {size_t(0), size_t(1), size_t(5), size_t(10), std::size(placed) + 2, places.size()}) {
        SCOPED_TRACE(count);
        pass.Fill(0);
        target.fLastPixel = nullptr;
        for (size_t i = 0; i < count; ++i) {
            const TPixelPattern& p = table[places[i].pattern];
            target.SetPixelPattern(places[i].h, places[i].v, p.offsets, p.count, p.reach, p.value);
        }
        const std::string expected = pass.Pixels();
        const Ptr expectedLast = target.fLastPixel;
        pass.Fill(0);
        target.fLastPixel = nullptr;
        target.SetPixelPatterns(table.data(), table.size(), places.data(), count);
        EXPECT_EQ(pass.Pixels(), expected) << pass.Picture(0);
        EXPECT_EQ(target.fLastPixel, expectedLast);
        EXPECT_TRUE(pass.RowPaddingIs(0xA5));
    }
}

TEST_P(DrawingTargetFormats, ARowSpanFillsExactlyItsPixelsWhereverItStartsAndEnds)
{
    // Spans are written in aligned blocks of a cache line, with their ends
    // written apart (single pixels, or wide writes overlapping the blocks):
    // every start within a line and every length about one or two lines'
    // bytes must give the value to exactly the span's pixels, with bytes in
    // their pixel's order, the row's padding and its neighbours untouched.
    constexpr int kWidth = 301, kHeight = 3, kRow = 1;
    TTargetInPass pass(GetParam(), kWidth, kHeight);
    ASSERT_TRUE(pass.IsMade());
    const UInt32 mask = pass.BytesPerPixel() == 4 ? 0xFFFFFFFFu : (1u << (8 * pass.BytesPerPixel())) - 1;
    const UInt32 background = 0x11111111u & mask;
    const UInt32 value = 0x00A1B2C3u & mask;
    struct Span {
        SInt32 left, right;
    };
    std::vector<Span> spans;
    for (SInt32 left = 0; left < 64; ++left) {
        for (SInt32 length : {0, 1, 2, 3, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 47, 63, 64, 65, 80, 127, 128, 129, 200})
            spans.push_back({left, left + length});
    }
    // Clipped at either end, covering the row, and reversed.
    for (Span span : {Span{-5, 10}, Span{290, 400}, Span{-1000, 1000}, Span{0, kWidth}, Span{30, 20}})
        spans.push_back(span);
    for (const Span& span : spans) {
        pass.Fill(background);
        pass.FillRowPadding(0xA5);
        pass.Target().FillRowSpan(kRow, span.left, span.right, value);
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool inside = y == kRow && x >= span.left && x < span.right;
                wrong += pass.Stored(x, y) != (inside ? value : background) ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0) << "span " << span.left << ".." << span.right << "\n" << pass.Picture(background);
        EXPECT_TRUE(pass.RowPaddingIs(0xA5)) << "span " << span.left << ".." << span.right;
    }
    // A row outside the image is left alone.
    pass.Fill(background);
    pass.Target().FillRowSpan(kHeight, 0, kWidth, value);
    pass.Target().FillRowSpan(-1, 0, kWidth, value);
    EXPECT_EQ(pass.CountNot(background), 0);
}

TEST(DrawingTarget, AddingSaturatesEachChannelWithoutCarrying)
{
    const struct {
        OSType format;
        UInt32 before, added, after;
    } cases[] = {
        // Red saturates at 0x7C00; green and blue are left alone.
        {kPixelFormatL555, 0x4000, 0x7C00, 0x7C00},
        {kPixelFormatL555, 0x4210, 0x7C00, 0x7E10},
        {kPixelFormatL555, 0x03E0, 0x0020, 0x03E0},
        {kPixelFormatL565, 0x07E0, 0x0020, 0x07E0},
        {kPixelFormatL565, 0x001F, 0x0001, 0x001F},
        {kPixelFormatL565, 0x0800, 0x0821, 0x1021},
        {kPixelFormatBGRA, 0x00F01020, 0x00201010, 0x00FF2030},
        {kPixelFormatBGRA, 0x0000FFFF, 0x00000101, 0x0000FFFF},
        // At 8 bits an add stores the index.
        {kPixelFormatIndexed8, 0x12, 0x34, 0x34},
    };
    for (const auto& c : cases) {
        TTargetInPass pass(c.format, 4, 4);
        ASSERT_TRUE(pass.IsMade());
        pass.Store(2, 1, c.before);
        pass.Target().AddPixelValue(2, 1, c.added);
        EXPECT_EQ(pass.Stored(2, 1), c.after) << TestSupport::FormatName(c.format) << " " << std::hex << c.before
                                               << " + " << c.added;
    }
}

TEST(DrawingTarget, TheRowTableHoldsEveryRowStartAndOneMore)
{
    // 10 pixels of 4 bytes: 40 bytes a row; 3 rows give 4 entries.
    TTargetInPass pass(kPixelFormatBGRA, 10, 3);
    ASSERT_TRUE(pass.IsMade());
    TScreenEnvironment& target = pass.Target();
    target.BuildRowTable();
    ASSERT_NE(target.fRowTable, nullptr);
    EXPECT_EQ(target.fRowCount, 3u);
    const Ptr base = target.fBaseAddress;
    EXPECT_EQ((std::vector<Ptr>(target.fRowTable, target.fRowTable + 4)),
              (std::vector<Ptr>{base, base + 40, base + 80, base + 120}));
    target.FreeRowTable();
    EXPECT_EQ(target.fRowTable, nullptr);
}

TEST(DrawingTarget, CopyToWindowPlacesTheImageAndMovesItByMinusTheOffset)
{
    TTargetInPass pass(kPixelFormatBGRA, 20, 20);
    ASSERT_TRUE(pass.IsMade());
    TScreenEnvironment& target = pass.Target();
    pass.Fill(0x00FFFFFF);
    pass.Store(5, 5, 0x00FF0000);
    target.EndDrawing();
    target.CopyToWindow(nullptr);
    EXPECT_EQ(pass.Host().At(5, 5), 0x00FF0000u);

    // Offset v 2, h 3: the same pixels 3 further left and 2 further up.
    const QDPoint offset{2, 3};
    target.CopyToWindow(&offset);
    EXPECT_EQ(pass.Host().At(2, 3), 0x00FF0000u);
    target.BeginDrawing();
    target.LockForDirectAccess();
}

TEST_P(DrawingTargetFormats, CopyToBitmapKeepsTheColoursOfTheImage)
{
    TTargetInPass pass(GetParam(), 9, 5);
    ASSERT_TRUE(pass.IsMade());
    TScreenEnvironment& target = pass.Target();
    pass.Fill(target.ColourToPixel(RGBColor{0, 0, 0}));
    pass.Store(4, 2, target.ColourToPixel(RGBColor{0xFFFF, 0, 0}));
    pass.Store(8, 4, target.ColourToPixel(RGBColor{0, 0xFFFF, 0}));
    HBITMAP copy = target.CopyToBitmap();
    ASSERT_NE(copy, nullptr);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ before = SelectObject(dc, copy);
    EXPECT_EQ(GetPixel(dc, 4, 2), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 8, 4), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
    SelectObject(dc, before);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    DeleteObject(copy);
}

TEST(DrawingTarget, AWorldThatCannotBeMadeLeavesTheTargetOnscreen)
{
    // No width, no height, and a row too long for any world.
    const QDRect cases[] = {{0, 0, 10, 0}, {0, 0, 0, 10}, {5, 5, 2, 8}, {0, 0, 2, 30000}};
    TestSupport::TDrawingWorld host(8, 8);
    for (const QDRect& bounds : cases) {
        AssertionCollector collector(true);
        TScreenEnvironment target;
        target.SetRequestedFormat(kPixelFormatBGRA);
        EXPECT_FALSE(target.SetUpEnvironment(TScreenEnvironment::kOffscreen, &bounds, QDPoint{0, 0}, nullptr));
        EXPECT_FALSE(target.IsOffscreen());
        EXPECT_EQ(target.GetPixMap(), nullptr);
        EXPECT_EQ(collector.Count("!(false)"), 1u);
        // Direct access is refused.
        target.BeginDrawing();
        EXPECT_THROW(target.LockForDirectAccess(), ExceptionCode);
        target.EndDrawing();
    }
}

// One target drawing pass after pass, as a sky view does: each pass gets a
// world of its own size and format whose pixels all start at 0 and that
// GDI and direct writes both reach, whatever the pass before left.
TEST(DrawingTarget, EachPassStartsAClearWorldOfItsSizeAndFormat)
{
    const struct {
        OSType format;
        SInt16 width, height;
    } passes[] = {
        {kPixelFormatBGRA, 13, 7}, {kPixelFormatBGRA, 13, 7}, {kPixelFormatBGRA, 9, 7},
        {kPixelFormatBGRA, 9, 11}, {kPixelFormatL555, 9, 11}, {kPixelFormatL555, 9, 11},
        {kPixelFormatL565, 9, 11}, {kPixelFormatIndexed8, 9, 11}, {kPixelFormatIndexed8, 9, 11},
        {kPixelFormatBGRA, 13, 7},
    };
    TestSupport::TDrawingWorld host(16, 16);
    TScreenEnvironment target;
    for (const auto& p : passes) {
        SCOPED_TRACE(testing::Message() << TestSupport::FormatName(p.format) << " " << p.width << "x" << p.height);
        const QDRect bounds{0, 0, p.height, p.width};
        target.SetRequestedFormat(p.format);
        ASSERT_TRUE(target.SetUpEnvironment(TScreenEnvironment::kOffscreen, &bounds, QDPoint{0, 0}, nullptr));
        target.BeginDrawing();
        target.LockForDirectAccess();
        const PixelMap& map = **target.GetPixMap();
        EXPECT_EQ(target.GetWorldPixelFormat(), p.format);
        EXPECT_EQ(map.bounds.right - map.bounds.left, p.width);
        EXPECT_EQ(map.bounds.bottom - map.bounds.top, p.height);
        const SInt32 rowBytes = map.rowBytes & kRowBytesMask;
        const auto* bytes = reinterpret_cast<const UInt8*>(map.baseAddr);
        EXPECT_TRUE(std::all_of(bytes, bytes + rowBytes * p.height, [](UInt8 b) { return b == 0; }));

        // The pass leaves every byte set, and its GDI drawing lands in the
        // memory the target writes.
        std::memset(map.baseAddr, 0xFF, std::size_t(rowBytes * p.height));
        SetPixelV(gGDI.GetCurrentDC(), p.width - 1, p.height - 1, RGB(0, 0, 0));
        GdiFlush();
        Ptr where = nullptr;
        EXPECT_EQ(target.GetPixelValue(p.width - 1, p.height - 1, &where),
                  target.ColourToPixel(RGBColor{0, 0, 0}));
        target.UnlockDirectAccess();
        target.EndDrawing();
        target.CopyToWindow(nullptr);
        target.SetUpEnvironment(TScreenEnvironment::kOnscreen, &bounds, QDPoint{0, 0}, nullptr);
    }
}

TEST(DrawingTarget, DirectAccessOutsideAPassIsRefused)
{
    TestSupport::TDrawingWorld host(8, 8);
    TScreenEnvironment target;
    const QDRect bounds{0, 0, 8, 8};
    AssertionCollector collector(true);
    EXPECT_TRUE(target.SetUpEnvironment(TScreenEnvironment::kOnscreen, &bounds, QDPoint{0, 0}, nullptr));
    EXPECT_THROW(target.LockForDirectAccess(), ExceptionCode);
    EXPECT_EQ(collector.Count("!(fEnvironmentType == TScreenEnvironment::kOffscreen)"), 1u);

    ASSERT_TRUE(target.SetUpEnvironment(TScreenEnvironment::kOffscreen, &bounds, QDPoint{0, 0}, nullptr));
    EXPECT_THROW(target.LockForDirectAccess(), ExceptionCode);
    EXPECT_EQ(collector.Count("!(fIsDrawingTarget)"), 1u);
    // Set up again while a world exists: the old one goes, a new one comes.
    ASSERT_TRUE(target.SetUpEnvironment(TScreenEnvironment::kOffscreen, &bounds, QDPoint{0, 0}, nullptr));
    EXPECT_TRUE(target.SetUpEnvironment(TScreenEnvironment::kOnscreen, &bounds, QDPoint{0, 0}, nullptr));
    EXPECT_EQ(target.GetPixMap(), nullptr);
}

TEST(PixelFormat, UnsupportedFormatsGiveTheirNearestSupportedOne)
{
    const struct {
        OSType format;
        bool supported;
        OSType nearest;
    } cases[] = {
        {8, true, 8},
        {kPixelFormatL555, true, kPixelFormatL555},
        {kPixelFormatL565, true, kPixelFormatL555},
        {kPixelFormatBGRA, true, kPixelFormatBGRA},
        {1, false, 8},
        {4, false, 8},
        {40, false, 8},
        {16, false, kPixelFormatL555},
        {FourCharCode("B565"), false, kPixelFormatL555},
        {24, false, kPixelFormatBGRA},
        {32, false, kPixelFormatBGRA},
        {FourCharCode("ARGB"), false, kPixelFormatBGRA},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSupportedPixelFormat(c.format), c.supported) << c.format;
        EXPECT_EQ(SupportedPixelFormatFor(c.format), c.nearest) << c.format;
    }
}

TEST(PixelFormat, TheScreensOwnFormatIsAskedForAsZero)
{
    const OSType before = gPixelFormat;
    gPixelFormat = kPixelFormatL565;
    OSType resolved = 0;
    EXPECT_EQ(ResolvePixelFormat(0, &resolved), 0u);
    EXPECT_EQ(resolved, kPixelFormatL565);
    EXPECT_EQ(ResolvePixelFormat(kPixelFormatBGRA, &resolved), kPixelFormatBGRA);
    EXPECT_EQ(resolved, kPixelFormatBGRA);
    EXPECT_EQ(ResolvePixelFormat(FourCharCode("B565"), &resolved), kPixelFormatL555);
    EXPECT_EQ(resolved, kPixelFormatL555);
    gPixelFormat = 24;
    EXPECT_EQ(ResolvePixelFormat(0, &resolved), kPixelFormatBGRA);
    gPixelFormat = before;
}

// A pass that asks for no format draws in the format last detected for the
// screen, without asking the system again each pass: a 16-bit screen's
// worlds are 16-bit on a 24-bit display that has not been detected anew.
TEST(PixelFormat, AWorldAskedForInNoFormatTakesTheDetectedScreenFormat)
{
    const OSType before = gPixelFormat;
    TestSupport::TDrawingWorld host(16, 16);
    const QDRect bounds{0, 0, 7, 13};
    for (const OSType detected : {kPixelFormatL555, kPixelFormatBGRA, kPixelFormatL565}) {
        SCOPED_TRACE(TestSupport::FormatName(detected));
        gPixelFormat = detected;
        TScreenEnvironment target;
        ASSERT_TRUE(target.SetUpEnvironment(TScreenEnvironment::kOffscreen, &bounds, QDPoint{0, 0}, nullptr));
        EXPECT_EQ(target.GetWorldPixelFormat(), detected);
        target.SetUpEnvironment(TScreenEnvironment::kOnscreen, &bounds, QDPoint{0, 0}, nullptr);
    }
    gPixelFormat = before;
}

TEST(PixelFormat, DetectionGivesASupportedFormatEvenWithoutAPixelFormatDescription)
{
    ResetPixelFormat();
    EXPECT_EQ(gPixelFormat, 0u);
    EXPECT_TRUE(IsSupportedPixelFormat(GetPixelFormat())) << GetPixelFormat();
}

} // namespace
