/*
 * Edits a body through a copy of its record, previewed in a sky that belongs to the window.
 * SetUpEditor clones the record and gives the clone to the preview's body, while other skies go on
 * using the original. Reported changes are redrawn at once or after a pause by IdleTick. OK hands
 * the clone to every sky and clears the pointer to the original; Cancel gives the original back to
 * the preview. The destructor reads those two pointers to decide whether the clone must be
 * deleted. For a read-only body both point to the one record, and nothing is cloned.
 */
#include "toolwindows/TOrbitEditor.h"

#include "astronomy/OrbitalElements.h"
#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/TSituationHost.h"
#include "astronomy/TStaticPlanet.h"
#include "astronomy/TTimeFlowHost.h"
#include "core/MultiUndoer.h"
#include "core/UClassRegistry.h"
#include "core/UDebugging.h"
#include "layers/TLayerHandler.h"
#include "layers/TOption.h"
#include "layers/TPlanetSelection.h"
#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"
#include "skyview/OptionsDialogCommon.h"
#include "skyview/SituationCommands.h"
#include "skyview/TOrbitScene.h"
#include "skyview/TSituation.h"
#include "toolbox/TbTime.h"
#include "toolkit/CBevelButton.h"
#include "toolkit/LApplication.h"
#include "toolkit/TFrameAddOns.h"
#include "toolkit/UReanimator.h"
#include "toolwindows/TOrbitElementsPanels.h"
#include "toolwindows/TPlanetFloater.h"
#include "toolwindows/TPlanetListTable.h"
#include "toolwindows/TTimeFloater.h"
#include "toolwindows/TToolsFloater.h"

#include <algorithm>

namespace {

// Null while no editor is open: the first editor creates the list and the last one to close
// deletes it. The pointers in it are not owned.
std::vector<TOrbitEditor*>* sOrbitEditorList = nullptr;

constexpr SInt32 kOKButton = 900;
constexpr SInt32 kCancelButton = 901;
constexpr SInt32 kTabs = FourCharCode("Taba");
constexpr SInt32 kPreviewPlace = FourCharCode("Scen");
constexpr SInt32 kScenePane = FourCharCode("SkyV");
constexpr SInt32 kResetButton = FourCharCode("Rese");
constexpr SInt32 kElementPage = FourCharCode("Orbi");
constexpr SInt32 kPanelPopup = FourCharCode("KPop");
constexpr SInt32 kFramePopup = FourCharCode("RefP");
constexpr SInt32 kPages[] = {FourCharCode("Info"), FourCharCode("Attr"), kElementPage, FourCharCode("Surf")};

constexpr SInt16 kEditorTips = 4020;

// The preview: the centre angles and scale it starts with, the tool the
// tools floater takes while an editor is open, the icon of the reset
// button.
constexpr double kPreviewLatitude = -3.141592653589793;
constexpr double kPreviewScale = -1.0;
constexpr UInt8 kEditorTool = 3;
constexpr SInt16 kResetIcon = 7702;
constexpr SInt16 kResetWidth = 20;
constexpr SInt16 kResetHeight = 15;
constexpr SInt16 kResetFromRight = 17;
// Seen from above a body orbiting nothing, the preview stands this high.
constexpr double kNoParentElevation = 5235925473.1;
constexpr SInt32 kMilkyWaySerial = 2000;
// Orbits shown with a body of the Sun: Mercury, the Earth, Jupiter.
constexpr SInt32 kSunOrbitsShown[] = {2, 4, 9};

// The least perihelion distance: 10 km, or just above the parent's surface.
constexpr double kLeastPerihelion = 6.68458712405579e-08;
constexpr double kParentSurfaceMargin = 1.01;
constexpr double kGreatestPerihelionRadii = 50000.0;

// The element panel and the frame set on a reset, by body type 1 to 7.
struct SKindPresentation {
    SInt32 panelType;
    EarthReferenceFrameType frame;
};
// Indexed by body type less one: type 2 takes the second entry, the comet panel with the ecliptic
// of J2000, and type 4 the two-line panel with the equator of date.
constexpr SKindPresentation kKindPresentation[] = {
    {kAsteroidPanel, kEclipticJ2000}, {kCometPanel, kEclipticJ2000},   {kAsteroidPanel, kEclipticJ2000},
    {kTwoLinePanel, kEquatorOfDate},  {kAsteroidPanel, kEclipticJ2000}, {kTwoLinePanel, kEclipticJ2000},
    {kAsteroidPanel, kEclipticJ2000},
};

// 'RefP' items 1 to 7 and their frames; item 4 is not a frame of its own.
constexpr EarthReferenceFrameType kFrameOfItem[] = {kEclipticOfDate, kEclipticB1950, kEclipticJ2000, kEclipticJ2000,
                                                    kEquatorOfDate,  kEquatorB1950,  kEquatorJ2000};
// The reverse of kFrameOfItem. Item 4 shares its frame with item 3, so a frame set through item 4
// comes back as item 3.
SInt32 ItemOfFrame(EarthReferenceFrameType frame)
{
    switch (frame) {
    case kEclipticB1950: return 2;
    case kEquatorJ2000: return 7;
    case kEquatorB1950: return 6;
    case kEclipticOfDate: return 1;
    case kEquatorOfDate: return 5;
    default: return 3;
    }
}

// Null without a host, without the window, or when the window is of another class; callers test
// for it.
TPlanetFloater* PlanetFloater()
{
    return gSkyViewHost != nullptr ? dynamic_cast<TPlanetFloater*>(gSkyViewHost->GetToolWindow(EToolWindow::kPlanets))
                                   : nullptr;
}

TToolsFloater* ToolsFloater()
{
    return gSkyViewHost != nullptr ? dynamic_cast<TToolsFloater*>(gSkyViewHost->GetToolWindow(EToolWindow::kTools))
                                   : nullptr;
}

} // namespace

