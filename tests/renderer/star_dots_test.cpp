// Star dots: sizes from the brightness above the limit, the single square
// and the sparkle, light added per format (the 8-bit level map included),
// coloured dots dimmed by coverage, stars at every edge kept inside the
// image, a run of dots against the pixel-by-pixel way, the data-edit
// marking, discs for printing and the mark icons.
#include "renderer/MarkIcons.h"
#include "renderer/TScreenEnvironment.h"
#include "skyview/TScene.h"
#include "support/assertion_capture.h"
#include "target_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using TestSupport::TTargetInPass;

constexpr RGBColor kRed{0xFFFF, 0, 0};
constexpr SInt16 kLimit = 1000;

// The 24.8 position of a pixel's centre.
constexpr SInt32 Centre(SInt32 pixel)
{
    return pixel * 256 + 128;
}

RGBColor Grey(UInt16 level)
{
    const UInt16 component = UInt16(UInt32(level) * 0xFFFF / 24);
    return RGBColor{component, component, component};
}

class StarDotFormats : public ::testing::TestWithParam<OSType> {};

INSTANTIATE_TEST_SUITE_P(AllFormats, StarDotFormats, ::testing::ValuesIn(TestSupport::kAllTargetFormats),
                         [](const auto& info) { return TestSupport::FormatName(info.param); });

