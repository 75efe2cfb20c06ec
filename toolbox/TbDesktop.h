// The desktop as the menu code sees it: the height of a menu bar and the
// region that all screens together cover.
#pragma once

#include "toolbox/TbDrawingTypes.h"

// The height of a window's menu bar, in pixels.
SInt16 TbGetMenuBarHeight();

// Makes region the union of every screen's rectangle, in global
// coordinates. A nil region is ignored.
void TbCopyDesktopRegion(RgnHandle region);
