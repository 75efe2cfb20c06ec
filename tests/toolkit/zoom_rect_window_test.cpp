// The zoom animation drawn on the screen itself, which it must leave as it
// found it. It reads the screen, so it runs alone on the display.
#include "drawing_target_fixture.h"

#include "toolkit/IndUtilitiesDrawing.h"
#include "toolkit/PelloryGDI.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ZoomRectangles, TheAnimationLeavesTheScreenPortAndTargetAsTheyWere)
{
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 8, 8});
    const QDRect from{20, 20, 30, 30}, to{60, 60, 120, 140};
    std::vector<COLORREF> before;
    HDC screen = GetDC(nullptr);
    for (const QDRect& frame : ZoomAnimationFrames(from, to, 0))
        before.push_back(GetPixel(screen, frame.left, frame.top));
    AnimateZoomRect(from, to, 0);
    std::size_t i = 0;
    for (const QDRect& frame : ZoomAnimationFrames(from, to, 0))
        EXPECT_EQ(GetPixel(screen, frame.left, frame.top), before[i++]) << "frame " << i;
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(gGDI.GetCurrentDC(), target.DC());
    EXPECT_EQ(gGDI.GetCurrentPort(), target.World());
    EXPECT_EQ(GetROP2(target.DC()), R2_COPYPEN);
}
