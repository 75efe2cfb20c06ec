/*
 * Carries the readout window's place from one run to the next and works its toggle on the tools
 * floater. ReadPlace fills fPlace at start-up, KeepReadoutPlace replaces it with a newer one, and
 * WritePlace stores it only if a place was read or handed over.
 */
#include "app/ReadoutHost.h"

#include "app/TXApplication.h"
#include "toolwindows/TToolsFloater.h"
#include "websky/TReadoutWindow.h"

void TApplicationReadoutHost::ReadPlace()
{
    // Cleared first, so that nothing from before remains if no record is found.
    ClearWindowState(fPlace);
    fOnScreen = fApplication.ReadWindowState(wpos_ReadoutWindow, fPlace);
    fKept = fOnScreen;
}

void TApplicationReadoutHost::WritePlace()
{
    if (gReadoutWindow != nullptr) {
        WindowState place{};
        gReadoutWindow->GetPlace(place);
        KeepReadoutPlace(place);
    }
    if (fKept)
        fApplication.WriteWindowState(wpos_ReadoutWindow, fPlace);
}

Boolean TApplicationReadoutHost::GetKeptReadoutPlace(WindowState& outState)
{
    if (!fOnScreen)
        return false;
    outState = fPlace;
    return true;
}

void TApplicationReadoutHost::KeepReadoutPlace(const WindowState& state)
{
    fPlace = state;
    fKept = true;
}

Boolean TApplicationReadoutHost::SetReadoutToggle(Boolean shown, Boolean quietly)
{
    TToolsFloater* tools = TToolsFloater::sToolsFloater;
    if (tools == nullptr)
        return false;
    // The sound preference is switched off just around a quiet change, then put back to the user's
    // own value.
    const Boolean useSound = fApplication.fPreferences.fUseSound;
    if (quietly)
        fApplication.fPreferences.fUseSound = false;
    const Boolean set = tools->SetReadoutToggle(shown);
    fApplication.fPreferences.fUseSound = useSound;
    return set;
}
