// Makes the toolkit's windows known to the window procedures, as the program
// does, so that messages posted to a framework window (keys the system turns
// into IDOK and IDCANCEL, the close box's WM_CLOSE, clicks) reach its LWindow:
// the program's own directory is installed for the scope's life.
#pragma once

#include "toolkit/w_WindowRouting.h"

class TWindowDirectory {
public:
    // Installs the program's directory; the one found before comes back at
    // the end.
    TWindowDirectory();
    ~TWindowDirectory();
    TWindowDirectory(const TWindowDirectory&) = delete;
    TWindowDirectory& operator=(const TWindowDirectory&) = delete;

private:
    LWindowDirectory* fSaved;
};
