// The program's question and message dialogs, built from the data folder's
// layouts 3091 and 3093 with texts from a test string list (1500): what they
// show, and what they answer for each way of ending them. A script on the
// loop queue reads the dialog and answers it while the dialog runs its own
// modal loop.
#include "dialog_desktop_fixture.h"

#include "support/alert_driver.h"
#include "support/assertion_capture.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbResources.h"
#include "toolkit/LModalDialogHandler.h"
#include "toolkit/UModalDialogs.h"
#include "toolkit/UReanimator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr SInt16 kTexts = 1500;   // 1 question, 2 title, 3 Replace, 4 Keep, 5 message, 6 Got It

// What a dialog showed when the script found it.
struct TShown {
    std::string title;
    std::string message;
    std::string ok;
    std::string cancel;
};

class ModalDialogs : public DialogDesktop {
protected:
    // A script that notes what the dialog shows, then answers it.
    TDialogScript Script(std::function<void(LWindow*)> answer)
    {
        return TDialogScript([this, answer](LWindow* dialog) {
            fShown.title = TextOf(dialog->GetWin32Window());
            fShown.message = DescriptorOf(dialog->FindPaneWithID(kDialogMessagePaneID));
            fShown.ok = DescriptorOf(dialog->FindPaneWithID(kDialogOKButtonID));
            fShown.cancel = DescriptorOf(dialog->FindPaneWithID(kDialogCancelButtonID));
            answer(dialog);
        });
    }

    static void PressReturn(LWindow* dialog) { PostKey(dialog->GetWin32Window(), VK_RETURN); }
    static void PressEscape(LWindow* dialog) { PostKey(dialog->GetWin32Window(), VK_ESCAPE); }
    static void CloseBox(LWindow* dialog)
    {
        PostMessageA(dialog->GetWin32Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
    }

    TShown fShown;
};

} // namespace

TEST_F(ModalDialogs, AskShowsTheListsTextsAndAnswersWhetherOKWasPressed)
{
    const struct {
        const char* what;
        void (*answer)(LWindow*);
        Boolean ok;
    } cases[] = {
        {"Return", PressReturn, true},
        {"Escape", PressEscape, false},
        {"close box", CloseBox, false},
    };
    for (const auto& c : cases) {
        TDialogScript script = Script(c.answer);
        EXPECT_EQ(UModalDialogs::ShowAskDialog(kTexts, 1, 2, 3, 4), c.ok) << c.what;
        EXPECT_TRUE(script.fActed) << c.what;
        EXPECT_FALSE(script.fForced) << c.what;
        EXPECT_EQ(fShown.message, "Replace the chart?");
        EXPECT_EQ(fShown.title, "Replace Chart");
        EXPECT_EQ(fShown.ok, "Replace");
        EXPECT_EQ(fShown.cancel, "Keep");
    }
    // The dialog went with its handler.
    EXPECT_TRUE(LWindow::WindowList().empty());
}

TEST_F(ModalDialogs, NoneLeavesTheLayoutsOwnTexts)
{
    const struct {
        const char* what;
        SInt16 list, message, title;
        TShown expected;
    } cases[] = {
        {"no list", kNoStringItem, 1, 2, {"Corvanel Grandis", "Do you want to go on?", "OK", "Cancel"}},
        {"no message", kTexts, kNoStringItem, 2, {"Replace Chart", "Do you want to go on?", "OK", "Cancel"}},
        {"no title", kTexts, 1, kNoStringItem, {"Corvanel Grandis", "Replace the chart?", "OK", "Cancel"}},
    };
    for (const auto& c : cases) {
        TDialogScript script = Script(PressReturn);
        EXPECT_TRUE(UModalDialogs::ShowAskDialog(c.list, c.message, c.title, kNoStringItem, kNoStringItem))
            << c.what;
        EXPECT_EQ(fShown.title, c.expected.title) << c.what;
        EXPECT_EQ(fShown.message, c.expected.message) << c.what;
        EXPECT_EQ(fShown.ok, c.expected.ok) << c.what;
        EXPECT_EQ(fShown.cancel, c.expected.cancel) << c.what;
    }
}

