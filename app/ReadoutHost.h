// What the coordinate readout needs of the application: its place from the
// last run, kept in the preferences file as window position 131, and the
// tools floater's toggle that shows and hides it.
#pragma once

#include "skyview/WindowState.h"
#include "websky/TReadoutHost.h"

class TXApplication;

class TApplicationReadoutHost final : public TReadoutHost {
public:
    explicit TApplicationReadoutHost(TXApplication& application) : fApplication(application) {}

    // Start-up, with the other window positions.
    void ReadPlace();
    // Shut-down, with the other window positions: the window's place is
    // taken now, since the readout hands it over only when it is deleted,
    // after the positions are written.
    void WritePlace();
    WindowState* GetPlace() { return &fPlace; }

    Boolean GetKeptReadoutPlace(WindowState& outState) override;
    void KeepReadoutPlace(const WindowState& state) override;
    Boolean SetReadoutToggle(Boolean shown, Boolean quietly) override;

private:
    TXApplication& fApplication;
    WindowState fPlace{};
    // A place was read or handed over, and is written back.
    Boolean fKept = false;
    Boolean fOnScreen = false;
};