// --- Life cycle ---------------------------------------------------------------------------

TOrbitEditor::TOrbitEditor(LStream& stream) : LDialogWindow(stream)
{
    if (TToolsFloater* tools = ToolsFloater())
        tools->SetCurrentTool(kEditorTool);
    // Made before BuildDone runs, because the scene built there is given this situation. The
    // editor owns it and deletes it in the destructor.
    fSituation = new TSituation(this);
    // Time stands still in the preview, so what moves there moves because of an edit.
    if (fSituation->fTime != nullptr)
        fSituation->fTime->SetFlowCommand(cmd_StopTime, false);
    if (sOrbitEditorList == nullptr)
        sOrbitEditorList = new std::vector<TOrbitEditor*>;
    sOrbitEditorList->push_back(this);
    JoinIdleQueue();
}

TOrbitEditor::~TOrbitEditor()
{
    // Leaves the queue first, so that no idle tick can reach the situation and scene while they
    // are being deleted.
    LeaveIdleQueue();
    // The command target may be a pane of this window, which is about to go.
    LCommander::ChangeTarget(gTopCommander);
    if (gSkyViewHost != nullptr)
        gSkyViewHost->RemoveFromWindowMenu(this);
    if (sOrbitEditorList != nullptr) {
        // Has to happen before the floater is updated at the end, so that this editor no longer
        // counts as open.
        std::erase(*sOrbitEditorList, this);
        if (sOrbitEditorList->empty()) {
            delete sOrbitEditorList;
            sOrbitEditorList = nullptr;
        }
    }
    // The scene goes with the window's panes; it must not outlive its
    // situation.
    if (fScene != nullptr) {
        delete fScene;
        fScene = nullptr;
    }
    delete fSituation;
    fSituation = nullptr;
    // After ApplyEdits the original is null and the copy belongs to the planets, so it is left
    // alone. After Cancel or the close box the original is still set, and the copy is deleted
    // here.
    if (!fReadOnly) {
        if (fStaticPlanetNew == fStaticPlanetOriginal)
            SignalString_("!(fStaticPlanetNew != fStaticPlanetOriginal)");
        else if (fStaticPlanetOriginal != nullptr && fStaticPlanetNew != nullptr) {
            // Cancel or the close box: the copy was never put in place, and
            // its pictures go with it.
            fStaticPlanetNew->DropPictureDrafts();
            delete fStaticPlanetNew;
        }
    }
    // The floater's Delete waits for the last editor to close.
    if (TPlanetFloater* floater = PlanetFloater())
        floater->UpdatePlanetButtons();
}

