// Lightness adjustments keep the hue and stay within 0 to 65535.
#include "core/ULightness.h"

#include "captured_assertions.h"
#include "core/UColourSpace.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Checks lightening, darkening, inverting and scaling of an RGBColor, each of which changes the
// colour in place. Greys serve for the limits, because with three equal channels the lightness is
// simply the level and the result can be compared exactly. Coloured values are measured through
// RgbToHsl instead, with a small tolerance for rounding on the way to HSL and back.
RGBColor Grey(UInt16 level)
{
    return {level, level, level};
}

UInt16 LightnessOf(const RGBColor& colour)
{
    return RgbToHsl(colour).lightness;
}

// Hues are compared on their circle; the float conversion keeps a few units.
int HueDistance(const RGBColor& a, const RGBColor& b)
{
    const int d = std::abs(int(RgbToHsl(a).hue) - int(RgbToHsl(b).hue));
    // Takes the shorter way round: hues 65530 and 5 differ by 65525 directly, but by only 11
    // across the wrap.
    return std::min(d, 65536 - d);
}

} // namespace

TEST(Lightness, LightenStopsAtFullLightness)
{
    // 65000 + 1000 is 66000, which would wrap to 464 in 16 bits and turn a near white almost
    // black.
    RGBColor colour = Grey(65000);
    LightenColor(colour, 1000);
    EXPECT_EQ(colour, Grey(65535));
}

TEST(Lightness, DarkenStopsAtBlack)
{
    RGBColor colour = Grey(1000);
    DarkenColor(colour, 5000);
    EXPECT_EQ(colour, Grey(0));
}

TEST(Lightness, AdjustmentsKeepTheHue)
{
    // The lightnesses are 0x4000, 0x3800 and 0x6666, so adding 0x1000 or taking away 0x0800 never
    // meets a limit and the exact shift can be expected.
    const RGBColor colours[] = {{0x8000, 0, 0}, {0x2000, 0x6000, 0x1000}, {0x1111, 0x2222, 0xBBBB}};
    for (const RGBColor& original : colours) {
        const UInt16 lightness = LightnessOf(original);
        RGBColor lighter = original;
        LightenColor(lighter, 0x1000);
        EXPECT_NEAR(LightnessOf(lighter), lightness + 0x1000, 2);
        EXPECT_LE(HueDistance(lighter, original), 4);

        RGBColor darker = original;
        DarkenColor(darker, 0x0800);
        EXPECT_NEAR(LightnessOf(darker), lightness - 0x0800, 2);
        EXPECT_LE(HueDistance(darker, original), 4);

        RGBColor inverted = original;
        InvertLightness(inverted);
        EXPECT_NEAR(LightnessOf(inverted), 65535 - lightness, 2);
        EXPECT_LE(HueDistance(inverted, original), 4);
    }
}

TEST(Lightness, InvertSwapsBlackAndWhite)
{
    RGBColor colour = Grey(0);
    InvertLightness(colour);
    EXPECT_EQ(colour, Grey(65535));
    InvertLightness(colour);
    EXPECT_EQ(colour, Grey(0));
}

TEST(Lightness, ScaleByFactorsUpToOne)
{
    TestSupport::CapturedAssertions assertions;
    // Factors are 16.16 fixed-point numbers: 0x10000 is one and 0x8000 a half, so 0x8000 scaled by
    // 0x8000 gives 0x4000. A factor of exactly one must not be reported.
    const struct {
        UInt16 grey;
        Fixed factor;
        UInt16 scaled;
    } cases[] = {
        {0x8000, 0x8000, 0x4000},
        {40000, 0x10000, 40000},
        {40000, 0, 0},
        {65535, 0x4000, 16384},   // 16383.75 rounds up
    };
    for (const auto& c : cases) {
        RGBColor colour = Grey(c.grey);
        ScaleLightness(colour, c.factor);
        EXPECT_NEAR(LightnessOf(colour), c.scaled, 1) << c.grey << " " << c.factor;
    }
    EXPECT_TRUE(assertions.All().empty());
}

// A factor above one is reported; the lightness then stops at full instead
// of running past 16 bits and wrapping round to dark.
TEST(Lightness, ScaleAboveOneIsReportedAndStopsAtFullLightness)
{
    TestSupport::CapturedAssertions assertions;
    RGBColor colour = Grey(40000);
    // The factor is 2, so 40000 would become 80000, which wraps to 14464 in 16 bits.
    ScaleLightness(colour, 0x20000);
    EXPECT_EQ(colour, Grey(65535));
    ASSERT_EQ(assertions.All().size(), 1u);
    EXPECT_EQ(assertions.All()[0], "!(inAdjustFactor <= kOneInFixed)");
}

TEST(Lightness, ANegativeFactorGivesBlack)
{
    TestSupport::CapturedAssertions assertions;
    RGBColor colour = Grey(40000);
    // A factor of minus a half would give -20000; the result has to stop at 0.
    ScaleLightness(colour, -0x8000);
    EXPECT_EQ(colour, Grey(0));
}
