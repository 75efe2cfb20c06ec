#include "toolbox/TbQueuedDrag.h"

#include "toolbox/TbKeys.h"

#include <windows.h>

namespace {

// The first of the thread's waiting moves and primary-button messages, in
// the order they came; other messages (other buttons, the wheel, keys) do
// not end a drag and are left where they are.
Boolean PeekDragMessage(MSG& outMessage, UINT remove)
{
    return PeekMessageA(&outMessage, nullptr, WM_MOUSEMOVE, WM_LBUTTONUP, remove | PM_NOYIELD) != 0;
}

// Mouse messages carry client coordinates of their window.
QDPoint ScreenPointOf(const MSG& message)
{
    POINT point{SInt16(LOWORD(message.lParam)), SInt16(HIWORD(message.lParam))};
    ClientToScreen(message.hwnd, &point);
    return QDPoint{SInt16(point.y), SInt16(point.x)};
}

} // namespace

Boolean TbQueuedDrag::Released()
{
    if (fReleaseFollowed)
        return true;
    if (!fButtonUp && TbMouseStillDown()) {
        // The cursor is read after this: moves queued until now are old.
        fLastDownTick = GetTickCount();
        fPolledDown = true;
        return false;
    }
    fButtonUp = true;
    MSG next{};
    // Only a release waiting in our queue leaves moves to follow; one that
    // went to another window (the pointer outside ours) ends the drag where
    // the cursor was last seen. A press first means that this drag's
    // release went to another program's window: it has ended.
    if (PeekMessageA(&next, nullptr, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE | PM_NOYIELD) == 0)
        return true;
    return !PeekDragMessage(next, PM_NOREMOVE) || next.message == WM_LBUTTONDOWN;
}

Boolean TbQueuedDrag::TakeQueuedPoint(QDPoint& outScreen)
{
    MSG next{};
    if (!fButtonUp || fReleaseFollowed)
        return false;
    while (PeekDragMessage(next, PM_NOREMOVE)) {
        if (next.message == WM_LBUTTONDOWN)
            return false;
        // A move made while the loop still read the cursor has been seen.
        const bool seen = next.message == WM_MOUSEMOVE && fPolledDown &&
                          LONG(next.time - fLastDownTick) < 0;
        if (!seen) {
            outScreen = ScreenPointOf(next);
            if (next.message == WM_LBUTTONUP)
                fReleaseFollowed = true;
            else
                PeekDragMessage(next, PM_REMOVE);
            return true;
        }
        PeekDragMessage(next, PM_REMOVE);
    }
    return false;
}
