// The program's drawn furniture: bevel boxes and frames at each kind of
// screen depth, crosses with labels, zoom rectangles, and the rectangle and
// pixel map helpers.
#include "drawing_target_fixture.h"

#include "core/DrawingColours.h"
#include "toolbox/TbDrawing.h"
#include "toolkit/IndUtilitiesDrawing.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/SkyPalette.h"
#include "toolkit/UScreenDepth.h"
#include "toolkit/UStandardFonts.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The bevels' colours.
constexpr RGBColor kBoxFill{0x4444, 0x4444, 0x4444};
constexpr RGBColor kBoxDark{0x2222, 0x2222, 0x2222};
constexpr RGBColor kBoxDarker{0x1111, 0x1111, 0x1111};
constexpr RGBColor kBoxLight{0x5555, 0x5555, 0x5555};
// The frame's face, and also the box's fill when the screen has too few colours for the greys.
constexpr RGBColor kKhaki{0x9999, 0x9999, 0x6666};
constexpr RGBColor kDrab{0x3333, 0x3333, 0};

// x 10 to 39, y 10 to 29.
constexpr QDRect kBevel{10, 10, 30, 40};

class BevelDrawing : public testing::Test {
protected:
    // The forced depth is shared by the whole program, so it is put back to 0 before another test
    // runs.
    void TearDown() override { SetScreenDepthForTesting(0); }
    // The value the layer draws a colour as: each component rounded to its
    // nearest byte.
    UInt32 Value(const RGBColor& colour) const
    {
        // A COLORREF keeps red in its low byte, while the target's values have red on top, so the
        // bytes are put together again in that order. kKhaki, for instance, becomes 0x999966.
        const COLORREF native = ColourToPaletteRGB(colour);
        return UInt32(GetRValue(native)) << 16 | UInt32(GetGValue(native)) << 8 | GetBValue(native);
    }
    std::string Picture() const { return fTarget.Picture(Value(kTestWhite)); }

    // Larger than the bevel, so that drawing past its edges shows on the white margin. The drawing
    // calls name no target: building this one makes it current.
    TDrawingTarget fTarget{kPixelFormatBGRA, QDRect{0, 0, 40, 50}};
};

TEST_F(BevelDrawing, ABoxHasDarkTopAndLeftAndLightInnerEdges)
{
    // The right and bottom edges lie inside the rectangle, at x 39 and y 29, but the dark left
    // line runs on to y 30. The light inner line along the top stops at x 38, where the darker
    // right edge takes over.
    const struct {
        int x, y;
        RGBColor colour;
    } expected[] = {
        {20, 20, kBoxFill},   {10, 20, kBoxDark},    {20, 10, kBoxDark},  {10, 30, kBoxDark},
        {39, 20, kBoxDarker}, {20, 29, kBoxDarker},  {39, 11, kBoxDarker}, {11, 20, kBoxLight},
        {20, 11, kBoxLight},  {38, 11, kBoxLight},   {40, 20, kTestWhite}, {20, 31, kTestWhite},
    };
    SetScreenDepthForTesting(32);
    DrawBevelBox(kBevel);
    for (const auto& e : expected)
        EXPECT_EQ(fTarget.At(e.x, e.y), Value(e.colour)) << e.x << ", " << e.y << "\n" << Picture();
}

TEST_F(BevelDrawing, ABoxIsKhakiBelowEightBitsAndOnlyErasedBelowFour)
{
    SetScreenDepthForTesting(4);
    DrawBevelBox(kBevel);
    EXPECT_EQ(fTarget.At(20, 20), Value(kKhaki));
    EXPECT_EQ(fTarget.At(10, 20), Value(kBoxDark));

    fTarget.Fill(kTestWhite);
    SetScreenDepthForTesting(2);
    gGDI.SetBackgroundColor(kTestRed);
    DrawBevelBox(kBevel);
    // Erasing includes the right and bottom edges: x 10 to 40 is 31 pixels and y 10 to 30 is 21.
    // The bounds check then shows that nothing else was touched.
    EXPECT_EQ(fTarget.Count(Value(kTestRed), RECT{10, 10, 41, 31}), 31 * 21) << Picture();
    EXPECT_EQ(fTarget.BoundsOfOther(Value(kTestWhite)), (RECT{10, 10, 41, 31}));
}

TEST_F(BevelDrawing, AFrameHasCutCornersAndIsRaisedOrNot)
{
    SetScreenDepthForTesting(32);
    // Unlike the box, the frame has its outline on x 40 and y 30. The white entries are cut
    // corners, where the target shows through, while the top left corner is filled.
    const struct {
        int x, y;
        RGBColor colour;
    } common[] = {
        {10, 10, kBoxFill}, {20, 20, kKhaki}, {11, 20, kDrab},     {20, 11, kDrab},     {10, 20, kTestBlack},
        {20, 10, kTestBlack}, {40, 20, kTestBlack}, {20, 30, kTestBlack}, {10, 30, kTestWhite}, {40, 30, kTestWhite},
    };
    for (bool raised : {true, false}) {
        // Cut corners are seen as pixels left alone, so black from the pass before would spoil the
        // check at 40, 10.
        fTarget.Fill(kTestWhite);
        DrawBevelFrame(kBevel, raised);
        for (const auto& e : common)
            EXPECT_EQ(fTarget.At(e.x, e.y), Value(e.colour)) << e.x << ", " << e.y << " raised " << raised << "\n"
                                                          << Picture();
        EXPECT_EQ(fTarget.At(40, 10), Value(raised ? kTestWhite : kTestBlack)) << Picture();
    }
}

