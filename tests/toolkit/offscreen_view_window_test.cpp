// An offscreen view in a real window: the finished image reaches the
// window's device context, and the window is the target again afterwards.
#include "resource_files_fixture.h"

#include "core/LCommander.h"
#include "support/test_layouts.h"
#include "support/window_shell.h"
#include "toolkit/LOffscreenView.h"
#include "toolkit/LPaneDrawingAddOns.h"
#include "toolkit/LWindow.h"
#include "toolkit/PelloryGDI.h"

#include <gtest/gtest.h>

namespace {

constexpr SInt16 kTestWindowID = 1999;   // a plain 300 by 200 window

TEST(OffscreenViewInAWindow, TheImageReachesTheWindowAndTheWindowStaysTheTarget)
{
    TestSupport::PrepareWindowShell();
    TOpenResourceFile layouts(TestSupport::TestLayoutsPath());
    ASSERT_TRUE(layouts.IsOpen()) << layouts.Path();
    LCommander top(nullptr);
    auto* window = new LWindow(kTestWindowID, windAttr_AcceptsClicks, &top);
    auto* view = new LOffscreenView(SPaneInfo{2, 100, 80, true, true, {}, 20, 30, 0, window},
                                    SViewInfo{200, 200, 10, 10, 1, 1, 0});
    auto* pane = new LPane(SPaneInfo{3, 40, 20, true, true, {}, 30, 30, 0, view});
    const PenState pen{{0, 0}, {1, 1}, kModePatternCopy, {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}};
    const RGBColor red{0xFFFF, 0, 0};
    pane->AddAddOn(new LPaintFillAddOn(pen, &red, nullptr, false));
    window->CompleteBuild();
    window->ShowPane();
    ASSERT_TRUE(IsWindowVisible(window->GetWin32Window()));

    window->DrawInRegion(nullptr);
    GdiFlush();
    HDC dc = window->GetWin32DC();
    // The pane at image (30, 30), less the scroll (10, 10), in the view at
    // (20, 30): (40, 50) to (80, 70); filled inside a margin of 1.
    EXPECT_EQ(GetPixel(dc, 41, 51), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 78, 68), RGB(255, 0, 0));
    EXPECT_NE(GetPixel(dc, 40, 50), RGB(255, 0, 0));
    EXPECT_NE(GetPixel(dc, 79, 60), RGB(255, 0, 0));
    EXPECT_EQ(view->GetOffscreenDCForTesting(), nullptr);
    EXPECT_EQ(gGDI.GetCurrentDC(), dc);
    EXPECT_EQ(gGDI.GetCurrentPort(), window->GetQuickDrawPort());
    delete window;
}

} // namespace
