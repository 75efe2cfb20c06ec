// The save-under blitter that mouse trackers draw their marks over.
#include "renderer/TBlitter.h"
#include "support/drawing_world.h"

#include <gtest/gtest.h>

namespace {

// Paints into a 40 by 40 drawing world, has the blitter save and restore a patch of it, and judges
// the result by counting inked pixels. The tests expect a size to be set before a save, and a
// later change of size to drop what was saved.
class SaveUnderBlitterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fWorld.IsMade()); }

    void Paint(const RECT& area, COLORREF colour)
    {
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(gGDI.GetCurrentDC(), &area, brush);
        DeleteObject(brush);
        // GDI may batch drawing calls, so the flush completes the fill before a test reads pixels.
        GdiFlush();
    }

    TestSupport::TDrawingWorld fWorld{40, 40};
};

TEST_F(SaveUnderBlitterTest, RestoringPutsBackWhatWasUnderTheMark)
{
    TBlitter blitter;
    blitter.SetBlitterSize(8, 6);
    Paint(RECT{13, 11, 14, 12}, RGB(255, 0, 0));
    // Row comes first here but width came first in the size, so the patch covers rows 10 to 15 and
    // columns 12 to 19.
    blitter.SaveBackground(10, 12);
    EXPECT_EQ(blitter.GetSavedRectForTesting().top, 10);
    EXPECT_EQ(blitter.GetSavedRectForTesting().left, 12);
    EXPECT_EQ(blitter.GetSavedRectForTesting().bottom, 16);
    EXPECT_EQ(blitter.GetSavedRectForTesting().right, 20);

    Paint(RECT{0, 0, 40, 40}, RGB(0, 0, 0));
    blitter.RestoreBackground();
    GdiFlush();
    EXPECT_EQ(fWorld.At(13, 11), 0x00FF0000u);
    EXPECT_EQ(fWorld.InkIn(RECT{12, 10, 20, 16}), 1) << fWorld.Picture();
    // 1600 black pixels less the 48 restored, plus the red one among them, make 1553.
    EXPECT_EQ(fWorld.InkAll(), 40 * 40 - 8 * 6 + 1);
}

TEST_F(SaveUnderBlitterTest, NothingIsRestoredBeforeASaveOrAfterAResize)
{
    TBlitter blitter;
    blitter.RestoreBackground();
    blitter.SaveBackground(0, 0);
    blitter.RestoreBackground();
    EXPECT_EQ(fWorld.InkAll(), 0);

    blitter.SetBlitterSize(4, 4);
    Paint(RECT{0, 0, 40, 40}, RGB(0, 0, 0));
    blitter.RestoreBackground();
    blitter.SaveBackground(0, 0);
    blitter.SetBlitterSize(5, 5);
    blitter.RestoreBackground();
    EXPECT_EQ(fWorld.InkAll(), 40 * 40) << "nothing saved, nothing restored";
}

} // namespace
