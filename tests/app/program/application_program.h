// The application program's fixture: the real application object, built
// once for the whole run as the main routine builds it, on the copy of the
// data folder beside this program, without the command-line step, and torn
// down as the main routine tears it down. Its tests drive it as a user
// would: commands posted as the menus post them, keys and clicks through
// the system's input, each followed by turns of the application's own
// event loop; what the program shows is captured to PNG files and checked
// on the pixels read back from them. An assertion report anywhere fails the
// test it happens in.
#pragma once

#include "core/LCommander.h"
#include "support/assertion_capture.h"
#include "support/png_image.h"
#include "toolbox/TbDrawingTypes.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class LView;
class TXApplication;

namespace TestSupport {
class FakeWaveOutput;
}

namespace AppProgram {

constexpr DWORD kDefaultDeadlineMs = 10000;

using TestSupport::TRgbImage;
using TestSupport::TRgbPixel;

// Builds the application before the first test and takes it down after the
// last; what either reports fails the run.
class TDesktopBackdrop;
class TInstalledSoundOutput;

class TApplicationEnvironment : public testing::Environment {
public:
    TApplicationEnvironment();
    ~TApplicationEnvironment() override;
    void SetUp() override;
    void TearDown() override;

private:
    std::unique_ptr<TestSupport::AssertionCollector> fReports;
    std::unique_ptr<TInstalledSoundOutput> fSoundOutput;
    std::unique_ptr<TDesktopBackdrop> fBackdrop;
};

// What the application's sounds play to for the whole run, in place of
// the system's device (the bare display under test has none): it keeps
// every block of samples it is given, and a block ends only when a test
// finishes it, so that from the seventh sound on every channel is busy
// until then.
TestSupport::FakeWaveOutput& InterfaceSoundOutput();

class ApplicationProgram : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static TXApplication& App();

    // --- The loop ---------------------------------------------------------
    // One turn of the application's loop; a failure that escapes it fails
    // the test.
    static void Turn();
    // Turns until done answers true; false when the deadline came first.
    static bool PumpUntil(const std::function<bool()>& done, DWORD deadlineMs = kDefaultDeadlineMs);
    // Turns until done has answered true on every turn for heldMs: for
    // states the window manager reaches in steps of its own, passing
    // through the wanted one on the way.
    static bool PumpUntilHeld(const std::function<bool()>& done, DWORD heldMs,
                              DWORD deadlineMs = kDefaultDeadlineMs);
    // Turns until a turn finds no message waiting.
    static void PumpUntilIdle();

    // --- Input ------------------------------------------------------------
    // The command as a menu item or an accelerator sends it: to the hidden
    // application window, which hands it to the target.
    static void PostCommand(CommandT command);
    // The same, handled before it returns: no other message is taken
    // meanwhile.
    static void SendCommand(CommandT command);
    // Through the system's input, to whatever window has the focus.
    static void TypeKey(WORD virtualKey);
    static void TypeKeyWith(WORD modifier, WORD virtualKey);
    // A left click at a point of the window's client area.
    static void ClickAt(HWND window, POINT client);
    // A click in the middle of the view's control of that pane id, then
    // turns until the program is idle.
    static void ClickPaneOf(LView* view, SInt32 paneID);

    // --- Tracked menus -----------------------------------------------------
    // The window of the pop-up or context menu the system shows now; nil
    // while there is none.
    static HWND ShownMenuWindow();
    // The menu of that window; nil for none.
    static HMENU MenuOfWindow(HWND menuWindow);
    // Clicks the menu's item at that position where the system draws it,
    // or closes the menu with Escape when there is no such item.
    static void ChooseMenuItem(HMENU menu, int position);

    // --- Windows ----------------------------------------------------------
    // A shown top-level window of this program with exactly that title.
    static HWND FindShownWindow(const std::string& title);
    // Presses the button of that text in the shown window of that title;
    // false, with nothing done, while there is none.
    static bool PressButtonOf(const std::string& title, const char* button);
    // Turns until that window is shown; nil at the deadline.
    static HWND WaitForWindow(const std::string& title, DWORD deadlineMs = kDefaultDeadlineMs);
    // The text of the shown message dialog of that title, which is then
    // closed; false, with nothing done, while there is none.
    static bool TakeMessageText(const std::string& title, std::string& outText);
    // The window's client area drawn now, then captured at the depth of
    // the format (kPixelFormatBGRA 32 bits, kPixelFormatL565 16 bits) into
    // the PNG file of the name, and read back from it.
    static TRgbImage CaptureToPng(HWND window, const std::string& name, OSType format = kPixelFormatBGRA);
};

// For a window that runs a modal loop of its own (an alert, a system
// dialog): the loop holds the test inside the command that opened it, so
// the step runs from that loop, on this thread, at every tick of a thread
// timer until it answers true. Should the loop still run at the deadline,
// a watch on another thread cancels this thread's modal windows, so that
// the loop ends, and the test fails. The deadline counts from the
// script's making: keep its scope to the modal window's life.
class TInModalLoop {
public:
    explicit TInModalLoop(std::function<bool()> step, DWORD deadlineMs = kDefaultDeadlineMs);
    ~TInModalLoop();
    TInModalLoop(const TInModalLoop&) = delete;
    TInModalLoop& operator=(const TInModalLoop&) = delete;

    bool StepDone() const { return fStepDone; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void RunStep();
    void StopTicking();
    void Watch(DWORD deadlineMs);

    std::function<bool()> fStep;
    UINT_PTR fTimer = 0;
    bool fStepDone = false;
    bool fInStep = false;
    const DWORD fLoopThread;
    std::mutex fMutex;
    std::condition_variable fEnded;
    bool fOver = false;
    std::atomic<bool> fTimedOut{false};
    std::thread fWatch;
    static inline TInModalLoop* sRunning = nullptr;
};

// --- Pixels ---------------------------------------------------------------

TRgbPixel PixelOf(COLORREF colour);
// The colour that covers most of the image.
TRgbPixel MostCommonColour(const TRgbImage& image);
// Pixels within the tolerance of the colour, per component.
int CountNear(const TRgbImage& image, const TRgbPixel& colour, int tolerance = 0);
std::string PixelText(const TRgbPixel& pixel);

} // namespace AppProgram
