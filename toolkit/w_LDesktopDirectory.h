// The window directory the routing asks: it finds the LWindow of a Win32
// window and answers for the desktop's layers, over LWindow's window list
// and UDesktop. The application installs it when it is made, so that every
// framework window is reached from its first message on.
#pragma once

#include "toolkit/w_WindowRouting.h"

class LDesktopDirectory : public LWindowDirectory {
public:
    LFrameworkWindow* FindWindowByHandle(HWND window) override;
    HWND ActiveModalWindow() override;
    HWND FrontToolbar() override;
    Boolean HasWindowToResume() override;
    void ResumeDesktop() override;
    void SuspendDesktop() override;
    void NoteMouseUp(const EventRecord& event) override;
    HWND ToolTipWindow() override;

    // Makes the program's one directory the routing's, unless another one
    // (a test's) is already installed.
    static void Install();
};
