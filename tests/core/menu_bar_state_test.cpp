// The menu-bar state: a strip of the menu bar's height across the top of
// the main screen, the desktop region and their union, rebuilt on demand.
#include "core/TMenuBarState.h"

#include "core/w_MacToolbox.h"
#include "toolbox/TbDrawingStart.h"
#include "toolbox/TbRegions.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

// Runs TMenuBarState against real regions and the real Windows screen metrics, with two globals
// replaced: the flag that the toolbox is running and the screen bounds in the drawing globals. The
// strip is derived from those bounds, the desktop from the primary screen, so the tests can move
// one without the other. Regions exist only between ResetMenuBarRegions and DisposeMenuBarRegions,
// and the flag decides whether disposing really frees them.
class MenuBarState : public ::testing::Test {
protected:
    void SetUp() override
    {
        fSavedRunning = gToolboxRunning;
        fSavedScreen = gDrawingGlobals.screenBounds;
        gToolboxRunning = 1;
        // The order is top, left, bottom, right: a screen 600 high and 800 wide.
        gDrawingGlobals.screenBounds = QDRect{0, 0, 600, 800};
    }
    // Also runs after a fatal assertion in a test, so changed globals do not leak into later
    // tests.
    void TearDown() override
    {
        gToolboxRunning = fSavedRunning;
        gDrawingGlobals.screenBounds = fSavedScreen;
    }

    UInt8 fSavedRunning = 0;
    QDRect fSavedScreen{};
};

TEST_F(MenuBarState, TheStripIsTheMenuBarsHeightAcrossTheTopOfTheMainScreen)
{
    TMenuBarState state;
    EXPECT_TRUE(state.IsVisible());
    EXPECT_FALSE(state.IsInMenuBarStrip(QDPoint{0, 0}));   // no regions before the first reset

    state.ResetMenuBarRegions();
    // The height comes from the running system, so the points below are computed from it rather
    // than fixed.
    const SInt16 height = SInt16(GetSystemMetrics(SM_CYMENU));
    ASSERT_GT(height, 0);
    EXPECT_EQ(state.GetMenuBarHeightForTesting(), height);
    // Points are given vertical first. The lower and right edges are outside: row height - 1 and
    // column 799 belong to the strip, row height and column 800 do not.
    const struct {
        SInt16 v, h;
        bool inStrip;
    } points[] = {
        {0, 0, true}, {SInt16(height - 1), 799, true}, {height, 10, false}, {5, 800, false}, {-1, 10, false},
    };
    for (const auto& p : points)
        EXPECT_EQ(state.IsInMenuBarStrip(QDPoint{p.v, p.h}), p.inStrip) << p.h << ", " << p.v;
    // Neither showing nor hiding changes anything on this platform.
    state.ConcealMenuBar();
    EXPECT_TRUE(state.IsVisible());
    EXPECT_TRUE(state.IsInMenuBarStrip(QDPoint{0, 0}));
}

TEST_F(MenuBarState, TheDesktopCoversThePrimaryScreenAndTheUnionBothRegions)
{
    TMenuBarState state;
    state.ResetMenuBarRegions();
    // Taken from the system because the desktop ignores the 600 by 800 set up in the fixture.
    const SInt16 width = SInt16(GetSystemMetrics(SM_CXSCREEN));
    const SInt16 height = SInt16(GetSystemMetrics(SM_CYSCREEN));
    const QDPoint centre{SInt16(height / 2), SInt16(width / 2)};
    EXPECT_TRUE(TbPointInRegion(centre, state.GetDesktopRegionForTesting()));
    EXPECT_FALSE(TbPointInRegion(QDPoint{-1, -1}, state.GetDesktopRegionForTesting()));
    EXPECT_TRUE(TbPointInRegion(centre, state.GetStripAndDesktopRegionForTesting()));
    // The strip follows the drawing globals, which may reach beyond the screen.
    gDrawingGlobals.screenBounds = QDRect{-20, 0, 600, 800};
    state.ResetMenuBarRegions();
    EXPECT_TRUE(TbPointInRegion(QDPoint{-20, 10}, state.GetStripAndDesktopRegionForTesting()));
    EXPECT_FALSE(TbPointInRegion(QDPoint{-20, 10}, state.GetDesktopRegionForTesting()));
}

TEST_F(MenuBarState, AfterTheToolboxStoppedTheRegionsAreForgottenNotFreed)
{
    TMenuBarState state;
    state.ResetMenuBarRegions();
    // Copied before disposing, because the state sets its own handles to null and the regions
    // could not be reached afterwards.
    RgnHandle regions[] = {state.GetStripRegionForTesting(), state.GetDesktopRegionForTesting(),
                           state.GetStripAndDesktopRegionForTesting()};
    gToolboxRunning = 0;
    state.DisposeMenuBarRegions();
    EXPECT_EQ(state.GetStripRegionForTesting(), nullptr);
    EXPECT_EQ(state.GetDesktopRegionForTesting(), nullptr);
    EXPECT_EQ(state.GetStripAndDesktopRegionForTesting(), nullptr);
    EXPECT_FALSE(state.IsInMenuBarStrip(QDPoint{0, 0}));
    // Still whole: the strip answers as before.
    EXPECT_TRUE(TbPointInRegion(QDPoint{0, 0}, regions[0]));
    // The state has let go of these regions without freeing them, so the test has to do it.
    for (RgnHandle region : regions)
        TbDisposeRegion(region);
}

} // namespace
