// The application's event loop run for real on posted messages: idlers and
// the loop queue, failures in handlers, accelerators travelling to the
// target, menus following the command status, and the routing of the
// application window and framework windows. Every run is bounded by a quit
// after a number of turns and by a deadline.
#include "toolkit/LApplication.h"
#include "core/LIdler.h"
#include "support/assertion_capture.h"
#include "support/shell_globals.h"
#include "core/w_MacToolbox.h"
#include "toolkit/w_StartupShell.h"
#include "toolkit/w_WindowRouting.h"
#include "toolbox/TbEvents.h"
#include "toolbox/TbPorts.h"
#include "toolbox/TbWindows.h"
#include "toolkit/LMenuBar.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

enum : CommandT {
    cmd_Throw = 3001,
    cmd_Accelerated = 3002,
    cmd_Toggle = 3010,
    cmd_Never = 3011,
};

// Used where the loop is expected to end by itself: a run that reaches this many turns was stopped
// by the script, not by what is being tested.
constexpr int kTurnLimit = 200;
constexpr DWORD kDeadlineMs = 10000;

// Stands in the command chain below the application and records what reaches it, so that a test
// can compare the commands, keys and quit requests with what it sent. The two flags decide its
// answers: fChecked follows cmd_Toggle, fAgreesToQuit allows or refuses a quit.
class TTestTarget : public LCommander {
public:
    explicit TTestTarget(LCommander* super) : LCommander(super) {}

    Boolean HandleCommand(CommandT command, void* parameter) override
    {
        // Recorded before the switch, so that cmd_Throw shows up in the list although its handling
        // ends in an exception.
        fCommands.push_back(command);
        switch (command) {
        case cmd_Throw:
            throw ExceptionCode(-50);
        case cmd_Toggle:
            fChecked = !fChecked;
            return true;
        case cmd_Accelerated:
            return true;
        default:
            return LCommander::HandleCommand(command, parameter);
        }
    }
    void GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                          StringPtr name) override
    {
        if (command == cmd_Toggle) {
            enabled = true;
            usesMark = true;
            mark = fChecked ? 1 : 0;
        } else if (command == cmd_Never) {
            enabled = false;
            // A Pascal string: the length byte 7, then seven characters. The copy takes these 8
            // bytes and leaves out the literal's closing zero. The escape ends at R because R is
            // no hex digit; a name starting with A to F would be swallowed into it.
            static const unsigned char renamed[] = "\x07Renamed";
            std::copy(renamed, renamed + 8, name);
        } else {
            LCommander::GetCommandStatus(command, enabled, usesMark, mark, name);
        }
    }
    Boolean HandleKey(const EventRecord& event) override
    {
        fKeys.push_back(event.message);
        return true;
    }
    Boolean QueryQuitOwn(OSType saveOption) override
    {
        fQuitOptions.push_back(saveOption);
        return fAgreesToQuit;
    }

    std::vector<CommandT> fCommands;
    std::vector<UInt32> fKeys;
    std::vector<OSType> fQuitOptions;
    bool fChecked = false;
    bool fAgreesToQuit = true;
};

// Runs a step on every turn of the loop, then quits after the last one or at
// the deadline, whichever comes first.
class TScript : public LIdler {
public:
    // Takes the start time and joins the loop queue at once, so the deadline counts from
    // construction and the script is ready when Run starts.
    TScript(LApplication& app, int turns, std::function<void(int)> step)
        : fApp(app), fTurns(turns), fStep(std::move(step)), fStart(GetTickCount())
    {
        JoinLoopQueue();
    }
    void IdleTick(const EventRecord&) override
    {
        // Turns count from 1, and the step runs before the quit check, so the last turn still gets
        // its step: with 5 turns the step sees 1 to 5 and the quit is requested during turn 5.
        ++fTurn;
        fStep(fTurn);
        // The unsigned subtraction stays right when the tick count wraps: a start of 0xFFFFFF00
        // and a current value of 0x100 give 0x200, which is 512 ms.
        if (fTurn >= fTurns || GetTickCount() - fStart > kDeadlineMs) {
            fApp.RequestQuit(FourCharCode("ask "));
            // Should a commander refuse, the loop must still end.
            if (fApp.GetRunState() != programState_Quitting)
                throw ExceptionCode(-1);
        }
    }

