#include "application_program.h"

#include "app/ApplicationLifetime.h"
#include "app/TXApplication.h"
#include "core/UDebugging.h"
#include "core/w_MacToolbox.h"
#include "support/sound_test_support.h"
#include "support/synthetic_input.h"
#include "support/window_capture.h"
#include "toolkit/LApplication.h"
#include "toolkit/LWindow.h"
#include "toolkit/UModalDialogs.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <map>
#include <sstream>
#include <tuple>

namespace AppProgram {

namespace {

using TestSupport::SendKey;
using TestSupport::SendMouse;

constexpr UINT kModalTickMs = 20;
// Bounds PumpUntilIdle, so that a window which keeps producing messages fails the test instead of
// hanging it.
constexpr int kMaxIdleSearchTurns = 500;

std::string ReportList(const std::vector<std::string>& reports)
{
    std::string text;
    for (const std::string& report : reports)
        text += "\n  " + report;
    return text;
}

// Every report so far fails the current test (or the environment) with
// its text, and is then forgotten.
void FailOnReports(const char* when)
{
    std::vector<std::string>& reports = TestSupport::AssertionCollector::Collected();
    EXPECT_TRUE(reports.empty()) << "assertions reported " << when << ":" << ReportList(reports);
    reports.clear();
}

struct TitleSearch {
    std::string title;
    HWND found = nullptr;
};

// Returning FALSE ends the enumeration, so the first shown window with exactly this title wins.
// The buffer holds 255 characters and a terminator; a longer title is cut and cannot match.
BOOL CALLBACK MatchTitle(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<TitleSearch*>(parameter);
    char title[256] = "";
    GetWindowTextA(window, title, sizeof title);
    if (IsWindowVisible(window) && search->title == title) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// A modal loop that never gets what its step waits for must still end: its
// dialog is cancelled as the Cancel button would, which the framework's
// dialogs take as Escape and the system's as their cancel.
BOOL CALLBACK CancelModalWindow(HWND window, LPARAM)
{
    if (!IsWindowVisible(window))
        return TRUE;
    char className[64] = "";
    GetClassNameA(window, className, sizeof className);
    const std::string kind = className;
    // Posted, not sent: this runs on the watching thread, which would otherwise wait for the loop
    // thread to handle the cancel. The enumeration then goes on, so nested dialogs are cancelled
    // too.
    if (kind == "#32770" || kind == kDialogClass)
        PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
}

} // namespace

// --- The run ------------------------------------------------------------------

// A user's desktop always has a shown window under the program's (the
// shell's own, of another program); the bare display under test has none.
// Without one, the window closed last would find nothing to hand the
// activation to, which the desktop reports. This stands in for the shell's
// window: shown, out of sight, and run by a thread of its own as another
// program's would be.
class TDesktopBackdrop {
public:
    TDesktopBackdrop()
    {
        std::promise<void> made;
        // Started in the body, when the members are already initialised, so the default of
        // fThreadID cannot overwrite what the thread stores. The wait below holds the constructor
        // until the window is shown, and keeps the captured promise alive until then.
        fThread = std::thread([this, &made] { Run(made); });
        made.get_future().wait();
    }
    ~TDesktopBackdrop()
    {
        // The quit message makes GetMessageA return 0, which ends the loop in Run; only then can
        // the join return.
        PostThreadMessageA(fThreadID, WM_QUIT, 0, 0);
        fThread.join();
    }

private:
    void Run(std::promise<void>& made)
    {
        fThreadID = GetCurrentThreadId();
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "DesktopBackdrop";
        RegisterClassA(&windowClass);
        HWND window = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, "DesktopBackdrop", "", WS_POPUP,
                                      -100, -100, 1, 1, nullptr, nullptr, windowClass.hInstance, nullptr);
        SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        MSG message{};
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);   // the queue exists before the quit is posted
        made.set_value();
        while (GetMessageA(&message, nullptr, 0, 0) > 0)
            DispatchMessageA(&message);
        // Windows lets only the thread that created a window destroy it, so this is done here and
        // not in the destructor.
        DestroyWindow(window);
    }

    std::thread fThread;
    DWORD fThreadID = 0;
};

TestSupport::FakeWaveOutput& InterfaceSoundOutput()
{
    // Built at the first call and kept until the program ends, so it outlives the installation
    // that refers to it, and the tests reach the same output as the application.
    static TestSupport::FakeWaveOutput output;
    return output;
}

// In place before the application sets up its sound channels, which ask
// for a device then, and until they are closed at its tear-down.
class TInstalledSoundOutput {
public:
    TInstalledSoundOutput() : fInstalled(InterfaceSoundOutput()) {}

private:
    TestSupport::InstalledWaveOutput fInstalled;
};

