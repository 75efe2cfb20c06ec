/*
 * Asks Win32 about the screens: the menu bar height comes from the system metrics, and the desktop
 * region is gathered by a monitor enumeration whose callback unites each rectangle into the
 * caller's region.
 */
#include "toolbox/TbDesktop.h"

#include "toolbox/TbRegions.h"

#include <windows.h>

#include <algorithm>

namespace {

SInt16 Clamp16(LONG value)
{
    return SInt16(std::clamp<LONG>(value, -32768, 32767));
}

// Adds one screen's rectangle to the region passed as the data.
BOOL CALLBACK AddScreen(HMONITOR, HDC, LPRECT area, LPARAM data)
{
    auto region = reinterpret_cast<RgnHandle>(data);
    RgnHandle screen = TbNewRegion();
    if (screen == nullptr)
        return FALSE;
    TbSetRegionToRect(screen, Clamp16(area->left), Clamp16(area->top), Clamp16(area->right),
                      Clamp16(area->bottom));
    TbUnionRegions(region, screen, region);
    TbDisposeRegion(screen);
    return TRUE;
}

} // namespace

SInt16 TbGetMenuBarHeight()
{
    return SInt16(GetSystemMetrics(SM_CYMENU));
}

void TbCopyDesktopRegion(RgnHandle region)
{
    if (region == nullptr)
        return;
    // Cleared first because AddScreen only adds to what the region already holds.
    TbClearRegion(region);
    EnumDisplayMonitors(nullptr, nullptr, AddScreen, reinterpret_cast<LPARAM>(region));
}
