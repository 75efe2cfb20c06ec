// The Windows file chooser with real common dialogs, answered by a helper
// thread that plays the person at the screen.
#include "core/w_UFileChooser.h"

#include "support/file_scratch_fixture.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commdlg.h>
#include <cderr.h>
#include <dlgs.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

using namespace FileTests;

namespace {

constexpr const char* kDialogTitle = "Corvanel file chooser test";

// Waits for the dialog, types path into its file name box (unless empty)
// and presses OK, or Cancel when path is empty.
void Answer(std::string path, std::atomic<bool>& found)
{
    HWND dialog = nullptr;
    // Looks 200 times at 50 ms intervals, so it gives up after about ten seconds and leaves found
    // false.
    for (int i = 0; i < 200 && dialog == nullptr; ++i) {
        Sleep(50);
        dialog = FindWindowA(nullptr, kDialogTitle);
    }
    if (dialog == nullptr)
        return;
    found = true;
    Sleep(200);   // let the dialog finish filling its views
    if (path.empty()) {
        // Posted and not sent, so this thread does not wait until the dialog has dealt with the
        // command.
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    // The name box is a combo box in some dialog layouts and a plain edit field in others; the
    // call fails where the control does not exist, and the other one is tried.
    if (!SetDlgItemTextA(dialog, cmb13, path.c_str()))
        SetDlgItemTextA(dialog, edt1, path.c_str());
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

struct DialogRun {
    bool chosen;
    DWORD error;
    std::string file;
    std::string fileTitle;
    bool dialogSeen;
};

// Runs one dialog and gathers its results. fileBufferSize may be made smaller than the local
// buffer to provoke an overflow, but must not exceed its 1024 bytes.
DialogRun Choose(bool open, const std::string& answer, DWORD fileBufferSize = 1024)
{
    // Zeroed, because Windows reads this buffer as the name to show first; an empty string means
    // none.
    char file[1024] = {};
    char fileTitle[256] = {};
    OPENFILENAMEA block = {};
    block.lStructSize = sizeof block;
    block.lpstrFilter = "All Files\0*.*\0\0";
    block.lpstrFile = file;
    block.nMaxFile = fileBufferSize;
    block.lpstrFileTitle = fileTitle;
    block.nMaxFileTitle = sizeof fileTitle;
    block.lpstrTitle = kDialogTitle;
    block.Flags = open ? OFN_EXPLORER | OFN_FILEMUSTEXIST : OFN_EXPLORER | OFN_NOREADONLYRETURN;
    std::atomic<bool> seen{false};
    // The helper starts first, since Choose does not return until the dialog is answered. std::ref
    // is needed because a thread copies its arguments.
    std::thread person(Answer, answer, std::ref(seen));
    UWindowsFileChooser chooser;
    // An unlikely start value, so a chooser that leaves the error unset does not pass for one that
    // reports 0.
    DWORD error = 12345;
    const bool chosen = chooser.Choose(block, open, error);
    // Joining comes before the result is built, so the flag is final and the thread no longer
    // refers to this function's locals.
    person.join();
    return {chosen, error, file, fileTitle, seen};
}

} // namespace

TEST(WindowsFileChooser, AnOpenDialogGivesTheChosenFile)
{
    ScratchFolder folder("chooser");
    folder.Write("Orion.qvf", std::string("sky"));
    const DialogRun run = Choose(true, folder.Path("Orion.qvf"));
    if (!run.dialogSeen)
        GTEST_SKIP() << "no dialog appeared on this display";
    EXPECT_TRUE(run.chosen);
    EXPECT_EQ(run.error, 0u);
    // Windows paths do not depend on case, so the dialog may return other capitals than were
    // typed.
    EXPECT_STRCASEEQ(run.file.c_str(), folder.Path("Orion.qvf").c_str());
    EXPECT_EQ(run.fileTitle, "Orion.qvf");
}

TEST(WindowsFileChooser, CancelIsNoErrorAndNoFile)
{
    const DialogRun run = Choose(false, std::string());
    if (!run.dialogSeen)
        GTEST_SKIP() << "no dialog appeared on this display";
    EXPECT_FALSE(run.chosen);
    EXPECT_EQ(run.error, 0u);
}

TEST(WindowsFileChooser, APathLongerThanTheBufferIsNotACancel)
{
    ScratchFolder folder("chooser");
    folder.Write("A rather long name for a sky document.qvf", std::string("sky"));
    // With room for 16 characters the path cannot be returned. The dialog then reports failure
    // just as for Cancel, and the error code is what tells the two apart.
    const DialogRun run = Choose(true, folder.Path("A rather long name for a sky document.qvf"), 16);
    if (!run.dialogSeen)
        GTEST_SKIP() << "no dialog appeared on this display";
    EXPECT_FALSE(run.chosen);
    EXPECT_EQ(run.error, DWORD(FNERR_BUFFERTOOSMALL));
}
