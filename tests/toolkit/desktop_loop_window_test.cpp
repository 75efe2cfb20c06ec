// Real framework windows built from layouts and driven by the application's
// own event loop with synthetic mouse and keyboard input: clicks reach the
// pane under the mouse and are counted, keys travel through the accelerators
// to the target with their modifiers, the menus follow the command status,
// the layers hold while windows are clicked, a modal window shuts the others
// out until it closes, and the undo items read what can be undone. Every run
// of the loop ends as soon as what it waits for has happened, or at a
// deadline.
#include "resource_files_fixture.h"

#include "toolkit/LApplication.h"
#include "core/LIdler.h"
#include "core/LStream.h"
#include "core/MultiUndoer.h"
#include "core/UClassRegistry.h"
#include "core/w_MacToolbox.h"
#include "toolkit/w_StartupShell.h"
#include "toolkit/w_WindowRouting.h"
#include "toolbox/TbKeys.h"
#include "toolkit/LPane.h"
#include "toolkit/LWindow.h"
#include "toolkit/UDesktop.h"
#include "toolkit/w_LDesktopDirectory.h"

#include "support/assertion_capture.h"
#include "support/shell_globals.h"
#include "support/synthetic_input.h"
#include "support/test_layouts.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using TestSupport::SendKey;
using TestSupport::SendMouse;

enum : CommandT {
    cmd_Toggle = 3010,
};

enum : SInt16 {
    kDocumentLayout = 1200,
    kSecondDocumentLayout = 1201,
    kPaletteLayout = 1202,
    kModalLayout = 1203,
};

enum : SInt16 {
    kScrollText = 2,
    kLocationText = 3,
    kSelectionText = 4,
};

constexpr DWORD kDeadlineMs = 4000;

std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

void Note(const std::string& what, SInt32 paneID, SInt16 count = 0)
{
    std::string entry = what + " " + std::to_string(paneID);
    if (count != 0)
        entry += " x" + std::to_string(count);
    Log().push_back(entry);
}

bool Logged(const std::string& entry)
{
    return std::find(Log().begin(), Log().end(), entry) != Log().end();
}

// Logs its clicks with the click count and the releases it is told of, and
// counts its drawings and the times it was asked for the cursor.
class TLoggingPane : public LPane {
public:
    explicit TLoggingPane(LStream& stream) : LPane(stream) {}

    void DrawContent() override { ++fDrawn; }
    void ChooseCursor(QDPoint point, const EventRecord& event) override
    {
        ++fCursorRequests;
        LPane::ChooseCursor(point, event);
    }

    void HandleClick(const SClickRecord&) override
    {
        Note("click", GetPaneID(), gClickCount);
        if (GetPaneID() == sFailingPane)
            throw ExceptionCode(-50);
    }
    void HandleMiddleClick(const SClickRecord&) override { Note("middle", GetPaneID()); }
    void HandleRightClick(const SClickRecord&) override { Note("right", GetPaneID()); }
    void NoteMouseUp(const EventRecord&) override { Note("up", GetPaneID()); }

    static inline SInt32 sFailingPane = 0;
    int fDrawn = 0;
    int fCursorRequests = 0;
};

// Keeps the keys it is given and answers a command that toggles a mark.
class TLoopWindow : public LWindow {
public:
    explicit TLoopWindow(LStream& stream) : LWindow(stream) {}

    Boolean HandleKey(const EventRecord& event) override
    {
        fKeys.push_back(event);
        return true;
    }
    Boolean HandleCommand(CommandT command, void* parameter) override
    {
        if (command != cmd_Toggle)
            return LWindow::HandleCommand(command, parameter);
        fChecked = !fChecked;
        return true;
    }
    void GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                          StringPtr name) override
    {
        if (command != cmd_Toggle) {
            LWindow::GetCommandStatus(command, enabled, usesMark, mark, name);
            return;
        }
        enabled = fToggleEnabled;
        usesMark = true;
        mark = fChecked ? 18 : 0;
    }

    // The first key whose character is the given one, or nil.
    const EventRecord* KeyWithCharacter(UInt8 character) const
    {
        for (const EventRecord& key : fKeys) {
            if ((key.message & 0xFF) == character)
                return &key;
        }
        return nullptr;
    }

    std::vector<EventRecord> fKeys;
    bool fChecked = false;
    bool fToggleEnabled = true;
};

