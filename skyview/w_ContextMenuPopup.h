// The context menu shown by the system.
#pragma once

#include "toolbox/TbGeometry.h"
#include "toolbox/ToolboxTypes.h"

#include <windows.h>

class LMenu;

// Shows the menu a little up and left of the screen point and answers the
// chosen command; 0 when the menu was dismissed or could not be shown. The
// click that dismissed it is taken from the queue, so that it does not
// reach the view.
SInt32 TrackContextPopup(LMenu& menu, HWND window, QDPoint screenPoint);