TEST_P(StarDotFormats, AStarAtTheLimitAddsOneGreyLevelAndTwoAddUp)
{
    // The size is at least 51: a square 50 units wide inside one pixel,
    // coverage 2500 of 65536, added level ((2500 x 48 >> 16) + 1) >> 1 = 1.
    TTargetInPass pass(GetParam(), 21, 21);
    ASSERT_TRUE(pass.IsMade());
    TScreenEnvironment& target = pass.Target();
    const UInt32 black = target.ColourToPixel(RGBColor{0, 0, 0});
    pass.Fill(black);
    target.DrawStarDot(Centre(10), Centre(10), kLimit, kLimit, false, 0);
    EXPECT_EQ(pass.Stored(10, 10), target.ColourToPixel(Grey(1)));
    EXPECT_EQ(pass.CountNot(black), 1) << pass.Picture(black);

    // Light adds up: a second star adds the same grey again; at 8 bits the
    // level map turns the two into the grey of level 2.
    target.DrawStarDot(Centre(10), Centre(10), kLimit, kLimit, false, 0);
    const UInt32 twice = GetParam() == kPixelFormatIndexed8 ? target.ColourToPixel(Grey(2))
                                                            : 2 * target.ColourToPixel(Grey(1));
    EXPECT_EQ(pass.Stored(10, 10), twice);
    // Brighter than a colour the star can add, white stays white.
    const UInt32 white = target.ColourToPixel(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    pass.Store(4, 4, white);
    target.DrawStarDot(Centre(4), Centre(4), kLimit - 300, kLimit, false, 0);
    EXPECT_EQ(pass.Stored(4, 4), white);
}

TEST(StarDots, BrightnessAboveTheLimitGivesTheDotItsSize)
{
    // Each star must draw exactly what DrawSubpixelStar draws at the size
    // its difference gives: coloured dots a quarter larger, growth doubled
    // above 563, at least 51, at most 1536 when capped.
    const struct {
        SInt16 difference;
        bool coloured;
        bool cap;
        SInt32 size;
    } cases[] = {
        {-400, false, false, 51}, {0, false, false, 51},    {51, false, false, 51},
        {300, false, false, 300}, {563, false, false, 563}, {600, false, false, 637},
        {480, true, false, 637},  {793, false, false, 1023}, {794, false, false, 1025},
        {2000, false, true, 1536}, {1500, true, true, 1536},
    };
    TTargetInPass pass(kPixelFormatBGRA, 41, 41);
    ASSERT_TRUE(pass.IsMade());
    TScreenEnvironment& target = pass.Target();
    const UInt32 red = target.ColourToPixel(kRed);
    for (const auto& c : cases) {
        const UInt32 colour = c.coloured ? red : 0;
        pass.Fill(0);
        target.DrawStarDot(Centre(20), Centre(20), SInt16(kLimit - c.difference), kLimit, c.cap, colour);
        const std::string drawn = pass.Pixels();
        pass.Fill(0);
        target.DrawSubpixelStar(c.size, Centre(20), Centre(20), colour);
        EXPECT_EQ(drawn, pass.Pixels()) << "difference " << c.difference << "\n" << pass.Picture(0);
        EXPECT_GT(pass.CountNot(0), 0);
    }
}

TEST(StarDots, FromFourPixelsOnAStarSparklesInsteadOfGrowingSquare)
{
    // Size 1023, one square of r = 511 about (20, 20): rows and columns 18
    // to 22, the corner pixels covered 127 x 127 (level 6). Size 1025, a
    // sparkle: its main square (s = 833, r = 416) covers the corners only
    // 31 or 32 units a side (level 0), while the arm caps light (22, 20),
    // (20, 22), (18, 20) and (20, 18).
    TTargetInPass pass(kPixelFormatBGRA, 41, 41);
    ASSERT_TRUE(pass.IsMade());
    TScreenEnvironment& target = pass.Target();
    const std::pair<int, int> corners[] = {{18, 18}, {22, 18}, {18, 22}, {22, 22}};
    const std::pair<int, int> arms[] = {{22, 20}, {20, 22}, {18, 20}, {20, 18}};

    pass.Fill(0);
    target.DrawSubpixelStar(1023, Centre(20), Centre(20), 0);
    for (const auto& [x, y] : corners)
        EXPECT_EQ(pass.Stored(x, y), target.ColourToPixel(Grey(6))) << x << "," << y;
    EXPECT_EQ(pass.CountNot(0), 25) << pass.Picture(0);

    pass.Fill(0);
    target.DrawSubpixelStar(1025, Centre(20), Centre(20), 0);
    for (const auto& [x, y] : corners)
        EXPECT_EQ(pass.Stored(x, y), 0u) << x << "," << y << "\n" << pass.Picture(0);
    for (const auto& [x, y] : arms)
        EXPECT_NE(pass.Stored(x, y), 0u) << x << "," << y << "\n" << pass.Picture(0);
    EXPECT_EQ(pass.Stored(20, 20), target.ColourToPixel(RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
}

TEST(StarDots, ColouredDotsAreDimmedByCoverageAndAddedWhole)
{
    // A red dot 51 above the limit: size 51 + 12 = 63, r = 31, coverage 62 x 62 =
    // 3844, level 3844 >> 10 = 3: red x (1/64 + 1/32), each term cut on its
    // own to the channel. 'BGRA': 0x3FC00 + 0x7F800 = 0xBB400 -> 0x0B0000;
    // 'L565': 0x3E0 + 0x7C0 -> 0x0800; 'L555': 0x1F0 + 0x3E0 -> 0x0400. At
    // 8 bits the dot is grey, of level ((3844 x 48 >> 16) + 1) >> 1 = 1.
    const struct {
        OSType format;
        UInt32 faint;
    } cases[] = {
        {kPixelFormatBGRA, 0x000B0000},
        {kPixelFormatL565, 0x0800},
        {kPixelFormatL555, 0x0400},
        {kPixelFormatIndexed8, 0},
    };
    for (const auto& c : cases) {
        TTargetInPass pass(c.format, 21, 21);
        ASSERT_TRUE(pass.IsMade());
        TScreenEnvironment& target = pass.Target();
        const UInt32 black = target.ColourToPixel(RGBColor{0, 0, 0});
        const UInt32 red = target.ColourToPixel(kRed);
        const UInt32 faint = c.format == kPixelFormatIndexed8 ? target.ColourToPixel(Grey(1)) : c.faint;
        pass.Fill(black);
        target.DrawStarDot(Centre(10), Centre(10), kLimit - 51, kLimit, false, red);
        EXPECT_EQ(pass.Stored(10, 10), faint) << TestSupport::FormatName(c.format);
        if (c.format == kPixelFormatIndexed8)
            continue;
        // A six-pixel dot covers its centre whole: the colour itself is added.
        pass.Fill(black);
        target.DrawStarDot(Centre(10), Centre(10), kLimit - 2000, kLimit, true, red);
        EXPECT_EQ(pass.Stored(10, 10), red) << TestSupport::FormatName(c.format);
    }
}

TEST_P(StarDotFormats, StarsAtEveryEdgeStayInsideTheImage)
{
    // 13 x 11 pixels: 8-bit and 16-bit rows end in padding that must stay
    // untouched; light must neither wrap into the next or previous row nor
    // fall into the first pixel. The arm caps of a capped six-pixel sparkle
    // reach 4 pixels from its centre.
    TTargetInPass pass(GetParam(), 13, 11);
    ASSERT_TRUE(pass.IsMade());
    TScreenEnvironment& target = pass.Target();
    const UInt32 black = target.ColourToPixel(RGBColor{0, 0, 0});
    const std::pair<int, int> places[] = {{0, 0}, {12, 0}, {0, 10}, {12, 10}, {6, 0}, {6, 10}, {0, 5}, {12, 5}};
    for (const auto& [x, y] : places) {
        pass.Fill(black);
        pass.FillRowPadding(0xA5);
        target.DrawStarDot(Centre(y), Centre(x), kLimit - 2000, kLimit, true, 0);
        EXPECT_TRUE(pass.RowPaddingIs(0xA5)) << x << "," << y;
        EXPECT_NE(pass.Stored(x, y), black);
        for (int row = 0; row < 11; ++row) {
            for (int column = 0; column < 13; ++column) {
                if (std::abs(row - y) > 4 || std::abs(column - x) > 4) {
                    ASSERT_EQ(pass.Stored(column, row), black)
                        << "star at " << x << "," << y << "\n" << pass.Picture(black);
                }
            }
        }
    }
}

namespace {

// A square drawn one pixel at a time through the target's pixel routines,
// each pixel told the area of it the square covers.
void PlotSquareByPixel(TScreenEnvironment& target, SInt32 size, SInt32 v, SInt32 h, UInt32 colour)
{
    const SInt32 r = size >> 1;
    const auto covered = [](SInt32 start, SInt32 end, SInt32 pixel) {
        return std::min(end - pixel * 256, 256) - std::max(start - pixel * 256, 0);
    };
    for (SInt32 pv = (v - r) >> 8; pv <= (v + r) >> 8; ++pv) {
        for (SInt32 ph = (h - r) >> 8; ph <= (h + r) >> 8; ++ph) {
            const SInt32 coverage = covered(v - r, v + r, pv) * covered(h - r, h + r, ph);
            if (colour == 0)
                target.PlotWhiteCoverage(ph, pv, coverage);
            else
                target.PlotColouredCoverage(ph, pv, coverage, colour);
        }
    }
}

} // namespace

// Dots drawn as a run go the way made for their depth and layout; each must
// come out as the pixel-by-pixel way draws it, over a background of mixed
// pixels, where dots overlap and where one reaches the image's edge.
TEST_P(StarDotFormats, ARunOfDotsDrawsWhatEachDotDrawsPixelByPixel)
{
    if (GetParam() == kPixelFormatIndexed8)
        GTEST_SKIP() << "8-bit dots always go pixel by pixel";
    constexpr int kWidth = 61, kHeight = 37;
    TTargetInPass pass(GetParam(), kWidth, kHeight);
    ASSERT_TRUE(pass.IsMade());
    TScreenEnvironment& target = pass.Target();
    // The unused top byte at 32 bits and top bit at x-5-5-5 are set too:
    // pixels a dot adds to lose them, their neighbours must keep them.
    const UInt32 unused = GetParam() == kPixelFormatBGRA ? 0xFF000000u : GetParam() == kPixelFormatL555 ? 0x8000u : 0u;
    const UInt32 channels = target.ColourToPixel(RGBColor{0xFFFF, 0xFFFF, 0xFFFF}) | unused;
    const UInt32 colours[] = {0, target.ColourToPixel(kRed), target.ColourToPixel(RGBColor{0xB000, 0xC000, 0xFFFF}),
                              target.ColourToPixel(RGBColor{0xFFFF, 0xF000, 0xE000})};
    const SInt32 sizes[] = {51, 63, 130, 255, 256, 331, 332, 500, 700, 1023};
    const SInt32 phases[] = {0, 1, 77, 128, 200, 255};
    std::vector<TSubpixelDot> dots;
    int n = 0;
    for (SInt32 size : sizes) {
        for (SInt32 phase : phases) {
            for (UInt32 colour : colours) {
                const SInt32 v = ((n * 7) % (kHeight - 2) + 1) * 256 + phase;
                const SInt32 h = ((n * 13) % (kWidth - 2) + 1) * 256 + (255 - phase);
                dots.push_back(TSubpixelDot{size, v, h, colour});
                ++n;
            }
        }
    }
    // Squares one column narrower or wider than they are high, or of a
    // single row or column, with an odd last row among them.
    const std::pair<SInt32, SInt32> offsets[] = {{0, 20}, {100, 180}, {128, 20}, {20, 128}, {180, 100}, {128, 230}};
    for (SInt32 size : {60, 200, 300, 560}) {
        for (const auto& [dv, dh] : offsets) {
            for (UInt32 colour : {colours[0], colours[2]}) {
                const SInt32 v = ((n * 7) % (kHeight - 4) + 2) * 256 + dv;
                const SInt32 h = ((n * 13) % (kWidth - 4) + 2) * 256 + dh;
                dots.push_back(TSubpixelDot{size, v, h, colour});
                ++n;
            }
        }
    }
    // Squares of two to four columns whose right column is the image's
    // last or the one before: a row read four pixels wide must not pass
    // the image's edge.
    for (SInt32 size : {300, 520, 700, 900}) {
        for (SInt32 last : {kWidth - 1, kWidth - 2}) {
            for (UInt32 colour : {colours[0], colours[3]}) {
                const SInt32 v = ((n * 7) % (kHeight - 4) + 2) * 256 + 90;
                dots.push_back(TSubpixelDot{size, v, last * 256 + 200 - size / 2, colour});
                ++n;
            }
        }
    }
    // Squares under a pixel wide whose far side lies on the next column's or
    // row's edge: that pixel is in the square, added nothing.
    for (SInt32 half : {65, 127}) {
        for (const auto& [dv, dh] : {std::pair{256 - half, 40}, {40, 256 - half}, {256 - half, 256 - half}}) {
            const SInt32 v = ((n * 7) % (kHeight - 4) + 2) * 256 + dv;
            const SInt32 h = ((n * 13) % (kWidth - 4) + 2) * 256 + dh;
            dots.push_back(TSubpixelDot{2 * half, v, h, 0});
            ++n;
        }
    }
    // White squares inside one pixel, half a side of 25 to 127: every grey
    // level of the ramp from 1 to white.
    for (SInt32 half = 25; half <= 127; ++half) {
        const SInt32 v = Centre((n * 7) % (kHeight - 2) + 1);
        dots.push_back(TSubpixelDot{2 * half, v, Centre((n * 13) % (kWidth - 2) + 1), 0});
        ++n;
    }
    dots.push_back(TSubpixelDot{700, 0, Centre(kWidth - 1), colours[1]});   // over the corner
    dots.push_back(TSubpixelDot{200, Centre(kHeight - 1), Centre(kWidth - 1) - 40, 0});   // last column, last row
    const auto background = [&] {
        UInt32 seed = 12345;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                seed = seed * 1103515245u + 12345u;
                pass.Store(x, y, (seed >> 8 | seed << 24) & channels & (x % 3 == 0 ? 0x3F3F3F3Fu : ~0u));
            }
        }
    };

    background();
    target.DrawSubpixelStars(dots.data(), dots.size());
    const std::string run = pass.Pixels();

    background();
    for (const TSubpixelDot& dot : dots)
        PlotSquareByPixel(target, dot.size, dot.v, dot.h, dot.colour);
    EXPECT_TRUE(run == pass.Pixels());
}

TEST(StarDots, AStarWhosePixelIsOutsideTheBoundsIsSkippedWhole)
{
    TTargetInPass pass(kPixelFormatBGRA, 13, 11);
    ASSERT_TRUE(pass.IsMade());
    TScreenEnvironment& target = pass.Target();
    pass.Fill(0);
    // Just outside each edge, and far outside; a sparkle this size would
    // reach three pixels into the image.
    const std::pair<SInt32, SInt32> places[] = {
        {-1, Centre(5)}, {Centre(5), -1}, {13 * 256, Centre(5)}, {Centre(5), 11 * 256}, {-0x7FFFFF, 0x7FFFFF}};
    for (const auto& [h, v] : places)
        target.DrawStarDot(v, h, kLimit - 2000, kLimit, true, 0);
    EXPECT_EQ(pass.CountNot(0), 0) << pass.Picture(0);
}

TEST(StarDots, InDataEditModeEveryTouchedPixelIsMarkedRed)
{
    TTargetInPass pass(kPixelFormatBGRA, 21, 21);
    ASSERT_TRUE(pass.IsMade());
    TScreenEnvironment& target = pass.Target();
    pass.Fill(0);
    gDataEditMode = true;
    target.DrawStarDot(Centre(10), Centre(10), kLimit - 900, kLimit, true, 0);
    target.DrawStarDot(Centre(3), Centre(3), kLimit, kLimit, true, target.ColourToPixel(RGBColor{0, 0, 0xFFFF}));
    gDataEditMode = false;
    EXPECT_EQ(pass.Stored(10, 10), 0x00FF0000u);
    EXPECT_EQ(pass.Stored(3, 3), 0x00FF0000u);
    // Every pixel is black or red.
    EXPECT_EQ(pass.CountNot(0) + pass.CountNot(0x00FF0000), 21 * 21) << pass.Picture(0);
}

TEST(StarDots, AStarTooBrightForADotIsDrawnAsTheBrightStarIcon)
{
    LoadMarkIcons();
    ASSERT_NE(GetMarkIconForTesting(kMarkIconCount - 1).icon, nullptr);
    TTargetInPass pass(kPixelFormatBGRA, 64, 64);
    ASSERT_TRUE(pass.IsMade());
    TScreenEnvironment& target = pass.Target();
    pass.Fill(0);
    target.DrawStarDot(Centre(32), Centre(32), kLimit - 2000, kLimit, false, 0);
    // The icon is wider than any dot: it reaches beyond 4 pixels from the
    // centre, which a six-pixel sparkle never does.
    int farLit = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x)
            farLit += (std::abs(x - 32) > 4 || std::abs(y - 32) > 4) && pass.Stored(x, y) != 0 ? 1 : 0;
    }
    EXPECT_GT(farLit, 0) << pass.Picture(0);
}

