/*
 * Edits the magnitude limits in the shared scrap settings and gives them to a situation on Apply
 * or OK. OpenMagnitudesDialog builds the window and passes it those limits; SetUpMagnitudesDialog
 * loads the current options, takes a snapshot for Cancel, fills the panes and connects them. From
 * then on ReceiveMessage writes each edit straight into the limits, so there is no separate step
 * that gathers the fields at the end. Without a situation the dialog starts from the default
 * options.
 */
#include "skyview/TMagnitudesDialog.h"

#include "core/DataFolders.h"
#include "core/LString.h"
#include "core/UDebugging.h"
#include "core/UKeyState.h"
#include "layers/MagnitudeLimits.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TSituationSettings.h"
#include "skyview/OptionsDialogCommon.h"
#include "skyview/SituationCommands.h"
#include "skyview/TOptionSet.h"
#include "skyview/TSituation.h"
#include "skyview/WindowState.h"
#include "toolkit/UModalDialogs.h"
#include "toolkit/UReanimator.h"

namespace {

// The IDs serve twice: they find the panes in the layout, and they arrive as the message numbers
// that ReceiveMessage switches on.
constexpr SInt32 kApplyButton = FourCharCode("AppL");
constexpr SInt32 kDefaultsButton = FourCharCode("Defa");
constexpr SInt32 kAutomaticRadio = FourCharCode("Basi");
constexpr SInt32 kOffsetsRadio = FourCharCode("Expe");
constexpr SInt32 kStarOffsetField = FourCharCode("Star");
constexpr SInt32 kDeepSkyOffsetField = FourCharCode("Deep");
constexpr SInt32 kStarBrightnessField = FourCharCode("Moni");
constexpr SInt32 kCapsBox = FourCharCode("CutO");
constexpr SInt32 kStarCapField = FourCharCode("StCO");
constexpr SInt32 kDeepSkyCapField = FourCharCode("DeCO");

// The undo text of a change of the magnitude limits (string list 11000).
constexpr SInt16 kMagnitudesUndoItem = 25;
// Shift with an offset's change adds a whole magnitude.
constexpr SInt32 kShiftOffsetStep = 100;
// Tool tips: the items of list 4009, installed through 3009.
constexpr SInt16 kToolTipList = 3009;
struct PaneTip {
    SInt32 paneID;
    SInt16 item;
};
constexpr PaneTip kPaneTips[] = {
    {kDialogOKButtonID, 1},  {kDialogCancelButtonID, 2}, {kDefaultsButton, 16}, {kAutomaticRadio, 3},
    {kOffsetsRadio, 4},      {kStarOffsetField, 5},      {kDeepSkyOffsetField, 7},
    {kStarBrightnessField, 10}, {kCapsBox, 11},          {kStarCapField, 12},  {kDeepSkyCapField, 14},
};
// Kept out of the table because the Apply button gets its tip only when there is a situation and
// the button stays visible.
constexpr SInt16 kApplyTip = 9;

// The star brightness shown while the star layer keeps no record of it.
constexpr SInt32 kDefaultStarBrightness = 150;

// A control's message carries a pointer to its new value. A null pointer counts as 0, which the
// radio buttons ignore and the caps box takes as off.
SInt32 ControlValue(void* parameter)
{
    return parameter != nullptr ? *static_cast<SInt32*>(parameter) : 0;
}

} // namespace

TMagnitudesDialog::TMagnitudesDialog(LStream& stream) : LDialogWindow(stream)
{
}

void* TMagnitudesDialog::CreateFromStream(LStream* stream)
{
    // The result travels as void*, which can only be cast back safely to the type it came from, so
    // it is made an LPane pointer first.
    return static_cast<LPane*>(new TMagnitudesDialog(*stream));
}

TMagnitudesDialog::~TMagnitudesDialog() = default;

