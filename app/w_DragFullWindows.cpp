/*
 * Switches full-window dragging for the session and puts the user's value back afterwards.
 * Applying a value remembers the user's own first, and remembering registers the restoring as an
 * exit action, so a change is not made without its way back.
 */
#include "app/w_DragFullWindows.h"

#include "core/UProgramExit.h"

#include <windows.h>

namespace {

Boolean ReadSystemSetting()
{
    BOOL on = FALSE;
    SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &on, 0);
    return on != FALSE;
}

// No SPIF_UPDATEINIFILE: the change lasts for this session only.
void WriteSystemSetting(Boolean on)
{
    SystemParametersInfoA(SPI_SETDRAGFULLWINDOWS, on ? TRUE : FALSE, nullptr, 0);
}

DragFullWindowsAccess sAccess{ReadSystemSetting, WriteSystemSetting};
Boolean sRemembered = false;
Boolean sUserSetting = false;
Boolean sChanged = false;

} // namespace

DragFullWindowsAccess SetDragFullWindowsAccessForTesting(const DragFullWindowsAccess& access)
{
    DragFullWindowsAccess previous = sAccess;
    sAccess.read = access.read != nullptr ? access.read : ReadSystemSetting;
    sAccess.write = access.write != nullptr ? access.write : WriteSystemSetting;
    return previous;
}

Boolean RememberDragFullWindows()
{
    if (!sRemembered) {
        sUserSetting = sAccess.read();
        sRemembered = true;
        sChanged = false;
        AddExitAction(RestoreDragFullWindows);
    }
    return sUserSetting;
}

void ApplyDragFullWindows(Boolean on)
{
    RememberDragFullWindows();
    sAccess.write(on);
    // Compared with the user's value, not the last one written: with the setting on, applying off
    // and then on again leaves nothing to put back.
    sChanged = on != sUserSetting;
}

void RestoreDragFullWindows()
{
    if (sRemembered && sChanged)
        sAccess.write(sUserSetting);
    // Forgetting the value makes the next remembering read the system afresh and register the exit
    // action again.
    sRemembered = false;
    sChanged = false;
    RemoveExitAction(RestoreDragFullWindows);
}
