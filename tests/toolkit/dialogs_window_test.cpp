// Dialog windows built from the test layouts (tests/layouts/dialogs.r): the
// default and cancel buttons of their records, Return and Escape, button
// messages as commands, and the modal handler driven by posted keys and
// close requests through real modal turns.
#include "dialog_desktop_fixture.h"

#include "core/LSender.h"
#include "support/assertion_capture.h"
#include "toolbox/TbKeys.h"
#include "toolkit/LApplication.h"
#include "toolkit/LDialogWindow.h"
#include "toolkit/LModalDialogHandler.h"
#include "toolkit/UDesktop.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr SInt16 kButtonsLayout = 1500;      // default 1501, cancel 1502
constexpr SInt16 kNoDefaultLayout = 1510;    // neither
constexpr SInt16 kNoListLayout = 1520;       // no 'RidL'
constexpr SInt16 kDialogWind = 1500;

constexpr SInt32 kGo = 1501;
constexpr SInt32 kStop = 1502;
constexpr SInt32 kAsk = 1503;       // sends -1503
constexpr SInt32 kQuiet = 1504;
constexpr SInt32 kOnly = 1511;

// Notes the messages of the buttons it is added to.
class TMessageLog : public LReceiver {
public:
    void ReceiveMessage(SInt32 message, void*) override
    {
        if (message != msg_SenderDestroyed)
            fMessages.push_back(message);
    }
    std::vector<SInt32> fMessages;
};

EventRecord KeyEvent(UInt8 character, UInt8 keyCode)
{
    EventRecord event{};
    event.message = UInt32(character) | (UInt32(keyCode) << 8);
    return event;
}

bool IsListed(LWindow* window)
{
    const auto& list = LWindow::WindowList();
    return std::find(list.begin(), list.end(), window) != list.end();
}

bool HasDefaultLook(HWND button)
{
    return (GetWindowLongA(button, GWL_STYLE) & BS_DEFPUSHBUTTON) != 0;
}

class DialogWindow : public DialogDesktop {
protected:
    LDialogWindow* Build(SInt16 layout)
    {
        auto* dialog = dynamic_cast<LDialogWindow*>(LWindow::BuildWindowFromResource(layout, &fTop));
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    // Every button of the dialog also tells the log.
    void Listen(LDialogWindow* dialog, std::initializer_list<SInt32> buttons)
    {
        for (SInt32 id : buttons)
            dynamic_cast<LSender*>(dialog->FindPaneWithID(id))->AddReceiver(&fLog);
    }
    // Shows the dialog and runs its turns until a button answers.
    SInt32 Answer(LModalDialogHandler& handler, const std::function<void(LWindow*)>& act)
    {
        LWindow* dialog = handler.GetDialog();
        dialog->ShowPane();
        act(dialog);
        return StepUntilAnswer(handler);
    }

    TMessageLog fLog;
};

// An application whose sky view may have time flowing.
class TFlowingApplication : public LApplication {
public:
    Boolean IsTimeFlowing() const override { return fFlowing; }
    bool fFlowing = false;
};

} // namespace

// --- The dialog window ---------------------------------------------------------------

TEST_F(DialogWindow, ItsRecordNamesTheDefaultAndCancelButtons)
{
    LDialogWindow* dialog = Build(kButtonsLayout);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetDefaultButtonIDForTesting(), kGo);
    EXPECT_EQ(dialog->GetCancelButtonIDForTesting(), kStop);
    EXPECT_TRUE(HasDefaultLook(NativeOf(dialog, kGo)));
    EXPECT_FALSE(HasDefaultLook(NativeOf(dialog, kStop)));
    // It hears its default and cancel buttons, and no other.
    auto hears = [dialog](SInt32 id) {
        return dynamic_cast<LSender*>(dialog->FindPaneWithID(id))->HasReceiver(dialog);
    };
    EXPECT_TRUE(hears(kGo));
    EXPECT_TRUE(hears(kStop));
    EXPECT_FALSE(hears(kAsk));

    LDialogWindow* plain = Build(kNoDefaultLayout);
    EXPECT_EQ(plain->GetDefaultButtonIDForTesting(), kNoDialogButton);
    EXPECT_EQ(plain->GetCancelButtonIDForTesting(), kNoDialogButton);
    LDialogWindow made(kDialogWind, windAttr_Modal, &fTop);
    EXPECT_EQ(made.GetDefaultButtonIDForTesting(), kNoDialogButton);
    EXPECT_EQ(made.GetCancelButtonIDForTesting(), kNoDialogButton);
}

