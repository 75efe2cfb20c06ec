/*
 * Links the palette's buttons to the active sky view and to the other floating windows. BuildDone
 * looks up the panes, connects this window as their receiver and restores the kept tool. From then
 * on a button, whether clicked or set from code, reports to ReceiveMessage, which turns the
 * message into a tool choice, a view command, a screen mode or a window toggle. In the other
 * direction ActiveSceneChanged and the Update methods read TScene::sActiveScene and set the
 * controls to match it. A pane absent from the layout leaves its member null, so the methods test
 * members before using them.
 */
#include "toolwindows/TToolsFloater.h"

#include "astronomy/TLocation.h"
#include "core/UDebugging.h"
#include "core/UKeyState.h"
#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"
#include "renderer/TProjector.h"
#include "skyview/ElevationSteps.h"
#include "skyview/SceneCommands.h"
#include "skyview/SituationCommands.h"
#include "skyview/TDocumentWindow.h"
#include "skyview/TPickHost.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "skyview/ToolCursors.h"
#include "skyview/WindowState.h"
#include "toolbox/TbResources.h"
#include "toolkit/LControlPane.h"
#include "toolkit/LPaneDrawingAddOns.h"
#include "toolkit/TFrameAddOns.h"
#include "toolkit/UQuickTime.h"
#include "toolkit/UReanimator.h"
#include "toolwindows/TLocationFloaterView.h"
#include "toolwindows/w_TViewPopups.h"

#include <iterator>

namespace {

constexpr SInt16 kToolTipStrings = 3010;

// What each tool's button is, its tip, and the sound that says it is chosen.
struct ToolButton {
    SInt32 paneID;
    SInt16 toolTip;
    SInt16 sound;
};

// The row number is the tool number: SetCurrentTool indexes with it, the preferences keep it and
// the enum below names some rows. Moving a row therefore changes what a stored number selects, and
// the enum has to move with it. For example "Magn" is row 4, which is kMagnifierTool.
constexpr ToolButton kToolButtons[TToolsFloater::kToolCount] = {
    {FourCharCode("Arro"), 1, 9073},  {FourCharCode("cSel"), 33, 9057},
    {FourCharCode("Hand"), 2, 9081},  {FourCharCode("lScr"), 34, 9077},
    {FourCharCode("Magn"), 3, 9076},  {FourCharCode("AngS"), 4, 9005},
    {FourCharCode("Pict"), 6, 9005},  {FourCharCode("Movi"), 8, 9056},
};

// Heard when a tool's own sound cannot be.
constexpr SInt16 kFallbackToolSound = 9005;
constexpr SInt16 kFloaterToggleSound = 9024;

enum : SInt16 {
    kArrowTool = 0,
    kConstellationTool = 1,
    kMagnifierTool = 4,
    kPictureTool = 6,
    kMovieTool = 7,
};

constexpr SInt16 kConstellationLayout = 3072;
constexpr CommandT cmd_MovieSettings = 6125;

// The pane IDs below, the placeholder's aside, serve twice: FindMember looks the panes up by them,
// and ReceiveMessage switches on the same numbers as messages.
constexpr SInt32 kHomeID = FourCharCode("Home");
constexpr SInt32 kStandardFieldID = FourCharCode("SFOV");
constexpr SInt32 kLocationButtonID = FourCharCode("LocB");
constexpr SInt32 kLocationPlaceholderID = FourCharCode("LocC");
constexpr SInt32 kLocationImageWidth = 51;
constexpr SInt32 kLocationImageHeight = 41;
constexpr SInt32 kNormalScreenID = FourCharCode("Norm");
constexpr SInt32 kMenuScreenID = FourCharCode("Menu");
constexpr SInt32 kFullScreenID = FourCharCode("Full");
constexpr SInt32 kPlanetToggleID = FourCharCode("Plan");
constexpr SInt32 kCoordinateToggleID = FourCharCode("Coor");
constexpr SInt32 kTogglerToggleID = FourCharCode("Togl");
constexpr SInt32 kTimeToggleID = FourCharCode("Time");

// Returns the row with this pane ID, or -1 when it is no tool button. ReceiveMessage also passes
// it whole messages, which works because a tool button's message is its pane ID.
SInt16 ToolOfPane(SInt32 paneID)
{
    for (SInt16 tool = 0; tool < SInt16(std::size(kToolButtons)); ++tool)
        if (kToolButtons[tool].paneID == paneID)
            return tool;
    return -1;
}

// Null without the sky view host, and null whenever the host has no preferences to give, so
// callers test the result each time.
TPreferences* KeptPreferences()
{
    return gSkyViewHost != nullptr ? gSkyViewHost->GetPreferencesToKeep() : nullptr;
}

void PlayToolSound(SInt16 sound)
{
    if (gPickHost == nullptr)
        return;
    // Only the tool's own sound is looked up first; the fallback is played without such a test.
    gPickHost->PlaySound(gPickHost->HasSound(sound) ? sound : kFallbackToolSound);
}

void PlayToggleSound()
{
    if (gPickHost != nullptr)
        gPickHost->PlaySound(kFloaterToggleSound);
}

// The window of a sky view when it is a document window, else none.
TDocumentWindow* DocumentWindowOf(TScene* scene)
{
    // The scene itself must not be null. A containing window of another class fails the cast, and
    // a document window with a pane ID other than these two is turned down as well, so screen
    // modes reach just those two kinds.
    auto* window = dynamic_cast<TDocumentWindow*>(scene->GetContainingWindow());
    if (window == nullptr)
        return nullptr;
    const SInt32 id = window->GetPaneID();
    return id == kSkyWindowPaneID || id == kSpaceShipWindowPaneID ? window : nullptr;
}

// Gathers Shift and Control alone, as one bit each, for the choice of the tool cursor; with both
// held the result is shiftKey | controlKey.
UInt16 HeldModifiers()
{
    UInt16 modifiers = 0;
    if (IsShiftKeyDown())
        modifiers |= shiftKey;
    if (IsControlKeyDown())
        modifiers |= controlKey;
    return modifiers;
}

void EnableIf(LPane* pane, Boolean enabled)
{
    if (pane == nullptr)
        return;
    if (enabled)
        pane->EnablePane();
    else
        pane->DisablePane();
}

} // namespace