// Builds the preview in code, in the frame of a placeholder pane from the layout, and then
// connects the controls.
void TOrbitEditor::BuildDone()
{
    LDialogWindow::BuildDone();
    LPane* place = FindPaneWithID(kPreviewPlace);
    auto* placeView = place != nullptr ? place->GetSuperView() : nullptr;
    if (place == nullptr || placeView == nullptr) {
        SignalString_("aPane == NULL");
    } else {
        SInt16 width = 0;
        SInt16 height = 0;
        SInt32 left = 0;
        SInt32 top = 0;
        place->GetFrameDimensions(width, height);
        place->GetFramePosition(left, top);
        SInt32 superLeft = 0;
        SInt32 superTop = 0;
        placeView->GetFramePosition(superLeft, superTop);
        // The scene becomes a child of the placeholder's superview, so its position is given
        // relative to that view: a placeholder at 120 in a view at 100 puts the scene at 20.
        fScene = new TOrbitScene(SPaneInfo{kScenePane, width, height, true, true, {true, true, true, true},
                                           left - superLeft, top - superTop, 0, placeView},
                                 SViewInfo{0, 0, 0, 0, 1, 1, 0}, false, fSituation, kPreviewLatitude, 0.0,
                                 kPreviewScale);
        fScene->CompleteBuild();
        fScene->fIsOrbitEditorView = true;
        auto* reset = new CIconBevelButton(SPaneInfo{kResetButton, kResetWidth, kResetHeight, true, true,
                                                     {false, true, true, false}, width - kResetFromRight, 0, 0,
                                                     fScene},
                                           kResetButton, 0, kBevelBehaviour_Push, kResetIcon);
        // Connected by hand because the button is made here and not by the layout, which is what
        // ConnectReceivers below works from.
        reset->AddReceiver(this);
        reset->InstallToolTip(0, 0, kEditorTips, 5);
    }
    for (SInt32 page : kPages)
        if (LPane* pane = FindPaneWithID(page))
            pane->AddAddOn(new TBlankFrameAddOn(true));
    UReanimator::ConnectReceivers(this, this, kOrbitEditorLayout);
}

// Callers get a reference even with no editor open, to an empty list that lasts. A reference to
// the real list goes bad when the last editor closes, so it must not be kept.
const std::vector<TOrbitEditor*>& TOrbitEditor::GetEditorList()
{
    static const std::vector<TOrbitEditor*> sNone;
    return sOrbitEditorList != nullptr ? *sOrbitEditorList : sNone;
}

// planetID should be the ID of a real body: editors that have no body yet report 0 and would match
// a search for 0.
TOrbitEditor* TOrbitEditor::FindEditorOf(SInt32 planetID)
{
    for (TOrbitEditor* editor : GetEditorList())
        if (editor->GetEditedPlanetID() == planetID)
            return editor;
    return nullptr;
}

SInt32 TOrbitEditor::GetEditedPlanetID() const
{
    return fEditedBody != nullptr ? fEditedBody->GetID() : 0;
}

// planetID is the body to edit or, for a new body, the parent it will orbit. Every early return
// leaves the editor without a body, which the other methods check for.
void TOrbitEditor::SetUpEditor(SInt32 planetID, Boolean newBody, Boolean readOnly)
{
    fReadOnly = readOnly;
    TDynamicPlanet* body = fSituation->GetPlanetByID(planetID);
    if (body == nullptr || body->fStaticPlanet == nullptr) {
        SignalString_("dynamicPlanet == NULL");
        return;
    }
    if (newBody) {
        TStaticPlanet* parentRecord = body->fStaticPlanet;
        TStaticPlanet* record = TStaticPlanet::NewUserBody(*parentRecord);
        if (record == nullptr) {
            SignalString_("!(theStaticPlanet != 0)");
            return;
        }
        record->ComputeOrbitReach();
        record->SetParent(parentRecord);
        // The new record has to be in the situations before the next line can find its body in the
        // preview.
        record->AddToAllSituations(planetID);
        body = fSituation->GetPlanetByID(record->GetID());
        if (body == nullptr) {
            SignalString_("dynamicPlanet == NULL");
            return;
        }
    }
    fEditedBody = body;
    TStaticPlanet* record = body->fStaticPlanet;
    // Both pointers name the shared record, so nothing here may change it; the destructor deletes
    // no record in this case.
    if (fReadOnly) {
        fStaticPlanetOriginal = record;
        fStaticPlanetNew = record;
    } else {
        // A body without a picture ID gets one from planetID: 12345 gives 2345 + 11000 = 13345.
        // For an ID that is not negative the result is at most 20999, which fits SInt16. It is set
        // before cloning, so that the original and the copy carry the same ID.
        if (record->fPictureID == 0)
            record->fPictureID = SInt16(planetID % 10000 + 11000);
        fStaticPlanetOriginal = record;
        fStaticPlanetNew = record->ClonePlanet();
        // Only the preview's body takes the copy; the other skies keep the original until OK.
        fEditedBody->fStaticPlanet = fStaticPlanetNew;
        fEditedBody->InvalidatePositionCache();
        // The body has to be visible in the preview. The flag is cleared on the copy alone, so
        // Cancel leaves the original as hidden as it was.
        fStaticPlanetNew->fHidden = false;
    }
    SetUpNameFields();
    // Builds the element panel from fStaticPlanetNew, so it must follow the choice of record
    // above.
    SetUpOrbitLimits(newBody);
    ShowOrbitFromAbove();
    SetUpControls();
    SetUpPictures();
}

