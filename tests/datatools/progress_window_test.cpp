// The progress window built from the data folder's layout: what its panes
// and its bar show after each call, Cancel (clicked or by Escape) thrown out
// of the next progress call with the window left as it was, and tools that
// go on without a window or without a modal loop.
#include "tool_desktop.h"

#include "support/assertion_capture.h"
#include "toolkit/LModalDialogHandler.h"
#include "toolkit/UStandardFonts.h"

#include <gtest/gtest.h>

using namespace ToolTests;

namespace {

class ProgressWindow : public ToolDesktop {
protected:
    void SetUp() override
    {
        ToolDesktop::SetUp();
        fWindow = TFeedbackWindow::MakeWithHandler(&fTop, fHandler);
        ASSERT_NE(fWindow, nullptr);
        ASSERT_NE(fHandler, nullptr);
    }

    void TearDown() override
    {
        delete fHandler;
        ToolDesktop::TearDown();
    }

    std::string Activity() const { return DescriptorOf(fWindow->FindPaneWithID(TFeedbackWindow::kActivityPaneID)); }
    std::string Count() const { return DescriptorOf(fWindow->FindPaneWithID(TFeedbackWindow::kCountPaneID)); }
    LPane* Cancel() const { return fWindow->FindPaneWithID(TFeedbackWindow::kCancelButtonID); }

    // The bar on screen along its middle row, from its left edge to its
    // right: 'B' black, 'W' white, '?' anything else.
    std::string BarRow() const
    {
        QDRect frame{};
        fWindow->FindPaneWithID(TFeedbackWindow::kBarPaneID)->ComputePortFrame(frame);
        const int row = (frame.top + frame.bottom) / 2;
        std::string pixels;
        for (int x = frame.left; x < frame.right; ++x) {
            const COLORREF pixel = GetPixel(fWindow->GetWin32DC(), x, row);
            pixels += pixel == RGB(0, 0, 0) ? 'B' : pixel == RGB(255, 255, 255) ? 'W' : '?';
        }
        return pixels;
    }

    // What the bar should show: its black outline, the part done black and
    // the rest white.
    static std::string ExpectedBar(int width, int blackInside)
    {
        return "B" + std::string(blackInside, 'B') + std::string(width - 2 - blackInside, 'W') + "B";
    }

    LCommander fTop{nullptr};
    LModalDialogHandler* fHandler = nullptr;
    TFeedbackWindow* fWindow = nullptr;
};

constexpr int kBarWidth = 308;   // layout 3071

} // namespace

TEST_F(ProgressWindow, SetupShowsTheTaskAndEachCallShowsTheStepsDone)
{
    TestSupport::AssertionCollector reports;
    fWindow->Setup(200, false, false, fHandler);
    EXPECT_TRUE(fWindow->IsShownOnScreen());
    EXPECT_FALSE(Cancel()->IsShownOnScreen());
    EXPECT_EQ(Count(), "200");
    EXPECT_EQ(fWindow->GetRemaining(), 200);

    fWindow->Progress("Reading", 50);
    EXPECT_EQ(Activity(), "Reading");
    EXPECT_EQ(Count(), "50");
    EXPECT_EQ(fWindow->GetRemaining(), 150);
    // A quarter of 308 pixels: the edge lies 77 pixels in, the outline's
    // pixel being the first of them.
    EXPECT_EQ(BarRow(), ExpectedBar(kBarWidth, 76));

    // A delta of 0 changes only the activity line.
    fWindow->AdvanceProgress("Sorting", 0);
    EXPECT_EQ(Activity(), "Sorting");
    EXPECT_EQ(Count(), "50");
    EXPECT_EQ(fWindow->GetRemaining(), 150);

    // No text keeps the activity line.
    fWindow->AdvanceProgress(nullptr, 100);
    EXPECT_EQ(Activity(), "Sorting");
    EXPECT_EQ(Count(), "150");
    EXPECT_EQ(BarRow(), ExpectedBar(kBarWidth, 230));

    fWindow->Progress(nullptr, 200);
    EXPECT_EQ(BarRow(), ExpectedBar(kBarWidth, kBarWidth - 2));
    // The program's layout has every pane the window fills in.
    for (const char* missing : {"aControl == NULL", "aCaption == NULL", "aPane == NULL"})
        EXPECT_EQ(reports.Count(missing), 0u) << missing;
}

