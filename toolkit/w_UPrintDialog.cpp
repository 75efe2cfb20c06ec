#include "toolkit/w_UPrintDialog.h"

#include "core/w_MacToolbox.h"
#include "toolbox/TbAlerts.h"

#include <cderr.h>

Boolean UPrintDialog::Run(PRINTDLGA& record)
{
    // The system's own warning would leave the user with a dialog we know
    // nothing of; ours says the same in the program's words.
    record.Flags |= PD_NOWARNING;
    const BOOL chosen = PrintDlgA(&record);
    RestoreFPUControl();
    if (chosen)
        return record.hDC != nullptr;
    const DWORD error = CommDlgExtendedError();
    if (error == PDERR_NODEFAULTPRN || error == PDERR_NODEVICES)
        TbAlert(kNoPrinterAlert);
    return false;
}
