// The commands and keys of the sky view: zooming, moving and looking,
// the home and solar-system views, the viewing elevation, projection and
// flips, the selection commands and the windows that act on the view. A
// run of moves, zoom steps or elevation steps is one undo step.
#include "skyview/TScene.h"

#include "astronomy/HomeLocation.h"
#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TLocation.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/TTimeFlowHost.h"
#include "core/UDebugging.h"
#include "core/UKeyState.h"
#include "core/w_TBusyCursor.h"
#include "layers/TLayerHandler.h"
#include "layers/TOption.h"
#include "layers/TPlanetSelection.h"
#include "layers/TPreferences.h"
#include "layers/TSelection.h"
#include "layers/TSkyViewHost.h"
#include "renderer/TProjector.h"
#include "renderer/TScreenEnvironment.h"
#include "skyview/ElevationSteps.h"
#include "skyview/FloaterRefresh.h"
#include "skyview/SceneCommands.h"
#include "skyview/SceneOutlineKeys.h"
#include "skyview/TMarquee.h"
#include "skyview/TSceneFindHost.h"
#include "skyview/TSituation.h"
#include "skyview/TSituationActions.h"
#include "skyview/TViewActions.h"
#include "toolbox/TbKeys.h"
#include "toolbox/TbMenus.h"
#include "toolbox/TbPorts.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDesktop.h"
#include "toolkit/UModalDialogs.h"
#include "toolkit/w_WindowRouting.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// A move turns the view by a fifteenth of its field; with Alt by a tenth
// of that, for fine adjustment.
constexpr double kMoveFraction = 0.06666666666666667;
constexpr double kFineMoveFactor = 0.1;

// Where the looks point: 25 degrees above the horizon, and just short of
// the zenith, whose longitude would be undefined.
constexpr double kLookAltitude = 0.43633194444444445;
constexpr double kZenithAltitude = 1.5707863267948965;

// The undo texts (string list 11000).
constexpr SInt16 kScrollUndoItem = 2;
constexpr SInt16 kCentreUndoItem = 7;
constexpr SInt16 kDeselectUndoItem = 26;
constexpr SInt16 kHomeUndoItem = 46;
constexpr SInt16 kLookUndoItem = 53;

// The sounds of going home and of selecting nothing.
constexpr SInt16 snd_ReturnHome = 9001;
constexpr SInt16 snd_SelectNone = 9065;

// The windows these commands would open, which this version lacks: their
// commands say so.
constexpr SInt16 kSceneCommandTexts = 10085;
constexpr SInt16 kNotAvailableTitle = 1;
constexpr SInt16 kFindWindowMissing = 3;
constexpr SInt16 kGoToWindowMissing = 4;

// The Milky Way's layer, hidden in the solar-system view.
constexpr SInt32 kMilkyWaySerial = 2000;

// The most objects whose information windows one Get Info opens.
constexpr SInt32 kMaxSelectionsForInfoWindow = 3;

constexpr OSType kScrollActionCode = FourCharCode("SCRO");
constexpr OSType kZoomActionCode = FourCharCode("ZOOM");
constexpr OSType kElevationActionCode = FourCharCode("ELEV");

// Alt in an event record's modifiers: the keys typed with it belong to the
// menus.
constexpr UInt16 kAltModifier = cmdKey;

// The characters that turn the view, and their commands.
struct SKeyCommand {
    UInt8 character;
    CommandT command;
};
constexpr SKeyCommand kKeyCommands[] = {
    {'Z', cmd_LookAtZenith}, {'z', cmd_LookAtZenith}, {'N', cmd_LookNorth}, {'n', cmd_LookNorth},
    {'S', cmd_LookSouth},    {'s', cmd_LookSouth},    {'E', cmd_LookEast},  {'e', cmd_LookEast},
    {'W', cmd_LookWest},     {'w', cmd_LookWest},     {0x1D, cmd_MoveRight}, {0x1C, cmd_MoveLeft},
    {0x1E, cmd_MoveUp},      {0x1F, cmd_MoveDown},    {'-', cmd_ZoomOut},   {'+', cmd_ZoomIn},
    {'=', cmd_ZoomIn},
};

const TPreferences* Preferences()
{
    return gSkyViewHost != nullptr ? &gSkyViewHost->GetPreferences() : nullptr;
}

Boolean PanPreference()
{
    const TPreferences* preferences = Preferences();
    return preferences != nullptr && preferences->fPanToObjects;
}

