// Colour icons: found by id in the program file, drawn scaled with their
// mask through the current port.
#include "drawing_world_fixture.h"

#include "toolbox/TbDrawing.h"
#include "toolbox/w_TbColourIcons.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A 4 by 4 icon: red, except its top-left 2 by 2 corner, which is
// transparent.
HICON NewCornerIcon()
{
    std::vector<UInt32> colour(16, 0x00FF0000);
    BYTE mask[4 * 2] = {};      // monochrome rows of 16 bits; a set bit is transparent
    // C0 sets the two leftmost bits. A row takes two bytes, so bytes 0 and 2 begin the top two
    // rows.
    mask[0] = mask[2] = 0xC0;
    // The same four pixels in the colour bitmap, rows 0 and 1, columns 0 and 1. They must be
    // black: an icon's colour is XORed onto the background where the mask is set, and red there
    // would change it.
    for (int i : {0, 1, 4, 5})
        colour[std::size_t(i)] = 0;
    HBITMAP colourBits = CreateBitmap(4, 4, 1, 32, colour.data());
    HBITMAP maskBits = CreateBitmap(4, 4, 1, 1, mask);
    ICONINFO info{TRUE, 0, 0, maskBits, colourBits};
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so they are still the caller's to delete.
    DeleteObject(colourBits);
    DeleteObject(maskBits);
    return icon;
}

TEST(ColourIcons, AnIconIsDrawnScaledIntoTheRectangleThroughItsMask)
{
    TestWorld world(kPixelFormatBGRA, QDRect{0, 0, 12, 12});
    CIconHandle icon = TbColorIconFromNative(NewCornerIcon());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ((**icon).iconBounds.right, 4);
    EXPECT_EQ((**icon).iconBounds.bottom, 4);

    // A QDRect lists top, left, bottom, right, while a RECT starts with left, top: this one covers
    // columns 3 to 10 and rows 2 to 9.
    const QDRect into{2, 3, 10, 11};    // twice the size, at (3, 2)
    TbPlotColorIcon(&into, icon);
    const UInt32 red = world.ValueOf(kTestRed), white = world.ValueOf(kTestWhite);
    // The 2 by 2 corner doubles to 4 by 4, 16 pixels, which leaves 48 red of the 64.
    EXPECT_EQ(world.Count(white, RECT{3, 2, 7, 6}), 16) << "the transparent corner\n" << world.Picture(white);
    EXPECT_EQ(world.Count(red, RECT{3, 2, 11, 10}), 64 - 16);
    // The same count over the whole world shows that no red fell outside the rectangle.
    EXPECT_EQ(world.Count(red, RECT{0, 0, 12, 12}), 64 - 16);
    TbDisposeColorIcon(icon);
}

TEST(ColourIcons, TheClipAndAnEmptyRectangleLimitTheIcon)
{
    TestWorld world(kPixelFormatBGRA, QDRect{0, 0, 12, 12});
    CIconHandle icon = TbColorIconFromNative(NewCornerIcon());
    const QDRect clip{0, 0, 12, 6};
    TbClipToRect(&clip);
    const QDRect into{0, 0, 8, 8};
    TbPlotColorIcon(&into, icon);
    // The clip keeps 6 of the 8 columns, 48 pixels, and the transparent 4 by 4 corner lies wholly
    // inside it: 32 are red.
    EXPECT_EQ(world.Count(world.ValueOf(kTestRed), RECT{0, 0, 12, 12}), 6 * 8 - 16);
    // Top and bottom are equal, so it has no height although it is 3 wide; the count must stay at
    // 32.
    const QDRect empty{9, 9, 9, 12};
    TbPlotColorIcon(&empty, icon);
    EXPECT_EQ(world.Count(world.ValueOf(kTestRed), RECT{0, 0, 12, 12}), 6 * 8 - 16);
    TbDisposeColorIcon(icon);
}

TEST(ColourIcons, IdsWithoutAnIconOfTheProgramGiveNone)
{
    EXPECT_EQ(TbGetColorIcon(0), nullptr);
    EXPECT_EQ(TbGetColorIcon(-3), nullptr);
    EXPECT_EQ(TbGetColorIcon(31999), nullptr);
    const QDRect somewhere{0, 0, 4, 4};
    // A missing icon may be passed on to drawing and disposal; the test passes if both calls
    // return.
    TbPlotColorIcon(&somewhere, nullptr);
    TbDisposeColorIcon(nullptr);
}

} // namespace