// The constructor and destructor are defined here because the helper classes held by the
// environment are complete only in this file, and destroying them needs their full definitions.
TApplicationEnvironment::TApplicationEnvironment() = default;
TApplicationEnvironment::~TApplicationEnvironment() = default;

void TApplicationEnvironment::SetUp()
{
    fBackdrop = std::make_unique<TDesktopBackdrop>();
    // Throws are silent, as the main routine keeps them; assertions are
    // collected instead of breaking into a debugger.
    fReports = std::make_unique<TestSupport::AssertionCollector>(true);
    fSoundOutput = std::make_unique<TInstalledSoundOutput>();
    PrepareSharedServices();
    BuildApplication();
    // A failure here leaves SetUp at once, so the steps below can use the application without
    // checking it again.
    ASSERT_NE(gXApplication, nullptr);
    FailOnReports("while the application was built");
    // As the loop's Run begins: the application is the target, the menus
    // follow it, and the program counts as running.
    LCommander::ChangeTarget(gXApplication);
    gXApplication->RefreshMenus();
    gXApplication->SetRunStateForTesting(programState_ProcessingEvents);
}

void TApplicationEnvironment::TearDown()
{
    if (gXApplication != nullptr) {
        // The state must change before the tear-down that follows. The leading :: there picks the
        // global function; without it the call would be to this method again.
        gXApplication->SetRunStateForTesting(programState_Quitting);
        ::TearDown();
    }
    EXPECT_EQ(gXApplication, nullptr);
    FailOnReports("while the application was taken down");
    // The collector goes only after its reports have been read, and the backdrop last, so that it
    // is still there while the application's windows close.
    fSoundOutput.reset();
    fReports.reset();
    fBackdrop.reset();
}

// --- Each test ------------------------------------------------------------------

void ApplicationProgram::SetUp()
{
    ASSERT_NE(gXApplication, nullptr) << "the application was not built";
    // Messages left from earlier are worked off first, so what they report is charged to the time
    // before the test.
    PumpUntilIdle();
    FailOnReports("before the test");
}

void ApplicationProgram::TearDown()
{
    if (gXApplication != nullptr)
        PumpUntilIdle();
    FailOnReports("during the test");
}

TXApplication& ApplicationProgram::App()
{
    return *gXApplication;
}

void ApplicationProgram::Turn()
{
    // An exception becomes a recorded failure and does not leave this method, so the pumping loops
    // go on to their own end.
    try {
        gXApplication->PumpEvent();
    } catch (ExceptionCode code) {
        ADD_FAILURE() << "a turn of the loop failed with code " << code;
    } catch (...) {
        ADD_FAILURE() << "a turn of the loop failed";
    }
}

bool ApplicationProgram::PumpUntil(const std::function<bool()>& done, DWORD deadlineMs)
{
    // The condition is tested before the first turn, so one that already holds costs no turn. The
    // unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
    // The deadline is checked only between turns, so it cannot cut short a turn that blocks.
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > deadlineMs)
            return false;
        Turn();
    }
    return true;
}

bool ApplicationProgram::PumpUntilHeld(const std::function<bool()>& done, DWORD heldMs, DWORD deadlineMs)
{
    const DWORD start = GetTickCount();
    // The condition must be true at every look for heldMs; one false look starts the count again.
    // With heldMs 100, true at 40, false at 90 and true from 120 on, the method returns at the
    // first look at 220 or later.
    DWORD heldSince = start;
    bool held = false;
    for (;;) {
        const DWORD now = GetTickCount();
        if (!done())
            held = false;
        else if (!held) {
            held = true;
            heldSince = now;
        } else if (now - heldSince >= heldMs)
            return true;
        if (now - start > deadlineMs)
            return false;
        Turn();
    }
}

void ApplicationProgram::PumpUntilIdle()
{
    for (int turn = 0; turn < kMaxIdleSearchTurns; ++turn) {
        MSG waiting;
        // The queue is looked at before the turn, not after it. So the last turn starts with an
        // empty queue, which gives the application a turn with nothing waiting.
        const bool busy = PeekMessageA(&waiting, nullptr, 0, 0, PM_NOREMOVE) != 0;
        Turn();
        if (!busy)
            return;
    }
    ADD_FAILURE() << "the loop never ran out of messages";
}

void ApplicationProgram::PostCommand(CommandT command)
{
    // The command only joins the queue and runs in a later turn. MAKEWPARAM keeps the low 16 bits,
    // so a command number above 65535 would not arrive whole.
    PostMessageA(gAppWindow, WM_COMMAND, MAKEWPARAM(UINT(command), 0), 0);
}

void ApplicationProgram::SendCommand(CommandT command)
{
    // Unlike a posted command, this one has been handled by the time the call returns.
    SendMessageA(gAppWindow, WM_COMMAND, MAKEWPARAM(UINT(command), 0), 0);
}

