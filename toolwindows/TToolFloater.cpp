/*
 * Keeps a tool window's record in step with the window: showing sets the valid flag, while hiding
 * stores the bounds and then clears it. Subclasses supply the record through GetWindowState; when
 * that returns null, the bookkeeping is skipped and the base hook still runs.
 */
#include "toolwindows/TToolFloater.h"

#include "skyview/WindowState.h"

TToolFloater::TToolFloater(LStream& stream)
    : LWindow(stream)
{
}

TToolFloater::~TToolFloater() = default;

void TToolFloater::SaveWindowBounds()
{
    WindowState* state = GetWindowState();
    if (state == nullptr)
        return;
    const QDRect content = ContentRectOnScreen();
    state->top = content.top;
    state->left = content.left;
    state->bottom = content.bottom;
    state->right = content.right;
    state->zoomed = 0;
}

// The menus show which tool windows are shown.
void TToolFloater::ShownHook()
{
    SetMenusDirty(true);
    if (WindowState* state = GetWindowState())
        state->valid = 1;
    LWindow::ShownHook();
}

void TToolFloater::HiddenHook()
{
    SetMenusDirty(true);
    SaveWindowBounds();
    if (WindowState* state = GetWindowState())
        state->valid = 0;
    LWindow::HiddenHook();
}

void TToolFloater::ReceiveMessage(SInt32 message, void*)
{
    if (message == msg_ActiveSceneChanged)
        ActiveSceneChanged();
}
