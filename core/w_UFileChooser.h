// Who answers the open and save dialogs. The program asks Windows' common
// dialogs; tests put a chooser of their own in place, since a modal dialog
// cannot be answered by a test that runs without anyone at the screen.
#pragma once

#include <windows.h>
#include <commdlg.h>

class UFileChooser {
public:
    virtual ~UFileChooser() = default;

    // Shows the open (open true) or save dialog that block describes. True
    // when a file was chosen: its path is in block.lpstrFile and its name in
    // block.lpstrFileTitle. Otherwise false with outError the dialog's
    // extended error (0 when the user cancelled; FNERR_BUFFERTOOSMALL when
    // the chosen path did not fit the file buffer).
    virtual bool Choose(OPENFILENAMEA& block, bool open, DWORD& outError) = 0;

    // Tells the person at the screen why their choice cannot be used.
    virtual void TellUser(const char* message) = 0;

    // The chooser in use: the Windows one unless another was installed.
    static UFileChooser& Current();
    // Puts chooser in use (nil: the Windows one again); the previous one.
    static UFileChooser* Install(UFileChooser* chooser);
};

// The common dialogs, and a message box owned by the application window.
class UWindowsFileChooser : public UFileChooser {
public:
    bool Choose(OPENFILENAMEA& block, bool open, DWORD& outError) override;
    void TellUser(const char* message) override;
};