TToolsFloater* TToolsFloater::sToolsFloater = nullptr;

TToolsFloater::TToolsFloater(LStream& stream)
    : TToolFloater(stream)
{
    // Both globals point here from construction on, before BuildDone has found a single pane.
    // Methods reached through them must therefore cope with null members.
    sToolsFloater = this;
    gToolKeyTaker = this;
}

TToolsFloater::~TToolsFloater()
{
    // Each global is cleared only if it still points here, so that destroying an older floater
    // does not unregister a newer one.
    if (gToolKeyTaker == this)
        gToolKeyTaker = nullptr;
    if (sToolsFloater == this)
        sToolsFloater = nullptr;
}

// A pane that is missing and a pane of the wrong class both give null, since the cast fails either
// way. The text is signalled and building goes on without that control.
template <class Pane>
Pane* TToolsFloater::FindMember(SInt32 paneID, const char* missingText)
{
    auto* pane = dynamic_cast<Pane*>(FindPaneWithID(paneID));
    if (pane == nullptr)
        SignalString_(missingText);
    return pane;
}

void TToolsFloater::BuildDone()
{
    // The order matters. FindMembers gives the toggles their starting values before this window is
    // connected to them, so those values are not taken for clicks. The tool is restored after the
    // connection, because SetCurrentTool relies on the button's message to reach SelectToolButton.
    TToolFloater::BuildDone();
    InstallToolTips();
    FindMembers();
    BuildLocationView();
    UReanimator::ConnectReceivers(this, this, kLayoutID);
    RestoreCurrentTool();
}

void TToolsFloater::InstallToolTips()
{
    for (const ToolButton& button : kToolButtons) {
        LPane* pane = FindPaneWithID(button.paneID);
        if (pane == nullptr)
            continue;
        // Without QuickTime the movie button stays in the window but is disabled; it still gets
        // its tip.
        if (button.paneID == kToolButtons[kMovieTool].paneID && !QuickTimeIsPresent())
            pane->DisablePane();
        pane->InstallToolTip(0, 0, kToolTipStrings, button.toolTip);
    }
}