    LApplication& fApp;
    int fTurns;
    std::function<void(int)> fStep;
    DWORD fStart;
    int fTurn = 0;
};

// Keeps the kind of the event passed with each tick, which lets a test tell idle turns from turns
// that had a message.
class TCountingIdler : public LIdler {
public:
    void IdleTick(const EventRecord& event) override
    {
        ++fTicks;
        fKinds.push_back(event.kind);
    }
    int fTicks = 0;
    std::vector<UInt16> fKinds;
};

// A framework window of the tests: a real Win32 window of the framework's
// class, with the window layer's part played by counters.
class TFakeWindow : public LFrameworkWindow {
public:
    // The commander is borrowed, not owned; the fixture passes its fTarget, which is deleted
    // together with the application.
    explicit TFakeWindow(LCommander* commander) : fCommander(commander) {}

    LCommander* GetWindowCommander() override { return fCommander; }
    Boolean HasAttribute(UInt32 attribute) const override
    {
        return (fAttributes & attribute) != 0;
    }
    Boolean IsEnabledActiveAndVisible() const override { return true; }
    Boolean IsActiveAndVisible() const override { return true; }
    Boolean IsFrontOfItsLayer() const override { return fFront; }
    HWND GetToolbar() const override { return nullptr; }
    HWND GetBottomBar() const override { return nullptr; }
    void ActivateInLayer() override { ++fActivations; }
    void ActivateWindow() override {}
    void DeactivateWindow() override {}
    void SetWindowDimensions(SInt16 width, SInt16 height) override
    {
        fWidth = width;
        fHeight = height;
    }
    PortPtr GetWindowPort() override { return fPort; }
    void DrawInRegion(RgnHandle region) override
    {
        // The box and the current port are stored before the throw, so a failing pass can be
        // checked just like a good one.
        fDrawn.push_back((**region).rgnBBox);
        fCurrentWhileDrawing = TbGetCurrentPort();
        if (fFailsToDraw)
            throw ExceptionCode(-50);
    }
    LRESULT HandleEraseBackground(HWND, UINT, WPARAM, LPARAM) override { return 1; }
    LRESULT HandleNotify(HWND, WPARAM, LPARAM) override { return 0; }
    Boolean TakesHitAt(QDPoint) override { return true; }
    void UpdateCursor(QDPoint, const EventRecord&) override {}
    void DispatchClick(ClickRecord& click) override { fClicks.push_back(click.where); }
    void DispatchMiddleClick(ClickRecord&) override {}
    void DispatchRightClick(ClickRecord&) override {}
    void GetMinMaxSize(QDPoint& minimum, QDPoint& maximum) const override
    {
        // QDPoint holds the vertical value first, so this is a minimum of 50 high by 80 wide, and
        // a maximum of 500 high by 800 wide.
        minimum = QDPoint{50, 80};
        maximum = QDPoint{500, 800};
    }
    Boolean PointInGrowBox(POINT) override { return false; }
    void WindowRestored() override {}
    void WindowMaximized() override {}
    void WindowMinimized() override {}

    LCommander* fCommander;
    PortPtr fPort = nullptr;
    std::vector<QDRect> fDrawn;
    PortPtr fCurrentWhileDrawing = nullptr;
    bool fFailsToDraw = false;
    UInt32 fAttributes = kWindowAttrAcceptsClicks;
    bool fFront = true;
    int fActivations = 0;
    SInt16 fWidth = 0;
    SInt16 fHeight = 0;
    std::vector<QDPoint> fClicks;
};

// Knows a single handle and its window; other handles give null. Setting fModal makes a window
// count as the active modal one without running a real modal dialog.
class TFakeDirectory : public LWindowDirectory {
public:
    LFrameworkWindow* FindWindowByHandle(HWND window) override
    {
        return window == fHandle ? fWindow : nullptr;
    }
    HWND ActiveModalWindow() override { return fModal; }
    HWND FrontToolbar() override { return nullptr; }
    Boolean HasWindowToResume() override { return false; }
    void ResumeDesktop() override {}
    void SuspendDesktop() override {}
    void NoteMouseUp(const EventRecord&) override {}
    HWND ToolTipWindow() override { return nullptr; }

