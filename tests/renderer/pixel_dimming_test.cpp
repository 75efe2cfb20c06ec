// Pixel dimming (by arithmetic and by table), merging and adding at 16 and
// 32 bits, and the transparent copies: clipped at every edge, the key
// colour left out, dimmed, scaled and added.
#include "renderer/UPixelDimming.h"
#include "toolbox/TbOffscreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

TEST(PixelDimming, SixteenBitPixelsDimChannelByChannelWithEachTermCut)
{
    // c x level / 64 summed one shifted term per set bit of the level:
    // 'L555' white at 63 gives red and green 30, blue 26.
    const struct {
        OSType format;
        UInt16 pixel;
        // Levels run from 0 to 64 in sixty-fourths. At 64 and above the pixel is left as it is, as
        // 0x1234 at 64 and at 200 shows.
        SInt32 level;
        // Blue loses more than the others because its shifted-out bits are gone: 15 + 7 + 3 + 1 +
        // 0 + 0 = 26. The higher channels' low bits fall into the space below them and still count
        // in the sum before the mask cuts it, which gives 30.
        UInt16 dimmed;
    } cases[] = {
        {kPixelFormatL555, 0x7FFF, 63, 0x7BDA}, {kPixelFormatL555, 0x7FFF, 48, 0x5EF6},
        {kPixelFormatL555, 0x7FFF, 32, 0x3DEF}, {kPixelFormatL565, 0xFFFF, 63, 0xF7DA},
        {kPixelFormatL555, 0x7FFF, 0, 0x0000},  {kPixelFormatL565, 0x1234, 64, 0x1234},
        {kPixelFormatL555, 0x1234, 200, 0x1234}, {kPixelFormatL565, 0x07E0, 32, 0x03E0},
        {kPixelFormatL555, 0x0001, 32, 0x0000},
    };
    for (const auto& c : cases) {
        UInt16 pixel = c.pixel;
        DimPixel16(c.level, pixel, c.format);
        EXPECT_EQ(pixel, c.dimmed) << std::hex << c.pixel << " at level " << std::dec << c.level;
    }
}

TEST(PixelDimming, ThirtyTwoBitPixelsDimAndKeepTheTopByteClear)
{
    const struct {
        UInt32 pixel;
        SInt32 level;
        // At level 1 only the term c >> 6 is left, so 0xFF gives 3 in each channel. At 48 the
        // terms are a half and a quarter: 0x80 gives 0x40 + 0x20 = 0x60.
        UInt32 dimmed;
    } cases[] = {
        {0x00FFFFFF, 32, 0x007F7F7F}, {0x00FFFFFF, 1, 0x00030303}, {0x00FFFFFF, 0, 0},
        {0x00804020, 64, 0x00804020}, {0x00804020, 48, 0x00603018}, {0xFF808080, 32, 0x00404040},
    };
    for (const auto& c : cases) {
        UInt32 pixel = c.pixel;
        DimPixel32(c.level, pixel);
        EXPECT_EQ(pixel, c.dimmed) << std::hex << c.pixel << " at level " << std::dec << c.level;
    }
}

// The dimming of one channel by its definition: a term c >> (6 - k) for
// every set bit k of the level, the sum masked to the channel.
UInt32 DimmedChannel(UInt32 pixel, UInt32 mask, SInt32 level)
{
    // The pixel is masked before each shift, so a higher channel's bits cannot slide into this
    // one, and the sum is masked again to drop what fell below it.
    UInt32 sum = 0;
    // Only bits 0 to 5 are read, so level 64 would give 0 rather than the whole colour. Callers
    // keep to levels below 64.
    for (int k = 0; k < 6; ++k) {
        if (level & (1 << k))
            sum += (pixel & mask) >> (6 - k);
    }
    return sum & mask;
}

