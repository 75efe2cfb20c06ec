/*
 * Holds the steps that the options dialogs have in common: finding their commander, title and
 * remembered place, and ending them with OK or Cancel. Places and the commander come through
 * gSituationCommandHost, options through gOptionSet, and either may be null. Both endings play a
 * sound, hide the dialog, settle the options, then store the place and close.
 */
#include "skyview/OptionsDialogCommon.h"

#include "core/DataFolders.h"
#include "core/LString.h"
#include "layers/TToggleAction.h"
#include "skyview/SituationCommands.h"
#include "skyview/TOptionSet.h"
#include "skyview/TSituation.h"
#include "skyview/TSituationActions.h"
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
    // Only the corner is restored; the size stays the dialog's own. Content 300 wide and 200 high,
    // remembered at top 40 and left 60, gets bottom 240 and right 360.
    const QDRect now = dialog.ContentRectOnScreen();
    const SInt16 width = SInt16(now.right - now.left);
    const SInt16 height = SInt16(now.bottom - now.top);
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

namespace {

void CloseRemembered(LWindow& dialog, SInt32 key)
{
    // The place must be read first, because closing deletes the dialog.
    RememberDialogPlace(dialog, key);
    dialog.CloseNow();
}

} // namespace

void ConfirmOptionsEdits(LWindow& dialog, TSituation* situation, std::unique_ptr<LStream>& snapshot,
                         SInt16 undoItem, SInt32 key)
{
    PlayDialogSound(snd_DialogOK);
    dialog.HidePane();
    // A null situation means the defaults were being edited, so there is no undo step.
    if (gOptionSet != nullptr && situation == nullptr) {
        gOptionSet->SaveDefaultOptions();
    } else if (gOptionSet != nullptr) {
        gOptionSet->ApplyToSituation(situation, true);
        // The action takes over the snapshot, and the caller's pointer is null afterwards. In the
        // other branches the caller still owns it.
        situation->SubmitAction(
            new TSettingsAction(snapshot.release(), situation, kSkyActionStrings, undoItem, true));
    }
    CloseRemembered(dialog, key);
}

void CancelOptionsEdits(LWindow& dialog, TSituation* situation, LStream* snapshot, SInt32 key)
{
    PlayDialogSound(snd_DialogCancel);
    dialog.HidePane();
    // Without a snapshot nothing is restored, but the dialog still closes. The snapshot is only
    // read here and stays the caller's.
    if (gOptionSet != nullptr && snapshot != nullptr) {
        gOptionSet->ReadCurrentOptions(snapshot, kOptionsFileVersion);
        // Reading the snapshot changes only the current options, so they must still be passed on
        // to the place they were edited for.
        if (situation != nullptr)
            gOptionSet->ApplyToSituation(situation, true);
        else
            gOptionSet->StoreCurrentAsDefaults();
    }
    CloseRemembered(dialog, key);
}