// --- The preview --------------------------------------------------------------------------

void TOrbitEditor::NoteEditorChange(Boolean deferred)
{
    // Every deferred change restarts the wait, so a burst of them, such as typing, ends in a
    // single redraw once it pauses.
    if (deferred) {
        fLastChangeTicks = TbTickCount();
        fRedrawPending = true;
        return;
    }
    // Drawing at once also covers any change still waiting, so the pending redraw is dropped.
    fRedrawPending = false;
    RedrawNow();
}

void TOrbitEditor::RedrawNow()
{
    // Comes first, so that an orbit which has outgrown the view is framed anew before it is drawn.
    FollowOrbitSize();
    // The change count goes up and the cached position is dropped before drawing; otherwise the
    // scene could still show the body where the old elements put it.
    ++fSituation->fChangeCount;
    if (fEditedBody != nullptr)
        fEditedBody->InvalidatePositionCache();
    ++fRedrawCount;
    if (fScene != nullptr) {
        fScene->ForceRedraw();
        fScene->DrawNow();
    }
}

void TOrbitEditor::IdleTick(const EventRecord&)
{
    // Waits until kRedrawDelayTicks have passed since the last deferred change, not since the
    // first.
    if (!fRedrawPending || TbTickCount() - fLastChangeTicks < kRedrawDelayTicks)
        return;
    // The floater's list is rebuilt here, after the pause, and not for each letter of the name.
    if (fNameChanged) {
        RebuildFloaterList();
        fNameChanged = false;
    }
    FollowOrbitSize();
    ++fSituation->fChangeCount;
    if (fEditedBody != nullptr)
        fEditedBody->InvalidatePositionCache();
    ++fRedrawCount;
    // Unlike RedrawNow, this leaves the drawing to whoever listens to the situation.
    fSituation->NotifyDisplayChanged();
    fRedrawPending = false;
}

// Every parameter but one gets a response. That one gets it only when immediate updates are
// preferred, or when there is no host to hold the preference.
Boolean TOrbitEditor::ShouldRespond(SInt32 parameter) const
{
    constexpr SInt32 kSliderTracking = 12111;
    return parameter != kSliderTracking || gSkyViewHost == nullptr ||
           gSkyViewHost->GetPreferences().fImmediateUpdates;
}

// Gives 0 when the preview has no time, so callers always get a usable number.
double TOrbitEditor::GetCenturies() const
{
    return fSituation != nullptr && fSituation->fTime != nullptr ? fSituation->fTime->GetDynamicalCenturies() : 0.0;
}

TStaticPlanet* TOrbitEditor::GetParentRecord() const
{
    TDynamicPlanet* parent = fEditedBody != nullptr ? fEditedBody->GetParentBody() : nullptr;
    return parent != nullptr ? parent->fStaticPlanet : nullptr;
}

// A body without a parent record is treated as orbiting a mass of 1.0, not 0.
double TOrbitEditor::GetParentMass() const
{
    const TStaticPlanet* parent = GetParentRecord();
    return parent != nullptr ? parent->fMass : 1.0;
}

// Chooses the orbits to draw around the edited body. The edited body is the only one left with
// fHighlighted off; all others have it on.
void TOrbitEditor::MarkEditedBody()
{
    if (fEditedBody == nullptr || fSituation->fPlanetStore == nullptr)
        return;
    for (TDynamicPlanet* each : fSituation->CollectPlanets())
        each->fHighlighted = true;
    fEditedBody->fHighlighted = false;
    TDynamicPlanet* parent = fEditedBody->GetParentBody();
    // For a moon, all orbits around its parent are shown and then the parent's own orbit flag is
    // cleared, which would be lost if the two steps were swapped.
    if (parent != nullptr && parent->GetID() != kSunID) {
        parent->ShowAllOrbits();
        parent->fOrbitShown = false;
    } else if (parent != nullptr) {
        // For a body of the Sun all orbits are hidden first, and the chosen few are then switched
        // back on for scale.
        parent->HideAllOrbits();
        for (SInt32 id : kSunOrbitsShown)
            if (TDynamicPlanet* shown = fSituation->GetPlanetByID(id))
                shown->fOrbitShown = true;
    }
    // Runs last, because the branches above may have hidden the orbit being edited.
    if (!fEditedBody->IsOrbitVisible())
        fEditedBody->fOrbitShown = true;
}