void ApplicationProgram::TypeKey(WORD virtualKey)
{
    SendKey(virtualKey, false);
    SendKey(virtualKey, true);
}

void ApplicationProgram::TypeKeyWith(WORD modifier, WORD virtualKey)
{
    // The modifier goes down first and up last, so it is held for both halves of the key.
    SendKey(modifier, false);
    TypeKey(virtualKey);
    SendKey(modifier, true);
}

void ApplicationProgram::ClickAt(HWND window, POINT client)
{
    // SetCursorPos takes screen coordinates. The point is a copy, so the caller's stays in client
    // coordinates. Nothing is pumped here; the caller must do that before checking the effect.
    ClientToScreen(window, &client);
    SetCursorPos(client.x, client.y);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
}

void ApplicationProgram::ClickPaneOf(LView* view, SInt32 paneID)
{
    LPane* pane = view->FindPaneWithID(paneID);
    ASSERT_NE(pane, nullptr) << paneID;
    HWND control = pane->GetWin32Pane();
    ASSERT_NE(control, nullptr) << paneID;
    RECT frame{};
    GetClientRect(control, &frame);
    // A client rectangle starts at 0, 0, so half its right and bottom is the middle: a control of
    // 80 by 20 is clicked at 40, 10.
    ClickAt(control, POINT{frame.right / 2, frame.bottom / 2});
    PumpUntilIdle();
}

HWND ApplicationProgram::ShownMenuWindow()
{
    // #32768 is the system's window class for menus. Passing the last window found makes the
    // search go on after it, past the hidden ones.
    HWND shown = FindWindowExA(nullptr, nullptr, "#32768", nullptr);
    while (shown != nullptr && !IsWindowVisible(shown))
        shown = FindWindowExA(nullptr, shown, "#32768", nullptr);
    return shown;
}

HMENU ApplicationProgram::MenuOfWindow(HWND menuWindow)
{
    return menuWindow != nullptr ? HMENU(SendMessageA(menuWindow, MN_GETHMENU, 0, 0)) : nullptr;
}

void ApplicationProgram::ChooseMenuItem(HMENU menu, int position)
{
    RECT rect{};
    // A negative position, or an item with no rectangle, leads to Escape instead, so the menu's
    // modal loop still ends, with nothing chosen.
    if (position >= 0 && GetMenuItemRect(nullptr, menu, UINT(position), &rect)) {
        SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        SendMouse(MOUSEEVENTF_LEFTDOWN);
        SendMouse(MOUSEEVENTF_LEFTUP);
    } else {
        SendKey(VK_ESCAPE, false);
        SendKey(VK_ESCAPE, true);
    }
}

bool ApplicationProgram::TakeMessageText(const std::string& title, std::string& outText)
{
    // Until the box and its caption are both found, this returns false, leaving outText as it was
    // and the box open, so a modal step can call it again at each tick.
    HWND box = FindShownWindow(title);
    LWindow* dialog = box != nullptr ? LWindow::FindWindowByHandle(box) : nullptr;
    LPane* caption = dialog != nullptr ? dialog->FindPaneWithID(kDialogMessagePaneID) : nullptr;
    if (caption == nullptr)
        return false;
    Str255 message{};
    caption->GetDescriptor(message);
    // A Pascal string has its length in byte 0 and its text from byte 1. The text is copied before
    // the box is closed.
    outText.assign(reinterpret_cast<char*>(message + 1), message[0]);
    SendMessageA(box, WM_CLOSE, 0, 0);
    return true;
}