void PlaySceneSound(SInt16 soundID)
{
    if (gTimeFlowHost != nullptr)
        gTimeFlowHost->PlaySoundResource(soundID);
}

// Menu commands carry a pointer to their parameter; a non-zero one asks a
// zoom for the big step.
Boolean IsBigStep(const void* parameter)
{
    return parameter != nullptr && *static_cast<const SInt32*>(parameter) != 0;
}

Boolean IsMove(CommandT command)
{
    return command >= cmd_MoveUp && command <= cmd_MoveLeft;
}

Boolean IsLook(CommandT command)
{
    return (command >= cmd_LookNorth && command <= cmd_LookWest) || command == cmd_LookAtZenith;
}

Boolean IsFlip(CommandT command)
{
    return command >= kFlipHorizontalCommand && command <= kFlipNoneCommand;
}

// The flip that the toggle of one half makes of the flip in force.
CommandT ToggledFlip(CommandT toggle, SInt32 flip)
{
    const Boolean horizontal = flip == kFlipHorizontalCommand || flip == kFlipBothCommand;
    const Boolean vertical = flip == kFlipVerticalCommand || flip == kFlipBothCommand;
    const Boolean newHorizontal = toggle == cmd_ToggleHorizontalFlip ? !horizontal : horizontal;
    const Boolean newVertical = toggle == cmd_ToggleVerticalFlip ? !vertical : vertical;
    if (newHorizontal && newVertical)
        return kFlipBothCommand;
    if (newHorizontal)
        return kFlipHorizontalCommand;
    return newVertical ? kFlipVerticalCommand : kFlipNoneCommand;
}

// Whether a selected object is one the information windows show: the
// listed ones, not bare sky positions.
Boolean ListsObject(const TSelectionList& list)
{
    for (ArrayIndexT i = 1; i <= ArrayIndexT(list.GetCount()); ++i) {
        const TSelection* selection = list.GetSelection(i);
        if (selection != nullptr && selection->GetClassID() != kSpaceSelectionClassID)
            return true;
    }
    return false;
}

// The single selected object, when it is not a bare sky position.
TSelection* SingleObject(const TSituation* situation)
{
    TSelection* single = situation != nullptr ? situation->GetSingleSelection() : nullptr;
    return single != nullptr && single->GetClassID() != kSpaceSelectionClassID ? single : nullptr;
}

void ShowMissingWindow(SInt16 messageItem)
{
    UModalDialogs::ShowMessageDialog(kSceneCommandTexts, messageItem, kNotAvailableTitle);
}

// What the view's commands do to it. Every step that can be undone hands
// the situation an action holding the view's state from before it.
class TViewCommands {
public:
    explicit TViewCommands(TScene& scene) : fScene(scene), fSituation(scene.fSituation) {}

    Boolean GetStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark) const;
    Boolean Handle(CommandT command, void* parameter);

private:
    Boolean RunDrawnStep(Boolean needsFocus, const std::function<void()>& submit,
                         const std::function<void()>& change);
    Boolean StartsNewStep(OSType actionCode) const;
    TSelection* CloneLockedObject() const;
    TSphericalVector LocalCentre() const;
    // What a selection action holds of the view before a change: the
    // scale, the local centre, copies of the lock and of the selection.
    struct SViewBefore {
        double scale;
        TSphericalVector centre;
        TSelection* lock;            // the caller's
        TSelectionList* selected;    // the caller's
    };
    SViewBefore RememberView() const;

    Boolean ZoomByStep(Boolean zoomIn, Boolean big);
    Boolean Move(CommandT command);
    Boolean StepElevation(Boolean raise);
    void SetFlip(CommandT flip);
    void LookTowards(CommandT command);
    void ReturnHome();
    void ShowSolarSystem();
    void CentreOnSelection(Boolean lock);
    void SelectNone();
    void ShowSelectionInfo();

    TScene& fScene;
    TSituation* fSituation;
};

