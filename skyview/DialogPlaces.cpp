/*
 * Gives dialogs their commander, title and remembered position. The situation command host
 * supplies the commander and one window state per key; placing reads that state and remembering
 * writes it. With no host or no state, both leave everything as it is.
 */
#include "skyview/DialogPlaces.h"

#include "core/DataFolders.h"
#include "core/LString.h"
#include "skyview/SituationCommands.h"
#include "skyview/WindowState.h"
#include "toolkit/LWindow.h"

LCommander* DialogSuper()
{
    return gSituationCommandHost != nullptr ? gSituationCommandHost->GetDialogSuper() : nullptr;
}

void SetDialogTitle(LWindow& dialog, SInt16 item)
{
    LString255 title;
    title.LoadIndexedString(kFolderStrings, item);
    dialog.SetDescriptor(title.AsStringPtr());
}

void PlaceDialog(LWindow& dialog, SInt32 key)
{
    WindowState* state = gSituationCommandHost != nullptr ? gSituationCommandHost->GetDialogState(key) : nullptr;
    if (state == nullptr)
        return;
    const QDRect now = dialog.ContentRectOnScreen();
    const SInt16 width = SInt16(now.right - now.left);
    const SInt16 height = SInt16(now.bottom - now.top);
    // Only the top-left corner comes from the state; the size stays the dialog's own. A state at
    // top 100, left 50 puts a dialog 300 wide and 200 high at bottom 300, right 350.
    dialog.SetContentBounds(QDRect{state->top, state->left, SInt16(state->top + height),
                                   SInt16(state->left + width)});
}

void RememberDialogPlace(const LWindow& dialog, SInt32 key)
{
    WindowState* state = gSituationCommandHost != nullptr ? gSituationCommandHost->GetDialogState(key) : nullptr;
    if (state == nullptr)
        return;
    const QDRect now = dialog.ContentRectOnScreen();
    state->top = now.top;
    state->left = now.left;
    state->bottom = now.bottom;
    state->right = now.right;
    state->valid = 0;
}
