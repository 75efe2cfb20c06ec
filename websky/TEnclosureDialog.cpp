/*
 * Fills the panes from the plug-in's two switches and the plug-in manager's mark colour, keeping a
 * copy of each in a member. SetUpEnclosureDialog has to run before the window is used, because it
 * also connects the panes to this window. After that each control message changes one copy, and OK
 * writes the copies out, redraws the sky and closes. Exporting bookmarks is done at once and does
 * not wait for OK.
 */
#include "websky/TEnclosureDialog.h"

#include "astronomy/TTimeFlowHost.h"
#include "core/UDebugging.h"
#include "skyview/TScene.h"
#include "toolkit/CColorPopup.h"
#include "toolkit/UModalDialogs.h"
#include "toolkit/UReanimator.h"
#include "websky/TPluginManager.h"
#include "websky/TVarnPlugin.h"

namespace {

constexpr SInt32 kShowMarksBox = FourCharCode("Mrkr");
constexpr SInt32 kColourPopup = FourCharCode("Colo");
constexpr SInt32 kAllowEditsBox = FourCharCode("Edit");
constexpr SInt32 kContentPane = 900;
constexpr SInt16 kConfirmSound = 9090;
constexpr SInt16 kCancelSound = 9052;

// The parameter must be nil or point at a 32-bit value. Nil reads as 0, which the callers,
// comparing with 1, take as off.
SInt32 ControlValue(void* parameter)
{
    return parameter != nullptr ? *static_cast<SInt32*>(parameter) : 0;
}

void PlaySound(SInt16 sound)
{
    if (gTimeFlowHost != nullptr)
        gTimeFlowHost->PlaySoundResource(sound);
}

} // namespace

TEnclosureDialog::TEnclosureDialog(LStream& stream) : LDialogWindow(stream)
{
}

void* TEnclosureDialog::CreateFromStream(LStream* stream)
{
    return static_cast<LPane*>(new TEnclosureDialog(*stream));
}

void TEnclosureDialog::SetUpEnclosureDialog(TVarnPlugin* plugin)
{
    fEnclosurePlugin = plugin;
    // Without a plug-in the copies keep their defaults, edits on and marks off, and OK then stores
    // the colour alone.
    if (plugin == nullptr) {
        SignalString_("fEnclosurePlugin == NULL");
    } else {
        fAllowEdits = plugin->AllowEditsOn();
        fShowMarks = plugin->ShowMarksOn();
    }
    if (gPluginManager != nullptr)
        fMarkColour = gPluginManager->GetMarkColour();
    if (FindPaneWithID(kContentPane) == nullptr)
        SignalString_("aPane == NULL");
    if (LPane* box = FindPaneWithID(kShowMarksBox))
        box->SetValue(fShowMarks ? 1 : 0);
    else
        SignalString_("aControl == NULL");
    if (auto* popup = dynamic_cast<CColorPopup*>(FindPaneWithID(kColourPopup)))
        popup->SetSwatchColor(fMarkColour);
    if (LPane* box = FindPaneWithID(kAllowEditsBox))
        box->SetValue(fAllowEdits ? 1 : 0);
    else
        SignalString_("aControl == NULL");
    // Connected after the panes are filled, so that setting their first values sends nothing back
    // through these connections.
    UReanimator::ConnectReceivers(this, this, kWebSkySettingsLayout);
}

void TEnclosureDialog::ReceiveMessage(SInt32 message, void* parameter)
{
    switch (message) {
    case kDialogOKButtonID:
        PlaySound(kConfirmSound);
        if (fEnclosurePlugin != nullptr) {
            fEnclosurePlugin->SetAllowEdits(fAllowEdits);
            fEnclosurePlugin->SetShowMarks(fShowMarks);
        }
        if (gPluginManager != nullptr)
            gPluginManager->SetMarkColour(fMarkColour);
        // The settings must be stored before this, or the scenes would be redrawn with the old
        // ones.
        TScene::RefreshAllScenes();
        CloseNow();
        break;
    case kDialogCancelButtonID:
        PlaySound(kCancelSound);
        CloseNow();
        break;
    case kAllowEditsBox:
        fAllowEdits = ControlValue(parameter) == 1;
        break;
    case kShowMarksBox:
        fShowMarks = ControlValue(parameter) == 1;
        break;
    // The colour is read from the popup itself, not from the parameter; without a popup the copy
    // keeps its last value.
    case kColourPopup:
        if (auto* popup = dynamic_cast<CColorPopup*>(FindPaneWithID(kColourPopup)))
            popup->GetSwatchColor(fMarkColour);
        break;
    case cmd_ExportBookmarks:
        if (fEnclosurePlugin != nullptr)
            fEnclosurePlugin->ExportBookmarks();
        break;
    default:
        LDialogWindow::ReceiveMessage(message, parameter);
        break;
    }
}
