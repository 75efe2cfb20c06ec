// What the start-up shell gives framework windows before any is made: the
// window classes, the hidden owner window and the shared menu bar.
#pragma once

#include "core/w_MacToolbox.h"

#include <windows.h>

namespace TestSupport {

inline void PrepareWindowShell()
{
    gAppInstance = GetModuleHandleA(nullptr);
    RegisterWindowClasses(gAppInstance);
    if (gAppWindow == nullptr)
        CreateApplicationWindow(gAppInstance);
    if (gWindowsMenuBar == nullptr) {
        gWindowsMenuBar = CreateMenu();
        AppendMenuA(gWindowsMenuBar, MF_STRING, 1, "File");
    }
}

} // namespace TestSupport