void TToolsFloater::FindMembers()
{
    auto tip = [](LPane* pane, SInt16 item) {
        if (pane != nullptr)
            pane->InstallToolTip(0, 0, kToolTipStrings, item);
    };
    // Reads the valid flag that ShownHook and HiddenHook of the tool windows write, so a toggle
    // starts out matching its window's record. No host or no record counts as hidden.
    auto shownValue = [](EToolWindow window) {
        const WindowState* state = gSkyViewHost != nullptr ? gSkyViewHost->GetToolWindowState(window) : nullptr;
        return state != nullptr && state->valid != 0 ? 1 : 0;
    };
    if ((fTimeToggle = FindMember<LControlPane>(kTimeToggleID, "fTimeToggle == NULL")) != nullptr) {
        fTimeToggle->SetValue(shownValue(EToolWindow::kTime));
        tip(fTimeToggle, 10);
    }
    if ((fPlanetToggle = FindMember<LControlPane>(kPlanetToggleID, "fPlanetToggle == NULL")) != nullptr) {
        fPlanetToggle->SetValue(shownValue(EToolWindow::kPlanets));
        tip(fPlanetToggle, 11);
    }
    if ((fCoordinateToggle = FindMember<LControlPane>(kCoordinateToggleID, "fCoordinateToggle == NULL")) != nullptr) {
        // Starts off without consulting a record; SetReadoutToggle changes it later.
        fCoordinateToggle->SetValue(0);
        tip(fCoordinateToggle, 12);
    }
    if ((fTogglerToggle = FindMember<LControlPane>(kTogglerToggleID, "fTogglerToggle == NULL")) != nullptr) {
        fTogglerToggle->SetValue(shownValue(EToolWindow::kToggles));
        tip(fTogglerToggle, 35);
    }
    tip(fLocationButton = FindMember<LPane>(kLocationButtonID, "fLocatinoButton == NULL"), 13);
    tip(fElevationDown = FindMember<LPane>(FourCharCode("Down"), "fElevationDown == NULL"), 15);
    tip(fElevationUp = FindMember<LPane>(FourCharCode("UpUp"), "fElevationUp == NULL"), 17);
    tip(fHomeButton = FindMember<LPane>(kHomeID, "fHomeButton == NULL"), 19);
    fElevationStateView = FindMember<TElevationPopup>(FourCharCode("EleV"), "fElevationStateView == NULL");
    if (fElevationStateView != nullptr) {
        fElevationStateView->AddAddOn(new TBevelFrameAddOn(true));
        tip(fElevationStateView, 20);
    }
    tip(fZoomOut = FindMember<LPane>(FourCharCode("ZoOu"), "fZoomOut == NULL"), 21);
    tip(fZoomIn = FindMember<LPane>(FourCharCode("ZoIn"), "fZoomIn == NULL"), 23);
    tip(fStandardZoomButton = FindMember<LPane>(kStandardFieldID, "fStandardZoomButton == NULL"), 25);
    fZoomStateView = FindMember<TFieldOfViewPopup>(FourCharCode("ZSta"), "fZoomStateView == NULL");
    if (fZoomStateView != nullptr) {
        fZoomStateView->AddAddOn(new TBevelFrameAddOn(true));
        tip(fZoomStateView, 26);
    }
    fScreenModeButtons = FindMember<LView>(FourCharCode("Scre"), "fPhotoShopButtons == NULL");
    if (fScreenModeButtons != nullptr) {
        fScreenModeButtons->AddAddOn(new TGreyBoxAddOn(true));
        const PenState pen{{0, 0}, {1, 1}, kModePatternCopy, {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}};
        fScreenModeButtons->AddAddOn(new LFrameBorderAddOn(pen, nullptr, nullptr, true));
    }
    tip(fNormalScreen = FindMember<LControlPane>(kNormalScreenID, "fNormalScreen == NULL"), 27);
    tip(fFullWithMenuScreen = FindMember<LControlPane>(kMenuScreenID, "fFullWithMenuScreen == NULL"), 28);
    tip(fFullScreen = FindMember<LControlPane>(kFullScreenID, "fFullScreen == NULL"), 29);
}

void TToolsFloater::BuildLocationView()
{
    // The layout holds an empty view where the location view goes. The new view becomes its child
    // and takes over its frame size, so moving or resizing the placeholder in the layout carries
    // the location view along. Without the placeholder fLocationView stays null.
    LView* placeholder = FindMember<LView>(kLocationPlaceholderID, "aView == NULL");
    if (placeholder == nullptr)
        return;
    SPaneInfo info{};
    info.paneID = TLocationFloaterView::kPaneID;
    placeholder->GetFrameDimensions(info.width, info.height);
    info.visible = true;
    info.enabled = true;
    info.superView = placeholder;
    const SViewInfo image{kLocationImageWidth, kLocationImageHeight, 0, 0, 1, 1, 0};
    fLocationView = new TLocationFloaterView(info, image, GetSuperCommander(), nullptr);
    fLocationView->CompleteBuild();
}

