// What the application answers at the end of every command chain: the
// commands, menu states and keys that no window took, the tool windows'
// showing and hiding, and the question before quitting with unsaved bodies.
#include "app/TXApplication.h"

#include "app/ManualCommand.h"

#include "astronomy/TSituationHost.h"
#include "astronomy/TTimeFlowHost.h"
#include "core/UDebugging.h"
#include "layers/TPlanetDataInterface.h"
#include "renderer/UCompression.h"
#include "skyview/SituationCommands.h"
#include "skyview/TMagnitudesDialog.h"
#include "skyview/TOptionSet.h"
#include "skyview/TOptionsDialog.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "toolbox/TbKeys.h"
#include "toolbox/TbResources.h"
#include "toolkit/LModalDialogHandler.h"
#include "toolkit/UDesktop.h"
#include "toolkit/LWindow.h"
#include "toolkit/UDrawingUtils.h"
#include "toolwindows/TPreferencesWindow.h"
// The home location's dialog.
#include "toolwindows/TLocationDialog.h"
#include "websky/TPluginManager.h"
#include "toolbox/TbMenus.h"

namespace {

// Show or hide a tool window through its check box in the tools window.
constexpr CommandT cmd_ShowTimeWindow = cmd_TimeWindow;
constexpr CommandT cmd_ShowPlanetsWindow = 7001;
constexpr CommandT cmd_ShowTogglesWindow = 7002;
constexpr CommandT cmd_ToggleScrollBars = 7003;
constexpr CommandT cmd_ToggleToolWindows = 7010;
constexpr CommandT cmd_ToggleToolbars = 7011;
// Opens a preferences window.
constexpr CommandT cmd_Preferences = 4006;
constexpr CommandT cmd_MovieSettings = 6125;

// The tools window's check boxes of the other tool windows.
constexpr SInt32 kTimeBox = FourCharCode("Time");
constexpr SInt32 kPlanetsBox = FourCharCode("Plan");
constexpr SInt32 kTogglesBox = FourCharCode("Togl");

// The menu item of command 7010 says what it will do.
constexpr SInt16 kMenuTextStrings = 10000;
constexpr SInt16 kShowToolWindowsItem = 15;
constexpr SInt16 kHideToolWindowsItem = 16;

// A tool window's command that only shows the window, never hides it.
Boolean AsksToShowOnly(const void* parameter)
{
    return parameter != nullptr && *static_cast<const SInt32*>(parameter) == kShowTimeWindowOnly;
}

// Arrow keys as the event records carry them.
constexpr UInt8 kLeftArrowChar = 0x1C;
constexpr UInt8 kRightArrowChar = 0x1D;
constexpr UInt8 kDownArrowChar = 0x1F;
constexpr UInt8 kTabChar = 0x09;

// The question before quitting with bodies not saved, and its sounds.
constexpr SInt16 kQuitQuestionLayout = 3052;
constexpr SInt32 kSaveButton = 900;
constexpr SInt32 kCancelButton = 901;
constexpr SInt32 kDontSaveButton = 902;
constexpr SInt16 kQuitRefusedSound = 9052;

Boolean IsFlipCommand(CommandT command)
{
    return command >= kFlipHorizontalCommand && command <= kFlipNoneCommand;
}

Boolean NoSituationExists()
{
    return TSituation::GetSituationList().empty();
}

// Whether a document window (a sky window) is open: the settings they take
// at their making cannot change under them.
Boolean RegularWindowOpen()
{
    return UDesktop::FrontRegularWindow() != nullptr;
}

// The active sky view, when it may be offered what reached the application:
// the menus, the accelerators and keys typed while a window of the view's
// document (or none of the program's) has the focus act on what the user
// looks at.
TScene* SceneToOffer(Boolean offerOpen, Boolean mustBeShown)
{
    TScene* scene = TScene::sActiveScene;
    if (!offerOpen || scene == nullptr)
        return nullptr;
    return !mustBeShown || scene->IsActiveAndShown() ? scene : nullptr;
}

// Closes the offer while the view has it: what the view leaves climbs its
// own chain back to the application, which then answers it itself, and that
// answer is final, so that nothing the application does runs twice. The
// offer opens again however the view's handling ends.
class StOfferToScene {
public:
    explicit StOfferToScene(Boolean& offer) : fOffer(offer)
    {
        fOffer = false;
        sRunning = this;
    }
    ~StOfferToScene()
    {
        fOffer = true;
        sRunning = nullptr;
    }
    StOfferToScene(const StOfferToScene&) = delete;
    StOfferToScene& operator=(const StOfferToScene&) = delete;

    // Called by the application's handlers: the view's chain came back.
    static void NoteReturned()
    {
        if (sRunning != nullptr)
            sRunning->fReturned = true;
    }
    Boolean Returned() const { return fReturned; }

private:
    Boolean& fOffer;
    Boolean fReturned = false;
    static inline StOfferToScene* sRunning = nullptr;
};

} // namespace

// The compressor keeps what was chosen as it goes.
void TXApplication::ChooseMovieSettings()
{
    if (UCompression::sSingleInstance != nullptr)
        return;
    UCompression compressor;
    compressor.RequestSettings();
}

