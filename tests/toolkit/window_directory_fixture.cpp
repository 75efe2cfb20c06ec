/*
 * Clears gWindowDirectory before installing the program's own directory, and later restores the
 * saved pointer.
 */
#include "window_directory_fixture.h"

#include "toolkit/w_LDesktopDirectory.h"

TWindowDirectory::TWindowDirectory() : fSaved(gWindowDirectory)
{
    gWindowDirectory = nullptr;
    LDesktopDirectory::Install();
}

TWindowDirectory::~TWindowDirectory()
{
    gWindowDirectory = fSaved;
}
