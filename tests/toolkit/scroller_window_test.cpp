// Scrollers in a real window: the bars made from a layout, their ranges
// following the scrolled view, and the bars' scroll messages scrolling it.
#include "core/LCommander.h"
#include "core/UClassRegistry.h"
#include "core/w_MacToolbox.h"
#include "toolkit/LActiveScroller.h"
#include "toolkit/LWindow.h"
#include "toolkit/UReanimator.h"

#include "support/assertion_capture.h"
#include "support/open_test_layouts.h"

#include "support/window_shell.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr SInt16 kTestWindow = 1999;
constexpr SInt16 kActiveScrollerLayout = 1720;
constexpr SInt16 kBarlessScrollerLayout = 1730;

// The creators have to be registered before Build loads a layout, which names its panes by class
// ID. SetUp calls this again for each test.
void RegisterScrollerClasses()
{
    RegisterClassCreator(kClassID_View, [](LStream* stream) -> void* { return new LView(*stream); });
    RegisterClassCreator(kClassID_Scroller, [](LStream* stream) -> void* { return new LScroller(*stream); });
    RegisterClassCreator(kClassID_ActiveScroller,
                         [](LStream* stream) -> void* { return new LActiveScroller(*stream); });
}

// Gives each test its own window and open layouts file. A test calls Build to put a scroller in
// the window, then drives it through Scroll or direct calls and reads the result in pixels from
// the scrolled view.
class ScrollerWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::PrepareWindowOwner();
        RegisterScrollerClasses();
        fFile = TestSupport::OpenTestLayouts();
        // A failure here ends SetUp and skips the test body, but TearDown still runs; fWindow is
        // null then, and deleting null does nothing.
        ASSERT_GT(fFile, 0);
        fWindow = new LWindow(kTestWindow, 0, &fTop);
        fWindow->ShowPane();
    }

    void TearDown() override
    {
        // The window goes while fTop, the commander it was given, still exists: members are
        // destroyed only after TearDown.
        delete fWindow;
        TbCloseResourceFile(fFile);
    }

    LScroller* Build(SInt16 layout)
    {
        // Set before the load so that the new panes are placed in fWindow, the window to which
        // Scroll sends the bars' messages.
        gDefaultView = fWindow;
        auto* scroller = static_cast<LScroller*>(UReanimator::LoadObjectResource(kResType_PPob, layout));
        // The load gives null on failure, which is passed on for the test to assert. CompleteBuild
        // waits until the whole layout is loaded, because the scroller looks up its view by ID.
        if (scroller != nullptr)
            scroller->CompleteBuild();
        return scroller;
    }

    // What the bar's own window procedure sends its parent.
    void Scroll(LNativeScrollBar* bar, UINT message, WORD code, SInt16 position = 0)
    {
        // The bar's handle in LPARAM tells which bar is meant; the position matters only for the
        // thumb codes. SendMessageA returns after the window has handled the message, so a test
        // can check the result at once.
        SendMessageA(fWindow->GetWin32Window(), message, MAKEWPARAM(code, UInt16(position)),
                     LPARAM(bar->GetWin32Pane()));
    }

    static SInt32 ScrollTop(LScroller* scroller)
    {
        SInt32 h = 0, v = 0;
        scroller->GetScrollingViewForTesting()->GetScrollPosition(h, v);
        return v;
    }

    static SInt32 ScrollLeft(LScroller* scroller)
    {
        SInt32 h = 0, v = 0;
        scroller->GetScrollingViewForTesting()->GetScrollPosition(h, v);
        return h;
    }

    LCommander fTop{nullptr};
    LWindow* fWindow = nullptr;
    SInt16 fFile = -1;
};

// The null check leaves only this helper, not the calling test, so the lines after the call still
// run.
void ExpectFrame(const LPane* pane, SInt32 left, SInt32 top, SInt16 width, SInt16 height)
{
    ASSERT_NE(pane, nullptr);
    SInt32 l = 0, t = 0;
    SInt16 w = 0, h = 0;
    pane->GetFramePosition(l, t);
    pane->GetFrameDimensions(w, h);
    EXPECT_EQ(l, left);
    EXPECT_EQ(t, top);
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
}

TEST_F(ScrollerWindow, TheLayoutMakesBothBarsAndFitsTheViewBetweenThem)
{
    LScroller* scroller = Build(kActiveScrollerLayout);
    ASSERT_NE(scroller, nullptr);
    ASSERT_NE(scroller->GetScrollingViewForTesting(), nullptr) << "found by its ID once built";
    EXPECT_EQ(scroller->FindPaneWithID(kHorizontalScrollBarID), scroller->GetHorizontalBarForTesting());
    EXPECT_EQ(scroller->FindPaneWithID(kVerticalScrollBarID), scroller->GetVerticalBarForTesting());
    ExpectFrame(scroller->GetHorizontalBarForTesting(), 0, 150 - 17, 200 - 15, 16);
    ExpectFrame(scroller->GetVerticalBarForTesting(), 200 - 16, 0, 16, 150 - 15);
    ExpectFrame(scroller->GetScrollingViewForTesting(), 1, 1, 200 - 17, 150 - 17);
    EXPECT_NE(scroller->GetVerticalBarForTesting()->GetWin32Pane(), nullptr);

    // (1000 - 133) / 16 = 54.2 and (1000 - 183) / 10 = 81.7 steps, rounded up.
    EXPECT_EQ(scroller->GetVerticalBarForTesting()->GetMaximum(), 55);
    EXPECT_EQ(scroller->GetHorizontalBarForTesting()->GetMaximum(), 82);

    // Growing the scroller grows the bound view: less is left to scroll.
    scroller->GrowFrame(0, 100, false);
    EXPECT_EQ(scroller->GetVerticalBarForTesting()->GetMaximum(), 48);   // (1000 - 233) / 16 = 47.9
}

