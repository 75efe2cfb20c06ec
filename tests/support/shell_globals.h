// The globals that the start-up shell and the application set up for the
// event loop, kept when a test begins and put back when it ends, so that a
// test that makes its own menu bar, owner window and application leaves the
// next one as it found things.
#pragma once

#include "core/LCommander.h"
#include "core/w_MacToolbox.h"
#include "toolkit/w_WindowRouting.h"

namespace TestSupport {

struct SavedShellGlobals {
    HMENU menuBar = gWindowsMenuBar;
    HACCEL accelerators = gAccelerators;
    HWND appWindow = gAppWindow;
    LCommander* defaultSuper = gDefaultSuper;
    LCommander* topCommander = gTopCommander;
    LWindowDirectory* directory = gWindowDirectory;

    void Restore() const
    {
        gWindowsMenuBar = menuBar;
        gAccelerators = accelerators;
        gAppWindow = appWindow;
        gDefaultSuper = defaultSuper;
        gTopCommander = topCommander;
        gWindowDirectory = directory;
    }
};

} // namespace TestSupport