void* MakeLoopWindow(LStream* stream) { return new TLoopWindow(*stream); }
void* MakeView(LStream* stream) { return new LView(*stream); }
void* MakeLoggingPane(LStream* stream) { return new TLoggingPane(*stream); }

// A step run on every turn of the loop; the loop quits once it answers true
// or at the deadline.
class TScript : public LIdler {
public:
    TScript(LApplication& app, std::function<bool(int)> step)
        : fApp(app), fStep(std::move(step)), fStart(GetTickCount())
    {
        JoinLoopQueue();
    }
    void IdleTick(const EventRecord&) override
    {
        ++fTurn;
        if (!fDone)
            fDone = fStep(fTurn);
        if (fDone || GetTickCount() - fStart > kDeadlineMs)
            fApp.RequestQuit(FourCharCode("yes "));
    }

    LApplication& fApp;
    std::function<bool(int)> fStep;
    DWORD fStart;
    int fTurn = 0;
    bool fDone = false;
};

class TCountingIdler : public LIdler {
public:
    void IdleTick(const EventRecord&) override { ++fTicks; }
    int fTicks = 0;
};

// An action that does nothing but say, through its texts, what it is.
class TQuietAction : public LUndoableAction {
public:
    explicit TQuietAction(SInt16 item) : LUndoableAction(kRedoActionStrings, item, false) {}

protected:
    void PerformSelf() override {}
    void RevertSelf() override {}
};

// --- Synthetic input ------------------------------------------------------------

void TypeKey(WORD virtualKey)
{
    SendKey(virtualKey, false);
    SendKey(virtualKey, true);
}

// Control and the key, as a menu key is typed.
void TypeControlKey(WORD virtualKey, int times = 1)
{
    SendKey(VK_CONTROL, false);
    for (int i = 0; i < times; ++i)
        TypeKey(virtualKey);
    SendKey(VK_CONTROL, true);
}

void MoveMouseTo(LWindow* window, POINT client)
{
    ClientToScreen(window->GetWin32Window(), &client);
    SetCursorPos(client.x, client.y);
}

// A move of the mouse by a pixel, as the hand makes it.
void NudgeMouse()
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = 1;
    input.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &input, sizeof input);
}

void ClickAt(LWindow* window, POINT client, DWORD down = MOUSEEVENTF_LEFTDOWN,
             DWORD up = MOUSEEVENTF_LEFTUP)
{
    MoveMouseTo(window, client);
    SendMouse(down);
    SendMouse(up);
}

bool IsAbove(HWND upper, HWND lower)
{
    for (HWND w = GetWindow(upper, GW_HWNDNEXT); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w == lower)
            return true;
    }
    return false;
}

void DrainMessages()
{
    MSG message;
    for (int i = 0; i < 1000 && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++i)
        DispatchMessageA(&message);
}