    HWND fHandle = nullptr;
    LFrameworkWindow* fWindow = nullptr;
    HWND fModal = nullptr;
};

// Dispatches what is waiting, but at most 1000 messages, so a window that keeps causing new ones,
// such as endless paints, cannot hang a test.
void DrainMessages()
{
    MSG message;
    for (int i = 0; i < 1000 && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++i)
        DispatchMessageA(&message);
}

// Builds a small application for each test: a menu bar with two command items, an accelerator
// table, the application window, and an LApplication with fTarget below it. Tests that need a
// framework window call MakeFrameworkWindow first, then either send messages directly or run the
// loop through RunTurns.
class EventLoop : public testing::Test {
protected:
    void SetUp() override
    {
        // Saved before the lines below overwrite the shell's globals, and restored as the last
        // step of TearDown, when the objects made here are gone.
        fSaved = TestSupport::SavedShellGlobals();
        HINSTANCE instance = GetModuleHandleA(nullptr);
        RegisterWindowClasses(instance);

        gWindowsMenuBar = CreateMenu();
        fTestMenu = CreatePopupMenu();
        AppendMenuA(fTestMenu, MF_STRING, cmd_Toggle, "Toggle");
        AppendMenuA(fTestMenu, MF_STRING, cmd_Never, "Never");
        AppendMenuA(gWindowsMenuBar, MF_POPUP, UINT_PTR(fTestMenu), "Test");
        // F2 without modifiers maps to cmd_Accelerated. FVIRTKEY makes the table match the virtual
        // key code of WM_KEYDOWN, not a character.
        ACCEL keys[] = {{FVIRTKEY, VK_F2, cmd_Accelerated}};
        gAccelerators = CreateAcceleratorTableA(keys, 1);
        CreateApplicationWindow(instance);
        ASSERT_NE(gAppWindow, nullptr);

        gDefaultSuper = nullptr;
        fApp = new LApplication;
        fApp->SetIdleSleep(0);
        fTarget = new TTestTarget(fApp);
        // Messages left over from creating the window are handled here, so that they do not take
        // up the first turns of a test.
        DrainMessages();
    }
    void TearDown() override
    {
        // Cleared first because DestroyWindow sends messages while it works. With the directory
        // still set, they could reach the fake window, whose commander has been deleted with the
        // application by then.
        gWindowDirectory = nullptr;
        delete fApp;   // its subcommanders and the menu bar go with it
        if (fWindow != nullptr)
            DestroyWindow(fWindow);
        DestroyWindow(gAppWindow);
        DestroyAcceleratorTable(gAccelerators);
        DrainMessages();
        fSaved.Restore();
    }

