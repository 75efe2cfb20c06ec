#include "toolkit/w_UPrintDialog.h"

#include "core/w_MacToolbox.h"
#include "toolbox/TbAlerts.h"

#include <cderr.h>

namespace {

bool MeansNoPrinter(DWORD dialogError)
{
    return dialogError == PDERR_NODEFAULTPRN || dialogError == PDERR_NODEVICES;
}

} // namespace

// Asked without showing anything, since some systems show an empty print
// dialog when there is no printer at all.
Boolean UPrintDialog::HasDefaultPrinter()
{
    PRINTDLGA probe{};
    probe.lStructSize = sizeof probe;
    probe.Flags = PD_RETURNDEFAULT | PD_NOWARNING;
    const BOOL found = PrintDlgA(&probe);
    RestoreFPUControl();
    GlobalFree(probe.hDevMode);
    GlobalFree(probe.hDevNames);
    return found != FALSE;
}

Boolean UPrintDialog::Run(PRINTDLGA& record)
{
    if (!HasDefaultPrinter()) {
        TbAlert(kNoPrinterAlert);
        return false;
    }
    // The system's own warning would leave the user with a dialog we know
    // nothing of; ours says the same in the program's words.
    record.Flags |= PD_NOWARNING;
    const BOOL chosen = PrintDlgA(&record);
    RestoreFPUControl();
    if (chosen)
        return record.hDC != nullptr;
    if (MeansNoPrinter(CommDlgExtendedError()))
        TbAlert(kNoPrinterAlert);
    return false;
}
