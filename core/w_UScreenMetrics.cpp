/*
 * Asks Windows for the primary screen's full-screen client size, adding the caption back to the
 * height.
 */
#include "core/w_UScreenMetrics.h"

#include <windows.h>

SInt32 ScreenWidth()
{
    return GetSystemMetrics(SM_CXFULLSCREEN);
}

SInt32 ScreenHeightWithCaption()
{
    return GetSystemMetrics(SM_CYFULLSCREEN) + GetSystemMetrics(SM_CYCAPTION);
}