// The start-up shell's part (window classes, the hidden owner window, the
// menu bar and accelerators), the application, the layouts and the data
// folder's strings, and a document, a second document and a palette: made
// once for all the tests, since taking a shown window down costs Wine a
// while. Each test starts with the first document in front and the target.
class DesktopLoop : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sSaved = TestSupport::SavedShellGlobals();
        gAppInstance = GetModuleHandleA(nullptr);
        RegisterWindowClasses(gAppInstance);
        MakeMenuBar();
        ACCEL keys[] = {
            {FVIRTKEY, VK_F2, cmd_Toggle},
            {FVIRTKEY | FCONTROL, 'Z', cmd_Undo},
            {FVIRTKEY | FCONTROL, 'R', cmd_Redo},
        };
        gAccelerators = CreateAcceleratorTableA(keys, 3);
        CreateApplicationWindow(gAppInstance);

        RegisterClassCreator(FourCharCode("wind"), MakeLoopWindow);
        RegisterClassCreator(FourCharCode("view"), MakeView);
        RegisterClassCreator(FourCharCode("pane"), MakeLoggingPane);
        sData = new TOpenResourceFile(DataFolderResourcePath());
        sLayouts = new TOpenResourceFile(TestSupport::TestLayoutsPath());

        gDefaultSuper = nullptr;
        gWindowDirectory = nullptr;
        sApp = new LApplication;
        sDocument = Build(kDocumentLayout);
        sSecond = Build(kSecondDocumentLayout);
        sPalette = Build(kPaletteLayout);
    }
    static void TearDownTestSuite()
    {
        for (LWindow* window : std::vector<LWindow*>(LWindow::WindowList()))
            delete window;
        delete sApp;
        delete sLayouts;
        delete sData;
        DestroyWindow(gAppWindow);
        DestroyAcceleratorTable(gAccelerators);
        DestroyMenu(gWindowsMenuBar);
        DrainMessages();
        sSaved.Restore();
    }

    void SetUp() override
    {
        ASSERT_TRUE(sData->IsOpen());
        ASSERT_TRUE(sLayouts->IsOpen());
        ASSERT_TRUE(sDocument != nullptr && sSecond != nullptr && sPalette != nullptr);
        sApp->SetIdleSleep(0);
        for (TLoopWindow* window : {sDocument, sSecond}) {
            window->fKeys.clear();
            window->fChecked = false;
            window->fToggleEnabled = true;
        }
        sDocument->BringToFront();
        SetForegroundWindow(sDocument->GetWin32Window());
        fTarget = sDocument;
        DrainMessages();
        Log().clear();
        TLoggingPane::sFailingPane = 0;
        gMouseTrackingPane = nullptr;
    }
    void TearDown() override
    {
        if (fAddOn != nullptr) {
            sDocument->RemoveAddOn(fAddOn);
            delete fAddOn;
        }
        DrainMessages();
        gMouseTrackingPane = nullptr;
        gDesktopSuspended = false;
    }

    static void MakeMenuBar()
    {
        gWindowsMenuBar = CreateMenu();
        sEditMenu = CreatePopupMenu();
        AppendMenuA(sEditMenu, MF_STRING, cmd_Undo, "Undo");
        AppendMenuA(sEditMenu, MF_STRING, cmd_Redo, "Redo");
        AppendMenuA(sEditMenu, MF_STRING, cmd_Toggle, "Toggle");
        AppendMenuA(gWindowsMenuBar, MF_POPUP, UINT_PTR(sEditMenu), "Edit");
    }

    static TLoopWindow* Build(SInt16 layout)
    {
        return static_cast<TLoopWindow*>(LWindow::BuildWindowFromResource(layout, sApp));
    }

    // The test's undoer, on the first document until the test ends.
    void AttachUndoer(LAddOn* undoer)
    {
        fAddOn = undoer;
        sDocument->AddAddOn(undoer, nullptr, false);
    }

    // Runs the loop until the step answers true; false when the deadline
    // came first. The loop starts with the application as the target; the
    // first turn gives the target back to fTarget.
    bool RunUntil(std::function<bool(int)> step)
    {
        TScript script(*sApp, [&](int turn) {
            if (turn == 1 && fTarget != nullptr)
                LCommander::ChangeTarget(fTarget);
            return step(turn);
        });
        sApp->Run();
        return script.fDone;
    }

    static UINT MenuState(CommandT command)
    {
        return GetMenuState(sEditMenu, UINT(command), MF_BYCOMMAND);
    }

    static std::string MenuText(CommandT command)
    {
        char text[256] = "";
        GetMenuStringA(sEditMenu, UINT(command), text, sizeof text, MF_BYCOMMAND);
        return text;
    }

    static inline TestSupport::SavedShellGlobals sSaved;
    static inline TOpenResourceFile* sData = nullptr;
    static inline TOpenResourceFile* sLayouts = nullptr;
    static inline HMENU sEditMenu = nullptr;
    static inline LApplication* sApp = nullptr;
    static inline TLoopWindow* sDocument = nullptr;
    static inline TLoopWindow* sSecond = nullptr;
    static inline TLoopWindow* sPalette = nullptr;
    LCommander* fTarget = nullptr;
    LAddOn* fAddOn = nullptr;
};