// The limits are not copied: the dialog writes through this pointer, so they must outlive it.
void TMagnitudesDialog::SetUpMagnitudesDialog(TSituation* situation, MagnitudeLimits* limits)
{
    fTargetSituation = situation;
    fLimits = limits;
    // The order matters: the current options are filled first and the snapshot is taken before any
    // edit, so that it holds the state Cancel goes back to.
    if (gOptionSet != nullptr) {
        if (situation != nullptr)
            gOptionSet->CollectFromSituation(situation);
        else
            gOptionSet->ResetCurrentToDefaults();
        fSavedOptions = gOptionSet->MakeSnapshot();
    }
    SignalIf_(FindPaneWithID(kDialogOKButtonID) == nullptr);
    fCancelButton = FindPaneWithID(kDialogCancelButtonID);
    SignalIf_(fCancelButton == nullptr);
    LPane* apply = FindPaneWithID(kApplyButton);
    SignalIf_(apply == nullptr);
    // Without a situation there is nothing to show the edits in.
    if (apply != nullptr && situation == nullptr)
        apply->HidePane();
    else if (apply != nullptr)
        apply->InstallToolTip(0, 0, kToolTipList, kApplyTip);
    for (const PaneTip& tip : kPaneTips) {
        if (LPane* pane = FindPaneWithID(tip.paneID))
            pane->InstallToolTip(0, 0, kToolTipList, tip.item);
    }
    // The panes are filled before the dialog is connected to them, so this first filling does not
    // come back as edits.
    RefreshMagnitudesDialog();
    UReanimator::ConnectReceivers(this, this, kMagnitudesLayout);
}

void TMagnitudesDialog::RefreshMagnitudesDialog()
{
    // The two radio buttons show opposite sides of one flag, and the offset fields are enabled
    // only on the offsets side. The cap fields are filled whether or not the caps are on.
    SetPaneValue(kAutomaticRadio, fLimits->fAutomaticOnly ? 1 : 0);
    SetPaneValue(kOffsetsRadio, fLimits->fAutomaticOnly ? 0 : 1);
    SetPaneValue(kStarOffsetField, fLimits->fStarOffset);
    SetPaneValue(kDeepSkyOffsetField, fLimits->fDeepSkyOffset);
    EnablePaneIf(kStarOffsetField, !fLimits->fAutomaticOnly);
    EnablePaneIf(kDeepSkyOffsetField, !fLimits->fAutomaticOnly);
    // The star layer keeps no brightness record of its own yet: the field
    // shows the usual value and cannot be changed.
    SetPaneValue(kStarBrightnessField, kDefaultStarBrightness);
    EnablePaneIf(kStarBrightnessField, false);
    SetPaneValue(kCapsBox, fLimits->fCapsOn ? 1 : 0);
    SetPaneValue(kStarCapField, fLimits->fStarCap);
    SetPaneValue(kDeepSkyCapField, fLimits->fDeepSkyCap);
}

void TMagnitudesDialog::EnableOffsetPanes(Boolean automaticOnly)
{
    // This also stores the choice, not just the look of the panes. The offsets keep their values
    // while disabled, so switching back finds them again.
    fLimits->fAutomaticOnly = automaticOnly;
    EnablePaneIf(kDeepSkyOffsetField, !automaticOnly);
    EnablePaneIf(kStarOffsetField, !automaticOnly);
}