TEST_F(DialogWindow, ReturnAndEscapePressTheirButtons)
{
    LDialogWindow* buttons = Build(kButtonsLayout);
    LDialogWindow* noDefault = Build(kNoDefaultLayout);
    buttons->ShowPane();
    // Typing goes to the default button once the dialog is up.
    EXPECT_EQ(GetFocus(), NativeOf(buttons, kGo));
    noDefault->ShowPane();
    Listen(buttons, {kGo, kStop});
    Listen(noDefault, {kOnly});
    const struct {
        const char* what;
        LDialogWindow* dialog;
        EventRecord key;
        bool handled;
        SInt32 pressed;   // 0: none
    } cases[] = {
        {"Return", buttons, KeyEvent(13, 0x24), true, kGo},
        {"Escape key", buttons, KeyEvent(27, kKeyCodeEscape), true, kStop},
        {"Escape character from another key", buttons, KeyEvent(27, 0x00), false, 0},
        {"a letter", buttons, KeyEvent('a', kKeyCodeA), false, 0},
        {"Return without default", noDefault, KeyEvent(13, 0x24), false, 0},
        {"Escape without cancel", noDefault, KeyEvent(27, kKeyCodeEscape), false, 0},
    };
    for (const auto& c : cases) {
        fLog.fMessages.clear();
        EXPECT_EQ(c.dialog->HandleKey(c.key), c.handled) << c.what;
        const std::vector<SInt32> expected =
            c.pressed != 0 ? std::vector<SInt32>{c.pressed} : std::vector<SInt32>{};
        EXPECT_EQ(fLog.fMessages, expected) << c.what;
    }
}

// A character message carries its key only in its scan code: Escape typed
// into a dialog that is not modal reaches it as the Escape key and cancels,
// as in modal ones; the same character from another key does not.
TEST_F(DialogWindow, EscapeTypedIntoADialogThatIsNotModalCancels)
{
    LDialogWindow* dialog = Build(kButtonsLayout);
    dialog->ShowPane();
    LCommander::ChangeTarget(dialog);
    Listen(dialog, {kGo, kStop});
    const LPARAM escapeScan = LPARAM(MapVirtualKeyA(VK_ESCAPE, MAPVK_VK_TO_VSC)) << 16 | 1;
    const LPARAM letterScan = LPARAM(MapVirtualKeyA('A', MAPVK_VK_TO_VSC)) << 16 | 1;
    SendMessageA(dialog->GetWin32Window(), WM_CHAR, 27, letterScan);
    EXPECT_TRUE(fLog.fMessages.empty()) << "Escape's character from the A key";
    SendMessageA(dialog->GetWin32Window(), WM_CHAR, 27, escapeScan);
    EXPECT_EQ(fLog.fMessages, std::vector<SInt32>{kStop});
}

TEST_F(DialogWindow, NegativeButtonMessagesBecomeCommandsOfTheDialog)
{
    LDialogWindow* dialog = Build(kButtonsLayout);
    SInt32 value = 1;
    dialog->ReceiveMessage(-kAsk, &value);
    dialog->ReceiveMessage(kQuiet, &value);   // positive: nobody's command
    ASSERT_EQ(fTop.fCommands, std::vector<CommandT>{-kAsk});
    ASSERT_EQ(fTop.fResponses.size(), 1u);
    EXPECT_EQ(fTop.fResponses[0].dialog, dialog);
    EXPECT_EQ(fTop.fResponses[0].messageParameter, &value);

    // Without a super commander the message has nowhere to go.
    LDialogWindow* orphan = dynamic_cast<LDialogWindow*>(LWindow::BuildWindowFromResource(kButtonsLayout, nullptr));
    ASSERT_NE(orphan, nullptr);
    orphan->ReceiveMessage(-kAsk, &value);
    EXPECT_EQ(fTop.fCommands.size(), 1u);
}

TEST_F(DialogWindow, MessageCloseClosesTheDialogAtOnce)
{
    LDialogWindow* dialog = Build(kButtonsLayout);
    dialog->ReceiveMessage(cmd_Close, nullptr);
    EXPECT_FALSE(IsListed(dialog));
}