// --- The directory ------------------------------------------------------------------

TEST_F(DesktopLoop, RealWindowsAreFoundThroughTheDirectory)
{
    TLoopWindow* document = sDocument;
    ASSERT_NE(gWindowDirectory, nullptr);
    HWND handle = document->GetWin32Window();
    LFrameworkWindow* face = FindWindowByHandle(handle);
    ASSERT_EQ(face, document->GetFrameworkFace());
    EXPECT_EQ(face->GetWindowCommander(), document);
    EXPECT_EQ(FindWindowByHandle(gAppWindow), nullptr);

    // The routing's answers come from the window.
    MINMAXINFO limits = {};
    SendMessageA(handle, WM_GETMINMAXINFO, 0, LPARAM(&limits));
    EXPECT_EQ(limits.ptMaxTrackSize.x, 16000);
    EXPECT_EQ(limits.ptMinTrackSize.x, 0);
    RECT client = {};
    GetClientRect(handle, &client);
    SendMessageA(handle, WM_SIZE, 0, MAKELPARAM(client.right - 20, client.bottom - 10));
    SInt16 width = 0, height = 0;
    document->GetFrameDimensions(width, height);
    EXPECT_EQ(width, client.right - 20);
    EXPECT_EQ(height, client.bottom - 10);
    SendMessageA(handle, WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));

    // A point in the grow box's corner is the sizing border's.
    const bool growBox = document->HasAttribute(windAttr_HasGrowBox);
    POINT corner = {client.right - 2, client.bottom - 2};
    ClientToScreen(handle, &corner);
    EXPECT_EQ(SendMessageA(handle, WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y)) == HTBOTTOMRIGHT,
              growBox);
}

TEST_F(DesktopLoop, PaintingAndTheCursorReachThePanes)
{
    auto* left = static_cast<TLoggingPane*>(sDocument->FindPaneWithID(21));
    auto* right = static_cast<TLoggingPane*>(sDocument->FindPaneWithID(22));
    ASSERT_TRUE(left != nullptr && right != nullptr);
    left->fDrawn = right->fDrawn = 0;
    right->fCursorRequests = 0;

    // Only the part made invalid is drawn again.
    ASSERT_TRUE(RunUntil([&](int turn) {
        if (turn == 1) {
            RECT leftPart = {10, 10, 110, 90};
            InvalidateRect(sDocument->GetWin32Window(), &leftPart, FALSE);
            MoveMouseTo(sDocument, {200, 50});
            NudgeMouse();
        }
        return left->fDrawn > 0 && right->fCursorRequests > 0;
    })) << "drawn " << left->fDrawn << ", cursor requests " << right->fCursorRequests;
    EXPECT_EQ(right->fDrawn, 0);
}

// --- Clicks ---------------------------------------------------------------------------

TEST_F(DesktopLoop, ClicksReachThePaneUnderTheMouseAndAreCounted)
{
    TLoopWindow* document = sDocument;

    // Twice on the second pane, once on the first, then twice on the
    // bottom pane but too far apart to make a double click.
    ASSERT_TRUE(RunUntil([&](int turn) {
        if (turn == 1) {
            ClickAt(document, {200, 50});
            ClickAt(document, {201, 51});
            ClickAt(document, {60, 50});
            ClickAt(document, {20, 130});
            ClickAt(document, {90, 170});
        }
        return std::count(Log().begin(), Log().end(), "up 23") == 2;
    }));
    EXPECT_EQ(Log(), (std::vector<std::string>{"click 22 x1", "up 22", "click 22 x2", "up 22",
                                               "click 21 x1", "up 21", "click 23 x1", "up 23",
                                               "click 23 x1", "up 23"}));
    EXPECT_EQ(gMouseTrackingPane, document->FindPaneWithID(23));
}