TEST(MarkIcons, EachKindHasItsIcon)
{
    const std::pair<SInt32, int> cases[] = {{0, 0}, {7, 0}, {8, 1}, {9, 2}, {10, 3}, {11, 4}, {15, 4}, {-1, 4}};
    for (const auto& [kind, slot] : cases)
        EXPECT_EQ(MarkIconSlotForKind(kind), slot) << kind;
    LoadMarkIcons();
    for (int slot = 0; slot < kMarkIconCount; ++slot) {
        const SMarkIcon& mark = GetMarkIconForTesting(slot);
        ASSERT_NE(mark.icon, nullptr) << slot;
        EXPECT_EQ(mark.halfWidth, mark.width / 2);
    }
}

TEST(StarDots, DiscDotsForPrintingArePaintedAroundTheStarsPixel)
{
    TTargetInPass pass(kPixelFormatBGRA, 21, 21);
    ASSERT_TRUE(pass.IsMade());
    TScreenEnvironment& target = pass.Target();
    pass.Fill(0x00FFFFFF);
    // Diameter 5 about pixel (10, 10): the rectangle 8 to 13.
    target.DrawDiscDot(Centre(10), Centre(10), 5);
    target.DrawDiscDot(Centre(10), -256, 5);
    GdiFlush();
    EXPECT_EQ(pass.Stored(10, 10), 0u) << pass.Picture(0x00FFFFFF);
    EXPECT_EQ(pass.Stored(10, 8), 0u);
    EXPECT_EQ(pass.Stored(13, 10), 0x00FFFFFFu);
    EXPECT_EQ(pass.Stored(7, 10), 0x00FFFFFFu);
    EXPECT_EQ(pass.Stored(0, 10), 0x00FFFFFFu);
}

TEST(StarDots, DiscDiametersGrowWithBrightnessOnScreenAndOnPaper)
{
    TScene screen;
    TScene paper;
    paper.fPrinting = true;
    paper.fPrintPenScale = 300.0 / 72.0;
    const struct {
        const TScene* scene;
        SInt16 magnitude, limit, diameter;
    } cases[] = {
        {&screen, 600, 500, 1},   // limit below the magnitude
        {&screen, 500, 500, 1},  {&screen, 401, 500, 1}, {&screen, 400, 500, 2},
        {&screen, -150, 500, 7},
        // 300 x (300 / 72) / 150 = 8.33, cut to 8.
        {&paper, 200, 500, 9},   {&paper, 600, 500, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DotSizeForMagnitude(c.scene, c.magnitude, c.limit), c.diameter) << c.magnitude;
    TestSupport::AssertionCollector collector;
    EXPECT_EQ(DotSizeForMagnitude(nullptr, 0, 500), 1);
    EXPECT_EQ(collector.Count("inScene == NULL"), 1u);
}

} // namespace