Boolean TViewCommands::GetStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark) const
{
    const TProjector* projector = fScene.fProjector;
    if (IsMove(command) || IsLook(command))
        return enabled = true;
    if (IsFlip(command)) {
        usesMark = true;
        mark = fScene.fFlipCommand == command ? kCheckMark : 0;
        return enabled = true;
    }
    if (command >= cmd_FirstProjection && command <= cmd_LastProjection) {
        usesMark = true;
        mark = projector != nullptr && projector->GetProjectionKind() == command ? kCheckMark : 0;
        return enabled = true;
    }
    const TLocation* location = fSituation != nullptr ? fSituation->fXLocation : nullptr;
    switch (command) {
    case cmd_ToggleHorizontalFlip:
    case cmd_ToggleVerticalFlip: {
        const SInt32 flip = fScene.fFlipCommand;
        const SInt32 half = command == cmd_ToggleHorizontalFlip ? kFlipHorizontalCommand : kFlipVerticalCommand;
        usesMark = true;
        mark = flip == half || flip == kFlipBothCommand ? kCheckMark : 0;
        return enabled = true;
    }
    case cmd_GetInfo: {
        const TSelectionList* list = fSituation != nullptr ? fSituation->fSelectedList : nullptr;
        const SInt32 count = list != nullptr ? SInt32(list->GetCount()) : 0;
        enabled = count >= 1 && count <= kMaxSelectionsForInfoWindow && ListsObject(*list);
        return true;
    }
    case cmd_CentreSelection:
    case cmd_LockOnSelection:
        enabled = SingleObject(fSituation) != nullptr;
        return true;
    case cmd_SelectNone:
        enabled = fSituation != nullptr && fSituation->HasSelection();
        return true;
    case cmd_ZoomIn:
        enabled = projector != nullptr && projector->fScale < kLargestScale;
        return true;
    case cmd_ZoomOut:
        enabled = projector != nullptr && projector->GetMinimumScale() < projector->fScale;
        return true;
    case cmd_LowerElevation:
        enabled = location != nullptr && location->GetMinElevation() < location->GetElevation();
        return true;
    case cmd_RaiseElevation:
        enabled = location != nullptr && location->GetElevation() < kMaxViewingElevation;
        return true;
    case cmd_Copy:
        enabled = fScene.fMarqueeShown;
        return true;
    case cmd_FindAgain:
        enabled = gSceneFindHost != nullptr && !gSceneFindHost->IsSearchFinished(&fScene);
        return true;
    case cmd_SkySurvey:   // no survey image can be shown for a view
        enabled = false;
        return true;
    case cmd_Find:
    case cmd_GoTo:
    case cmd_ProjectionMenu:
    case cmd_FlipMenu:
    case cmd_StandardField:
    case cmd_ReturnHomeView:
    case cmd_SolarSystemView:
        return enabled = true;
    default:
        return false;
    }
}

Boolean TViewCommands::Handle(CommandT command, void* parameter)
{
    TProjector* projector = fScene.fProjector;
    if (IsMove(command))
        return Move(command);
    if (IsLook(command)) {
        LookTowards(command);
        return true;
    }
    if (IsFlip(command)) {
        SetFlip(command);
        return true;
    }
    if (command >= cmd_FirstProjection && command <= cmd_LastProjection) {
        fScene.SetProjectionKind(command, projector->GetCentreLatitude(), projector->GetCentreLongitude(),
                                 projector->fScale);
        fScene.ForceRedraw();
        return true;
    }
    switch (command) {
    case cmd_ToggleHorizontalFlip:
    case cmd_ToggleVerticalFlip:
        return fScene.HandleCommand(ToggledFlip(command, fScene.fFlipCommand), parameter);
    case cmd_ZoomIn:
    case cmd_ZoomOut:
        return ZoomByStep(command == cmd_ZoomIn, IsBigStep(parameter));
    case cmd_StandardField:
        fScene.ZoomToStandardField();
        return true;
    case cmd_LowerElevation:
    case cmd_RaiseElevation:
        return StepElevation(command == cmd_RaiseElevation);
    case cmd_ReturnHomeView:
        ReturnHome();
        return true;
    case cmd_SolarSystemView:
        ShowSolarSystem();
        return true;
    case cmd_CentreSelection:
    case cmd_LockOnSelection:
        CentreOnSelection(command == cmd_LockOnSelection);
        return true;
    case cmd_SelectNone:
        SelectNone();
        return true;
    case cmd_GetInfo:
        ShowSelectionInfo();
        return true;
    case cmd_Find:
        if (gSceneFindHost != nullptr)
            gSceneFindHost->OpenFindWindow(&fScene);
        else
            ShowMissingWindow(kFindWindowMissing);
        return true;
    case cmd_GoTo:
        if (gSceneFindHost != nullptr)
            gSceneFindHost->OpenGoToWindow();
        else
            ShowMissingWindow(kGoToWindowMissing);
        return true;
    case cmd_FindAgain:
        if (gSceneFindHost != nullptr && !gSceneFindHost->IsSearchFinished(&fScene))
            gSceneFindHost->FindAgain(&fScene);
        return true;
    case cmd_Copy:
        if (fScene.fMarqueeShown)
            CopyMarqueeToClipboard(fScene.fMarquee);
        return true;
    case cmd_SkySurvey:
        // Never enabled: nothing to do.
        return true;
    default:
        return fScene.LCommander::HandleCommand(command, parameter);
    }
}