WindowState* TToolsFloater::GetWindowState() const
{
    return gSkyViewHost != nullptr ? gSkyViewHost->GetToolWindowState(EToolWindow::kTools)
                                   : nullptr;
}

// The button's value messages come back here and carry out the rest.
void TToolsFloater::SetCurrentTool(UInt8 tool)
{
    // The number can come from the preferences or a key, so it is checked before it indexes the
    // table: 7 is the last tool, and 8 is ignored.
    if (tool >= kToolCount)
        return;
    auto* button = dynamic_cast<LControlPane*>(FindPaneWithID(kToolButtons[tool].paneID));
    if (button == nullptr)
        return;
    // Reached only when the button exists, so the current tool is never a number without a button
    // to show it. Setting the button to 1 leads through ReceiveMessage to SelectToolButton, which
    // stores the choice and plays its sound.
    fCurrentTool = tool;
    button->SetValue(1);
    // A tool chosen by key leaves the mouse where it is, so the cursor is set here without waiting
    // for a move. The view under the mouse counts, which need not be the active one.
    QDPoint local{};
    if (TScene* scene = TScene::FindSceneAtPoint(LPane::GetScreenMousePoint(), local))
        SetToolCursor(scene, HeldModifiers());
}

void TToolsFloater::RestoreCurrentTool()
{
    const TPreferences* preferences = KeptPreferences();
    // Without preferences the current tool is selected again, which right after construction is
    // the header's initial 2, the "Hand" row.
    SetCurrentTool(preferences != nullptr ? preferences->fCurrentTool : fCurrentTool);
}

// Handles the value message of a tool button. Any value takes down the active view's marquee, but
// only 1 makes the tool current; a button going off sends another value and must not overwrite the
// choice.
void TToolsFloater::SelectToolButton(SInt16 tool, SInt32 value)
{
    TScene* scene = TScene::sActiveScene;
    TPreferences* preferences = KeptPreferences();
    if (scene != nullptr)
        scene->HideMarquee();
    if (value != 1)
        return;
    fCurrentTool = UInt8(tool);
    // Every sky view reads the tool from the preferences, which keep it
    // for the next run.
    if (preferences != nullptr)
        preferences->fCurrentTool = fCurrentTool;
    PlayToolSound(kToolButtons[tool].sound);
}

// The extra action of a double click, on top of the selection made through the value message.
// Tools without a case here do nothing more.
void TToolsFloater::DoubleClickTool(SInt16 tool)
{
    TScene* scene = TScene::sActiveScene;
    switch (tool) {
    case kConstellationTool:
        // The layout resource is looked up before building, so a missing one makes the double
        // click do nothing.
        if (TbGetResource(kResType_PPob, kConstellationLayout) != nullptr && gSkyViewHost != nullptr) {
            if (LWindow* window = LWindow::BuildWindowFromResource(kConstellationLayout,
                                                                   gSkyViewHost->GetRunningCommander()))
                window->ShowPane();
        }
        break;
    case kMagnifierTool:
        if (scene != nullptr)
            scene->ZoomToStandardField();
        break;
    case kPictureTool:
        // Puts the marquee around the whole sky rectangle. Showing it needs the drawing focus on
        // the sky view, so the focus is brought back to this window afterwards; later drawing here
        // would otherwise land in the view's coordinates.
        if (scene != nullptr && scene->FocusForDrawing()) {
            QDRect sky{};
            scene->GetSkyRect(sky);
            scene->ShowMarquee(sky);
            FocusForDrawing();
        }
        break;
    case kMovieTool:
        if (gSkyViewHost != nullptr)
            if (LCommander* application = gSkyViewHost->GetRunningCommander())
                application->HandleCommand(cmd_MovieSettings, nullptr);
        break;
    default:
        break;
    }
}

void TToolsFloater::SendViewCommand(CommandT command)
{
    // Without an active view the command is dropped.
    if (TScene* scene = TScene::sActiveScene)
        scene->HandleCommand(command, nullptr);
}

