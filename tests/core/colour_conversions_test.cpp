// Conversions between the program's colours and Win32 colour values.
#include "core/UColourConversions.h"

#include <gtest/gtest.h>

namespace {

TEST(ColourConversions, PaletteColoursRoundEachComponentToItsHighByte)
{
    const struct {
        RGBColor colour;
        COLORREF native;
    } cases[] = {
        {{0xFFFF, 0x8000, 0x007F}, 0x020080FF},
        {{0x0000, 0x0080, 0x017F}, 0x02010100},
        {{0xFF7F, 0xFF80, 0xFFFF}, 0x02FFFFFF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColourToPaletteRGB(c.colour), c.native) << std::hex << c.native;

    // Back again each byte becomes the high byte only: 0xFF gives 0xFF00.
    RGBColor colour{1, 2, 3};
    PaletteRGBToColour(0x020080FF, colour);
    EXPECT_EQ(colour, (RGBColor{0xFF00, 0x8000, 0x0000}));
}

TEST(ColourConversions, AColourLoadsFromBigEndianBytesAtAnyAlignment)
{
    const unsigned char bytes[] = {0xEE, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xEE};
    RGBColor colour{};
    LoadColour(bytes + 1, colour);
    EXPECT_EQ(colour, (RGBColor{0x1234, 0x5678, 0x9ABC}));
    EXPECT_TRUE(ColoursEqual(colour, RGBColor{0x1234, 0x5678, 0x9ABC}));
    EXPECT_TRUE(ColoursDiffer(colour, RGBColor{0x1234, 0x5678, 0x9ABD}));
}

} // namespace