TEST(PixelDimming, EveryLevelDimsEachChannelAsIfAlone)
{
    // Red and blue of a 32-bit pixel are dimmed in one go; nothing of one
    // may reach the other at any level.
    for (SInt32 level = 0; level < 64; ++level) {
        // The step moves red by 1, green by 3 and blue by 7, with carries between them, so the
        // channels meet in many combinations: 254 pixels for each level instead of 16 million.
        for (UInt32 pixel = 0; pixel <= 0x00FFFFFF; pixel += 0x00010307) {
            UInt32 dimmed = pixel;
            DimPixel32(level, dimmed);
            const UInt32 expected = DimmedChannel(pixel, 0xFF0000, level) | DimmedChannel(pixel, 0x00FF00, level) |
                                    DimmedChannel(pixel, 0x0000FF, level);
            ASSERT_EQ(dimmed, expected) << std::hex << pixel << " at level " << std::dec << level;
        }
    }
}

// The table dims as the arithmetic does: every pixel, every level below full.
TEST(PixelDimming, EverySixteenBitPixelDimsByTheDefinitionAtEveryLevel)
{
    for (OSType format : {kPixelFormatL555, kPixelFormatL565}) {
        const bool wide = format == kPixelFormatL565;
        const UInt32 red = wide ? 0xF800 : 0x7C00, green = wide ? 0x07E0 : 0x03E0;
        auto table = std::make_unique<UDimTable16>();
        // Build fixes the format, and one table then answers for every level, so it is made once
        // outside the loops.
        table->Build(format);
        for (SInt32 level = 0; level < 64; ++level) {
            // All 65536 values are tried, for 'L555' too. There bit 15 belongs to no channel, and
            // since no mask covers it the expected result has it clear.
            for (UInt32 pixel = 0; pixel <= 0xFFFF; ++pixel) {
                UInt16 dimmed = UInt16(pixel);
                DimPixel16(level, dimmed, format);
                const UInt32 expected = DimmedChannel(pixel, red, level) | DimmedChannel(pixel, green, level) |
                                        DimmedChannel(pixel, 0x001F, level);
                // ASSERT stops at the first wrong pixel. The loops make over four million
                // comparisons for each format, and a broken rule would otherwise report almost all
                // of them.
                ASSERT_EQ(dimmed, expected) << std::hex << pixel << " at level " << std::dec << level;
                ASSERT_EQ(table->Dim(UInt16(pixel), level), expected)
                    << "table: " << std::hex << pixel << " at level " << std::dec << level;
            }
        }
    }
}

// Eight pixels at a time: every colour at every level, 64 the colour
// whole, as DimPixel16 dims it one pixel at a time.
template <const PixelArithmetic::ChannelMasks& kMasks>
void ExpectEightAtATimeDimAsOne(OSType format)
{
    // The aligned store below needs a 16-byte boundary and may fault without one.
    alignas(16) UInt16 lanes[8];
    for (UInt32 colour = 0; colour <= 0xFFFF; ++colour) {
        // The colour is fixed when the dimmer is made and only the levels vary afterwards, so one
        // dimmer serves all the groups of levels.
        const PixelArithmetic::UColourDimmer16<kMasks> dimmer(colour);
        for (SInt32 first = 0; first <= 64; first += 8) {
            // setr puts its first argument in lane 0, so lane n holds level first + n, as the
            // check below assumes.
            const __m128i levels = _mm_setr_epi16(SInt16(first), SInt16(first + 1), SInt16(first + 2),
                                                  SInt16(first + 3), SInt16(first + 4), SInt16(first + 5),
                                                  SInt16(first + 6), SInt16(first + 7));
            _mm_store_si128(reinterpret_cast<__m128i*>(lanes), dimmer.Dimmed(levels));
            // The last group starts at 64 and its other lanes hold 65 to 71. Those are outside the
            // range of levels, so only lane 0 is compared there.
            for (SInt32 lane = 0; lane < 8 && first + lane <= 64; ++lane) {
                // At level 64 DimPixel16 returns its pixel untouched, bit 15 of an 'L555' value
                // included, while the dimmer gives channel bits alone. Masking first makes the two
                // comparable.
                UInt16 expected = UInt16(colour & (kMasks.red | kMasks.green | kMasks.blue));
                DimPixel16(first + lane, expected, format);
                ASSERT_EQ(lanes[lane], expected) << std::hex << colour << " at level " << std::dec << first + lane;
            }
        }
    }
}