Boolean TXApplication::HandleCommand(CommandT command, void* parameter)
{
    StOfferToScene::NoteReturned();
    if (TScene* scene = SceneToOffer(fOfferToActiveScene, false)) {
        StOfferToScene offer(fOfferToActiveScene);
        const Boolean handled = scene->HandleCommand(command, parameter);
        if (handled || offer.Returned())
            return handled;
    }
    if (gPluginManager != nullptr && gPluginManager->HandlePluginCommand(command, parameter))
        return true;
    if (IsWindowMenuCommand(command)) {
        SelectWindowFromMenu(command);
        return true;
    }
    if (NoSituationExists() && gOptionSet != nullptr && gOptionSet->HandleDefaultCommand(command))
        return true;
    switch (command) {
    case cmd_ShowTimeWindow:
        // The window itself says whether it is shown: the kept state is
        // brought up to date only when the places are saved.
        if (AsksToShowOnly(parameter) && fTimeView != nullptr && fTimeView->IsShownOnScreen())
            fTimeView->BringToFront();
        else if (AsksToShowOnly(parameter))
            SetToolWindowBox(kTimeBox, 1);
        else
            SetToolWindowBox(kTimeBox, fTimeWindowState.valid ? 0 : 1);
        return true;
    case cmd_ShowPlanetsWindow:
        SetToolWindowBox(kPlanetsBox, fPlanetsWindowState.valid ? 0 : 1);
        return true;
    case cmd_ShowTogglesWindow:
        SetToolWindowBox(kTogglesBox, fTogglesWindowState.valid ? 0 : 1);
        return true;
    case cmd_ToggleScrollBars:
        fPreferences.fShowScrollBars = !fPreferences.fShowScrollBars;
        return true;
    case cmd_ToggleToolWindows:
        if (fFloatersHidden)
            ShowToolWindows();
        else
            HideToolWindows();
        return true;
    case cmd_ToggleToolbars:
        fPreferences.fShowToolbar = !fPreferences.fShowToolbar;
        return true;
    // Reaching the application, these edit the default options.
    case cmd_OptionsDialog:
        OpenOptionsDialog(nullptr);
        return true;
    case cmd_MagnitudesDialog:
        OpenMagnitudesDialog(nullptr);
        return true;
    case cmd_Preferences:
        OpenPreferencesWindow();
        return true;
    case cmd_MovieSettings:
        ChooseMovieSettings();
        return true;
    // The home location's dialog.
    case cmd_HomeLocation:
        RunLocationDialog();
        return true;
    case cmd_Manual:
        OpenManual();
        return true;
    default:
        break;
    }
    if (IsOrientationCommand(command)) {
        fPreferences.fOrientationCommand = command;
        return true;
    }
    if (IsFlipCommand(command)) {
        fPreferences.fFlipCommand = command;
        return true;
    }
    return LDocApplication::HandleCommand(command, parameter);
}

void TXApplication::GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark,
                                     UInt16& mark, StringPtr name)
{
    if (UDesktop::ActiveModalWindow() == nullptr) {
        if (TScene* scene = SceneToOffer(fOfferToActiveScene, true)) {
            StOfferToScene offer(fOfferToActiveScene);
            scene->GetCommandStatus(command, enabled, usesMark, mark, name);
            return;
        }
    }
    enabled = true;
    usesMark = false;
    // A plug-in's item keeps the status its plug-in gives, disabled or not.
    if (gPluginManager != nullptr && gPluginManager->GetPluginCommandStatus(command, enabled, usesMark, mark, name))
        return;
    if (IsWindowMenuCommand(command)) {
        GetWindowMenuStatus(command, enabled, usesMark, mark);
        return;
    }
    if (NoSituationExists() && gOptionSet != nullptr) {
        Boolean optionEnabled = false;
        gOptionSet->GetDefaultCommandStatus(command, optionEnabled, usesMark, mark, name);
        if (optionEnabled) {
            enabled = true;
            return;
        }
    }
    enabled = true;
    usesMark = false;
    switch (command) {
    case cmd_New:
    case cmd_Open:
    case cmd_OptionsDialog:
    case cmd_MagnitudesDialog:
    case cmd_Preferences:
    // The home location's dialog.
    case cmd_HomeLocation:
    case cmd_Manual:
        return;
    case cmd_MovieSettings:
        // The compressor of a running recording is that recording's.
        enabled = UCompression::sSingleInstance == nullptr;
        return;
    case cmd_ShowTimeWindow:
        MarkToolWindow(fTimeWindowState, enabled, usesMark, mark);
        return;
    case cmd_ShowPlanetsWindow:
        MarkToolWindow(fPlanetsWindowState, enabled, usesMark, mark);
        return;
    case cmd_ShowTogglesWindow:
        MarkToolWindow(fTogglesWindowState, enabled, usesMark, mark);
        return;
    case cmd_ToggleToolWindows:
        TbGetIndexedString(name, kMenuTextStrings,
                           fToolsWindowState.valid ? kHideToolWindowsItem : kShowToolWindowsItem);
        return;
    case cmd_ToggleScrollBars:
    case cmd_ToggleToolbars:
        enabled = !RegularWindowOpen();
        usesMark = enabled;
        mark = enabled && (command == cmd_ToggleScrollBars ? fPreferences.fShowScrollBars
                                                            : fPreferences.fShowToolbar)
                   ? kCheckMark
                   : 0;
        return;
    default:
        break;
    }
    if (IsOrientationCommand(command) || IsFlipCommand(command)) {
        enabled = NoSituationExists();
        usesMark = true;
        const SInt32 chosen = IsOrientationCommand(command) ? fPreferences.fOrientationCommand : fPreferences.fFlipCommand;
        mark = chosen == command ? kCheckMark : 0;
        return;
    }
    LDocApplication::GetCommandStatus(command, enabled, usesMark, mark, name);
}