    // Makes a framework window known to the routing.
    void MakeFrameworkWindow()
    {
        // The window is created before the directory knows it, so messages sent during creation do
        // not reach the fake. Only after the lines below do messages to fWindow find fFake and
        // through it fTarget.
        fWindow = CreateWindowExA(0, kWindowClass, "test", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(fWindow, nullptr);
        fFake = std::make_unique<TFakeWindow>(fTarget);
        fDirectory.fHandle = fWindow;
        fDirectory.fWindow = fFake.get();
        gWindowDirectory = &fDirectory;
    }

    // Runs the loop with the step called once a turn and returns after the quit. The script lives
    // only as long as this call, so its turn count is copied to fTurnsRun, where tests can read
    // it.
    void RunTurns(int turns, std::function<void(int)> step)
    {
        TScript script(*fApp, turns, std::move(step));
        fApp->Run();
        fTurnsRun = script.fTurn;
    }

    UINT MenuState(CommandT command) const
    {
        return GetMenuState(fTestMenu, UINT(command), MF_BYCOMMAND);
    }

    TestSupport::SavedShellGlobals fSaved;
    HMENU fTestMenu = nullptr;
    LApplication* fApp = nullptr;
    TTestTarget* fTarget = nullptr;
    HWND fWindow = nullptr;
    std::unique_ptr<TFakeWindow> fFake;
    TFakeDirectory fDirectory;
    int fTurnsRun = 0;
};

TEST_F(EventLoop, ServesIdlersAndLoopQueueUntilQuit)
{
    TCountingIdler idler;
    idler.JoinIdleQueue();
    TCountingIdler looper;
    looper.JoinLoopQueue();
    int stateDuringRun = -1;

    RunTurns(5, [&](int) { stateDuringRun = fApp->GetRunState(); });
    idler.LeaveIdleQueue();
    looper.LeaveLoopQueue();

    EXPECT_EQ(fTurnsRun, 5);
    // The loop queue is served on every turn, the quitting one included, so the count equals the
    // script's. The idle queue is skipped on turns with a message, so for it only a range from 1
    // to 5 can be expected.
    EXPECT_EQ(looper.fTicks, 5);
    EXPECT_GE(idler.fTicks, 1);
    EXPECT_LE(idler.fTicks, 5);
    // Idle work happens only on turns without a message.
    for (UInt16 kind : idler.fKinds)
        EXPECT_EQ(kind, nullEvent);
    EXPECT_EQ(stateDuringRun, programState_ProcessingEvents);
    EXPECT_EQ(fApp->GetRunState(), programState_Quitting);
}

// Calls RequestQuit without running the loop. One commander that refuses is enough to keep the run
// state, and a refusal must not stick: the same request succeeds once the target agrees.
TEST_F(EventLoop, RefusedQuitKeepsRunning)
{
    fTarget->fAgreesToQuit = false;
    EXPECT_FALSE(fApp->RequestQuit(FourCharCode("ask ")));
    EXPECT_NE(fApp->GetRunState(), programState_Quitting);
    fTarget->fAgreesToQuit = true;
    EXPECT_TRUE(fApp->RequestQuit(FourCharCode("ask ")));
    EXPECT_EQ(fApp->GetRunState(), programState_Quitting);
}

TEST_F(EventLoop, FailureInAHandlerIsReportedAndTheLoopGoesOn)
{
    AssertionCapture capture;
    // Throws on its second tick only, so it adds exactly one report however many turns follow.
    struct TThrowingIdler : LIdler {
        int fTicks = 0;
        void IdleTick(const EventRecord&) override
        {
            if (++fTicks == 2)
                throw ExceptionCode(-108);
        }
    } thrower;
    thrower.JoinLoopQueue();

    // The throwing command is posted on turn 1 and the toggle on turn 6. That the toggle still
    // arrives shows that the loop outlived both failures; 12 turns leave room for it to be
    // dispatched before the quit.
    RunTurns(12, [&](int turn) {
        if (turn == 1) {
            LCommander::ChangeTarget(fTarget);
            PostMessageA(gAppWindow, WM_COMMAND, cmd_Throw, 0);
        }
        if (turn == 6)
            PostMessageA(gAppWindow, WM_COMMAND, cmd_Toggle, 0);
    });
    thrower.LeaveLoopQueue();

    // One failure came through the window procedure, one from an idler.
    const std::string text = "Exception caught in LApplication::Run";
    EXPECT_EQ(std::count(capture.Reported().begin(), capture.Reported().end(), text), 2);
    EXPECT_EQ(fTarget->fCommands, (std::vector<CommandT>{cmd_Throw, cmd_Toggle}));
    EXPECT_TRUE(fTarget->fChecked);
    EXPECT_EQ(fApp->GetRunState(), programState_Quitting);
}

TEST_F(EventLoop, AcceleratorTravelsToTheTargetsHandler)
{
    MakeFrameworkWindow();
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, fWindow,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(edit, nullptr);
    size_t afterFramework = 0;
    RunTurns(20, [&](int turn) {
        if (turn == 1) {
            LCommander::ChangeTarget(fTarget);
            PostMessageA(fWindow, WM_KEYDOWN, VK_F2, 1);
        }
        if (turn == 8) {
            // The count is taken before the second F2 is posted. It must be 1 from the key sent to
            // the framework window, and the full list checked after the run must not have grown
            // through the key sent to the edit control.
            afterFramework = fTarget->fCommands.size();
            // Keys of a child control are the control's, never menu keys.
            PostMessageA(edit, WM_KEYDOWN, VK_F2, 1);
        }
    });
    EXPECT_EQ(afterFramework, 1u);
    EXPECT_EQ(fTarget->fCommands, (std::vector<CommandT>{cmd_Accelerated}));
}

TEST_F(EventLoop, ModalWindowTakesKeysBeforeAccelerators)
{
    MakeFrameworkWindow();
    // The same F2 message gives cmd_Accelerated in the test above; the only difference here is
    // that the directory names the window as the active modal one.
    fDirectory.fModal = fWindow;
    RunTurns(10, [&](int turn) {
        if (turn == 1) {
            LCommander::ChangeTarget(fTarget);
            PostMessageA(fWindow, WM_KEYDOWN, VK_F2, 1);
        }
    });
    EXPECT_TRUE(fTarget->fCommands.empty());
}

TEST_F(EventLoop, MenusFollowTheCommandStatusAfterATurn)
{
    UINT toggleBefore = 0;
    UINT neverBefore = 0;
    RunTurns(12, [&](int turn) {
        if (turn == 1)
            LCommander::ChangeTarget(fTarget);
        // The target is set on turn 1 and the menu is read on turn 3, which gives the loop time to
        // refresh the items. The toggle is posted after the reading, so its effect shows only in
        // the checks after the run.
        if (turn == 3) {
            toggleBefore = MenuState(cmd_Toggle);
            neverBefore = MenuState(cmd_Never);
            PostMessageA(gAppWindow, WM_COMMAND, cmd_Toggle, 0);
        }
    });
    // A zero under this mask means that the item is both enabled and unchecked.
    EXPECT_EQ(toggleBefore & (MF_GRAYED | MF_CHECKED), 0u);
    EXPECT_NE(neverBefore & MF_GRAYED, 0u);
    EXPECT_NE(MenuState(cmd_Toggle) & MF_CHECKED, 0u);
    EXPECT_EQ(MenuState(cmd_Toggle) & MF_GRAYED, 0u);

    char text[64] = "";
    GetMenuStringA(fTestMenu, cmd_Never, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "Renamed");
}

TEST_F(EventLoop, WithoutATargetEveryItemIsDisabled)
{
    LCommander::ChangeTarget(nullptr);
    // The item is enabled by hand first, so that the grayed state checked below can only come from
    // RefreshMenus.
    EnableMenuItem(fTestMenu, cmd_Toggle, MF_BYCOMMAND | MF_ENABLED);
    fApp->RefreshMenus();
    EXPECT_NE(MenuState(cmd_Toggle) & MF_GRAYED, 0u);
    EXPECT_NE(MenuState(cmd_Never) & MF_GRAYED, 0u);
}

TEST_F(EventLoop, ApplicationWindowAnswersLogoff)
{
    fTarget->fAgreesToQuit = false;
    // WM_QUERYENDSESSION only asks. The target's answer becomes the result, and the run state must
    // stay as it was even after a yes, since the logoff may still be cancelled.
    EXPECT_EQ(SendMessageA(gAppWindow, WM_QUERYENDSESSION, 0, 0), FALSE);
    fTarget->fAgreesToQuit = true;
    EXPECT_EQ(SendMessageA(gAppWindow, WM_QUERYENDSESSION, 0, 0), TRUE);
    EXPECT_NE(fApp->GetRunState(), programState_Quitting);

    // A cancelled logoff changes nothing; a real one quits, saving silently.
    SendMessageA(gAppWindow, WM_ENDSESSION, FALSE, 0);
    EXPECT_NE(fApp->GetRunState(), programState_Quitting);
    SendMessageA(gAppWindow, WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(fApp->GetRunState(), programState_Quitting);
    EXPECT_EQ(fTarget->fQuitOptions.back(), FourCharCode("yes "));
}

TEST_F(EventLoop, CloseNeverDestroysTheOwnerOfAllWindows)
{
    SendMessageA(gAppWindow, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(gAppWindow));

    // While the loop runs, closing it is an ordinary quit.
    RunTurns(kTurnLimit, [&](int turn) {
        if (turn == 1)
            PostMessageA(gAppWindow, WM_CLOSE, 0, 0);
    });
    // Fewer turns than the limit prove that the posted WM_CLOSE ended the run; otherwise the
    // script's own quit would have come at turn 200.
    EXPECT_LT(fTurnsRun, kTurnLimit);
    EXPECT_TRUE(IsWindow(gAppWindow));
    EXPECT_EQ(fTarget->fQuitOptions.front(), FourCharCode("ask "));
}

// Sends messages straight to the window, without the loop. SendMessageA returns when the window
// procedure is done, so each effect can be checked on the next line. The steps build on each
// other: attributes, the front flag and the recorded lists carry over from one to the next.
TEST_F(EventLoop, FrameworkWindowRouting)
{
    AssertionCapture capture;
    MakeFrameworkWindow();

    // The close box asks the window's close command; the window stays.
    SendMessageA(fWindow, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(fWindow));
    EXPECT_EQ(fTarget->fCommands, (std::vector<CommandT>{104}));

    // Escape and Return of a modal window become its keys.
    fFake->fAttributes |= kWindowAttrModal;
    SendMessageA(fWindow, WM_COMMAND, IDCANCEL, 0);
    SendMessageA(fWindow, WM_COMMAND, IDOK, 0);
    // The low byte is the character, 0x1B for Escape and 13 for Return. Escape also carries a key
    // code, 0x35, in the byte above it; Return comes with the character alone.
    EXPECT_EQ(fTarget->fKeys, (std::vector<UInt32>{0x351B, 13}));
    fFake->fAttributes &= ~kWindowAttrModal;
    // Without the modal attribute the same message must add no key, so the list stays at two, and
    // the routing reports a failed assertion instead.
    SendMessageA(fWindow, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(fTarget->fKeys.size(), 2u);
    ASSERT_FALSE(capture.Reported().empty());
    EXPECT_EQ(capture.Reported().back(), "!(theWindow->HasAttribute(windAttr_Modal))");

    // A menu command with no target is reported and goes nowhere.
    LCommander::ChangeTarget(nullptr);
    LCommander::SetTargetCommander(nullptr);
    SendMessageA(fWindow, WM_COMMAND, cmd_Toggle, 0);
    EXPECT_EQ(capture.Reported().back(), "LCommander::GetTarget() == nil");
    EXPECT_FALSE(fTarget->fChecked);

    // Clicking a background window only activates it, unless its first
    // click acts.
    fFake->fFront = false;
    // MA_ACTIVATEANDEAT activates the window and drops the click; MA_ACTIVATE activates it and
    // lets the click through as well.
    EXPECT_EQ(SendMessageA(fWindow, WM_MOUSEACTIVATE, 0, 0), MA_ACTIVATEANDEAT);
    fFake->fAttributes |= kWindowAttrFirstClickActs;
    EXPECT_EQ(SendMessageA(fWindow, WM_MOUSEACTIVATE, 0, 0), MA_ACTIVATE);

    // The low word is the horizontal and the high word the vertical position, so the click arrives
    // as h 12 and v 34.
    SendMessageA(fWindow, WM_LBUTTONDOWN, 0, MAKELPARAM(12, 34));
    ASSERT_EQ(fFake->fClicks.size(), 1u);
    EXPECT_EQ(fFake->fClicks[0].h, 12);
    EXPECT_EQ(fFake->fClicks[0].v, 34);

    MINMAXINFO limits = {};
    // The fake gives its limits with the vertical value first, while MINMAXINFO has x and y, so
    // the routing has to swap them: {50, 80} becomes x 80 and y 50.
    SendMessageA(fWindow, WM_GETMINMAXINFO, 0, LPARAM(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, 80);
    EXPECT_EQ(limits.ptMinTrackSize.y, 50);
    EXPECT_EQ(limits.ptMaxTrackSize.x, 800);
    EXPECT_EQ(limits.ptMaxTrackSize.y, 500);

    SendMessageA(fWindow, WM_SIZE, 0, MAKELPARAM(220, 110));
    EXPECT_EQ(fFake->fWidth, 220);
    EXPECT_EQ(fFake->fHeight, 110);
}

TEST_F(EventLoop, PaintPassDrawsTheInvalidPartEvenWhenDrawingFails)
{
    MakeFrameworkWindow();
    fFake->fPort = TbAssociateNativeWindow(fWindow);
    // Windows sends no WM_PAINT to a hidden window. SW_SHOWNA shows it without activating it, and
    // the ValidateRect that follows clears the first full paint, so only the rectangle invalidated
    // in the loop is left to draw.
    ShowWindow(fWindow, SW_SHOWNA);
    ValidateRect(fWindow, nullptr);
    PortPtr before = TbGetCurrentPort();

    // The good pass comes first and the failing one last, so exactly one failure is waiting when
    // the loop ends, and the rethrow below can be checked for its code.
    for (bool fails : {false, true}) {
        fFake->fFailsToDraw = fails;
        fFake->fDrawn.clear();
        RECT invalid = {5, 6, 25, 16};
        InvalidateRect(fWindow, &invalid, FALSE);
        // Paints at once, within this call, by sending WM_PAINT past the message queue. The
        // exception of the failing pass must not come out here: it is kept inside the window
        // procedure.
        UpdateWindow(fWindow);
        ASSERT_EQ(fFake->fDrawn.size(), 1u);
        EXPECT_EQ(fFake->fDrawn[0].left, 5);
        EXPECT_EQ(fFake->fDrawn[0].top, 6);
        EXPECT_EQ(fFake->fDrawn[0].right, 25);
        EXPECT_EQ(fFake->fDrawn[0].bottom, 16);
        EXPECT_EQ(fFake->fCurrentWhileDrawing, fFake->fPort);
        // Drawn or failed, the part counts as painted and the port is put back.
        EXPECT_FALSE(GetUpdateRect(fWindow, nullptr, FALSE));
        EXPECT_EQ(TbGetCurrentPort(), before);
    }
    // The failure waits for the event loop, which reports it.
    EXPECT_EQ(ThrownCode([] { RethrowWindowProcedureFailure(); }), -50);
    // Undoes the association made at the start of the test, while the window still exists;
    // TearDown destroys the window later.
    TbRemoveNativeAssociation(fFake->fPort);
}

TEST_F(EventLoop, ComboItemTextOfAnyLength)
{
    MakeFrameworkWindow();
    HWND combo = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST | CBS_HASSTRINGS,
                                 0, 0, 100, 200, fWindow, HMENU(4401),
                                 GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(combo, nullptr);
    const std::string longText(1000, 'x');
    SendMessageA(combo, CB_ADDSTRING, 0, LPARAM(longText.c_str()));
    SendMessageA(combo, CB_ADDSTRING, 0, LPARAM("-"));

    std::string text;
    EXPECT_TRUE(ReadComboItemText(combo, 0, text));
    EXPECT_EQ(text, longText);
    EXPECT_TRUE(ReadComboItemText(combo, 1, text));
    EXPECT_EQ(text, "-");
    // The list has only items 0 and 1. For a bad index the function returns false and also empties
    // the string, which still held "-" from the call before.
    EXPECT_FALSE(ReadComboItemText(combo, 5, text));
    EXPECT_TRUE(text.empty());

    // Drawing the long item reads it whole, without overrunning anything.
    HDC dc = CreateCompatibleDC(nullptr);
    // A new memory DC has a bitmap of a single pixel, so one of the item's size is selected to
    // give the drawing real room.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 100, 20);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Both kinds of item are drawn as selected: the 1000-character text and the lone "-". The
    // combo box has no owner-draw style, so Windows would not send WM_DRAWITEM for it; the
    // structure is filled in by hand and sent to the parent window.
    for (UINT item : {0u, 1u}) {
        DRAWITEMSTRUCT draw = {};
        draw.CtlType = ODT_COMBOBOX;
        draw.CtlID = 4401;
        draw.itemID = item;
        draw.itemState = ODS_SELECTED;
        draw.hwndItem = combo;
        draw.hDC = dc;
        draw.rcItem = RECT{0, 0, 100, 20};
        EXPECT_EQ(SendMessageA(fWindow, WM_DRAWITEM, 4401, LPARAM(&draw)), 1);
    }
    // The old bitmap goes back first, because a bitmap still selected into a DC cannot be deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);

    MEASUREITEMSTRUCT measure = {};
    measure.CtlType = ODT_COMBOBOX;
    // The combo box above has the id 4401 and no control here has 4400, so the height of 16 has to
    // come without looking at a control.
    measure.CtlID = 4400;
    EXPECT_EQ(SendMessageA(fWindow, WM_MEASUREITEM, 4400, LPARAM(&measure)), 1);
    EXPECT_EQ(measure.itemHeight, 16u);
}

} // namespace
