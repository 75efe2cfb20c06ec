// The print dialog: the user picks a printer and the job's settings, and the
// record comes back with the printer's device context. On a machine without
// a printer the user is told so, rather than the command doing nothing.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <windows.h>
#include <commdlg.h>

constexpr SInt16 kNoPrinterAlert = 260;

class UPrintDialog {
public:
    // True when the record holds a device context to print on; false when
    // the user cancelled or there is no printer (which an alert tells).
    static Boolean Run(PRINTDLGA& record);
    // Whether the system has a printer to print on, asked without a dialog.
    static Boolean HasDefaultPrinter();
};
