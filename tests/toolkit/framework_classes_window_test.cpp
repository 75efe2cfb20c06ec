// Every framework class ID has a creator once the framework's classes are
// registered, and each creator reads exactly its own record: a layout with
// one object of every class builds each as its own class, in its place.
#include "assertion_recorder.h"
#include "resource_files_fixture.h"

#include "core/LCommander.h"
#include "toolkit/LActiveScroller.h"
#include "toolkit/LCaption.h"
#include "toolkit/LColorIconButton.h"
#include "toolkit/LDialogWindow.h"
#include "toolkit/LGraphicButton.h"
#include "toolkit/LGroupFrame.h"
#include "toolkit/LIconDisplayPane.h"
#include "toolkit/LLabelButton.h"
#include "toolkit/LOffscreenView.h"
#include "toolkit/LPicture.h"
#include "toolkit/LScroller.h"
#include "toolkit/LSlotView.h"
#include "toolkit/LTwoStateButton.h"
#include "toolkit/LWindow.h"
#include "toolkit/UReanimator.h"
#include "toolkit/w_LEditField.h"
#include "toolkit/w_LNativeCheckBox.h"
#include "toolkit/w_LNativePopupMenu.h"
#include "toolkit/w_LNativePushButton.h"
#include "toolkit/w_LNativeRadioButton.h"

#include "support/test_layouts.h"
#include "support/window_shell.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The numbers of two layouts in the test layouts file: 1090 builds the window that holds the
// panes, 1091 the dialog.
constexpr SInt16 kEveryClassWindow = 1090;
constexpr SInt16 kEveryClassDialog = 1091;

// A null pane gives false, and a derived object also passes as its base. Is<LPane> therefore holds
// for whatever pane was found, so the "pane" row tells less than the rows that name a derived
// class.
template <class T>
bool Is(LPane* pane)
{
    return dynamic_cast<T*>(pane) != nullptr;
}

class FrameworkClasses : public testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::PrepareWindowShell();
        // A fatal failure here keeps the test body from running, so no test goes on to build a
        // window without its layouts.
        ASSERT_TRUE(fLayouts.IsOpen()) << fLayouts.Path();
        // This has to come before a test builds a window, since building looks up the creators by
        // class ID.
        UReanimator::RegisterFrameworkClasses();
    }
    // Runs before the fixture's members are destroyed, so the windows go while fTop, the commander
    // they were built with, still exists.
    void TearDown() override
    {
        // The loop walks a copy of the window list, so a window leaving the live list as it is
        // deleted cannot upset the iteration.
        for (LWindow* window : std::vector<LWindow*>(LWindow::WindowList()))
            delete window;
    }

    TOpenResourceFile fLayouts{TestSupport::TestLayoutsPath()};
    TAssertionRecorder fReports;
    LCommander fTop{nullptr};
};

TEST_F(FrameworkClasses, EveryClassIsBuiltAsItselfFromItsRecord)
{
    LWindow* window = LWindow::BuildWindowFromResource(kEveryClassWindow, &fTop);
    ASSERT_NE(window, nullptr);

    const struct {
        // Four characters and the closing null: the same text is turned into the pane ID for the
        // lookup and printed in the failure messages.
        char id[5];
        std::function<bool(LPane*)> isItsClass;
    } panes[] = {
        {"butn", Is<LGraphicButton>},   {"capt", Is<LCaption>},
        {"pane", Is<LPane>},            {"pict", Is<LPicture>},
        {"plac", Is<LSlotView>},        {"scrl", Is<LScroller>},
        {"view", Is<LView>},            {"edit", Is<LEditField>},
        {"popm", Is<LNativePopupMenu>}, {"rad1", Is<LNativeRadioButton>},
        {"gbox", Is<LGroupFrame>},      {"cicn", Is<LColorIconButton>},
        {"icnp", Is<LIconDisplayPane>}, {"txbt", Is<LLabelButton>},
        {"tbut", Is<LTwoStateButton>},  {"ascr", Is<LActiveScroller>},
        {"offv", Is<LOffscreenView>},   {"UlRa", Is<LSignalButton>},
        {"gchk", Is<LNativeCheckBox>},  {"gpsh", Is<LNativePushButton>},
    };
    for (const auto& each : panes) {
        LPane* pane = window->FindPaneWithID(FourCharCode(each.id));
        // Stops the test at the first missing pane, because the checks below call through the
        // pointer.
        ASSERT_NE(pane, nullptr) << each.id;
        EXPECT_TRUE(each.isItsClass(pane)) << each.id;
        // Nothing read out of step puts a pane anywhere but in the window.
        EXPECT_EQ(pane->GetSuperView(), window) << each.id;
    }
    auto* scrl = dynamic_cast<LScroller*>(window->FindPaneWithID(FourCharCode("scrl")));
    EXPECT_EQ(scrl->GetScrollingViewForTesting(), window->FindPaneWithID(FourCharCode("scv1")));
    auto* ascr = dynamic_cast<LScroller*>(window->FindPaneWithID(FourCharCode("ascr")));
    EXPECT_EQ(ascr->GetScrollingViewForTesting(), window->FindPaneWithID(FourCharCode("scv2")));

    // The radio group read its list: a click on one Win32 radio button turns
    // the other off, so exactly one is on.
    LPane* first = window->FindPaneWithID(FourCharCode("rad1"));
    LPane* second = window->FindPaneWithID(FourCharCode("rad2"));
    // SendMessageA returns only after the click has been handled, so the values can be read
    // straight away.
    SendMessageA(first->GetWin32Pane(), BM_CLICK, 0, 0);
    EXPECT_EQ(first->GetValue(), 1);
    // The first button is on by now, so its fall from 1 to 0 can only come from this click on the
    // other.
    SendMessageA(second->GetWin32Pane(), BM_CLICK, 0, 0);
    EXPECT_EQ(first->GetValue(), 0);
    EXPECT_EQ(second->GetValue(), 1);
    // The pane's value and the Win32 control's own check mark are read separately, and both must
    // show the same button on.
    EXPECT_EQ(SendMessageA(first->GetWin32Pane(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageA(second->GetWin32Pane(), BM_GETCHECK, 0, 0), BST_CHECKED);

    // Only reports of an unregistered class fail the test here; other recorded reports are let
    // through.
    for (const std::string& report : fReports.Reports())
        EXPECT_EQ(report.find("Unregistered ClassID"), std::string::npos) << report;
}

TEST_F(FrameworkClasses, DialogWindowsAreBuiltAsDialogs)
{
    LWindow* dialog = LWindow::BuildWindowFromResource(kEveryClassDialog, &fTop);
    ASSERT_NE(dialog, nullptr);
    // The builder hands back a plain LWindow pointer, so the cast is what shows which class was
    // really made.
    EXPECT_TRUE(Is<LDialogWindow>(dialog));
}

} // namespace
