/*
 * Edits the highlight settings directly in the preferences, so it has to remember what it found
 * there. SetUpHighlightDialog must run before the controls can have an effect: it stores the
 * preferences pointer, copies the old values, fills the controls and connects their messages.
 * After that each control's message writes its own setting. The preferences are borrowed and must
 * outlive the dialog.
 */
#include "skyview/TConstellationHighlightDialog.h"

#include "core/UDebugging.h"
#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"
#include "skyview/OptionsDialogCommon.h"
#include "skyview/SituationCommands.h"
#include "skyview/TScene.h"
#include "toolkit/CColorPopup.h"
#include "toolkit/UModalDialogs.h"
#include "toolkit/UReanimator.h"

#include <algorithm>
#include <iterator>

namespace {

// The check boxes, in the order of the preferences' flags: name,
// boundary, figure, picture.
constexpr SInt32 kFlagBoxes[] = {FourCharCode("Name"), FourCharCode("Boun"), FourCharCode("Stic"),
                                 FourCharCode("Pict")};
// Serves both as the popup's pane ID and as the message it sends; the check boxes' codes do the
// same.
constexpr SInt32 kColourPopup = FourCharCode("SCol");
// Tool tips: the items of list 4028, installed through 3028.
constexpr SInt16 kToolTipList = 3028;
constexpr SInt16 kOKTip = 1;
constexpr SInt16 kCancelTip = 3;
constexpr SInt16 kFirstBoxTip = 4;
constexpr SInt16 kColourTip = 8;

} // namespace

TConstellationHighlightDialog::TConstellationHighlightDialog(LStream& stream) : LDialogWindow(stream)
{
}

void* TConstellationHighlightDialog::CreateFromStream(LStream* stream)
{
    // The cast to LPane comes before the pointer turns into void*, because a base's address can
    // differ from the object's. Whoever takes the result must read it as an LPane*.
    return static_cast<LPane*>(new TConstellationHighlightDialog(*stream));
}

void TConstellationHighlightDialog::SetUpHighlightDialog(TPreferences* preferences)
{
    fPreferences = preferences;
    // This copy is what Restore writes back, so it must be taken before any control can change the
    // preferences.
    std::copy(std::begin(preferences->fConstellationFlags), std::end(preferences->fConstellationFlags), fSavedFlags);
    std::copy(std::begin(preferences->fMarkColour), std::end(preferences->fMarkColour), fSavedColour);
    for (size_t i = 0; i < std::size(kFlagBoxes); ++i) {
        LPane* box = FindPaneWithID(kFlagBoxes[i]);
        // A missing box is reported and passed over, and the others still get their values and
        // tips.
        if (box == nullptr) {
            SignalString_("aControl == NULL");
            continue;
        }
        box->SetValue(preferences->fConstellationFlags[i] ? 1 : 0);
        // Box i takes tip 4 + i, so the boxes use items 4 to 7 and the colour popup follows with
        // 8.
        box->InstallToolTip(0, 0, kToolTipList, SInt16(kFirstBoxTip + i));
    }
    if (auto* popup = dynamic_cast<CColorPopup*>(FindPaneWithID(kColourPopup))) {
        popup->SetSwatchColor(RGBColor{preferences->fMarkColour[0], preferences->fMarkColour[1],
                                       preferences->fMarkColour[2]});
        popup->InstallToolTip(0, 0, kToolTipList, kColourTip);
    } else {
        SignalString_("aPane == NULL");
    }
    if (LPane* ok = FindPaneWithID(kDialogOKButtonID))
        ok->InstallToolTip(0, 0, kToolTipList, kOKTip);
    if (LPane* cancel = FindPaneWithID(kDialogCancelButtonID))
        cancel->InstallToolTip(0, 0, kToolTipList, kCancelTip);
    UpdateOKButton();
    // Connected last, so that filling in the controls above does not come back over this
    // connection as changes by the user.
    UReanimator::ConnectReceivers(this, this, kConstellationHighlightLayout);
}

// A highlight that shows nothing would leave a selection invisible.
void TConstellationHighlightDialog::UpdateOKButton()
{
    LPane* ok = FindPaneWithID(kDialogOKButtonID);
    if (ok == nullptr || fPreferences == nullptr)
        return;
    // One flag that is on is enough for OK. Clearing the last one disables the button, and setting
    // any of them enables it again.
    if (std::any_of(std::begin(fPreferences->fConstellationFlags), std::end(fPreferences->fConstellationFlags),
                    [](Boolean flag) { return flag; }))
        ok->EnablePane();
    else
        ok->DisablePane();
}

Boolean TConstellationHighlightDialog::IsOKEnabledForTesting()
{
    LPane* ok = FindPaneWithID(kDialogOKButtonID);
    // A missing button counts as not enabled, and any state other than off counts as enabled.
    return ok != nullptr && ok->GetEnabledState() != triState_Off;
}

void TConstellationHighlightDialog::Restore()
{
    // Needs fPreferences to be set; ReceiveMessage makes sure of that before it gets to the Cancel
    // case.
    std::copy(std::begin(fSavedFlags), std::end(fSavedFlags), fPreferences->fConstellationFlags);
    std::copy(std::begin(fSavedColour), std::end(fSavedColour), fPreferences->fMarkColour);
}

void TConstellationHighlightDialog::ReceiveMessage(SInt32 message, void* parameter)
{
    // Before the set-up there are no preferences to write to, so messages go straight to the base
    // class.
    if (fPreferences == nullptr) {
        LDialogWindow::ReceiveMessage(message, parameter);
        return;
    }
    for (size_t i = 0; i < std::size(kFlagBoxes); ++i) {
        if (message == kFlagBoxes[i]) {
            // The parameter is read as a pointer to the box's new value, and null counts as off.
            fPreferences->fConstellationFlags[i] = parameter != nullptr && *static_cast<SInt32*>(parameter) != 0;
            UpdateOKButton();
            return;
        }
    }
    switch (message) {
    case kColourPopup:
        // The new colour is read back from the popup itself, not from the message's parameter.
        if (auto* popup = dynamic_cast<CColorPopup*>(FindPaneWithID(kColourPopup))) {
            RGBColor colour{};
            popup->GetSwatchColor(colour);
            fPreferences->fMarkColour[0] = colour.red;
            fPreferences->fMarkColour[1] = colour.green;
            fPreferences->fMarkColour[2] = colour.blue;
        }
        break;
    case kDialogOKButtonID:
        // The preferences already hold the new settings, so OK has nothing to store and only
        // redraws.
        PlayDialogSound(snd_DialogOK);
        TScene::RefreshAllScenes();
        CloseNow();
        break;
    case kDialogCancelButtonID:
        PlayDialogSound(snd_DialogCancel);
        Restore();
        CloseNow();
        break;
    default:
        LDialogWindow::ReceiveMessage(message, parameter);
        break;
    }
}

TConstellationHighlightDialog* OpenConstellationHighlightDialog()
{
    TPreferences* preferences = gSkyViewHost != nullptr ? gSkyViewHost->GetPreferencesToKeep() : nullptr;
    if (preferences == nullptr)
        return nullptr;
    LWindow* window = LWindow::BuildWindowFromResource(kConstellationHighlightLayout, DialogSuper());
    auto* dialog = dynamic_cast<TConstellationHighlightDialog*>(window);
    if (dialog == nullptr) {
        SignalString_("aDialog == NULL");
        // A window of another class is deleted here, or nobody would own it; deleting null does
        // nothing when none was built.
        delete window;
        return nullptr;
    }
    dialog->SetUpHighlightDialog(preferences);
    dialog->ShowPane();
    return dialog;
}