HWND ApplicationProgram::FindShownWindow(const std::string& title)
{
    TitleSearch search{title};
    // Only windows of the calling thread are searched, so this must be called on the thread that
    // runs the application.
    EnumThreadWindows(GetCurrentThreadId(), MatchTitle, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool ApplicationProgram::PressButtonOf(const std::string& title, const char* button)
{
    HWND window = FindShownWindow(title);
    HWND press = window != nullptr ? FindWindowExA(window, nullptr, "Button", button) : nullptr;
    if (press == nullptr)
        return false;
    // The click is sent, so the button has handled it before true is returned; false means that
    // there was nothing to press yet.
    SendMessageA(press, BM_CLICK, 0, 0);
    return true;
}

HWND ApplicationProgram::WaitForWindow(const std::string& title, DWORD deadlineMs)
{
    HWND found = nullptr;
    // The condition stores the window as it tests for it, so after the deadline found is still
    // null.
    PumpUntil([&] { return (found = FindShownWindow(title)) != nullptr; }, deadlineMs);
    return found;
}

TRgbImage ApplicationProgram::CaptureToPng(HWND window, const std::string& name, OSType format)
{
    // Paints the window and its children at once, so the capture does not depend on paint messages
    // still waiting in the queue.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const TRgbImage image = TestSupport::CaptureWindowToPng(window, name, format);
    EXPECT_FALSE(image.pixels.empty()) << "no capture of " << name;
    return image;
}

// --- Modal loops ------------------------------------------------------------------

TInModalLoop::TInModalLoop(std::function<bool()> step, DWORD deadlineMs)
    : fStep(std::move(step)), fLoopThread(GetCurrentThreadId())
{
    EXPECT_EQ(sRunning, nullptr) << "one modal script at a time";
    // The timer callback gets no pointer to its script, so it finds it through this static; hence
    // one script at a time.
    sRunning = this;
    // A timer without a window ticks in whatever loop dispatches this thread's messages, a
    // dialog's own included. The returned id is needed to stop it.
    fTimer = SetTimer(nullptr, 0, kModalTickMs, Tick);
    fWatch = std::thread([this, deadlineMs] { Watch(deadlineMs); });
}

TInModalLoop::~TInModalLoop()
{
    StopTicking();
    {
        std::lock_guard<std::mutex> lock(fMutex);
        // Set under the mutex, so the watching thread cannot miss it between testing the condition
        // and going to sleep. The join then comes before fTimedOut is read.
        fOver = true;
    }
    fEnded.notify_all();
    fWatch.join();
    EXPECT_FALSE(fTimedOut) << "a modal loop still ran at the deadline; its windows were cancelled";
    EXPECT_TRUE(fStepDone) << "the step in the modal loop never finished";
}

void CALLBACK TInModalLoop::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (sRunning != nullptr)
        sRunning->RunStep();
}

void TInModalLoop::RunStep()
{
    // A step that itself waits in a loop would tick again inside.
    if (fInStep || fStepDone)
        return;
    fInStep = true;
    // Nothing may unwind through the system's frames of the modal loop.
    try {
        // A step that returns false is called again at the next tick.
        fStepDone = fStep();
    } catch (...) {
        ADD_FAILURE() << "the step in the modal loop failed";
        // A step that threw counts as done, so it is not repeated and the destructor does not
        // report it a second time.
        fStepDone = true;
    }
    fInStep = false;
    if (fStepDone)
        StopTicking();
}

void TInModalLoop::StopTicking()
{
    if (fTimer != 0)
        KillTimer(nullptr, fTimer);
    // Cleared so that a second call, from the destructor after the step has finished, does not
    // kill the timer again.
    fTimer = 0;
    if (sRunning == this)
        sRunning = nullptr;
}

void TInModalLoop::Watch(DWORD deadlineMs)
{
    std::unique_lock<std::mutex> lock(fMutex);
    // The wait gives up the lock while it sleeps. It returns true if the script ended in time, and
    // then nothing is cancelled.
    if (fEnded.wait_for(lock, std::chrono::milliseconds(deadlineMs), [this] { return fOver; }))
        return;
    fTimedOut = true;
    // The thread id was kept by the constructor, because here the current thread is the watching
    // one.
    EnumThreadWindows(fLoopThread, CancelModalWindow, 0);
}

// --- Pixels -------------------------------------------------------------------------

TRgbPixel PixelOf(COLORREF colour)
{
    // A COLORREF holds red in its lowest byte: 0x00336699 gives red 0x99, green 0x66 and blue
    // 0x33.
    return TRgbPixel{GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

TRgbPixel MostCommonColour(const TRgbImage& image)
{
    std::map<std::tuple<int, int, int>, int> counts;
    for (const TRgbPixel& p : image.pixels)
        ++counts[{p.red, p.green, p.blue}];
    // The first of equal counts wins, and the map is ordered by red, then green, then blue, so a
    // tie goes to the lowest colour. An image without pixels gives a default pixel.
    auto most = std::max_element(counts.begin(), counts.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    if (most == counts.end())
        return TRgbPixel{};
    const auto [red, green, blue] = most->first;
    return TRgbPixel{std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue)};
}

int CountNear(const TRgbImage& image, const TRgbPixel& colour, int tolerance)
{
    // Each channel is compared by itself and the limit is included: with a tolerance of 16, a
    // difference of 16 counts and one of 17 in any channel does not.
    return int(std::count_if(image.pixels.begin(), image.pixels.end(), [&](const TRgbPixel& p) {
        return std::abs(p.red - colour.red) <= tolerance && std::abs(p.green - colour.green) <= tolerance &&
               std::abs(p.blue - colour.blue) <= tolerance;
    }));
}

std::string PixelText(const TRgbPixel& pixel)
{
    std::ostringstream text;
    // Without the casts, eight-bit channels would be written as characters, not numbers.
    text << "(" << int(pixel.red) << ", " << int(pixel.green) << ", " << int(pixel.blue) << ")";
    return text.str();
}

} // namespace AppProgram