// Ecliptic and no feet, chart view or Milky Way: the preview's own look.
void TOrbitEditor::SetUpPreviewView()
{
    fSituation->fSituationSettings.HideFeet();
    fSituation->fSituationSettings.fChartView = false;
    if (fSituation->fLocalizer != nullptr)
        fSituation->fLocalizer->SetOrientation(cmd_EclipticOrientation);
    // The layer or its settings may be missing in the preview, in which case there is nothing to
    // hide.
    if (TLayer* milkyWay = fSituation->FindLayerBySerial(kMilkyWaySerial))
        if (milkyWay->fSettings != nullptr)
            milkyWay->fSettings->HideOption();
    if (fScene != nullptr)
        fScene->SetViewScale(kPreviewScale, false);
}

void TOrbitEditor::FollowOrbitSize()
{
    if (!fOrbitFromAbove || fEditedBody == nullptr || fFramedAxis <= 0)
        return;
    const double ratio = fEditedBody->GetSemiMajorAxis() / fFramedAxis;
    if (ratio > 0.5 && ratio < 2.0)
        return;
    ShowOrbitFromAbove();
}

void TOrbitEditor::ShowOrbitFromAbove()
{
    if (fEditedBody == nullptr)
        return;
    // Lets FollowOrbitSize frame the orbit again; the axis stored next is what it compares with.
    fOrbitFromAbove = true;
    fFramedAxis = fEditedBody->GetSemiMajorAxis();
    MarkEditedBody();
    TDynamicPlanet* parent = fEditedBody->GetParentBody();
    TPlanetLocation* location = NewHoverLocation(fSituation, parent, fEditedBody);
    if (location != nullptr)
        fSituation->InstallLocation(location);
    SetUpPreviewView();
    if (fScene == nullptr)
        return;
    // With a parent the view is locked on the parent, so the orbit stays around the centre while
    // the edited body is merely selected.
    if (parent != nullptr) {
        fScene->SetLockedObject(new TPlanetSelection(*parent));
        fSituation->SelectOnly(new TPlanetSelection(*fEditedBody));
    } else {
        // With nothing to orbit, the body itself is both the centre and the selection, and the
        // view gets a fixed height.
        fScene->SetLockedObject(new TPlanetSelection(*fEditedBody));
        fSituation->SelectOnly(new TPlanetSelection(*fEditedBody));
        if (location != nullptr)
            location->SetElevation(kNoParentElevation);
    }
}

void TOrbitEditor::ShowBodyCloseUp()
{
    if (fEditedBody == nullptr)
        return;
    // From here on changes to the orbit's size leave the view alone, since FollowOrbitSize returns
    // at once.
    fOrbitFromAbove = false;
    MarkEditedBody();
    // Flipped and not simply cleared, as MarkEditedBody sets the flag only when the orbit is not
    // already visible.
    fEditedBody->fOrbitShown = !fEditedBody->fOrbitShown;
    if (TPlanetLocation* location = NewHoverLocationAbove(fSituation, fEditedBody))
        fSituation->InstallLocation(location);
    // The grid, meridian, equator and poles are switched on so that the turn and tilt of the body
    // can be seen.
    if (TPlanetOptions* options = fSituation->GetLayerPlanetOptions()) {
        options->fGrid = true;
        options->fSurfaceGrid = true;
        options->fGridNumbers = true;
        options->fMeridian = true;
        options->fEquator = true;
        options->fPoles = true;
    }
    SetUpPreviewView();
    if (fScene != nullptr)
        fScene->SetLockedObject(new TPlanetSelection(*fEditedBody));
    // Nothing is selected in the close view, unlike the view from above, where the edited body is.
    fSituation->SelectOnly(nullptr);
}

// The new page is painted before the preview is set up anew, which takes
// longer; setting it up makes no sound, whatever the sound preference.
void TOrbitEditor::SwitchPreview(SInt32 tab)
{
    // Paints what is waiting to be drawn in the window before the slow work below.
    SendWindowMessage();
    TPreferences* preferences = gSkyViewHost != nullptr ? gSkyViewHost->GetPreferencesToKeep() : nullptr;
    // The user's own preference is changed for a moment, so every way out of the switch has to
    // reach the line that restores it.
    const Boolean sound = preferences != nullptr && preferences->fUseSound;
    if (preferences != nullptr)
        preferences->fUseSound = false;
    switch (tab) {
    // The first page keeps whatever view the preview had.
    case 0:
        SetUpMagnitudeSlider();
        break;
    case 1:
        ShowOrbitFromAbove();
        break;
    case 2:
        SetUpDiameterSlider();
        ShowBodyCloseUp();
        break;
    case 3:
        ShowBodyCloseUp();
        break;
    default:
        break;
    }
    if (preferences != nullptr)
        preferences->fUseSound = sound;
    if (fScene != nullptr)
        fScene->ForceRedraw();
}