Boolean TXApplication::HandleKey(const EventRecord& event)
{
    StOfferToScene::NoteReturned();
    if (TScene* scene = SceneToOffer(fOfferToActiveScene, true)) {
        StOfferToScene offer(fOfferToActiveScene);
        const Boolean handled = scene->HandleKey(event);
        if (handled || offer.Returned())
            return handled;
    }
    const UInt8 character = UInt8(event.message & 0xFF);
    if (UserCancelKeyDown())
        SendToTimeWindow(cmd_StopTime);
    if ((event.modifiers & controlKey) != 0) {
        switch (character) {
        case kLeftArrowChar:
            SendToTimeWindow(cmd_RunBackward);
            return false;
        case kRightArrowChar:
            SendToTimeWindow(cmd_RunForward);
            return false;
        case kDownArrowChar:
            SendToTimeWindow(cmd_StopTime);
            return false;
        default:
            return LDocApplication::HandleKey(event);
        }
    }
    if (character == kTabChar) {
        if (fToolsWindowState.valid)
            HideToolWindows();
        else
            ShowToolWindows();
        return true;
    }
    return LDocApplication::HandleKey(event);
}

Boolean TXApplication::QueryQuitOwn(OSType)
{
    TPlanetDataInterface* store = GetPlanetStore();
    if (store == nullptr || !store->HasUnsavedBodies())
        return true;
    LModalDialogHandler question(kQuitQuestionLayout, this);
    LWindow* dialog = question.GetDialog();
    if (dialog == nullptr)
        return false;   // nothing asked, nothing lost
    dialog->ShowPane();
    SInt32 hit = 0;
    while (hit != kSaveButton && hit != kCancelButton && hit != kDontSaveButton)
        hit = question.RunModalStep();
    if (hit == kCancelButton) {
        PlaySoundResource(kQuitRefusedSound);
        return false;
    }
    if (hit != kSaveButton)
        return true;
    PlaySoundResource(snd_ButtonClick);
    store->SaveBodyChanges();
    // A save that failed was told (dialog 3057) and left the bodies marked:
    // quitting now would lose them.
    return !store->HasUnsavedBodies();
}

// --- The tool windows ------------------------------------------------------------------

void TXApplication::RememberShownToolWindows()
{
    fSavedShown[0] = fTimeWindowState.valid != 0;
    fSavedShown[1] = fPlanetsWindowState.valid != 0;
    fSavedShown[2] = fToolsWindowState.valid != 0;
    fSavedShown[3] = fTogglesWindowState.valid != 0;
}

void TXApplication::HideToolWindows()
{
    // The application, not nothing, takes the keys and commands while no
    // window is up: else the Tab or the command that shows the windows
    // again would reach no one.
    ChangeTarget(this);
    fFloatersHidden = true;
    RememberShownToolWindows();
    SignalIf_(fTimeView == nullptr);
    SignalIf_(fPlanetView == nullptr);
    SignalIf_(fTogglerView == nullptr);
    SignalIf_(fToolView == nullptr);
    const Boolean* shown = fSavedShown;
    LWindow* windows[] = {fTimeView, fPlanetView, fToolView, fTogglerView};
    for (int i = 0; i < 4; ++i) {
        if (windows[i] != nullptr && shown[i])
            windows[i]->HidePane();
    }
    if (gPluginManager != nullptr)
        gPluginManager->HidePluginWindows();
}

void TXApplication::SetToolWindowBox(SInt32 box, SInt32 value)
{
    LPane* checkBox = fToolView != nullptr ? fToolView->FindPaneWithID(box) : nullptr;
    SignalIf_(checkBox == nullptr);
    if (checkBox != nullptr)
        checkBox->SetValue(value);
}

void TXApplication::MarkToolWindow(const WindowState& state, Boolean& enabled, Boolean& usesMark,
                                   UInt16& mark) const
{
    enabled = !fFloatersHidden;
    usesMark = true;
    mark = state.valid ? kCheckMark : 0;
}

void TXApplication::SendToTimeWindow(SInt32 message)
{
    auto* timeWindow = dynamic_cast<LReceiver*>(fTimeView);
    SInt32 parameter = 1;
    if (timeWindow != nullptr)
        timeWindow->ReceiveMessage(message, &parameter);
}
