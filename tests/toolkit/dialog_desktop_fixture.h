// What the dialog tests run on: the window classes and hidden owner window
// of the start-up shell, the data folder's resources and the test layouts,
// the class creators the dialogs are built with, and a window directory so
// that posted keys and close requests reach the dialogs. Helpers run modal
// turns until a dialog answers, within a bounded time.
#pragma once

#include "resource_files_fixture.h"
#include "window_directory_fixture.h"

#include "support/test_layouts.h"

#include "core/LCommander.h"
#include "core/LIdler.h"
#include "toolkit/LDialogWindow.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class LModalDialogHandler;
class LPane;

// Records the commands that reach the top of the chain, with a copy of the
// record of those that came from a dialog's buttons, and enables every
// command it is asked about.
class TCommandRecorder : public LCommander {
public:
    TCommandRecorder() : LCommander(nullptr) {}
    Boolean HandleCommand(CommandT command, void* parameter) override;
    void GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                          StringPtr name) override;

    std::vector<CommandT> fCommands;
    std::vector<SDialogResponse> fResponses;   // of the negative commands
};

class DialogDesktop : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The window text of a pane's Win32 window, or of a window.
    static std::string TextOf(HWND window);
    static std::string DescriptorOf(LPane* pane);
    static HWND NativeOf(LWindow* dialog, SInt32 paneID);
    // Posts a key press to the window that has the focus, as typing does.
    static void PostKey(HWND fallback, WPARAM virtualKey);
    // Runs modal turns until one answers; 0 when none did in time.
    static SInt32 StepUntilAnswer(LModalDialogHandler& handler);
    // Runs a few modal turns, all of them expected to stay silent.
    static SInt32 StepQuietly(LModalDialogHandler& handler, int turns);

    TOpenResourceFile fData{DataFolderResourcePath()};
    TOpenResourceFile fLayouts{TestSupport::TestLayoutsPath()};
    TWindowDirectory fDirectory;
    TCommandRecorder fTop;
};

// Acts on the first shown modal window, once, from the loop queue, so that a
// dialog that runs its own loop can be read and answered; a dialog still up
// after the deadline is closed, so that no test can hang.
class TDialogScript : public LIdler {
public:
    explicit TDialogScript(std::function<void(LWindow*)> action);
    ~TDialogScript() override;

    void IdleTick(const EventRecord& event) override;

    bool fActed = false;
    bool fForced = false;

private:
    std::function<void(LWindow*)> fAction;
    DWORD fStart;
};