TEST_F(ProgressWindow, ABarWithoutStepsOrOverfullStaysInItsFrame)
{
    const struct {
        SInt32 total, done;
        int blackInside;
        const char* count;
    } cases[] = {
        {0, 0, 0, "0"},                  // an empty catalogue
        {10, 15, kBarWidth - 2, "15"},   // more reported than the task held
    };
    for (const auto& c : cases) {
        fWindow->Setup(c.total, false, false, fHandler);
        fWindow->Progress("Writing", c.done);
        EXPECT_EQ(BarRow(), ExpectedBar(kBarWidth, c.blackInside)) << c.total;
        EXPECT_EQ(Count(), c.count) << c.total;
    }
}

TEST_F(ProgressWindow, PercentModeStartsAtNoneAndCountsUp)
{
    fWindow->Setup(8, false, true, fHandler);
    EXPECT_EQ(Count(), "0%");
    fWindow->Progress(nullptr, 2);
    EXPECT_EQ(Count(), "25%");
    fWindow->AdvanceProgress(nullptr, 6);
    EXPECT_EQ(Count(), "100%");
}

TEST_F(ProgressWindow, CancelThrowsFromTheNextCallAndLeavesTheWindowAsItWas)
{
    const struct {
        const char* how;
        void (*cancel)(LPane* button);
    } cases[] = {
        {"click", [](LPane* button) { PostMessageA(button->GetWin32Pane(), BM_CLICK, 0, 0); }},
        {"Escape", [](LPane* button) {
             HWND target = GetFocus() != nullptr ? GetFocus() : button->GetWin32Pane();
             PostMessageA(target, WM_KEYDOWN, VK_ESCAPE, 1);
             PostMessageA(target, WM_KEYUP, VK_ESCAPE, 1 | (1u << 30) | (1u << 31));
         }},
    };
    TestSupport::AssertionCollector quiet(true);
    for (const auto& c : cases) {
        fWindow->Setup(10, true, false, fHandler);
        ASSERT_TRUE(Cancel()->IsShownOnScreen()) << c.how;
        fWindow->Progress("Reading", 3);
        const std::string bar = BarRow();

        c.cancel(Cancel());
        ExceptionCode thrown = 0;
        try {
            fWindow->Progress("Writing", 6);
        } catch (ExceptionCode code) {
            thrown = code;
        }
        EXPECT_EQ(thrown, kFeedbackCancelled) << c.how;
        EXPECT_EQ(Activity(), "Reading") << c.how;
        EXPECT_EQ(Count(), "3") << c.how;
        EXPECT_EQ(fWindow->GetRemaining(), 7) << c.how;
        EXPECT_EQ(BarRow(), bar) << c.how;
        DrainMessages();
    }
}

// A long task sets an interval far above the test's run: between showings
// the panes keep what was last shown while the remaining steps still count,
// a new activity and the last step are shown at once, and a click on Cancel
// is still seen by the next call.
TEST_F(ProgressWindow, WithAnIntervalOnlyNewActivitiesAndTheEndAreShownAtOnce)
{
    TestSupport::AssertionCollector quiet(true);
    fWindow->Setup(100, true, false, fHandler);
    fWindow->SetRedrawInterval(600000);
    const struct {
        const char* text;
        SInt32 done;
        const char* activity;
        const char* count;
    } steps[] = {
        {"Reading", 10, "Reading", "10"},   // the first call of the task
        {"Reading", 20, "Reading", "10"},
        {"Sorting", 30, "Sorting", "30"},   // a new activity
        {nullptr, 50, "Sorting", "30"},
        {nullptr, 100, "Sorting", "100"},   // the end of the task
    };
    for (const auto& step : steps) {
        fWindow->Progress(step.text, step.done);
        EXPECT_EQ(Activity(), step.activity) << step.done;
        EXPECT_EQ(Count(), step.count) << step.done;
        EXPECT_EQ(fWindow->GetRemaining(), 100 - step.done) << step.done;
    }
    EXPECT_EQ(BarRow(), ExpectedBar(kBarWidth, kBarWidth - 2));

    fWindow->Setup(100, true, false, fHandler);
    fWindow->Progress("Reading", 10);
    PostMessageA(Cancel()->GetWin32Pane(), BM_CLICK, 0, 0);
    ExceptionCode thrown = 0;
    try {
        fWindow->Progress("Reading", 20);
    } catch (ExceptionCode code) {
        thrown = code;
    }
    EXPECT_EQ(thrown, kFeedbackCancelled);
    EXPECT_EQ(fWindow->GetRemaining(), 90);
    DrainMessages();
}