void TMagnitudesDialog::ReceiveMessage(SInt32 message, void* parameter)
{
    // Until the limits are set there is nothing to edit, and every message goes to the base class.
    if (fLimits == nullptr) {
        LDialogWindow::ReceiveMessage(message, parameter);
        return;
    }
    const Boolean shift = IsShiftKeyDown();
    switch (message) {
    case kDialogOKButtonID:
        // OK hands over the snapshot with the undo text, while Cancel only lends a pointer to it.
        // Nothing here touches the dialog after either helper returns.
        ConfirmOptionsEdits(*this, fTargetSituation, fSavedOptions, kMagnitudesUndoItem, wpos_MagnitudesDialog);
        break;
    case kDialogCancelButtonID:
        CancelOptionsEdits(*this, fTargetSituation, fSavedOptions.get(), wpos_MagnitudesDialog);
        break;
    case kApplyButton:
        // The dialog stays open and the snapshot is not renewed, so Cancel after Apply still works
        // from the options as they were at opening.
        if (fTargetSituation != nullptr && gOptionSet != nullptr)
            gOptionSet->ApplyToSituation(fTargetSituation, true);
        break;
    case kDefaultsButton:
        // Resets the limits in place and shows them again; this step does not itself apply them to
        // the situation.
        InitMagnitudeLimits(*fLimits);
        RefreshMagnitudesDialog();
        break;
    case kAutomaticRadio:
        // Only a radio button being turned on counts. The one going off sends no 1, so the flag is
        // set once, by the button chosen.
        if (ControlValue(parameter) == 1)
            EnableOffsetPanes(true);
        break;
    case kOffsetsRadio:
        if (ControlValue(parameter) == 1)
            EnableOffsetPanes(false);
        break;
    case kCapsBox:
        fLimits->fCapsOn = ControlValue(parameter) == 1;
        break;
    case kStarCapField:
        fLimits->fStarCap = PaneValue(kStarCapField);
        break;
    case kDeepSkyCapField:
        fLimits->fDeepSkyCap = PaneValue(kDeepSkyCapField);
        break;
    case kStarOffsetField:
        // The field is read from the pane, not from the message. With Shift held, a field of 50 is
        // stored as 150, and one of -50 as 50.
        fLimits->fStarOffset = PaneValue(kStarOffsetField) + (shift ? kShiftOffsetStep : 0);
        break;
    case kDeepSkyOffsetField:
        fLimits->fDeepSkyOffset = PaneValue(kDeepSkyOffsetField) + (shift ? kShiftOffsetStep : 0);
        break;
    case kStarBrightnessField:
        // The field is display only, so its message is dropped here and does not reach the base
        // class.
        break;
    default:
        LDialogWindow::ReceiveMessage(message, parameter);
        break;
    }
}

void TMagnitudesDialog::SetPaneValue(SInt32 paneID, SInt32 value)
{
    // A missing pane is reported but does not stop the caller from filling the others.
    if (LPane* pane = FindPaneWithID(paneID))
        pane->SetValue(value);
    else
        SignalString_("Magnitudes pane missing");
}

SInt32 TMagnitudesDialog::PaneValue(SInt32 paneID)
{
    LPane* pane = FindPaneWithID(paneID);
    SignalIf_(pane == nullptr);
    // A missing pane reads as 0, and the callers store that as the limit.
    return pane != nullptr ? pane->GetValue() : 0;
}

void TMagnitudesDialog::EnablePaneIf(SInt32 paneID, Boolean enabled)
{
    LPane* pane = FindPaneWithID(paneID);
    // Returns without a report: RefreshMagnitudesDialog sets each pane's value before enabling it,
    // and SetPaneValue has already reported a missing one.
    if (pane == nullptr)
        return;
    if (enabled)
        pane->EnablePane();
    else
        pane->DisablePane();
    pane->InvalidateFrame();
}

// Answers the dialog already shown, or null when the window or the scrap settings are not there;
// the caller must allow for null.
TMagnitudesDialog* OpenMagnitudesDialog(TSituation* situation)
{
    LWindow* window = LWindow::BuildWindowFromResource(kMagnitudesLayout, DialogSuper());
    // The cast gives null both when no window was built and when it is of another class. In the
    // second case the window is deleted here, and deleting null does nothing.
    auto* dialog = dynamic_cast<TMagnitudesDialog*>(window);
    if (dialog == nullptr) {
        SignalString_("magnitudeDialog == NULL");
        delete window;
        return nullptr;
    }
    // The dialog edits the current options, which Apply and OK give to the
    // situation.
    TSituationSettings* settings = TSituation::sScrapSettings;
    // Checked before the set-up, because the address of the limits is taken from these settings.
    if (settings == nullptr) {
        delete dialog;
        return nullptr;
    }
    dialog->SetUpMagnitudesDialog(situation, &settings->fMagnitudeLimits);
    // Title and place are settled before ShowPane, so the user does not see the dialog change or
    // jump.
    if (situation == nullptr)
        SetDialogTitle(*dialog, kDefaultsTitleItem);
    PlaceDialog(*dialog, wpos_MagnitudesDialog);
    dialog->ShowPane();
    return dialog;
}
