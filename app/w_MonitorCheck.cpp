/*
 * Decides whether to advise a deeper display mode and shows that advice. The check reads the
 * current mode, gives up early if it is already deep enough, and then walks the system's list
 * through a lister function, so the search itself does not depend on Windows. The dialog is run
 * separately and reports only whether to show the advice again.
 */
#include "app/w_MonitorCheck.h"

#include "core/UDebugging.h"
#include "toolkit/LModalDialogHandler.h"
#include "toolkit/LWindow.h"

#include <windows.h>

namespace {

Boolean IsSameMode(const TDisplayMode& a, const TDisplayMode& b)
{
    return a.bitsPerPixel == b.bitsPerPixel && a.width == b.width && a.height == b.height &&
           a.frequency == b.frequency;
}

Boolean IsAdvisable(const TDisplayMode& mode, const TDisplayMode& current)
{
    // From 1024 by 768 at 8 bits, a 16-bit mode of 800 by 600 at 75 Hz qualifies; the same mode at
    // 85 Hz does not.
    return IsDoubledDepth(mode.bitsPerPixel, current.bitsPerPixel) && mode.width <= current.width &&
           mode.height <= current.height && IsAcceptableRefreshRate(mode.frequency);
}

Boolean ListSystemMode(UInt32 index, TDisplayMode& mode)
{
    DEVMODEA device{};
    // Windows requires the structure's size to be set before the call.
    device.dmSize = sizeof(device);
    if (!EnumDisplaySettingsA(nullptr, index, &device))
        return false;
    mode = {device.dmBitsPerPel, device.dmPelsWidth, device.dmPelsHeight, device.dmDisplayFrequency};
    return true;
}

Boolean CurrentSystemMode(TDisplayMode& mode)
{
    DEVMODEA device{};
    device.dmSize = sizeof(device);
    if (!EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &device))
        return false;
    mode = {device.dmBitsPerPel, device.dmPelsWidth, device.dmPelsHeight, device.dmDisplayFrequency};
    return true;
}

} // namespace

Boolean IsDoubledDepth(UInt32 depth, UInt32 currentDepth)
{
    return depth == currentDepth * 2 || depth == currentDepth * 2 - 1;
}

Boolean IsAcceptableRefreshRate(UInt32 frequency)
{
    return frequency == 0 || (frequency >= 70 && frequency <= 79);
}

Boolean FindDeeperDisplayMode(const TDisplayMode& current, DisplayModeLister lister)
{
    Boolean currentListed = false;
    Boolean deeperListed = false;
    TDisplayMode mode{};
    // The whole list is walked, since the current mode and a deeper one may come in either order.
    for (UInt32 index = 0; lister(index, mode); ++index) {
        if (IsSameMode(mode, current)) {
            SignalIf_(currentListed);
            currentListed = true;
        }
        if (IsAdvisable(mode, current))
            deeperListed = true;
    }
    return currentListed && deeperListed;
}

Boolean CheckMonitorDepth()
{
    TDisplayMode current{};
    // A current mode that cannot be read counts as no reason to advise.
    if (!CurrentSystemMode(current) || current.bitsPerPixel > kDeepestAdvisedScreen)
        return false;
    return FindDeeperDisplayMode(current, ListSystemMode);
}

Boolean RunMonitorDialog()
{
    LModalDialogHandler handler(kMonitorAdviceLayout, nullptr);
    LWindow* dialog = handler.GetDialog();
    if (dialog == nullptr)
        return true;
    LPane* checkBox = dialog->FindPaneWithID(kMonitorShowCheckBox);
    SignalIf_(checkBox == nullptr);
    if (checkBox != nullptr)
        checkBox->SetValue(0);
    dialog->ShowPane();
    SInt32 message = 0;
    // Either message ends the dialog with the same effect; only the check box decides the answer.
    while (message != 900 && message != 901)
        message = handler.RunModalStep();
    // Without a check box the user had no way to decline, so the advice stays on.
    return checkBox == nullptr || checkBox->GetValue() == 0;
}