// The step that changes the view and shows the change at once, drawn off
// screen. A view that cannot be focused is not drawn, and for the moves not
// changed either. Nothing, not even the undo action, is submitted before
// the drawing target is ready: a step that fails leaves no empty undo step
// behind.
Boolean TViewCommands::RunDrawnStep(Boolean needsFocus, const std::function<void()>& submit,
                                    const std::function<void()>& change)
{
    const Boolean focused = fScene.FocusForDrawing();
    if (needsFocus && !focused)
        return false;
    QDRect sky{};
    fScene.GetSkyRect(sky);
    if (focused)
        TbClipToRect(&sky);
    QDRect global = sky;
    QDPoint origin{0, 0};
    TbLocalToGlobal(reinterpret_cast<QDPoint*>(&global.top));
    TbLocalToGlobal(reinterpret_cast<QDPoint*>(&global.bottom));
    TbLocalToGlobal(&origin);
    TScreenEnvironment* environment = fScene.fScreenEnvironment;
    gGDI.SetDrawingTargetToPane(&fScene);
    const UInt8 type = fScene.fPrinting ? TScreenEnvironment::kOnscreen : TScreenEnvironment::kOffscreen;
    if (!environment->SetUpEnvironment(type, &global, origin, nullptr))
        return false;
    submit();
    change();
    if (focused)
        fScene.DrawScene(sky, kUpdateDrawing);
    gGDI.SetDrawingTargetToPane(&fScene);
    environment->SetUpEnvironment(TScreenEnvironment::kOnscreen, &global, origin, nullptr);
    return true;
}

// A run of the same kind of step is one undo step: a new action only when
// another kind of change came last.
Boolean TViewCommands::StartsNewStep(OSType actionCode) const
{
    return fSituation != nullptr && fSituation->fRepeatActionCode != actionCode;
}

TSelection* TViewCommands::CloneLockedObject() const
{
    return fScene.fLockedObject != nullptr ? fScene.fLockedObject->Clone() : nullptr;
}

TViewCommands::SViewBefore TViewCommands::RememberView() const
{
    return SViewBefore{fScene.fProjector->fScale, LocalCentre(), CloneLockedObject(), fSituation->CopySelectedList()};
}

TSphericalVector TViewCommands::LocalCentre() const
{
    TSphericalVector centre;
    fScene.fProjector->GetLocalCentreSpherical(centre);
    return centre;
}

Boolean TViewCommands::ZoomByStep(Boolean zoomIn, Boolean big)
{
    auto submit = [this] {
        if (!StartsNewStep(kZoomActionCode))
            return;
        auto* action = new TZoomAction(&fScene, fScene.fProjector->fScale, LocalCentre(), kSkyActionStrings,
                                       kZoomUndoItem, true);
        action->fLockedObject = CloneLockedObject();
        fSituation->SubmitRepeatableAction(action);
    };
    return RunDrawnStep(false, submit, [=, this] { fScene.ZoomStep(zoomIn, big, false); });
}

Boolean TViewCommands::Move(CommandT command)
{
    auto submit = [this] {
        if (StartsNewStep(kScrollActionCode)) {
            auto* action = new TScrollAction(&fScene, LocalCentre(), kSkyActionStrings, kScrollUndoItem, true);
            action->fLockedObject = CloneLockedObject();
            fSituation->SubmitRepeatableAction(action);
        }
        fScene.SetLockedObject(nullptr);
    };
    auto change = [=, this] {
        double horizontal = 0, vertical = 0;
        fScene.GetFieldAngles(horizontal, vertical);
        const double fraction = kMoveFraction * (IsAltKeyDown() ? kFineMoveFactor : 1.0);
        TSphericalVector centre;
        fScene.fProjector->GetCentreSpherical(centre);
        switch (command) {
        case cmd_MoveUp: centre.latitude += vertical * fraction; break;
        case cmd_MoveDown: centre.latitude -= vertical * fraction; break;
        case cmd_MoveRight: centre.longitude -= horizontal * fraction; break;
        case cmd_MoveLeft: centre.longitude += horizontal * fraction; break;
        default: break;
        }
        centre.radius = 1.0;
        fScene.fProjector->SetCentreSpherical(kOrientationFrame, &centre, true);
    };
    return RunDrawnStep(true, submit, change);
}

