// The start-up shell's part for tests that open framework windows: the
// program instance, the window classes and the hidden window that owns
// every framework window.
#pragma once

#include "core/w_MacToolbox.h"

namespace TestSupport {

inline void StartWindowShell()
{
    gAppInstance = GetModuleHandleA(nullptr);
    RegisterWindowClasses(gAppInstance);
    if (gAppWindow == nullptr)
        CreateApplicationWindow(gAppInstance);
}

} // namespace TestSupport
