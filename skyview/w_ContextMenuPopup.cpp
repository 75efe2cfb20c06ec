#include "skyview/w_ContextMenuPopup.h"

#include "toolkit/LMenu.h"

namespace {

// The menu's corner sits this far up and left of the mouse, so that the
// mouse starts over its first item.
constexpr int kMenuOffset = 8;

} // namespace

SInt32 TrackContextPopup(LMenu& menu, HWND window, QDPoint screenPoint)
{
    // A menu whose window is not in front does not close when the user
    // clicks elsewhere.
    SetForegroundWindow(window);
    if (!TrackPopupMenu(menu.GetMenuHandle(), 0, screenPoint.h - kMenuOffset, screenPoint.v - kMenuOffset, 0,
                        window, nullptr))
        return 0;
    MSG message{};
    if (PeekMessageA(&message, window, WM_COMMAND, WM_COMMAND, PM_REMOVE))
        return SInt32(LOWORD(message.wParam));
    PeekMessageA(&message, window, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE);
    return 0;
}
