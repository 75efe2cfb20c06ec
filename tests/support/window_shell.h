// What the start-up shell gives framework windows before any is made: the
// window classes, the hidden owner window and the shared menu bar.
#pragma once

#include "core/w_MacToolbox.h"
#include "toolkit/w_StartupShell.h"

#include <windows.h>
#include <ole2.h>

namespace TestSupport {

// The window classes and the hidden owner window (made again when a test
// before took it down), and OLE, which windows with drop areas register
// with, as the start-up shell starts it.
inline void PrepareWindowOwner()
{
    OleInitialize(nullptr);
    gAppInstance = GetModuleHandleA(nullptr);
    RegisterWindowClasses(gAppInstance);
    if (gAppWindow == nullptr || !IsWindow(gAppWindow))
        CreateApplicationWindow(gAppInstance);
}

// The owner and the shared menu bar that document windows show.
inline void PrepareWindowShell()
{
    PrepareWindowOwner();
    if (gWindowsMenuBar == nullptr) {
        gWindowsMenuBar = CreateMenu();
        AppendMenuA(gWindowsMenuBar, MF_STRING, 1, "File");
    }
}

} // namespace TestSupport