TEST_F(DialogWindow, MakingAnotherButtonDefaultMovesTheLookAndReturn)
{
    LDialogWindow* dialog = Build(kButtonsLayout);
    dialog->ShowPane();
    dialog->MakeDefaultButton(kAsk);
    dialog->MakeCancelButton(kQuiet);
    EXPECT_FALSE(HasDefaultLook(NativeOf(dialog, kGo)));
    EXPECT_TRUE(HasDefaultLook(NativeOf(dialog, kAsk)));
    Listen(dialog, {kGo, kStop, kQuiet});

    EXPECT_TRUE(dialog->HandleKey(KeyEvent(13, 0x24)));
    // Ask's message reaches the dialog, which passes it on as a command.
    EXPECT_EQ(fTop.fCommands, std::vector<CommandT>{-kAsk});
    EXPECT_TRUE(dialog->HandleKey(KeyEvent(27, kKeyCodeEscape)));
    EXPECT_EQ(fLog.fMessages, std::vector<SInt32>{kQuiet});
}

// --- The modal handler ---------------------------------------------------------------

TEST_F(DialogWindow, KeysAndTheCloseBoxEndTheModalLoop)
{
    const struct {
        const char* what;
        std::function<void(LWindow*)> act;
        SInt32 answer;
    } cases[] = {
        {"Return", [](LWindow* d) { PostKey(d->GetWin32Window(), VK_RETURN); }, kGo},
        {"Escape", [](LWindow* d) { PostKey(d->GetWin32Window(), VK_ESCAPE); }, kStop},
        {"close box", [](LWindow* d) { PostMessageA(d->GetWin32Window(), WM_SYSCOMMAND, SC_CLOSE, 0); },
         kModalCancelMessage},
        {"click", [](LWindow* d) { PostMessageA(NativeOf(d, kStop), BM_CLICK, 0, 0); }, kStop},
    };
    for (const auto& c : cases) {
        LModalDialogHandler handler(kButtonsLayout, &fTop);
        EXPECT_EQ(Answer(handler, c.act), c.answer) << c.what;
        // The dialog stays for its caller to read, whatever ended the loop;
        // the close box only hid it.
        LWindow* dialog = handler.GetDialog();
        EXPECT_TRUE(IsListed(dialog)) << c.what;
        if (c.answer == kModalCancelMessage) {
            EXPECT_FALSE(dialog->IsShownOnScreen());
            EXPECT_FALSE(IsWindowVisible(dialog->GetWin32Window()));
        }
    }
}

TEST_F(DialogWindow, OnlyListedButtonsEndTheModalLoop)
{
    LModalDialogHandler handler(kButtonsLayout, &fTop);
    LWindow* dialog = handler.GetDialog();
    dialog->ShowPane();
    dynamic_cast<LSender*>(dialog->FindPaneWithID(kQuiet))->AddReceiver(&fLog);
    PostMessageA(NativeOf(dialog, kQuiet), BM_CLICK, 0, 0);
    EXPECT_EQ(StepQuietly(handler, 20), 0);
    // The click did happen: the button spoke, only not to the handler.
    EXPECT_EQ(fLog.fMessages, std::vector<SInt32>{kQuiet});
}

TEST_F(DialogWindow, AModalDialogLeavesOnlyAboutEnabled)
{
    LModalDialogHandler handler(kButtonsLayout, &fTop);
    for (CommandT command : {CommandT(cmd_About), CommandT(cmd_Quit), CommandT(-kAsk), CommandT(5000)}) {
        Boolean enabled = !(command == cmd_About);
        Boolean usesMark = false;
        UInt16 mark = 0;
        Str255 name = {0};
        handler.GetDialog()->DispatchCommandStatus(command, enabled, usesMark, mark, name);
        EXPECT_EQ(enabled, command == cmd_About) << "command " << command;
    }
}

TEST_F(DialogWindow, AMissingListOrLayoutLeavesNoWindowBehind)
{
    const std::size_t before = LWindow::WindowList().size();
    for (SInt16 layout : {kNoListLayout, SInt16(1598)}) {
        TestSupport::AssertionCollector quiet(true);
        EXPECT_ANY_THROW(LModalDialogHandler handler(layout, &fTop)) << "layout " << layout;
        EXPECT_EQ(LWindow::WindowList().size(), before) << "layout " << layout;
    }
}

TEST_F(DialogWindow, IdleTurnsSleepUnlessTimeFlows)
{
    LModalDialogHandler handler(kButtonsLayout, &fTop);
    // Without an application there is nothing that could want the time.
    EXPECT_EQ(handler.IdleSleepMilliseconds(), 0u);

    LCommander* savedTop = gTopCommander;
    {
        TFlowingApplication application;
        EXPECT_EQ(handler.IdleSleepMilliseconds(), 96u);
        handler.SetSleepFactor(2);
        EXPECT_EQ(handler.IdleSleepMilliseconds(), 32u);
        application.fFlowing = true;
        EXPECT_EQ(handler.IdleSleepMilliseconds(), 0u);
    }
    gTopCommander = savedTop;
}