TEST_F(DesktopLoop, MiddleAndRightClicksReachTheirOwnHandlers)
{
    TLoopWindow* document = sDocument;
    ASSERT_TRUE(RunUntil([&](int turn) {
        if (turn == 1) {
            ClickAt(document, {60, 50}, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
            ClickAt(document, {200, 50}, MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP);
        }
        return Logged("middle 22");
    }));
    // Only the left button's release is the tracking pane's.
    EXPECT_EQ(Log(), (std::vector<std::string>{"right 21", "middle 22"}));
}

TEST_F(DesktopLoop, AFailingClickIsReportedAndTheLoopGoesOn)
{
    TestSupport::AssertionCollector reports(true);
    TLoopWindow* document = sDocument;
    TLoggingPane::sFailingPane = 23;
    ASSERT_TRUE(RunUntil([&](int turn) {
        if (turn == 1) {
            ClickAt(document, {20, 130});
            ClickAt(document, {60, 50});
        }
        return Logged("up 21");
    }));
    EXPECT_EQ(reports.Count("Exception caught in LApplication::Run"), 1u);
    EXPECT_TRUE(Logged("click 23 x1"));
    EXPECT_TRUE(Logged("click 21 x1"));
}

// --- Keys and menus -----------------------------------------------------------------

TEST_F(DesktopLoop, AcceleratorReachesTheTargetAndTheMenuFollows)
{
    TLoopWindow* document = sDocument;
    EXPECT_EQ(MenuState(cmd_Toggle) & MF_CHECKED, 0u);

    ASSERT_TRUE(RunUntil([&](int turn) {
        if (turn == 1)
            TypeKey(VK_F2);
        return (MenuState(cmd_Toggle) & MF_CHECKED) != 0;
    }));
    EXPECT_TRUE(document->fChecked);
    EXPECT_EQ(MenuState(cmd_Toggle) & MF_GRAYED, 0u);

    // A status that changes by itself shows after the next turn that marks
    // the menus dirty.
    document->fToggleEnabled = false;
    ASSERT_TRUE(RunUntil([&](int turn) {
        if (turn == 1)
            LCommander::SetMenusDirty(true);
        return turn > 1;
    }));
    EXPECT_NE(MenuState(cmd_Toggle) & MF_GRAYED, 0u);
}

// The event record's modifiers: Control is 4096; Alt is both the command key
// (256) and the option key (2048).
TEST_F(DesktopLoop, ModifiedKeysReachTheTargetWithTheirModifierBits)
{
    struct Case {
        WORD modifier;
        WORD key;
        UInt8 character;
        UInt16 expected;
        UInt16 absent;
    };
    const Case cases[] = {
        {VK_CONTROL, 'A', 0x01, controlKey, UInt16(cmdKey | optionKey)},
        {VK_MENU, 'X', 'x', UInt16(cmdKey | optionKey), controlKey},
    };
    TLoopWindow* document = sDocument;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.character));
        document->fKeys.clear();
        // The modifier stays down until the key has arrived: the loop reads
        // the modifiers as they are when it takes the message.
        bool arrived = RunUntil([&](int turn) {
            if (turn == 1) {
                SendKey(c.modifier, false);
                TypeKey(c.key);
            }
            return document->KeyWithCharacter(c.character) != nullptr;
        });
        SendKey(c.modifier, true);
        ASSERT_TRUE(arrived);
        const EventRecord* key = document->KeyWithCharacter(c.character);
        EXPECT_EQ(key->modifiers & c.expected, c.expected);
        EXPECT_EQ(key->modifiers & c.absent, 0);
    }
}

// --- The loop itself ----------------------------------------------------------------

