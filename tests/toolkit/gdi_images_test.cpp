// Images through the drawing layer: the program file's icons and bitmaps,
// compiled pictures scaled into a rectangle, and scrolling pixels.
#include "assertion_recorder.h"
#include "drawing_target_fixture.h"
#include "resource_files_fixture.h"

#include "toolbox/TbDrawing.h"
#include "toolbox/TbMemory.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UScreenDepth.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr SInt16 kStopIcon = 8020;      // a square filling 3/16 to 13/16 of the icon
constexpr SInt16 kToolbarBitmap = 200;  // 16-pixel cells side by side
constexpr SInt16 kNoSuchImage = 31999;

class Icons : public testing::Test {
protected:
    // The depth set by a test would outlast it and change the tests that follow. TearDown also
    // runs when a test stops early.
    void TearDown() override { SetScreenDepthForTesting(0); }
    UInt32 White() const { return fTarget.ValueOf(kTestWhite); }

    TDrawingTarget fTarget{kPixelFormatBGRA, QDRect{0, 0, 64, 64}};
};

TEST_F(Icons, AnIconIsDrawnScaledToTheRectangleAtEveryScreenDepth)
{
    // The two depths take different paths: a missing icon is reported at 8 and not at 32, as the
    // next test shows.
    for (SInt16 depth : {32, 8}) {
        SetScreenDepthForTesting(depth);
        for (SInt16 size : {16, 48}) {
            fTarget.Fill(kTestWhite);
            const QDRect r{4, 8, SInt16(4 + size), SInt16(8 + size)};
            gGDI.DrawColorIcon(kStopIcon, r);
            // r has its top at 4 and its left at 8, while a RECT starts with the left, hence 8 for
            // the left and right checks and 4 for the top and bottom ones.
            const RECT ink = fTarget.BoundsOfOther(White());
            const std::string where = "depth " + std::to_string(depth) + ", size " + std::to_string(size);
            EXPECT_GE(ink.left, 8) << where << "\n" << fTarget.Picture(White());
            EXPECT_GE(ink.top, 4) << where;
            EXPECT_LE(ink.right, 8 + size) << where;
            EXPECT_LE(ink.bottom, 4 + size) << where;
            // The square spans 10/16 of the icon, whatever its size.
            EXPECT_NEAR(ink.right - ink.left, size * 10 / 16, 2) << where << "\n" << fTarget.Picture(White());
            EXPECT_NE(fTarget.At(8 + size / 2, 4 + size / 2), White()) << where;
            EXPECT_EQ(fTarget.At(8, 4), White()) << "the mask keeps the corner; " << where;
        }
    }
}

TEST_F(Icons, AMissingIconIsReportedOnlyOnTheToolboxPath)
{
    TAssertionRecorder recorder;
    SetScreenDepthForTesting(32);
    gGDI.DrawColorIcon(kNoSuchImage, QDRect{0, 0, 16, 16});
    EXPECT_TRUE(recorder.Reported().empty());
    SetScreenDepthForTesting(8);
    gGDI.DrawColorIcon(kNoSuchImage, QDRect{0, 0, 16, 16});
    // Exactly one entry, so the call at depth 32 above added nothing to it. Neither call may draw
    // anything either.
    EXPECT_EQ(recorder.Reported(), std::vector<std::string>{"cicnHandle == NULL"});
    EXPECT_EQ(fTarget.BoundsOfOther(White()), (RECT{0, 0, 0, 0}));
}

TEST(Bitmaps, AProgramBitmapIsCopiedAtTheRectanglesCornerWhateverTheViewport)
{
    TDrawingTarget plain(kPixelFormatBGRA, QDRect{0, 0, 40, 60});
    ASSERT_TRUE(gGDI.DrawWin32Bitmap(kToolbarBitmap, QDRect{0, 0, 16, 32}));
    EXPECT_EQ(plain.BoundsOfOther(plain.ValueOf(kTestWhite)), (RECT{0, 0, 32, 16}));
    EXPECT_FALSE(gGDI.DrawWin32Bitmap(kNoSuchImage, QDRect{0, 0, 16, 32}));

    TDrawingTarget moved(kPixelFormatBGRA, QDRect{0, 0, 40, 60});
    SetViewportOrgEx(moved.DC(), 10, 5, nullptr);
    TbSetPortOrigin(-3, -2);
    // The rectangle's corner is the port's origin, h -3 and v -2, so it falls on client (0, 0),
    // and the viewport moves that to pixel (10, 5). At 32 by 16 the bitmap ends at (42, 21).
    ASSERT_TRUE(gGDI.DrawWin32Bitmap(kToolbarBitmap, QDRect{-2, -3, 14, 29}));
    SetViewportOrgEx(moved.DC(), 0, 0, nullptr);
    EXPECT_EQ(moved.BoundsOfOther(moved.ValueOf(kTestWhite)), (RECT{10, 5, 42, 21}));
    // Equal bounds could still hold the wrong cells of the bitmap, so each pixel is compared with
    // the plain copy.
    int differing = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x)
            differing += moved.At(x + 10, y + 5) != plain.At(x, y) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
}

