#include "toolkit/w_LDesktopDirectory.h"

#include "toolkit/LPane.h"
#include "toolkit/LWindow.h"
#include "toolkit/UDesktop.h"

LFrameworkWindow* LDesktopDirectory::FindWindowByHandle(HWND window)
{
    LWindow* found = LWindow::FindWindowByHandle(window);
    return found != nullptr ? found->GetFrameworkFace() : nullptr;
}

HWND LDesktopDirectory::ActiveModalWindow()
{
    LWindow* modal = UDesktop::ActiveModalWindow();
    return modal != nullptr ? modal->GetWin32Window() : nullptr;
}

HWND LDesktopDirectory::FrontToolbar()
{
    LWindow* front = UDesktop::FrontRegularWindow();
    return front != nullptr ? front->GetToolbar() : nullptr;
}

// Only a window that stays on the desktop while suspended, and is not
// minimised, asks for the desktop to come back.
Boolean LDesktopDirectory::HasWindowToResume()
{
    for (LWindow* window : LWindow::WindowList()) {
        if (!window->HasAttribute(windAttr_HideWhenSuspended) && !IsIconic(window->GetWin32Window()))
            return true;
    }
    return false;
}

void LDesktopDirectory::ResumeDesktop()
{
    UDesktop::ResumeDesktop();
}

void LDesktopDirectory::SuspendDesktop()
{
    UDesktop::SuspendDesktop();
}

void LDesktopDirectory::NoteMouseUp(const EventRecord& event)
{
    if (gMouseTrackingPane != nullptr)
        gMouseTrackingPane->NoteMouseUp(event);
}

// Only an existing tool-tip window: this is asked while Windows moves a
// window, no time to make a new one.
HWND LDesktopDirectory::ToolTipWindow()
{
    return gToolTipWindow;
}

void LDesktopDirectory::Install()
{
    static LDesktopDirectory sDirectory;
    if (gWindowDirectory == nullptr)
        gWindowDirectory = &sDirectory;
}
