/*
 * Routes the open and save dialogs and the message box through one replaceable chooser, Windows'
 * own by default.
 */
#include "core/w_UFileChooser.h"

#include "core/w_MacToolbox.h"

namespace {

// Not owned; an installed chooser must stay alive until another is installed.
UFileChooser* sInstalledChooser = nullptr;

UFileChooser& WindowsChooser()
{
    static UWindowsFileChooser chooser;
    return chooser;
}

} // namespace

UFileChooser& UFileChooser::Current()
{
    return sInstalledChooser != nullptr ? *sInstalledChooser : WindowsChooser();
}

UFileChooser* UFileChooser::Install(UFileChooser* chooser)
{
    UFileChooser* previous = sInstalledChooser;
    sInstalledChooser = chooser;
    return previous;
}

bool UWindowsFileChooser::Choose(OPENFILENAMEA& block, bool open, DWORD& outError)
{
    const BOOL chosen = open ? GetOpenFileNameA(&block) : GetSaveFileNameA(&block);
    // Asked right away, because a later common dialog call would replace the code.
    outError = chosen ? 0 : CommDlgExtendedError();
    return chosen != FALSE;
}

void UWindowsFileChooser::TellUser(const char* message)
{
    MessageBoxA(gAppWindow, message, kApplicationWindowTitle, MB_OK | MB_ICONEXCLAMATION);
}
