// The situation's place in a sky window's command chain: its layers and its
// settings record answer first, then the situation handles the display
// options (the dialogs, the options files and "Use Options"), the
// orientation and the viewing location, and passes the rest on.
#include "skyview/SituationCommands.h"

#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TSituationHost.h"
#include "layers/TLayerHandler.h"
#include "layers/TPreferences.h"
#include "layers/TToggleAction.h"
#include "skyview/FloaterRefresh.h"
#include "skyview/TMagnitudesDialog.h"
#include "skyview/TOptionSet.h"
#include "skyview/TOptionsDialog.h"
#include "skyview/TSituation.h"
#include "skyview/TSituationActions.h"
#include "toolbox/TbMenus.h"
#include "toolkit/LMenu.h"
#include "toolkit/LMenuBar.h"
#include "toolkit/UDesktop.h"
#include "toolkit/UModalDialogs.h"

#include <memory>
#include <vector>

// Null until something sets it, so the uses below test it first. Without a host, the viewing
// location and return home commands still count as handled: they return true and do nothing.
TSituationCommandHost* gSituationCommandHost = nullptr;

namespace {

// The question before the options become the defaults: title, message and
// the button that agrees.
constexpr SInt16 kQuestionStrings = 10030;
constexpr SInt16 kSaveAsDefaultTitle = 19;
constexpr SInt16 kSaveAsDefaultMessage = 20;
constexpr SInt16 kSaveAsDefaultButton = 21;

// The "Use Options" submenu holds files when it has more than its own
// "Default", separator and "Other..." items.
constexpr SInt16 kFixedUseOptionsItems = 3;

Boolean IsHandledOptionsFile(SInt32 command)
{
    // The lower bound is left out and the upper one kept: cmd_FirstOptionsFile itself gives false,
    // the command after it is the first that can give true, and cmd_LastHandledOptionsFile is the
    // last.
    return command > cmd_FirstOptionsFile && command <= cmd_LastHandledOptionsFile;
}

Boolean IsAlwaysEnabled(SInt32 command)
{
    switch (command) {
    case cmd_ViewingLocation:
    case cmd_ReturnHome:
    case cmd_OptionsDialog:
    case cmd_DefaultOptions:
    case cmd_MagnitudesDialog:
    case cmd_SaveOptionsAs:
    case cmd_DefaultOptionsSubmenu:
    case cmd_OtherOptions:
    case cmd_SaveOptionsAsDefault:
    case cmd_SpareDisplayCommand:
        return true;
    default:
        return IsHandledOptionsFile(command);
    }
}

Boolean UseOptionsMenuListsFiles()
{
    // With no menu bar, or no such menu in it, the answer is false. A menu of 3 items has only its
    // fixed ones and gives false; one listed file makes it 4 and gives true.
    LMenu* menu = gMenuBarObject != nullptr ? gMenuBarObject->MenuWithID(kUseOptionsMenuID) : nullptr;
    return menu != nullptr && menu->NumberOfItems() > kFixedUseOptionsItems;
}

// The pointers are copied out, so a layer whose command changes fLayerList does not disturb the
// caller's loop. The vector does not own the layers.
std::vector<TLayer*> SituationLayers(const TSituation& situation)
{
    std::vector<TLayer*> layers;
    const LItemArray* list = situation.fLayerList;
    // The list counts from 1, so the last index is the count itself. A null list ends the loop
    // before GetCount is called, and the result is empty.
    for (ArrayIndexT i = 1; list != nullptr && i <= ArrayIndexT(list->GetCount()); ++i) {
        TLayer* layer = nullptr;
        if (list->CopyItem(i, &layer) && layer != nullptr)
            layers.push_back(layer);
    }
    return layers;
}

} // namespace

void PlayDialogSound(SInt16 soundID)
{
    if (gSituationCommandHost != nullptr)
        gSituationCommandHost->PlayDialogSound(soundID);
}

// Each half is skipped when the situation lacks its time or its localizer, and the preferences
// then keep the values they had. GetTimeStep also gives the step in days, but only the amount and
// unit are stored.
void StoreSituationStartupSettings(const TSituation& situation, TPreferences& preferences)
{
    if (situation.fTime != nullptr) {
        double days = 0;
        SInt32 amount = 0;
        TimeUnit unit = timeUnit_Minute;
        situation.fTime->GetTimeStep(days, amount, unit);
        preferences.fTimeStepAmount = amount;
        preferences.fTimeStepUnit = unit;
        preferences.fTimeFlowCommand = situation.fTime->GetFlowCommand();
    }
    if (situation.fLocalizer != nullptr)
        preferences.fOrientationCommand = situation.fLocalizer->GetOrientation();
}

// Asks the layers, then the settings, then the situation itself, the same order in which
// HandleCommand offers a command. The first to enable the item settles its mark too, and the later
// ones are not asked.
void TSituation::GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                                  StringPtr name)
{
    // Cleared first because the loop and the tests below read it to learn whether someone has
    // already answered.
    enabled = false;
    usesMark = false;
    for (TLayer* layer : SituationLayers(*this)) {
        layer->GetLayerCommandStatus(command, enabled, usesMark, mark, name);
        if (enabled)
            break;
    }
    if (!enabled)
        fSituationSettings.GetOptionCommandStatus(this, command, enabled, usesMark, mark, name);
    if (!enabled) {
        if (IsAlwaysEnabled(command)) {
            enabled = true;
        } else if (command == cmd_UseOptionsSubmenuItems) {
            enabled = UseOptionsMenuListsFiles();
        } else if (IsOrientationCommand(command)) {
            enabled = true;
            usesMark = true;
            // An orientation that is not the current one reports mark 0 with usesMark set, rather
            // than leaving the caller's old mark in place. Without a localizer none is checked.
            mark = fLocalizer != nullptr && fLocalizer->GetOrientation() == command ? kCheckMark : 0;
        } else {
            LCommander::GetCommandStatus(command, enabled, usesMark, mark, name);
        }
    }
    // A modal dialog owns the user's attention; the sky waits.
    if (UDesktop::ActiveModalWindow() != nullptr)
        enabled = false;
}