TEST(PixelDimming, EightSixteenBitPixelsDimAtOnceAsEachAlone)
{
    ExpectEightAtATimeDimAsOne<PixelArithmetic::k565Masks>(kPixelFormatL565);
    ExpectEightAtATimeDimAsOne<PixelArithmetic::k555Masks>(kPixelFormatL555);
}

// Every pixel plus each of a set of addends that saturate some channels
// and not others, the unused top bit set in some.
template <const PixelArithmetic::ChannelMasks& kMasks>
void ExpectEightAtATimeAddAsOne()
{
    const UInt16 addends[] = {0x0000, 0x0001, 0x001F, 0x0020, 0x03E0, 0x07E0, 0x0400, 0x7C00, 0x8000,
                              0xF800, 0xFFFF, 0x7FFF, 0x8421, 0x4210, 0x1234, 0xA5A5, 0x5A5A, 0xC63F};
    alignas(16) UInt16 sums[8];
    // Eight neighbouring values fill the lanes and the base moves on by eight, so every 16-bit
    // pixel is met once for each addend.
    for (UInt32 base = 0; base <= 0xFFFF; base += 8) {
        alignas(16) UInt16 pixels[8];
        for (UInt32 lane = 0; lane < 8; ++lane)
            pixels[lane] = UInt16(base + lane);
        const __m128i a = _mm_load_si128(reinterpret_cast<const __m128i*>(pixels));
        for (UInt16 addend : addends) {
            // The addend is the same in all lanes while the pixels differ, so a carry from one
            // lane into the next would show as a wrong sum.
            _mm_store_si128(reinterpret_cast<__m128i*>(sums),
                            PixelArithmetic::AddEight16<kMasks>(a, _mm_set1_epi16(SInt16(addend))));
            for (UInt32 lane = 0; lane < 8; ++lane)
                ASSERT_EQ(sums[lane], PixelArithmetic::Add(pixels[lane], addend, kMasks))
                    << std::hex << pixels[lane] << " + " << addend;
        }
    }
}

TEST(PixelDimming, EightSixteenBitSumsSaturateEachChannelAsOneSumDoes)
{
    ExpectEightAtATimeAddAsOne<PixelArithmetic::k565Masks>();
    ExpectEightAtATimeAddAsOne<PixelArithmetic::k555Masks>();
}

TEST(PixelDimming, MergingKeepsTheBrighterAndAddsAQuarterOfTheDarker)
{
    UInt32 pixel = 0x00800000;
    // The brighter red, 0x80, is kept and a quarter of the darker is added: 0x80 + 0x40 / 4 =
    // 0x90. Level 64 leaves the first colour undimmed.
    DimAndMerge32(64, pixel, 0x00400000);
    EXPECT_EQ(pixel, 0x00900000u);
    // Dimmed first (halved to 0x40), then merged with 0x80: 0x80 + 0x10;
    // a full channel cannot grow past its mask.
    pixel = 0x008000FF;
    // Only the pixel being changed is dimmed, not the colour merged into it. Blue goes from 0xFF
    // to 0x7F, is merged with 0xFF and would pass 0xFF by 0x1F but for the limit.
    DimAndMerge32(32, pixel, 0x008000FF);
    EXPECT_EQ(pixel, 0x009000FFu);

    // 'L555' red 16 merged with red 31: 31 + 4, limited to 31.
    UInt16 sixteen = 0x4000;
    DimAndMerge16(64, sixteen, 0x7C00, kPixelFormatL555);
    EXPECT_EQ(sixteen, 0x7C00);
    sixteen = 0x0400;
    DimAndMerge16(64, sixteen, 0x2000, kPixelFormatL565);
    EXPECT_EQ(sixteen, 0x2400);     // 'L565' green 32 and red 4 each keep their own
}

