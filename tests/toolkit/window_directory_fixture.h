// Makes the toolkit's windows known to the window procedures, as the program
// does, so that messages posted to a framework window (keys the system turns
// into IDOK and IDCANCEL, the close box's WM_CLOSE, clicks) reach its LWindow.
#pragma once

#include "core/w_WindowRouting.h"

#include <map>
#include <memory>

class LWindow;

class TWindowDirectory : public LWindowDirectory {
public:
    // Installs itself; the directory found before comes back at the end.
    TWindowDirectory();
    ~TWindowDirectory() override;
    TWindowDirectory(const TWindowDirectory&) = delete;
    TWindowDirectory& operator=(const TWindowDirectory&) = delete;

    LFrameworkWindow* FindWindowByHandle(HWND window) override;
    HWND ActiveModalWindow() override;
    HWND FrontToolbar() override { return nullptr; }
    Boolean HasWindowToResume() override { return false; }
    void ResumeDesktop() override {}
    void SuspendDesktop() override {}
    void NoteMouseUp(const EventRecord&) override {}
    HWND ToolTipWindow() override { return nullptr; }

private:
    LWindowDirectory* fSaved;
    std::map<LWindow*, std::unique_ptr<LFrameworkWindow>> fAdaptors;
};
