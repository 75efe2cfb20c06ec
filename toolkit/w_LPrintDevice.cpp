/*
 * Makes the shared printer device on first use and returns that same object afterwards.
 */
#include "toolkit/w_LPrintDevice.h"

LPrintDevice& LPrintDevice::Printer()
{
    static LPrintDevice printer;
    return printer;
}