// Resets the view, not the edits: the record's elements are left alone. The view from above comes
// back whichever tab is open.
void TOrbitEditor::ResetPreview()
{
    fSituation->RunAddOns(msg_ClearUndoHistory, nullptr);
    ShowOrbitFromAbove();
    if (auto* time = gSkyViewHost != nullptr ? dynamic_cast<TTimeFloater*>(gSkyViewHost->GetToolWindow(EToolWindow::kTime))
                                             : nullptr) {
        time->UpdateTimeDisplay(fSituation);
        time->UpdateFlowButtons();
    }
    if (fScene != nullptr)
        fScene->ForceRedraw();
}

// --- OK and Cancel -------------------------------------------------------------------------

void TOrbitEditor::ApplyEdits()
{
    // A read-only editor has nothing to apply. The original is also null once the edits have been
    // applied, so a second call only closes.
    if (fReadOnly || fStaticPlanetOriginal == nullptr) {
        CloseNow();
        return;
    }
    const SInt32 id = GetEditedPlanetID();
    auto* parent = dynamic_cast<TStaticPlanet*>(fStaticPlanetOriginal->GetParent());
    // The original is still set here, so the destructor treats this like Cancel and deletes the
    // copy.
    if (parent == nullptr) {
        SignalString_("theParent == NULL");
        CloseNow();
        return;
    }
    // Every sky takes the copy before the record it used is deleted (with
    // its texture; the copy makes its own from the pictures).
    for (TSituation* situation : TSituation::GetSituationList()) {
        TDynamicPlanet* body = situation->GetPlanetByID(id);
        if (body == nullptr) {
            SignalString_("dynamicPlanet == NULL");
            continue;
        }
        body->fStaticPlanet = fStaticPlanetNew;
        body->InvalidatePositionCache();
        ++situation->fChangeCount;
        // The editor's own sky is not notified, because its window closes at the end of this
        // method.
        if (situation != fSituation)
            situation->NotifyDisplayChanged();
    }
    // From here the copy belongs to the parent, and the original must not be used again.
    parent->ReplaceChild(fStaticPlanetNew);
    // Tells the destructor that the copy is in use and must not be deleted.
    fStaticPlanetOriginal = nullptr;
    fStaticPlanetNew->fChanged = true;
    // The drafts must be taken before the textures are reloaded, or the textures would be made
    // from the earlier pictures.
    fStaticPlanetNew->TakePictureDrafts();
    fStaticPlanetNew->ReloadTextures();
    if (fNameChanged)
        RebuildFloaterList();
    CloseNow();
}

void TOrbitEditor::CancelEdits()
{
    if (fReadOnly) {
        // Only forgets the pointer: the record belongs to the planets, not to this window.
        fStaticPlanetNew = nullptr;
    } else if (fEditedBody != nullptr && fStaticPlanetOriginal != nullptr) {
        // The preview's body must let go of the copy, which the destructor deletes.
        fEditedBody->fStaticPlanet = fStaticPlanetOriginal;
        fEditedBody->InvalidatePositionCache();
    }
    // Done even if fNameChanged is false, because IdleTick may already have rebuilt the list
    // during the edit and cleared the flag.
    RebuildFloaterList();
    CloseNow();
}

void TOrbitEditor::RebuildFloaterList()
{
    if (TPlanetFloater* floater = PlanetFloater())
        if (TPlanetListTable* list = floater->GetPlanetList())
            list->RebuildPlanetList();
}

// --- Messages --------------------------------------------------------------------------------