// Escape cannot stop a task that offers no Cancel button.
TEST_F(ProgressWindow, WithoutTheCancelButtonEscapeIsIgnored)
{
    fWindow->Setup(10, false, false, fHandler);
    fWindow->Progress("Reading", 1);
    HWND target = GetFocus() != nullptr ? GetFocus() : fWindow->GetWin32Window();
    PostMessageA(target, WM_KEYDOWN, VK_ESCAPE, 1);
    PostMessageA(target, WM_KEYUP, VK_ESCAPE, 1 | (1u << 30) | (1u << 31));
    EXPECT_NO_THROW(fWindow->Progress("Reading", 2));
    EXPECT_EQ(Count(), "2");
}

// A window set up without a dialog handler runs no modal loop: the counts
// still move and nothing waits.
TEST_F(ProgressWindow, WithoutAHandlerTheWindowStillCounts)
{
    fWindow->Setup(4, true, false, nullptr);
    PostMessageA(Cancel()->GetWin32Pane(), BM_CLICK, 0, 0);
    EXPECT_NO_THROW(fWindow->Progress("Reading", 1));
    EXPECT_EQ(Count(), "1");
    EXPECT_EQ(fWindow->GetRemaining(), 3);
    DrainMessages();
}

// A tool runs without the program's start-up, which chooses the standard
// fonts: building and showing the window from the program's layout still
// finds its captions their font.
TEST_F(ToolDesktop, TheProgressWindowsCaptionsFindTheirFontWithoutTheStartUp)
{
    gInterfaceFontName.Assign("");
    gDefaultFontName.Assign("");
    TestSupport::AssertionCollector reports;
    {
        LCommander top(nullptr);
        LModalDialogHandler* handler = nullptr;
        TFeedbackWindow* window = TFeedbackWindow::MakeWithHandler(&top, handler);
        ASSERT_NE(window, nullptr);
        window->Setup(10, true, false, handler);
        window->Progress("Reading", 4);
        delete handler;
    }
    EXPECT_EQ(reports.Count("fCurrentFontName.Length() > 31 || fCurrentFontName.Length() == 0"), 0u)
        << testing::PrintToString(reports.All());
}

// A layout without the window's panes: each missing pane is reported and
// what needed it is skipped; the window still counts and draws.
TEST_F(ToolDesktop, MissingPanesAreReportedAndPassedOver)
{
    const SInt16 layouts = TestSupport::OpenTestLayouts();
    ASSERT_GT(layouts, 0);
    TestSupport::AssertionCollector reports;
    {
        LCommander top(nullptr);
        LModalDialogHandler handler(2800, &top);
        auto* window = dynamic_cast<TFeedbackWindow*>(handler.GetDialog());
        ASSERT_NE(window, nullptr);
        window->Setup(10, true, false, &handler);
        EXPECT_EQ(reports.Count("aControl == NULL"), 1u);
        EXPECT_EQ(reports.Count("aCaption == NULL"), 3u);   // the count, and both erasers
        reports.Clear();

        window->Progress("Reading", 4);
        EXPECT_EQ(window->GetRemaining(), 6);
        EXPECT_EQ(reports.Count("aCaption == NULL"), 2u);   // the activity line and the count
        EXPECT_GE(reports.Count("aPane == NULL"), 1u);      // each drawing of the bar
    }
    TbCloseResourceFile(layouts);
}

// Without its layout there is no window and no handler, and the tool is
// told so by a nil answer rather than a failure.
TEST_F(ToolDesktop, AProgressWindowThatCannotBeBuiltIsNil)
{
    CloseData();
    TestSupport::AssertionCollector reports(true);
    LCommander top(nullptr);
    LModalDialogHandler* handler = reinterpret_cast<LModalDialogHandler*>(1);
    EXPECT_EQ(TFeedbackWindow::MakeWithHandler(&top, handler), nullptr);
    EXPECT_EQ(handler, nullptr);
    EXPECT_GE(reports.Count(), 1u);
    EXPECT_TRUE(LWindow::WindowList().empty());
}