TEST_F(ModalDialogs, MessagesEndWithTheirOneButtonOrEscape)
{
    {
        TDialogScript script = Script(PressEscape);
        UModalDialogs::ShowMessageDialog(kTexts, 5, 2);
        EXPECT_TRUE(script.fActed);
        EXPECT_FALSE(script.fForced);
        EXPECT_EQ(fShown.message, "The chart was saved.");
        EXPECT_EQ(fShown.title, "Replace Chart");
        EXPECT_EQ(fShown.ok, "OK");
    }
    {
        TDialogScript script = Script(PressReturn);
        UModalDialogs::ShowMessageDialogWithDetail(kTexts, 5, 2, 6);
        EXPECT_FALSE(script.fForced);
        EXPECT_EQ(fShown.ok, "Got It");
        EXPECT_EQ(fShown.cancel, "(no pane)");
    }
    EXPECT_TRUE(LWindow::WindowList().empty());
}

// A question layout without its Cancel button: the Cancel text is skipped
// and reported, and the dialog still runs.
TEST_F(ModalDialogs, ATextForAMissingPaneIsReportedAndSkipped)
{
    TOpenResourceFile scratch(ScratchResourcePath(), true);
    ASSERT_TRUE(scratch.IsOpen());
    for (ResType type : {kResType_PPob, kResType_RidL}) {
        Handle message = TbGetResource(type, kMessageDialogLayout);
        ASSERT_NE(message, nullptr);
        scratch.Add(type, kAskDialogLayout, *message, TbGetHandleSize(message));
        TbReleaseResource(message);
    }

    TestSupport::AssertionCollector reports;
    TDialogScript script = Script(PressReturn);
    EXPECT_TRUE(UModalDialogs::ShowAskDialog(kTexts, 1, 2, 3, 4));
    EXPECT_EQ(reports.Count("cancelButton == NULL"), 1u);
    EXPECT_EQ(fShown.message, "Replace the chart?");
    EXPECT_EQ(fShown.ok, "Replace");
}

namespace {

// What a system box shows: its static texts, joined.
std::string BoxText(HWND box)
{
    std::vector<HWND> children;
    EnumChildWindows(box, TestSupport::CollectChild, reinterpret_cast<LPARAM>(&children));
    std::string text;
    for (HWND child : children) {
        char className[16] = {};
        GetClassNameA(child, className, sizeof className);
        if (std::string(className) == "Static")
            text += TestSupport::TextOf(child);
    }
    return text;
}

// Answers the system box the test thread shows with its button.
TestSupport::TAlertDriver BoxAnswer(int button)
{
    return TestSupport::TAlertDriver([button](HWND box, TestSupport::TSeen& seen) {
        seen.message = BoxText(box);
        PostMessageA(GetDlgItem(box, button), BM_CLICK, 0, 0);
    });
}

std::vector<UInt8> ResourceBytes(ResType type, SInt16 id)
{
    Handle handle = TbGetResource(type, id);
    if (handle == nullptr)
        return {};
    const auto* bytes = reinterpret_cast<const UInt8*>(*handle);
    std::vector<UInt8> copy(bytes, bytes + TbGetHandleSize(handle));
    TbReleaseResource(handle);
    return copy;
}

// The layout cut inside its first push button's record: the dialog is
// built, without the buttons.
std::vector<UInt8> CutInFirstButton(std::vector<UInt8> layout)
{
    const UInt8 button[] = {'g', 'p', 's', 'h'};
    auto at = std::search(layout.begin(), layout.end(), std::begin(button), std::end(button));
    layout.erase(at + 8 < layout.end() ? at + 8 : layout.end(), layout.end());
    return layout;
}

} // namespace