void TOrbitEditor::ReceiveMessage(SInt32 message, void* parameter)
{
    // Most senders pass a number in place of a pointer. The tab view passes a real pointer, so its
    // case reads parameter itself and leaves value unused.
    const auto value = SInt32(reinterpret_cast<intptr_t>(parameter));
    switch (message) {
    case kOKButton:
        PlayDialogSound(snd_DialogOK);
        ApplyEdits();
        // ApplyEdits closes the window, so nothing after it may touch a member; the tools floater
        // is reached through the host.
        if (TToolsFloater* tools = ToolsFloater())
            tools->RestoreCurrentTool();
        return;
    case kCancelButton:
        PlayDialogSound(snd_DialogCancel);
        CancelEdits();
        if (TToolsFloater* tools = ToolsFloater())
            tools->RestoreCurrentTool();
        return;
    case kResetButton:
        ResetPreview();
        return;
    case kTabs:
        // The tab view sends a pointer to the new tab's index.
        if (parameter != nullptr)
            SwitchPreview(*static_cast<const SInt32*>(parameter));
        return;
    case kPanelPopup:
        // False while the editor sets the popup itself, so that only a choice by the user changes
        // the panel.
        if (fResponding)
            if (LPane* popup = FindPaneWithID(kPanelPopup))
                ChangeElementPanel(popup->GetValue() & 0xFF);
        return;
    case kFramePopup:
        if (fResponding)
            ChangeReferenceFrame();
        return;
    default:
        // Picture messages get the first chance; whatever they decline is treated as an attribute
        // of the body.
        if (!ReceivePictureMessage(message))
            ReceiveAttribute(message, value);
        return;
    }
}

// The window leaves the menu before its title changes and joins it again afterwards, so the menu
// lists the new title.
void TOrbitEditor::SetDescriptor(ConstStringPtr descriptor)
{
    if (gSkyViewHost != nullptr)
        gSkyViewHost->RemoveFromWindowMenu(this);
    LDialogWindow::SetDescriptor(descriptor);
    if (gSkyViewHost != nullptr)
        gSkyViewHost->AddToWindowMenu(this);
}

void TOrbitEditor::SetPopupQuietly(SInt32 paneID, SInt32 value)
{
    LPane* popup = FindPaneWithID(paneID);
    if (popup == nullptr)
        return;
    // The earlier state is put back, not simply true, so a call made while responses are already
    // off does not turn them on.
    const Boolean was = fResponding;
    fResponding = false;
    popup->SetValue(value);
    fResponding = was;
}

void TOrbitEditor::EnableControl(SInt32 paneID, Boolean enable)
{
    LPane* pane = FindPaneWithID(paneID);
    if (pane == nullptr) {
        // A missing pane is reported here, whereas SetPopupQuietly passes over it in silence.
        SignalString_("aPane == NULL");
        return;
    }
    if (enable)
        pane->EnablePane();
    else
        pane->DisablePane();
}

// --- Element panels ------------------------------------------------------------------------

void TOrbitEditor::SetUpOrbitLimits(Boolean reset)
{
    // The limits follow from the parent's radius. For a radius of 0.00004 the least perihelion is
    // 0.0000404 and the greatest 2.0. Without a parent the radius counts as 0, so the 10 km floor
    // is the lower limit.
    const TStaticPlanet* parent = GetParentRecord();
    const double parentRadius = parent != nullptr ? parent->fRadius : 0.0;
    fMinPerihelion = std::max(kLeastPerihelion, parentRadius * kParentSurfaceMargin);
    fMaxPerihelion = parentRadius * kGreatestPerihelionRadii;
    ApplyBodyKind(reset);
}

void TOrbitEditor::ApplyBodyKind(Boolean reset)
{
    if (fStaticPlanetNew == nullptr)
        return;
    const SInt32 type = fStaticPlanetNew->fBodyType;
    // Types outside the table get panel type 0 and leave the panel popup as it was.
    const Boolean known = type >= 1 && type <= SInt32(std::size(kKindPresentation));
    const SKindPresentation presentation = known ? kKindPresentation[type - 1] : SKindPresentation{0, kEclipticJ2000};
    TOrbitalElements* elements = fStaticPlanetNew->GetOrbit();
    // Setting the popups below would otherwise come back through ReceiveMessage and change the
    // panel or frame as if the user had chosen; the panel is changed once, further down.
    fResponding = false;
    if (LPane* popup = FindPaneWithID(kPanelPopup); popup != nullptr && known)
        popup->SetValue(presentation.panelType);
    // Only a reset sets the usual frame of the kind; without one the orbit keeps the frame it was
    // stored with. A read-only record is never changed here.
    if (reset && known && elements != nullptr && !fReadOnly)
        elements->SetReferenceFrameType(presentation.frame);
    // Read back from the orbit, so the popup shows the frame in force whether or not it was just
    // reset.
    if (LPane* popup = FindPaneWithID(kFramePopup); popup != nullptr && elements != nullptr)
        popup->SetValue(ItemOfFrame(elements->GetReferenceFrameType()));
    fResponding = true;
    ChangeElementPanel(presentation.panelType);
    fStaticPlanetNew->UpdateFromOrbit();
    NoteEditorChange(true);
}