TEST(PixelDimming, AddingNeverCarriesFromOneChannelIntoTheNext)
{
    UInt16 sixteen = 0x7C00;
    // The second argument is dimmed and added into the third. Red 31 + 31 stays at 31 instead of
    // carrying into bit 15.
    AddDimmed16(64, 0x7C00, sixteen, kPixelFormatL555);
    EXPECT_EQ(sixteen, 0x7C00);
    sixteen = 0x001F;
    // Blue lies just below green, so a carry here would show up as one step of green.
    AddDimmed16(64, 0x001F, sixteen, kPixelFormatL565);
    EXPECT_EQ(sixteen, 0x001F);
    sixteen = 0x0000;
    // Halved, white has red 15, green 31 and blue 15, which is 0x7BEF. Nothing is added to it
    // because the pixel starts at zero.
    AddDimmed16(32, 0xFFFF, sixteen, kPixelFormatL565);
    EXPECT_EQ(sixteen, 0x7BEF);
    UInt32 pixel = 0x00F0F0F0;
    // 0x20 is halved to 0x10, and 0xF0 + 0x10 is 0x100, one past the limit in all three channels
    // at once.
    AddDimmed32(32, 0x00202020, pixel);
    EXPECT_EQ(pixel, 0x00FFFFFFu);
    pixel = 0x00000010;
    // The added colour's top byte is set and must not reach the result.
    AddDimmed32(64, 0xFF000001, pixel);
    EXPECT_EQ(pixel, 0x00000011u);
}

TEST(PixelDimming, ThirtyTwoBitSumsSaturateEachChannelAndClearTheTopByte)
{
    // The values sit around the points where a sum changes kind: 0x7F + 0x80 = 0xFF just fits,
    // while 0x80 + 0x80 = 0x100 is the first to be limited.
    const UInt32 bytes[] = {0x00, 0x01, 0x7F, 0x80, 0x81, 0xC0, 0xFE, 0xFF};
    for (UInt32 x : bytes) {
        for (UInt32 y : bytes) {
            // The top bytes are filled too. The expected value is built from shifts 0, 8 and 16
            // alone, so anything left of them in the sum fails the test.
            const UInt32 a = x << 24 | y << 16 | x << 8 | y;
            const UInt32 b = y << 24 | x << 16 | (x ^ y) << 8 | x;
            UInt32 expected = 0;
            for (int shift : {0, 8, 16})
                expected |= std::min<UInt32>(((a >> shift) & 0xFF) + ((b >> shift) & 0xFF), 0xFF) << shift;
            EXPECT_EQ(AddSaturated32(a, b), expected) << std::hex << a << " + " << b;
        }
    }
}

// A plain offscreen world and its pixels, origin at (0, 0).
class TPlainWorld {
public:
    TPlainWorld(OSType format, SInt16 width, SInt16 height) : fWidth(width), fHeight(height)
    {
        // A QDRect is top, left, bottom, right, so height comes before width.
        const QDRect bounds{0, 0, height, width};
        TbNewOffscreenInFormat(&fWorld, format, &bounds, nullptr, nullptr, 0);
    }
    ~TPlainWorld() { TbDisposeOffscreenWorld(fWorld); }
    // The destructor disposes the world, so a copy would dispose the same one a second time.
    TPlainWorld(const TPlainWorld&) = delete;
    TPlainWorld& operator=(const TPlainWorld&) = delete;