TEST_F(ScrollerWindow, BarsScrollTheViewByLinesPagesAndTheThumb)
{
    LScroller* scroller = Build(kActiveScrollerLayout);
    ASSERT_NE(scroller, nullptr);
    LNativeScrollBar* vertical = scroller->GetVerticalBarForTesting();
    LNativeScrollBar* horizontal = scroller->GetHorizontalBarForTesting();

    Scroll(vertical, WM_VSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(ScrollTop(scroller), 8 * 16) << "(133 - 1) / 16 whole units";
    EXPECT_EQ(vertical->GetValue(), 8);
    // The Windows control keeps a position of its own, so it is checked besides the pane's value.
    EXPECT_EQ(GetScrollPos(vertical->GetWin32Pane(), SB_CTL), 8);
    Scroll(vertical, WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(ScrollTop(scroller), 9 * 16);
    // Nine steps reach the top from unit 9; the other three must change nothing.
    for (int i = 0; i < 12; ++i)
        Scroll(vertical, WM_VSCROLL, SB_LINEUP);
    EXPECT_EQ(ScrollTop(scroller), 0) << "pinned at the top";
    EXPECT_EQ(vertical->GetValue(), 0);

    Scroll(vertical, WM_VSCROLL, SB_THUMBPOSITION, 30);
    EXPECT_EQ(ScrollTop(scroller), 30 * 16);
    EXPECT_EQ(vertical->GetValue(), 30);
    // Four pages of 8 units from 30 would reach 62. The view stops at 867 pixels, which is no
    // whole number of units: 867 / 16 = 54.2, rounded up to the value 55.
    for (int i = 0; i < 4; ++i)
        Scroll(vertical, WM_VSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(ScrollTop(scroller), 1000 - 133) << "pinned at the bottom of the image";
    EXPECT_EQ(vertical->GetValue(), 55) << "pinned at the maximum";

    Scroll(horizontal, WM_HSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(ScrollLeft(scroller), 18 * 10) << "(183 - 1) / 10 whole units";
    EXPECT_EQ(horizontal->GetValue(), 18);

    // An active scroller follows the thumb while it is dragged.
    Scroll(horizontal, WM_HSCROLL, SB_THUMBTRACK, 5);
    EXPECT_EQ(ScrollLeft(scroller), 5 * 10);
}

TEST_F(ScrollerWindow, AClickOnTheBarsArrowScrollsTheView)
{
    LScroller* scroller = Build(kActiveScrollerLayout);
    ASSERT_NE(scroller, nullptr);
    HWND bar = scroller->GetVerticalBarForTesting()->GetWin32Pane();
    RECT client{};
    GetClientRect(bar, &client);
    const LPARAM downArrow = MAKELPARAM(client.right / 2, client.bottom - 4);
    // The bar tracks the press in a loop of its own until the button is up.
    PostMessageA(bar, WM_LBUTTONUP, 0, downArrow);
    // The release is already queued, because this call does not return until the bar's loop ends;
    // in the opposite order it would wait for a release not yet posted.
    SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, downArrow);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    // At least one line of 16 pixels, as the bar may send more than one step for a press.
    EXPECT_GE(ScrollTop(scroller), 16);
    // Holds only away from the bottom, where the pinned position is not a multiple of 16.
    EXPECT_EQ(ScrollTop(scroller), scroller->GetVerticalBarForTesting()->GetValue() * 16);
}

TEST_F(ScrollerWindow, WithoutBarsTheStretchedViewKeepsAOnePixelMargin)
{
    LScroller* scroller = Build(kBarlessScrollerLayout);
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(scroller->GetVerticalBarForTesting(), nullptr);
    EXPECT_EQ(scroller->GetHorizontalBarForTesting(), nullptr);
    // With no bars to make room for, only the margin on each side comes off, giving 198 by 148
    // where the layout with bars leaves 183 by 133.
    ExpectFrame(scroller->GetScrollingViewForTesting(), 1, 1, 200 - 2, 150 - 2);
    scroller->VertScrollAction(kScrollPart_PageDown);   // nothing to move
    EXPECT_EQ(ScrollTop(scroller), 0);
}

TEST_F(ScrollerWindow, AThumbDragWithoutABarIsReported)
{
    auto* scroller = static_cast<LActiveScroller*>(Build(kActiveScrollerLayout));
    ASSERT_NE(scroller, nullptr);
    // Has to exist before the call below, so that the failed assertion is collected and can be
    // counted.
    TestSupport::AssertionCollector collector;
    scroller->ThumbTracked(3, nullptr);
    // Matches the text of the asserted expression, so rewording that condition in the scroller
    // means changing this string too.
    EXPECT_EQ(collector.Count("!(inScrollbar != 0)"), 1u);
    EXPECT_EQ(ScrollTop(scroller), 0);
}

} // namespace