void TOrbitEditor::ChangeElementPanel(SInt32 panelType)
{
    if (fElementPanel != nullptr) {
        // The area is marked for redrawing while the panel is still in its superview, then the
        // panel is detached and deleted.
        fElementPanel->InvalidateFrame();
        if (LView* super = fElementPanel->GetSuperView())
            super->DetachSubpane(fElementPanel);
        delete fElementPanel;
        // BuildElementPanel may return without making a panel, and the old pointer must not
        // outlive the old panel.
        fElementPanel = nullptr;
    }
    BuildElementPanel(panelType);
    if (LPane* page = FindPaneWithID(kElementPage))
        page->InvalidateFrame();
}

void TOrbitEditor::BuildElementPanel(SInt32 panelType)
{
    const SInt16 layout = ElementPanelLayout(panelType);
    auto* page = dynamic_cast<LView*>(FindPaneWithID(kElementPage));
    // A panel type without a layout leaves the page empty, with fElementPanel null.
    if (layout == 0 || page == nullptr)
        return;
    auto* panel = dynamic_cast<TOrbitElementsPanel*>(UReanimator::BuildViewFromResource(layout, page, this));
    if (panel == nullptr) {
        SignalString_("aPane == NULL");
        return;
    }
    fElementPanel = panel;
    // Filled from the record before it is shown, so it never appears with empty fields.
    panel->SetUp(this, fStaticPlanetNew);
    if (fReadOnly)
        panel->DisablePane();
    panel->ShowPane();
    // These two panels work with a mean motion rate of 0, so any other rate in the copy is cleared
    // as soon as the panel opens. Read-only editors skip this, since their record is the shared
    // one.
    if (!fReadOnly && (panelType == kCometPanel || panelType == kAsteroidPanel))
        if (TOrbitalElements* elements = fStaticPlanetNew->GetOrbit())
            elements->SetMeanMotionRate(0);
}

void TOrbitEditor::ChangeReferenceFrame()
{
    LPane* popup = FindPaneWithID(kFramePopup);
    TOrbitalElements* elements = fStaticPlanetNew != nullptr ? fStaticPlanetNew->GetOrbit() : nullptr;
    if (popup == nullptr || elements == nullptr || fReadOnly)
        return;
    const SInt32 item = popup->GetValue();
    // Popup items count from 1 and the table from 0, so item 7 reads the last entry and anything
    // outside 1 to 7 is ignored.
    if (item < 1 || item > SInt32(std::size(kFrameOfItem)))
        return;
    elements->SetReferenceFrameType(kFrameOfItem[item - 1]);
    fStaticPlanetNew->UpdateFromOrbit();
    // Drawn at once, as a popup choice is a single change and not a stream of them.
    NoteEditorChange(false);
}

// --- Opening ---------------------------------------------------------------------------------

TOrbitEditor* OpenOrbitEditor(SInt32 planetID, Boolean newBody)
{
    // A body has at most one editor opened this way. For a new body planetID names the parent,
    // whose own editor may be open already, so no search is made.
    if (!newBody) {
        if (TOrbitEditor* open = TOrbitEditor::FindEditorOf(planetID)) {
            open->BringToFront();
            return open;
        }
    }
    LWindow* window = LWindow::BuildWindowFromResource(kOrbitEditorLayout, DialogSuper());
    auto* editor = dynamic_cast<TOrbitEditor*>(window);
    if (editor == nullptr) {
        SignalString_("the orbit editor could not be built");
        // The window exists but may be of another class; deleting null, when nothing was built,
        // does nothing.
        delete window;
        return nullptr;
    }
    Boolean readOnly = false;
    if (!newBody) {
        TStaticPlanet* record = nullptr;
        // All skies share a body's record, so the first sky that has the body will do.
        for (TSituation* situation : TSituation::GetSituationList())
            if (TDynamicPlanet* body = situation->GetPlanetByID(planetID); body != nullptr && record == nullptr)
                record = body->fStaticPlanet;
        // Only bodies made by the user can be edited. A body found in no sky also counts as
        // read-only, and SetUpEditor then reports it if the preview lacks it too.
        readOnly = record == nullptr || !record->IsUserBody();
    }
    // Set up while still hidden, so the window appears with its fields, panel and preview in
    // place.
    editor->SetUpEditor(planetID, newBody, readOnly);
    editor->ShowPane();
    editor->BringToFront();
    return editor;
}

void RegisterOrbitEditorClasses()
{
    // The cast to LPane comes before the conversion to a void pointer, so that the address handed
    // back is that of the pane part of the editor.
    RegisterClassCreator(TOrbitEditor::kClassID,
                         [](LStream* stream) -> void* { return static_cast<LPane*>(new TOrbitEditor(*stream)); });
    RegisterOrbitElementsPanels();
}