    PixMapHandle Map() const { return TbGetWorldPixels(fWorld); }
    Ptr Base() const { return TbGetPixelsAddress(Map()); }
    int Bytes() const { return (**Map()).pixelSize / 8; }
    UInt8* At(int x, int y) const
    {
        // Rows may be longer than the pixels they hold, so the step from row to row comes from
        // rowBytes, with its flag bits masked off, and not from the width.
        return reinterpret_cast<UInt8*>(Base()) + y * ((**Map()).rowBytes & kRowBytesMask) + x * Bytes();
    }
    UInt32 Get(int x, int y) const
    {
        // The unused high bytes stay zero, so pixels of any depth compare directly with plain
        // numbers.
        UInt32 value = 0;
        std::memcpy(&value, At(x, y), std::size_t(Bytes()));
        return value;
    }
    // Only the value's low bytes are stored: one at eight bits, two at sixteen.
    void Set(int x, int y, UInt32 value) { std::memcpy(At(x, y), &value, std::size_t(Bytes())); }
    void Fill(UInt32 value)
    {
        for (int y = 0; y < fHeight; ++y) {
            for (int x = 0; x < fWidth; ++x)
                Set(x, y, value);
        }
    }
    // Each pixel's value is 1 + x + 16 y, so that a copy shows where it came from.
    void FillNumbered()
    {
        // Values start at 1, so a copied pixel differs from a background of 0. They are unique
        // only up to 16 columns, as column 16 of one row would equal column 0 of the next.
        for (int y = 0; y < fHeight; ++y) {
            for (int x = 0; x < fWidth; ++x)
                Set(x, y, UInt32(1 + x + 16 * y));
        }
    }
    int CountNot(UInt32 value) const
    {
        int count = 0;
        for (int y = 0; y < fHeight; ++y) {
            for (int x = 0; x < fWidth; ++x)
                count += Get(x, y) != value ? 1 : 0;
        }
        return count;
    }

private:
    WorldPtr fWorld = nullptr;
    SInt16 fWidth;
    SInt16 fHeight;
};