// With no active view the mode is kept as the default in the preferences, the same field
// ActiveSceneChanged shows in that state. With an active view only its own window changes, and
// only if DocumentWindowOf accepts it.
void TToolsFloater::ChooseScreenMode(UInt8 mode)
{
    TScene* scene = TScene::sActiveScene;
    if (scene == nullptr) {
        if (TPreferences* preferences = KeptPreferences())
            preferences->fDefaultScreenMode = mode;
        return;
    }
    if (TDocumentWindow* window = DocumentWindowOf(scene))
        window->SetScreenMode(mode);
}

void TToolsFloater::ShowScreenModeButton(UInt8 mode)
{
    // The array order is the mode number: 0 lights fNormalScreen, 1 fFullWithMenuScreen and 2
    // fFullScreen. A mode of 3 or more leaves the buttons as they are.
    LControlPane* buttons[] = {fNormalScreen, fFullWithMenuScreen, fFullScreen};
    if (mode < std::size(buttons) && buttons[mode] != nullptr) {
        // Receiving is off while the button is set, because its message would come back as
        // kNormalScreenID or a sibling and make ChooseScreenMode apply the mode again as if the
        // user had clicked.
        StopReceiving();
        buttons[mode]->SetValue(1);
        StartReceiving();
    }
}

// A toggle shows or hides its window only when that changes something, so
// that setting a toggle to what it shows is silent.
void TToolsFloater::ToggleFloater(LWindow* floater, Boolean shown, SInt32 value)
{
    // Only the pairs value 1 with a hidden window and value 0 with a shown one act. Showing or
    // hiding a tool window updates its record through its hooks, and the next message is compared
    // with that.
    if (value == 1 && !shown) {
        PlayToggleSound();
        if (floater != nullptr)
            floater->ShowPane();
    } else if (value == 0 && shown) {
        PlayToggleSound();
        if (floater != nullptr)
            floater->HidePane();
    }
}

// What parameter points to depends on the message: a value for the buttons, the pane itself for
// msg_ControlSignalOn. That is why valueOf is called only inside the cases that carry a value; a
// null pointer reads as 0.
void TToolsFloater::ReceiveMessage(SInt32 message, void* parameter)
{
    // The buttons send a pointer to their new value.
    const auto valueOf = [parameter] { return parameter != nullptr ? *static_cast<SInt32*>(parameter) : 0; };
    auto floaterShown = [](EToolWindow window) {
        const WindowState* state = gSkyViewHost != nullptr ? gSkyViewHost->GetToolWindowState(window) : nullptr;
        return state != nullptr && state->valid != 0;
    };
    auto floater = [](EToolWindow window) {
        return gSkyViewHost != nullptr ? gSkyViewHost->GetToolWindow(window) : nullptr;
    };
    // Tool buttons are sorted out before the switch, so their IDs need no cases there.
    const SInt16 tool = ToolOfPane(message);
    if (tool >= 0) {
        SelectToolButton(tool, valueOf());
        return;
    }
    switch (message) {
    case msg_ActiveSceneChanged:
        ActiveSceneChanged();
        break;
    case kHomeID:
        SendViewCommand(cmd_ReturnHomeView);
        break;
    case kStandardFieldID:
        SendViewCommand(cmd_StandardField);
        break;
    case kLocationButtonID:
        SendViewCommand(cmd_ViewingLocation);
        break;
    // The click count tells a double click from a single one, and ToolOfPane filters out controls
    // that are not tools. A double click on "Magn" gives row 4, and DoubleClickTool then zooms to
    // the standard field.
    case msg_ControlSignalOn:
        if (gClickCount >= 2 && parameter != nullptr) {
            const SInt16 clicked = ToolOfPane(static_cast<LPane*>(parameter)->GetPaneID());
            if (clicked >= 0)
                DoubleClickTool(clicked);
        }
        break;
    case kNormalScreenID:
    case kMenuScreenID:
    case kFullScreenID:
        // A value other than 1 means the button went off, which must not choose its mode.
        if (valueOf() == 1)
            ChooseScreenMode(message == kNormalScreenID ? kNormalScreenMode
                             : message == kMenuScreenID ? kMenuBarScreenMode : kFullScreenMode);
        break;
    case kPlanetToggleID:
        ToggleFloater(floater(EToolWindow::kPlanets), floaterShown(EToolWindow::kPlanets), valueOf());
        break;
    case kTogglerToggleID:
        ToggleFloater(floater(EToolWindow::kToggles), floaterShown(EToolWindow::kToggles), valueOf());
        break;
    case kTimeToggleID:
        ToggleFloater(floater(EToolWindow::kTime), floaterShown(EToolWindow::kTime), valueOf());
        break;
    case kCoordinateToggleID:
        // The toggle acts only once the readout's window is made.
        if (LWindow* readout = floater(EToolWindow::kReadout))
            ToggleFloater(readout, readout->IsShownOnScreen(), valueOf());
        break;
    default:
        break;
    }
}