ULONGLONG ProcessorTime()
{
    FILETIME created, ended, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    auto value = [](FILETIME t) { return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return value(kernel) + value(user);
}

TEST_F(DesktopLoop, AnIdleLoopServesItsQueuesAndLeavesTheProcessorAlone)
{
    sApp->SetIdleSleep(6);
    TCountingIdler idler;
    idler.JoinIdleQueue();
    DrainMessages();

    constexpr DWORD kIdleSpan = 1000;
    const DWORD start = GetTickCount();
    const ULONGLONG processorBefore = ProcessorTime();
    int turns = 0;
    RunUntil([&](int turn) {
        turns = turn;
        return GetTickCount() - start >= kIdleSpan;
    });
    const ULONGLONG processor = ProcessorTime() - processorBefore;
    const ULONGLONG wall = ULONGLONG(GetTickCount() - start) * 10000;
    idler.LeaveIdleQueue();

    EXPECT_GE(idler.fTicks, 1);
    EXPECT_LE(idler.fTicks, turns);
    // A spinning loop would use the whole span; a sleeping one next to none.
    EXPECT_LT(processor, wall / 4) << "processor " << processor << " of " << wall;
}

// --- Layers ---------------------------------------------------------------------------

// A key pressed while the program idles is a message posted during the
// loop's rest: the rest ends with it, where a plain sleep would hold it for
// the whole rest (here about a second).
TEST_F(DesktopLoop, AMessagePostedWhileTheLoopRestsIsTakenAtOnce)
{
    sApp->SetIdleSleep(60);
    DrainMessages();
    std::thread poster;
    DWORD posted = 0;
    DWORD taken = 0;
    RunUntil([&](int turn) {
        if (turn > 1) {
            taken = GetTickCount();
            return true;
        }
        posted = GetTickCount();
        poster = std::thread([] {
            Sleep(50);
            PostMessageA(gAppWindow, WM_NULL, 0, 0);
        });
        return false;
    });
    poster.join();
    EXPECT_LT(taken - posted, 500u);
}

TEST_F(DesktopLoop, PalettesStayAboveDocumentsWhileTheyAreClicked)
{
    TLoopWindow* document = sDocument;
    TLoopWindow* second = sSecond;
    TLoopWindow* palette = sPalette;
    second->BringToFront();
    ASSERT_FALSE(UDesktop::IsFrontOfLayer(document));
    const HWND paletteHandle = palette->GetWin32Window();

    // The first document is behind the second: its first click brings it
    // forward only; the next one reaches the pane.
    bool clickedAgain = false;
    ASSERT_TRUE(RunUntil([&](int turn) {
        if (turn == 1)
            ClickAt(document, {60, 50});
        if (!clickedAgain && UDesktop::IsFrontOfLayer(document)) {
            ClickAt(document, {60, 50});
            clickedAgain = true;
        }
        return Logged("up 21");
    }));
    EXPECT_EQ(Log(), (std::vector<std::string>{"click 21 x1", "up 21"}));
    EXPECT_TRUE(UDesktop::IsFrontOfLayer(document));
    EXPECT_TRUE(IsAbove(paletteHandle, document->GetWin32Window()));
    EXPECT_TRUE(IsAbove(document->GetWin32Window(), second->GetWin32Window()));

    // Where palette and document overlap, the palette takes the click, at
    // once, since its first click acts.
    Log().clear();
    POINT overlap = {270, 60};
    ASSERT_TRUE(RunUntil([&](int turn) {
        if (turn == 1)
            ClickAt(document, overlap);
        return Logged("up 41");
    }));
    EXPECT_EQ(Log(), (std::vector<std::string>{"click 41 x1", "up 41"}));

    // Clicking the document again leaves the palette on top.
    Log().clear();
    ASSERT_TRUE(RunUntil([&](int turn) {
        if (turn == 1)
            ClickAt(document, {60, 50});
        return Logged("up 21");
    }));
    EXPECT_TRUE(IsAbove(paletteHandle, document->GetWin32Window()));
    EXPECT_TRUE(document->IsActiveAndShown());
}

TEST_F(DesktopLoop, AModalWindowShutsTheOthersOutUntilItCloses)
{
    TLoopWindow* document = sDocument;
    TLoopWindow* palette = sPalette;
    TLoopWindow* modal = Build(kModalLayout);
    ASSERT_NE(modal, nullptr);
    const HWND modalHandle = modal->GetWin32Window();
    EXPECT_FALSE(IsWindowEnabled(document->GetWin32Window()));
    EXPECT_FALSE(IsWindowEnabled(palette->GetWin32Window()));
    EXPECT_FALSE(document->IsActiveAndShown());
    EXPECT_EQ(gWindowDirectory->ActiveModalWindow(), modalHandle);

    // Clicks on the document go nowhere; the modal window takes its own.
    ASSERT_TRUE(RunUntil([&](int turn) {
        if (turn == 1) {
            ClickAt(document, {60, 50});
            ClickAt(modal, {50, 50});
        }
        return Logged("up 51");
    }));
    EXPECT_EQ(Log(), (std::vector<std::string>{"click 51 x1", "up 51"}));

    // Closing it through its close box gives the others back.
    Log().clear();
    bool clicked = false;
    ASSERT_TRUE(RunUntil([&](int turn) {
        if (turn == 1)
            PostMessageA(modalHandle, WM_CLOSE, 0, 0);
        if (!clicked && !IsWindow(modalHandle)) {
            ClickAt(document, {60, 50});
            clicked = true;
        }
        return Logged("up 21");
    }));
    EXPECT_EQ(FindWindowByHandle(modalHandle), nullptr);
    EXPECT_TRUE(IsWindowEnabled(document->GetWin32Window()));
    EXPECT_TRUE(IsWindowEnabled(palette->GetWin32Window()));
    EXPECT_TRUE(document->IsActiveAndShown());
    EXPECT_EQ(Log(), (std::vector<std::string>{"click 21 x1", "up 21"}));
}

// --- Undo -----------------------------------------------------------------------------

TEST_F(DesktopLoop, SingleUndoItemTogglesBetweenUndoAndRedo)
{
    TLoopWindow* document = sDocument;
    AttachUndoer(new LUndoer);

    ASSERT_TRUE(RunUntil([&](int turn) {
        if (turn == 1)
            document->SubmitAction(new TQuietAction(kScrollText));
        return turn > 1;
    }));
    EXPECT_EQ(MenuText(cmd_Undo), "Undo Scroll");
    EXPECT_EQ(MenuState(cmd_Undo) & MF_GRAYED, 0u);

    ASSERT_TRUE(RunUntil([&](int turn) {
        if (turn == 1)
            TypeControlKey('Z');
        return MenuText(cmd_Undo) == "Redo Scroll";
    }));
}

TEST_F(DesktopLoop, SeveralUndoLevelsShowInTheMenu)
{
    TLoopWindow* document = sDocument;
    AttachUndoer(new TMultiUndoer(10));

    ASSERT_TRUE(RunUntil([&](int turn) {
        if (turn == 1) {
            for (SInt16 item : {kScrollText, kLocationText, kSelectionText})
                document->SubmitAction(new TQuietAction(item));
        }
        return turn > 1;
    }));
    EXPECT_EQ(MenuText(cmd_Undo), "Undo Selection\tCtrl+Z");
    EXPECT_EQ(MenuText(cmd_Redo), "Can't Redo\tCtrl+R");
    EXPECT_NE(MenuState(cmd_Redo) & MF_GRAYED, 0u);

    // Two undos by key: the first action is next to undo, the second next
    // to redo.
    ASSERT_TRUE(RunUntil([&](int turn) {
        if (turn == 1)
            TypeControlKey('Z', 2);
        return MenuText(cmd_Undo) == "Undo Scroll\tCtrl+Z";
    }));
    EXPECT_EQ(MenuText(cmd_Redo), "Redo Location Change\tCtrl+R");
    EXPECT_EQ(MenuState(cmd_Redo) & MF_GRAYED, 0u);

    // Redo by key performs the second again.
    ASSERT_TRUE(RunUntil([&](int turn) {
        if (turn == 1)
            TypeControlKey('R');
        return MenuText(cmd_Undo) == "Undo Location Change\tCtrl+Z";
    }));
    EXPECT_EQ(MenuText(cmd_Redo), "Redo Selection\tCtrl+R");
}

} // namespace