bool operator==(const QDRect& a, const QDRect& b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

TEST(TransparentBlit, CopiesAtTheOffsetAndLeavesTheKeyOut)
{
    for (OSType format : {kPixelFormatBGRA, kPixelFormatL565, kPixelFormatIndexed8}) {
        TPlainWorld source(format, 4, 4);
        TPlainWorld destination(format, 10, 10);
        source.FillNumbered();
        // A 4 x 4 source is numbered up to 52, so 0xEE occurs nowhere but here.
        source.Set(1, 1, 0xEE);     // the key
        destination.Fill(0);
        QDRect sourceRect{0, 0, 4, 4};
        // A QDPoint is vertical first: the copy starts at row 3, column 5. The brightness is just
        // above 1.0, and the pixels must arrive undimmed.
        TransparentBlit(destination.Map(), destination.Base(), QDPoint{3, 5}, source.Map(), source.Base(),
                        &sourceRect, 0xEE, 0x10001);
        EXPECT_EQ(destination.Get(5, 3), 1u);
        // Destination column 8, row 6 is source column 3, row 3, hence 1 + 3 + 16 x 3.
        EXPECT_EQ(destination.Get(8, 6), 1u + 3 + 48);
        EXPECT_EQ(destination.Get(6, 4), 0u) << "the key's place keeps its pixel";
        EXPECT_EQ(destination.CountNot(0), 15);
    }
}

TEST(TransparentBlit, ClipsAtEveryEdgeAndCutsTheSourceRectangleToItsImage)
{
    // A 4 x 4 source placed two pixels over each edge and corner of a
    // 10 x 10 destination: only the overlap is copied.
    const struct {
        SInt16 v, h;
        int copied;
    } cases[] = {
        {-2, 3, 8}, {8, 3, 8}, {3, -2, 8}, {3, 8, 8}, {-2, -2, 4}, {8, 8, 4}, {-2, 8, 4}, {8, -2, 4},
        {-4, 3, 0}, {10, 3, 0}, {3, 30000, 0}, {-30000, -30000, 0},
    };
    TPlainWorld source(kPixelFormatBGRA, 4, 4);
    TPlainWorld destination(kPixelFormatBGRA, 10, 10);
    source.FillNumbered();
    for (const auto& c : cases) {
        destination.Fill(0);
        // The rectangle is cut to {0, 0, 4, 4} in the caller's variable, even where nothing is
        // copied. The point places the cut rectangle's corner: were it the corner at -5, the case
        // {-4, 3} would land at row 1, column 8 and copy 8 pixels instead of none.
        QDRect sourceRect{-5, -5, 20, 20};
        TransparentBlit(destination.Map(), destination.Base(), QDPoint{c.v, c.h}, source.Map(), source.Base(),
                        &sourceRect, 0xEE, 0x10001);
        EXPECT_EQ(destination.CountNot(0), c.copied) << c.v << "," << c.h;
        EXPECT_TRUE((sourceRect == QDRect{0, 0, 4, 4}));
    }
}

TEST(TransparentBlit, DimsToTheBrightnessAtSixteenAndThirtyTwoBitsOnly)
{
    const struct {
        OSType format;
        UInt32 pixel;
        // Full brightness is 0x10000, and the level is the brightness times 64, cut to a whole
        // number: 0x8000 gives 32, 0x400 gives 1 and 0x3FF gives 0. An eight-bit pixel is an index
        // and not a colour, so it is copied as it is.
        Fixed brightness;
        UInt32 copied;
    } cases[] = {
        {kPixelFormatBGRA, 0x00FFFFFF, 0x8000, 0x007F7F7F},   // level 32
        {kPixelFormatBGRA, 0x00FFFFFF, 0x10000, 0x00FFFFFF},  // level 64
        {kPixelFormatBGRA, 0x00FFFFFF, 0x400, 0x00030303},    // level 1
        {kPixelFormatBGRA, 0x00FFFFFF, -5, 0x00FFFFFF},       // negative: full
        {kPixelFormatBGRA, 0x00FFFFFF, 0x3FF, 0},             // level 0
        {kPixelFormatL555, 0x7FFF, 0xC000, 0x5EF6},           // level 48
        {kPixelFormatIndexed8, 0xD7, 0x8000, 0xD7},
    };
    for (const auto& c : cases) {
        TPlainWorld source(c.format, 2, 2);
        TPlainWorld destination(c.format, 2, 2);
        source.Fill(c.pixel);
        destination.Fill(0);
        QDRect sourceRect{0, 0, 2, 2};
        TransparentBlit(destination.Map(), destination.Base(), QDPoint{0, 0}, source.Map(), source.Base(),
                        &sourceRect, 0xEE, c.brightness);
        EXPECT_EQ(destination.Get(1, 1), c.copied) << std::hex << c.brightness;
    }
}

TEST(TransparentBlit, MapsOfDifferentDepthsAreNotCopied)
{
    TPlainWorld source(kPixelFormatL565, 2, 2);
    TPlainWorld destination(kPixelFormatBGRA, 2, 2);
    source.Fill(0x1234);
    destination.Fill(0);
    QDRect sourceRect{0, 0, 2, 2};
    EXPECT_FALSE(CanBlitPixMaps(destination.Map(), source.Map(), destination.Base(), source.Base()));
    EXPECT_FALSE(CanBlitPixMaps(destination.Map(), source.Map(), nullptr, source.Base()));
    // Both copies are called although CanBlitPixMaps has refused the pair: they must turn such
    // maps down themselves and write nothing.
    TransparentBlit(destination.Map(), destination.Base(), QDPoint{0, 0}, source.Map(), source.Base(), &sourceRect,
                    0, 0x10000);
    StretchTransparentBlit(destination.Map(), destination.Base(), &sourceRect, source.Map(), source.Base(),
                           &sourceRect, 0, kStretchCopy);
    EXPECT_EQ(destination.CountNot(0), 0);
}

TEST(StretchTransparentBlit, DoublingTheWidthRepeatsEveryColumnTwice)
{
    TPlainWorld source(kPixelFormatBGRA, 10, 2);
    TPlainWorld destination(kPixelFormatBGRA, 20, 2);
    source.FillNumbered();
    // The key at source column 4 is spread like any other pixel, so destination columns 8 and 9
    // keep their 0.
    source.Set(4, 0, 0xEE);
    destination.Fill(0);
    const QDRect destinationRect{0, 0, 2, 20};
    QDRect sourceRect{0, 0, 2, 10};
    StretchTransparentBlit(destination.Map(), destination.Base(), &destinationRect, source.Map(), source.Base(),
                           &sourceRect, 0xEE, kStretchCopy);
    for (int x = 0; x < 20; ++x) {
        const UInt32 expected = x / 2 == 4 ? 0 : UInt32(1 + x / 2);
        EXPECT_EQ(destination.Get(x, 0), expected) << x;
        EXPECT_EQ(destination.Get(x, 1), UInt32(17 + x / 2)) << x;
    }
}

TEST(StretchTransparentBlit, ClipsToTheDestinationAndKeepsTheScale)
{
    // Source columns 0 to 9 spread over destination columns -10 to 9:
    // the visible half shows source columns 5 to 9, each twice.
    TPlainWorld source(kPixelFormatBGRA, 10, 1);
    TPlainWorld destination(kPixelFormatBGRA, 10, 1);
    source.FillNumbered();
    destination.Fill(0);
    // The rectangle also reaches above and below the one-row destination, so rows are clipped as
    // well as columns.
    const QDRect destinationRect{-3, -10, 4, 10};
    QDRect sourceRect{0, 0, 1, 10};
    StretchTransparentBlit(destination.Map(), destination.Base(), &destinationRect, source.Map(), source.Base(),
                           &sourceRect, 0xEE, kStretchCopy);
    // Column x lies x + 10 columns into the rectangle and shows source column (x + 10) / 2 = 5 + x
    // / 2, whose value is one more. Starting again from source column 0 after the clipping would
    // give 1 + x / 2.
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(destination.Get(x, 0), UInt32(6 + x / 2)) << x;

    // Nothing for an empty or wholly outside destination; the source is
    // still cut to its image.
    const QDRect outside[] = {{0, 20, 1, 30}, {0, 5, 1, 5}, {1, 0, 0, 10}, {-30000, -30000, -29000, -29000}};
    destination.Fill(0);
    for (const QDRect& rect : outside) {
        // The cut must happen before the destination is found empty, or the rectangle would come
        // back unchanged.
        QDRect cut{-4, -4, 40, 40};
        StretchTransparentBlit(destination.Map(), destination.Base(), &rect, source.Map(), source.Base(), &cut, 0xEE,
                               kStretchCopy);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // argument.
        EXPECT_TRUE((cut == QDRect{0, 0, 1, 10}));
    }
    EXPECT_EQ(destination.CountNot(0), 0);
}

TEST(StretchTransparentBlit, AddingSaturatesPerChannelAndDoesNothingAtEightBits)
{
    const struct {
        OSType format;
        // In BGRA red 0xF0 + 0x20 is limited to 0xFF while green and blue add up plainly. In
        // 'L565' red 31 + 1 stays at 31 and blue 1 + 1 gives 2.
        UInt32 source, before, after;
    } cases[] = {
        {kPixelFormatBGRA, 0x00F01001, 0x00201002, 0x00FF2003},
        {kPixelFormatL565, 0xF801, 0x0801, 0xF802},
        {kPixelFormatL555, 0x7C00, 0x4210, 0x7E10},
        {kPixelFormatIndexed8, 0x05, 0x07, 0x07},
    };
    for (const auto& c : cases) {
        TPlainWorld source(c.format, 2, 2);
        TPlainWorld destination(c.format, 4, 4);
        source.Fill(c.source);
        destination.Fill(c.before);
        const QDRect destinationRect{0, 0, 4, 4};
        QDRect sourceRect{0, 0, 2, 2};
        StretchTransparentBlit(destination.Map(), destination.Base(), &destinationRect, source.Map(), source.Base(),
                               &sourceRect, 0xEE, kStretchAdd);
        // The far corner is read, so the stretch must have reached the last row and column.
        EXPECT_EQ(destination.Get(3, 3), c.after) << std::hex << c.source;
    }
}

} // namespace