// Setting the value is all that happens here; the toggle's message then reaches the
// kCoordinateToggleID case, which moves the window. True says that the toggle was set, not that a
// window changed.
Boolean TToolsFloater::SetReadoutToggle(Boolean shown)
{
    if (fCoordinateToggle == nullptr)
        return false;
    fCoordinateToggle->SetValue(shown ? 1 : 0);
    return true;
}

// Brings every control in line with the new active view, or with having none. In the latter case
// the screen mode buttons show the default mode and can still be used to change it. A view outside
// a document window leaves those buttons untouched.
void TToolsFloater::ActiveSceneChanged()
{
    TScene* scene = TScene::sActiveScene;
    if (scene != nullptr) {
        EnableIf(fHomeButton, true);
        EnableIf(fLocationButton, true);
        UpdateElevationButtons();
        if (TDocumentWindow* window = DocumentWindowOf(scene)) {
            EnableIf(fScreenModeButtons, true);
            ShowScreenModeButton(window->GetScreenMode());
        }
    } else {
        EnableIf(fHomeButton, false);
        EnableIf(fLocationButton, false);
        EnableIf(fElevationUp, false);
        EnableIf(fElevationDown, false);
        const TPreferences* preferences = KeptPreferences();
        ShowScreenModeButton(preferences != nullptr ? preferences->fDefaultScreenMode : UInt8(kNormalScreenMode));
    }
    // Runs in both cases, since UpdateZoomButtons looks up the active view itself and disables the
    // zoom controls when there is none.
    UpdateZoomButtons();
    // The location view gets its situation, or null, before UpdateLocationDisplay has it load its
    // values; in the other order it would load those of the previous view.
    if (fLocationView != nullptr)
        fLocationView->SetActiveSituation(scene != nullptr ? scene->fSituation : nullptr);
    UpdateLocationDisplay();
}

void TToolsFloater::UpdateZoomButtons()
{
    const TScene* scene = TScene::sActiveScene;
    const TProjector* projector = scene != nullptr ? scene->fProjector : nullptr;
    if (projector != nullptr) {
        // The comparisons are strict, so a button goes off exactly at its limit: at kLargestScale
        // zooming in is disabled while zooming out stays possible, provided the minimum lies
        // below.
        EnableIf(fZoomIn, projector->fScale < kLargestScale);
        EnableIf(fZoomOut, projector->fScale > projector->GetMinimumScale());
        EnableIf(fStandardZoomButton, true);
    } else {
        EnableIf(fZoomIn, false);
        EnableIf(fZoomOut, false);
        EnableIf(fStandardZoomButton, false);
    }
    // Drawn directly instead of invalidated, as TZoomButton calls this between the steps of a
    // press that is still held.
    if (fZoomStateView != nullptr)
        fZoomStateView->DrawInRegion(nullptr);
}

void TToolsFloater::UpdateElevationButtons()
{
    const TScene* scene = TScene::sActiveScene;
    // The elevation belongs to the situation's location, so a view lacking either disables both
    // buttons.
    const TLocation* location = scene != nullptr && scene->fSituation != nullptr
                                    ? scene->fSituation->fXLocation : nullptr;
    if (location != nullptr) {
        const double elevation = location->GetElevation();
        EnableIf(fElevationDown, elevation > location->GetMinElevation());
        EnableIf(fElevationUp, elevation < kMaxViewingElevation);
        if (fElevationStateView != nullptr)
            fElevationStateView->InvalidateFrame();
    } else {
        EnableIf(fElevationDown, false);
        EnableIf(fElevationUp, false);
        for (LPane* button : {fElevationDown, fElevationUp})
            if (button != nullptr)
                button->InvalidateFrame();
    }
}

void TToolsFloater::UpdateLocationDisplay()
{
    if (fElevationStateView != nullptr)
        fElevationStateView->InvalidateFrame();
    if (fLocationView != nullptr) {
        // The values are loaded before the frame is invalidated, so that the redraw shows the new
        // ones.
        fLocationView->LoadFieldValues();
        fLocationView->InvalidateFrame();
    }
}