// Damage to a dialog's own resources would give no dialog at all, or one
// whose OK is heard by nobody and never ends the loop. The question is then
// asked in the system's box, built from no resource, with the list's texts,
// and its buttons answer.
TEST_F(ModalDialogs, ADamagedDialogAsksInASystemBoxWhoseButtonsAnswer)
{
    const std::vector<UInt8> layout = ResourceBytes(kResType_PPob, kAskDialogLayout);
    const std::vector<UInt8> buttons = ResourceBytes(kResType_RidL, kAskDialogLayout);
    ASSERT_FALSE(layout.empty());
    ASSERT_FALSE(buttons.empty());
    const std::vector<UInt8> unknownClass = {0, 2, 'o', 'b', 'j', 'd', 0, 0, 0, 4, 'z', 'z', 'z', 'z',
                                             'e', 'n', 'd', '.'};
    const struct {
        const char* what;
        std::vector<UInt8> layout, buttons;
    } cases[] = {
        {"no class builds the layout", unknownClass, buttons},
        {"the layout is cut in its OK button", CutInFirstButton(layout), buttons},
        {"the button list is empty", layout, {0, 0}},
        {"the button list claims more IDs than it holds", layout, {0, 9, 0, 0, 0x03, 0x85}},
    };
    for (const auto& c : cases) {
        for (int button : {IDOK, IDCANCEL}) {
            TOpenResourceFile scratch(ScratchResourcePath(), true);
            ASSERT_TRUE(scratch.IsOpen());
            scratch.Add(kResType_PPob, kAskDialogLayout, c.layout.data(), SInt32(c.layout.size()));
            scratch.Add(kResType_RidL, kAskDialogLayout, c.buttons.data(), SInt32(c.buttons.size()));
            TestSupport::AssertionCollector reports;
            TestSupport::TAlertDriver box = BoxAnswer(button);
            EXPECT_EQ(UModalDialogs::ShowAskDialog(kTexts, 1, 2, 3, 4), button == IDOK) << c.what;
            const TestSupport::TSeen& seen = box.Finish();
            EXPECT_TRUE(seen.found) << c.what;
            EXPECT_FALSE(seen.forced) << c.what;
            EXPECT_EQ(seen.title, "Replace Chart") << c.what;
            EXPECT_EQ(seen.message, "Replace the chart?") << c.what;
        }
    }
    EXPECT_TRUE(LWindow::WindowList().empty());
}

// The message dialog likewise: its text in the system box, which OK ends;
// a text made at run time too.
TEST_F(ModalDialogs, ADamagedMessageDialogTellsInASystemBox)
{
    const std::vector<UInt8> noButtons = {0, 0};
    TOpenResourceFile scratch(ScratchResourcePath(), true);
    ASSERT_TRUE(scratch.IsOpen());
    scratch.Add(kResType_RidL, kMessageDialogLayout, noButtons.data(), SInt32(noButtons.size()));
    TestSupport::AssertionCollector reports;
    {
        TestSupport::TAlertDriver box = BoxAnswer(IDOK);
        UModalDialogs::ShowMessageDialog(kTexts, 5, 2);
        const TestSupport::TSeen& seen = box.Finish();
        EXPECT_TRUE(seen.found);
        EXPECT_FALSE(seen.forced);
        EXPECT_EQ(seen.title, "Replace Chart");
        EXPECT_EQ(seen.message, "The chart was saved.");
    }
    {
        TestSupport::TAlertDriver box = BoxAnswer(IDOK);
        UModalDialogs::ShowMessageText(kTexts, 2, reinterpret_cast<ConstStringPtr>("\x0b" "Made at run"));
        const TestSupport::TSeen& seen = box.Finish();
        EXPECT_EQ(seen.message, "Made at run");
    }
    EXPECT_TRUE(LWindow::WindowList().empty());
}

// The dialog that tells a failed save has only texts of its own and runs
// until its one button is hit, by key or by its close box.
TEST_F(ModalDialogs, ALayoutWithItsOwnTextsRunsUntilItsButtonIsHit)
{
    for (void (*answer)(LWindow*) : {PressReturn, PressEscape, CloseBox}) {
        TDialogScript script = Script(answer);
        UModalDialogs::ShowLayoutDialog(3057);
        EXPECT_TRUE(script.fActed);
        EXPECT_FALSE(script.fForced);
        EXPECT_EQ(fShown.message, "Your changes could not be saved. The disk may be full or locked.");
        EXPECT_EQ(fShown.ok, "OK");
    }
    EXPECT_TRUE(LWindow::WindowList().empty());
}