Boolean TSituation::HandleCommand(CommandT command, void* parameter)
{
    for (TLayer* layer : SituationLayers(*this)) {
        if (layer->HandleLayerCommand(command))
            return true;
    }
    if (fSituationSettings.HandleOptionCommand(this, command))
        return true;
    if (IsHandledOptionsFile(command)) {
        // The lambda uses gOptionSet untested because LoadOptionsAsAction calls it only after its
        // own null test, with the snapshot already taken.
        LoadOptionsAsAction([command] { return gOptionSet->UseOptionsItem(command); });
        return true;
    }
    if (IsOrientationCommand(command)) {
        NotifyReceivers(command, nullptr);
        RefreshDisplayToggles();
        return true;
    }
    switch (command) {
    case cmd_ViewingLocation:
        if (gSituationCommandHost != nullptr)
            gSituationCommandHost->OpenLocationDialog(this);
        return true;
    case cmd_ReturnHome:
        if (gSituationCommandHost != nullptr)
            gSituationCommandHost->ReturnHome();
        return true;
    case cmd_OptionsDialog:
        // Collecting first brings gOptionSet up to what the situation has now; otherwise it could
        // still hold options from an earlier load.
        CollectOptions();
        OpenOptionsDialog(this);
        return true;
    case cmd_DefaultOptions:
        UseDefaultOptions();
        return true;
    case cmd_MagnitudesDialog:
        CollectOptions();
        OpenMagnitudesDialog(this);
        return true;
    case cmd_SaveOptionsAs:
        CollectOptions();
        if (gOptionSet != nullptr)
            gOptionSet->AskSaveOptionsFile();
        return true;
    // Claimed without doing anything, so that the submenu's own item goes no further up the
    // command chain.
    case cmd_UseOptionsSubmenuItems:
        return true;
    case cmd_OtherOptions:
        LoadOptionsAsAction([] { return gOptionSet->AskOpenOptionsFile(); });
        return true;
    case cmd_SaveOptionsAsDefault:
        SaveOptionsAsDefault();
        return true;
    default:
        return LCommander::HandleCommand(command, parameter);
    }
}

void TSituation::CollectOptions()
{
    if (gOptionSet != nullptr)
        gOptionSet->CollectFromSituation(this);
}

// gOptionSet must not be null; both callers here test it. Collecting overwrites what the set held,
// so the stream records the situation's present options. The caller owns the stream.
LStream* TSituation::SnapshotOptions()
{
    gOptionSet->CollectFromSituation(this);
    return gOptionSet->MakeSnapshot().release();
}

// Expects the new options in gOptionSet and the old ones in the snapshot, which passes to the
// action. The action is made done because the new options are applied before it is submitted, so
// its first exchange is the undo.
void TSituation::ApplyOptionsAsAction(LStream* snapshot)
{
    gOptionSet->ApplyToSituation(this, true);
    SubmitAction(new TSettingsAction(snapshot, this, kSkyActionStrings, kSettingsUndoItem, true));
}

void TSituation::LoadOptionsAsAction(const std::function<Boolean()>& load)
{
    if (gOptionSet == nullptr)
        return;
    // Has to come before load, which replaces the contents of the option set. When load fails the
    // unique_ptr frees the snapshot; when it succeeds, release hands it to the action.
    std::unique_ptr<LStream> snapshot(SnapshotOptions());
    // A file not chosen, not found or not readable leaves the options as
    // they were: nothing to apply and nothing to undo.
    if (load())
        ApplyOptionsAsAction(snapshot.release());
}

void TSituation::UseDefaultOptions()
{
    if (gOptionSet == nullptr)
        return;
    // Taken before the orbits and paths are cleared, so that it holds the options as they stood
    // before the command touched anything.
    std::unique_ptr<LStream> snapshot(SnapshotOptions());
    if (fPlanetStore != nullptr) {
        fPlanetStore->HideAllOrbits();
        fPlanetStore->RemoveAllLocalPaths();
        fPlanetStore->RemoveAllCelestialPaths();
    }
    gOptionSet->LoadDefaultOptions();
    ApplyOptionsAsAction(snapshot.release());
    RedrawPlanetWindow();
}

// Saves two separate things: the startup settings, through the host's preferences, and the display
// options. A refusal stops both, while a missing host or option set skips only its own part.
void TSituation::SaveOptionsAsDefault()
{
    if (!UModalDialogs::ShowAskDialog(kQuestionStrings, kSaveAsDefaultMessage, kSaveAsDefaultTitle,
                                      kSaveAsDefaultButton, kNoStringItem))
        return;
    if (gSituationCommandHost != nullptr) {
        TPreferences& preferences = gSituationCommandHost->GetPreferencesToChange();
        StoreSituationStartupSettings(*this, preferences);
        gSituationCommandHost->StoreWindowStartupSettings(preferences);
    }
    if (gOptionSet == nullptr)
        return;
    gOptionSet->CollectFromSituation(this);
    gOptionSet->SaveDefaultOptions();
}
