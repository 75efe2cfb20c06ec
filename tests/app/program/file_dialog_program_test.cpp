// The open dialog, as the Open command shows it: the program's other
// windows take no input while it is up, and take it again once it is gone,
// also when the user cancels.
#include "application_program.h"

#include "app/TXApplication.h"
#include "core/w_UFileChooser.h"
#include "toolkit/LWindow.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <utility>
#include <vector>

namespace AppProgram {
namespace {

constexpr CommandT kOpenCommand = 103;

// Answers the dialog as a user who looks at the windows behind it and then
// cancels.
class TWindowsWatcher : public UFileChooser {
public:
    explicit TWindowsWatcher(std::vector<HWND> windows) : fWindows(std::move(windows)) {}

    bool Choose(OPENFILENAMEA&, bool open, DWORD& outError) override
    {
        fOpenAsked = open;
        for (HWND window : fWindows)
            fEnabledDuring.push_back(IsWindowEnabled(window) != 0);
        outError = 0;
        return false;
    }
    void TellUser(const char*) override {}

    std::vector<HWND> fWindows;
    std::vector<bool> fEnabledDuring;
    bool fOpenAsked = false;
};

TEST_F(ApplicationProgram, OtherWindowsTakeNoInputWhileTheOpenDialogIsUp)
{
    // The tools and time windows stand for every window behind the dialog.
    App().fTimeView->ShowPane();
    App().fToolView->ShowPane();
    PumpUntilIdle();
    const std::vector<HWND> toolWindows{App().fTimeView->GetWin32Window(), App().fToolView->GetWin32Window()};
    for (HWND window : toolWindows)
        ASSERT_TRUE(IsWindowEnabled(window)) << "a tool window took no input before the dialog";

    TWindowsWatcher watcher(toolWindows);
    UFileChooser* previous = UFileChooser::Install(&watcher);
    PostCommand(kOpenCommand);
    PumpUntilIdle();
    UFileChooser::Install(previous);

    ASSERT_TRUE(watcher.fOpenAsked) << "Open showed no open dialog";
    EXPECT_EQ(watcher.fEnabledDuring, std::vector<bool>(toolWindows.size(), false));
    for (HWND window : toolWindows)
        EXPECT_TRUE(IsWindowEnabled(window)) << "a tool window stayed disabled after the dialog";
}

} // namespace
} // namespace AppProgram