TEST_F(BevelDrawing, BelowFourBitsAFrameIsErasedAndOutlined)
{
    SetScreenDepthForTesting(1);
    gGDI.SetBackgroundColor(kTestBlue);
    DrawBevelFrame(kBevel, true);
    EXPECT_EQ(fTarget.At(20, 20), Value(kTestBlue));
    EXPECT_EQ(fTarget.At(10, 20), Value(kTestBlack));
    EXPECT_EQ(fTarget.At(10, 10), Value(kTestBlue)) << "the corner is cut";
}

TEST(CrossWithLabel, ArmsOfThreePixelsAndTheLabelUpAndRight)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 60, 80});
    const UInt32 black = target.ValueOf(kTestBlack), white = target.ValueOf(kTestWhite);
    gGDI.SetCurrentFontName(gInterfaceFontName.AsStringPtr());
    gGDI.SetTextSize(12);
    DrawCrossWithLabel(QDPoint{40, 20}, LString255("").AsStringPtr());
    // The point is given as y 40, x 20. Three pixels each way cover x 17 to 23 and y 37 to 43, and
    // the two lines of 7 share the centre: 7 + 7 - 1 = 13.
    EXPECT_EQ(target.BoundsOfOther(white), (RECT{17, 37, 24, 44})) << target.Picture(white);
    EXPECT_EQ(target.CountAll(black), 13);

    target.Fill(kTestWhite);
    DrawCrossWithLabel(QDPoint{40, 20}, LString255("Vega").AsStringPtr());
    // Counts only ink right of the cross and above its centre, so the arms themselves cannot pass
    // for a label.
    int labelInk = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 24; x < 80; ++x)
            labelInk += target.At(x, y) != white ? 1 : 0;
    }
    EXPECT_GT(labelInk, 0) << target.Picture(white);
    const RECT ink = target.BoundsOfOther(white);
    EXPECT_LE(ink.bottom, 44);
    EXPECT_GE(ink.left, 17);
}

TEST(ZoomRectangles, FramesRunFromTheFirstRectangleTowardTheSecond)
{
    const QDRect from{100, 100, 110, 110}, to{0, 0, 600, 800};
    const auto even = ZoomAnimationFrames(from, to, 2);
    EXPECT_EQ(even[11].top, to.top);
    EXPECT_EQ(even[11].right, to.right);
    EXPECT_EQ(even[5].right, 110 + (800 - 110) / 2);    // half way at frame 6 of 12
    const auto outward = ZoomAnimationFrames(from, to, 0);
    // The right edge has 690 pixels to go, and 690 x 578 / 32767 is 12.17, cut to 12. Even steps
    // would have moved it 57 in the first frame.
    EXPECT_EQ(outward[0].right, 110 + 12) << "578 / 32767 of the way";
    const auto back = ZoomAnimationFrames(from, to, 1);
    EXPECT_EQ(back[0].right, 110) << "mode 1 starts at the first rectangle";
    for (std::size_t i = 1; i < 12; ++i) {
        EXPECT_GT(even[i].right, even[i - 1].right);
        // Comparing two steps takes three frames, so the check starts at the third.
        if (i >= 2) {
            EXPECT_GT(outward[i].right - outward[i - 1].right, outward[i - 1].right - outward[i - 2].right)
                << "accelerating, frame " << i;
        }
        EXPECT_GT(back[i].right, back[i - 1].right);
        EXPECT_LE(back[i].right, to.right);
    }
}

TEST(ScreenRectangles, LocalAndGlobalFollowThePortOrigin)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 30, 40});
    // The origin is x 5, y 7. Going to global takes 7 from top and bottom and 5 from left and
    // right, so 17, 15 becomes 10, 10; going back adds them again.
    TbSetPortOrigin(5, 7);
    QDRect r{17, 15, 27, 35};
    LocalRectToGlobal(r);
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.bottom, 20);
    EXPECT_EQ(r.right, 30);
    GlobalRectToLocal(r);
    EXPECT_EQ(r.top, 17);
    EXPECT_EQ(r.right, 35);

    PixMapHandle pixels = TbGetWorldPixels(target.World());
    // The top two bits of rowBytes are flags, so they are masked off before multiplying by the 30
    // rows. Rows may be padded, hence at least, not exactly, 40 pixels of 4 bytes each.
    EXPECT_EQ(PixMapImageBytes(pixels), 30 * ((**pixels).rowBytes & 0x3FFF));
    EXPECT_GE(PixMapImageBytes(pixels), 30 * 40 * 4);
    EXPECT_EQ(PixMapBaseAddress(pixels), TbGetPixelsAddress(pixels));
}

} // namespace