Boolean TViewCommands::StepElevation(Boolean raise)
{
    TLocation* location = fSituation != nullptr ? fSituation->fXLocation : nullptr;
    if (location == nullptr)
        return false;
    auto submit = [=, this] {
        if (StartsNewStep(kElevationActionCode))
            fSituation->SubmitRepeatableAction(new TElevationAction(
                fSituation, location->GetElevation(), kSkyActionStrings, kElevationUndoItem, true));
    };
    auto change = [=] {
        location->SetElevation(NextElevation(location->GetElevation(), raise, IsAltKeyDown(), IsShiftKeyDown()));
        // The tools window shows the height above a station or a ship.
        if (location->GetKind() != locationKind_Planet)
            RefreshElevationButtons();
    };
    return RunDrawnStep(false, submit, change);
}

void TViewCommands::SetFlip(CommandT flip)
{
    TProjector* projector = fScene.fProjector;
    fScene.SetProjectionKind(TScene::ProjectionForFlip(flip), projector->GetCentreLatitude(),
                             projector->GetCentreLongitude(), projector->fScale);
    fScene.ForceRedraw();
    fScene.fFlipCommand = flip;
}

void TViewCommands::LookTowards(CommandT command)
{
    TSphericalVector local{0.0, kLookAltitude, 1.0};
    switch (command) {
    case cmd_LookSouth: local.longitude = kPi; break;
    case cmd_LookEast: local.longitude = 3.0 * kPi / 2.0; break;
    case cmd_LookWest: local.longitude = kPi / 2.0; break;
    case cmd_LookAtZenith: local = TSphericalVector(LocalCentre().longitude, kZenithAltitude, 1.0); break;
    default: break;
    }
    TFixedVector direction{TVector(local)};
    if (fSituation != nullptr && fSituation->fLocalizer != nullptr)
        fSituation->fLocalizer->ConvertBetweenFrames(kLocalFrame, kEquatorJ2000Frame, direction, direction);
    TSpaceSelection target(direction);
    fScene.CentreOnObject(&target, kLookUndoItem, true, true, PanPreference(), false, false);
    fScene.DrawNow();
}

void TViewCommands::ReturnHome()
{
    if (fSituation == nullptr)
        return;
    const SViewBefore before = RememberView();
    TLocation* location = fSituation->fXLocation != nullptr ? fSituation->fXLocation->CloneLocation(fSituation) : nullptr;
    const double julianDate = fSituation->fTime->GetJulianDate();
    const SInt32 flow = fSituation->fTime->GetFlowCommand();
    fScene.SetLockedObject(nullptr);
    fSituation->SelectOnly(nullptr);
    fScene.SetViewScale(kStandardScale, false);
    const TPreferences defaults;
    const TPreferences& preferences = Preferences() != nullptr ? *Preferences() : defaults;
    fScene.fProjector->SetCentreLatitude(kOrientationFrame, preferences.fHomeLatitude, true);
    fScene.fProjector->SetCentreLongitude(kOrientationFrame, preferences.fHomeLongitude, true);
    TLocation* home = CopyHomeLocation(fSituation);
    PlaySceneSound(snd_ReturnHome);
    if (home != nullptr)
        fSituation->SetViewingLocation(home);
    auto* action = new THomeAction(&fScene, julianDate, flow, location, before.scale, before.centre,
                                   before.selected, kSkyActionStrings, kHomeUndoItem, true);
    action->fLockedObject = before.lock;
    fSituation->SubmitAction(action);
}

