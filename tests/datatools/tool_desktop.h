// What the data tools' window tests run on: the hidden owner window, the
// program's window directory (so that posted clicks and keys reach the
// framework windows), the data folder's resources (the progress window's
// layout, the message dialog, the tools' texts) and the classes the layouts
// name. A script on the loop queue reads and answers the message dialogs
// that a tool shows while it runs.
#pragma once

#include "core/LIdler.h"
#include "datatools/TFeedbackWindow.h"
#include "toolbox/TbResources.h"
#include "toolkit/LWindow.h"
#include "toolkit/UDesktop.h"
#include "toolkit/UModalDialogs.h"
#include "toolkit/UReanimator.h"
#include "toolkit/w_LDesktopDirectory.h"
#include "toolkit/w_WindowRouting.h"

#include "support/data_folder.h"
#include "support/open_test_layouts.h"
#include "support/window_shell.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace ToolTests {

inline void DrainMessages()
{
    MSG message;
    for (int i = 0; i < 1000 && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++i)
        DispatchMessageA(&message);
}

inline std::string DescriptorOf(LPane* pane)
{
    if (pane == nullptr)
        return "(no pane)";
    Str255 text;
    pane->GetDescriptor(text);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

class ToolDesktop : public testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::PrepareWindowOwner();
        fSavedDirectory = gWindowDirectory;
        gWindowDirectory = nullptr;
        LDesktopDirectory::Install();
        fData = TestSupport::OpenResourceFileAt(TestSupport::DataFolderResourcePath());
        ASSERT_GT(fData, 0) << TestSupport::DataFolderResourcePath();
        UReanimator::RegisterFrameworkClasses();
        RegisterFeedbackWindowClass();
        DrainMessages();
    }

    void TearDown() override
    {
        UDesktop::EnableAllWindows();
        DrainMessages();
        CloseData();
        gWindowDirectory = fSavedDirectory;
    }

    void CloseData()
    {
        if (fData > 0)
            TbCloseResourceFile(fData);
        fData = -1;
    }

    SInt16 fData = -1;
    LWindowDirectory* fSavedDirectory = nullptr;
};

// Answers the first message dialog shown while it lives by its OK button,
// noting its title and text; a dialog still up after the deadline is
// closed, so that no test can hang.
class TMessageScript : public LIdler {
public:
    TMessageScript() : fStart(GetTickCount()) { JoinLoopQueue(); }
    ~TMessageScript() override { LeaveLoopQueue(); }

    void IdleTick(const EventRecord&) override
    {
        LWindow* dialog = ShownMessageDialog();
        if (dialog == nullptr)
            return;
        if (!fAnswered) {
            fAnswered = true;
            char title[256] = {};
            GetWindowTextA(dialog->GetWin32Window(), title, sizeof title);
            fTitle = title;
            fMessage = DescriptorOf(dialog->FindPaneWithID(kDialogMessagePaneID));
            if (LPane* ok = dialog->FindPaneWithID(kDialogOKButtonID))
                PostMessageA(ok->GetWin32Pane(), BM_CLICK, 0, 0);
        } else if (!fForced && GetTickCount() - fStart > 8000) {
            fForced = true;
            PostMessageA(dialog->GetWin32Window(), WM_CLOSE, 0, 0);
        }
    }

    bool fAnswered = false;
    bool fForced = false;
    std::string fTitle;
    std::string fMessage;

private:
    static LWindow* ShownMessageDialog()
    {
        for (LWindow* window : LWindow::WindowList()) {
            if (window->HasAttribute(windAttr_Modal) && window->IsShownOnScreen() &&
                window->FindPaneWithID(kDialogMessagePaneID) != nullptr)
                return window;
        }
        return nullptr;
    }

    DWORD fStart;
};

} // namespace ToolTests