// Picture 400 of the compiled fixture: four columns over two rows.
const RGBColor kPicture400[2][4] = {
    {kTestRed, kTestGreen, kTestBlue, kTestWhite},
    {kTestBlack, {0xFFFF, 0xFFFF, 0}, {0, 0xFFFF, 0xFFFF}, {0xFFFF, 0, 0xFFFF}},
};

class CompiledPictures : public testing::TestWithParam<TWorldFormat> {
protected:
    void SetUp() override
    {
        // When this fails the test body is skipped but TearDown still runs, with no target and no
        // table made yet; it has to cope with both being null.
        ASSERT_TRUE(fFixture.IsOpen()) << fFixture.Path();
        if (GetParam().withTable)
            fTable = NewTestColourTable();
        fTarget = std::make_unique<TDrawingTarget>(GetParam().format, QDRect{0, 0, 40, 80}, fTable);
    }
    void TearDown() override
    {
        // The target goes first, so that the colour table outlives the world made with it.
        fTarget.reset();
        if (fTable != nullptr)
            TbDisposeHandle(reinterpret_cast<Handle>(fTable));
    }

    TOpenResourceFile fFixture{CompiledFixturePath()};
    CTabHandle fTable = nullptr;
    std::unique_ptr<TDrawingTarget> fTarget;
};

TEST_P(CompiledPictures, APictureFillsTheRectangleItIsScaledTo)
{
    PicHandle picture = TbGetPicture(400);
    ASSERT_NE(picture, nullptr);
    const QDRect into{10, 20, 30, 60};     // 40 by 20: cells of 10 by 10
    TbDrawPicture(picture, &into);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column) {
            // A RECT has its left first: row 1, column 2 is {40, 20, 50, 30}. A count of 100 means
            // that the cell is full to its edges, with no blending between neighbours.
            const RECT cell{20 + 10 * column, 10 + 10 * row, 30 + 10 * column, 20 + 10 * row};
            EXPECT_EQ(fTarget->Count(fTarget->ValueOf(kPicture400[row][column]), cell), 100)
                << "row " << row << ", column " << column;
        }
    }
    // The picture covers 800 of the 3200 pixels, and its one white cell gives 100 back, so 2500
    // must be white.
    EXPECT_EQ(fTarget->Count(fTarget->ValueOf(kTestWhite), RECT{0, 0, 80, 40}), 80 * 40 - 800 + 100);
}

TEST_P(CompiledPictures, ADrawnPictureScalesItsShapes)
{
    PicHandle picture = TbGetPicture(402);
    ASSERT_NE(picture, nullptr);
    const QDRect into{0, 0, 80, 80};       // twice its frame of 40 by 40
    TbDrawPicture(picture, &into);
    // Its red rectangle (2, 2, 8, 10) lands at (4, 4, 16, 20).
    EXPECT_EQ(fTarget->Count(fTarget->ValueOf(kTestRed), RECT{4, 4, 20, 16}), 16 * 12);
    // The last pixel before the scaled corner at (4, 4).
    EXPECT_EQ(fTarget->At(3, 3), fTarget->ValueOf(kTestWhite));
}

INSTANTIATE_TEST_SUITE_P(EveryDepth, CompiledPictures, testing::ValuesIn(kTestFormats),
                         [](const testing::TestParamInfo<TWorldFormat>& info) {
                             return std::to_string(info.index);
                         });

TEST(Scrolling, PixelsMoveAgainstTheScrollDistance)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 40, 40});
    gGDI.SetForegroundColor(kTestRed);
    gGDI.FillRectWithPen(QDRect{10, 10, 14, 14});
    // The square at (10, 10) goes to x 10 - 5 = 5 and y 10 + 2 = 12 and keeps its 16 pixels.
    gGDI.ScrollRectBits(QDRect{0, 0, 40, 40}, 5, -2);
    const UInt32 red = target.ValueOf(kTestRed);
    EXPECT_EQ(target.Count(red, RECT{5, 12, 9, 16}), 16);
    // (12, 10) lay inside the old square and lies outside the new one, so it shows that the pixels
    // were moved and not just copied.
    EXPECT_EQ(target.At(12, 10) == red, false);
}

} // namespace