// Not undoable: the document's own view of the solar system from above.
void TViewCommands::ShowSolarSystem()
{
    if (fSituation == nullptr)
        return;
    TDynamicPlanet* store = fSituation->fPlanetStore;
    TPlanetLocation* hover = NewHoverLocation(fSituation, nullptr, nullptr);
    if (store != nullptr)
        store->ShowAllOrbits();
    if (hover != nullptr)
        fSituation->SetViewingLocation(hover);
    fSituation->fSituationSettings.HideFeet();
    if (fSituation->fLocalizer != nullptr)
        fSituation->fLocalizer->SetOrientation(cmd_LocalOrientation);
    if (store != nullptr)
        fScene.SetLockedObject(new TPlanetSelection(*store), false, false);
    TLayer* milkyWay = fSituation->FindLayerBySerial(kMilkyWaySerial);
    if (milkyWay != nullptr && milkyWay->fSettings != nullptr)
        milkyWay->fSettings->HideOption();
    fScene.SetViewScale(kStandardScale, false);
}

void TViewCommands::CentreOnSelection(Boolean lock)
{
    TSelection* single = SingleObject(fSituation);
    if (single == nullptr)
        return;
    const SViewBefore before = RememberView();
    fScene.SetLockedObject(nullptr);
    TSelection* copy = single->Clone();
    if (gBusyCursor != nullptr)
        gBusyCursor->StartBusy();
    if (lock) {
        fScene.SetLockedObject(copy, false, PanPreference());
    } else {
        PlaySceneSound(kSlewSound);
        fScene.GoToObject(copy, true, false, PanPreference());
        delete copy;
    }
    auto* action = new TSelectZoomAction(&fScene, before.scale, before.centre, before.selected, kSkyActionStrings,
                                         kCentreUndoItem, true);
    action->fLockedObject = before.lock;
    fSituation->SubmitAction(action);
    if (gBusyCursor != nullptr)
        gBusyCursor->StopBusy();
    fScene.InvalidateFrame();
}

void TViewCommands::SelectNone()
{
    if (fSituation == nullptr)
        return;
    PlaySceneSound(snd_SelectNone);
    const SViewBefore before = RememberView();
    fSituation->SelectOnly(nullptr);
    auto* action = new TSelectAction(&fScene, before.centre, before.selected, kSkyActionStrings, kDeselectUndoItem,
                                     true);
    action->fLockedObject = before.lock;
    fSituation->SubmitAction(action);
    fScene.InvalidateFrame();
}

void TViewCommands::ShowSelectionInfo()
{
    const TSelectionList* list = fSituation != nullptr ? fSituation->fSelectedList : nullptr;
    if (list == nullptr) {
        SignalString_("selectionList == NULL");
        return;
    }
    if (SInt32(list->GetCount()) > kMaxSelectionsForInfoWindow)
        SignalString_("selectionList->GetCount() > kMaxSelectionsForInfoWindow");
    // The windows work on copies: opening one may change the selection.
    std::unique_ptr<TSelectionList> objects(list->CloneAll());
    const SInt32 count = std::min(SInt32(objects->GetCount()), kMaxSelectionsForInfoWindow);
    for (SInt32 i = 1; i <= count; ++i)
        objects->GetSelection(i)->ShowInfoWindow(&fScene);
}

} // namespace

// --- The view's overrides -------------------------------------------------------------

void TScene::GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                              StringPtr name)
{
    enabled = false;
    usesMark = false;
    if (!TViewCommands(*this).GetStatus(command, enabled, usesMark, mark))
        LCommander::GetCommandStatus(command, enabled, usesMark, mark, name);
    // A modal dialog owns the user's attention; the view waits.
    if (UDesktop::ActiveModalWindow() != nullptr)
        enabled = false;
}

Boolean TScene::HandleCommand(CommandT command, void* parameter)
{
    if (fProjector == nullptr) {
        SignalString_("fProjector == NULL");
        return LCommander::HandleCommand(command, parameter);
    }
    // In the picture-editing mode an arrow key moves the selected outline
    // or picture, not the view.
    if (HandleOutlineArrow(*this, command, gEventRecord))
        return true;
    return TViewCommands(*this).Handle(command, parameter);
}

// The letters of the directions, the arrows and the zoom keys turn the
// view; a key typed with Alt belongs to the menus and is never taken.
Boolean TScene::HandleKey(const EventRecord& event)
{
    // In the picture-editing mode the selected deep-sky object takes them.
    if (HandleOutlineKey(*this, event))
        return true;
    if ((event.modifiers & kAltModifier) == 0) {
        const UInt8 character = UInt8(event.message & 0xFF);
        for (const SKeyCommand& key : kKeyCommands) {
            if (key.character == character) {
                HandleCommand(key.command, nullptr);
                return true;
            }
        }
    }
    return LCommander::HandleKey(event);
}
