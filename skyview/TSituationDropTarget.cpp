/*
 * Decides whether a drag may land on a situation's area and carries out the drop. ChooseDropAction
 * serves both the acceptance test and the drop itself, so the two follow the same rules. A plug-in
 * that takes the drag during acceptance switches on pick mode; mouse moves then keep the picked
 * object current, and leaving or dropping ends the mode. On a drop the pick is flashed, told to
 * the plug-ins and made the selection before the time, location or view is changed. The changes
 * made here record the old state first, alter the situation, then submit an action already marked
 * done. The sky window's target looks for files before passing the drop on to this path.
 */
#include "skyview/TSituationDropTarget.h"

#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TLocation.h"
#include "astronomy/TTimeFlowHost.h"
#include "core/LFile.h"
#include "core/LStream.h"
#include "core/UDebugging.h"
#include "layers/TSelection.h"
#include "layers/TToggleAction.h"
#include "renderer/TProjector.h"
#include "skyview/FloaterRefresh.h"
#include "skyview/SituationCommands.h"
#include "skyview/TCorvanelDoc.h"
#include "skyview/TOptionSet.h"
#include "skyview/TPickHost.h"
#include "skyview/TReadoutDragTasks.h"
#include "skyview/TReadoutPanes.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "skyview/TSituationActions.h"
#include "skyview/TViewActions.h"
#include "layers/TConstellationLayer.h"
#include "toolbox/TbDrawingTypes.h"
#include "toolbox/TbTime.h"
#include "toolkit/LWindow.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/w_DragDrop.h"

#include <memory>

namespace {

constexpr SInt16 kDragEnteredSound = 9021;
constexpr SInt16 kDragLeftSound = 9022;
constexpr SInt16 kDropSound = 9023;
// Undo texts of string list 11000.
constexpr SInt16 kViewCopyUndoItem = 2;
constexpr SInt16 kTimeDropUndoItem = 47;
constexpr SInt16 kLocationDropUndoItem = 48;
// A dropped pick flashes three times, shown and gone this long each.
constexpr int kPickFlashes = 3;
// Each flash waits twice, once gone and once shown, so three flashes take 3 × (6 + 6) = 36 ticks,
// about 0.6 seconds at 60 ticks a second. The drop waits that long before it goes on.
constexpr UInt32 kPickFlashTicks = 6;

void PlayDropSound(SInt16 sound)
{
    if (gTimeFlowHost != nullptr)
        gTimeFlowHost->PlaySoundResource(sound);
}

// The data of these flavours is a pointer, not the object itself: item receives the pointer's
// bytes, and a size other than a pointer's is refused. Null stands for no drag, a missing flavour
// or a failed read alike. The caller does not own the object pointed to.
const void* ReadItem(DragReference drag, OSType flavor)
{
    const void* item = nullptr;
    UInt32 size = sizeof item;
    if (drag == nullptr || drag->ReadDroppedData(flavor, &item, size) != noErr || size != sizeof item)
        return nullptr;
    return item;
}

} // namespace

// The first flavour found settles the matter, in the order time, location, sky object. A time from
// the receiver's own situation therefore gives kNone at once, without a look at the other
// flavours. outItem is set only together with an action and is null with kNone.
EDropAction ChooseDropAction(DragReference drag, const TSituation* receiver, Boolean hasReceivingScene,
                             const void*& outItem)
{
    outItem = nullptr;
    if (const void* item = ReadItem(drag, kDragItemTime)) {
        if (static_cast<const TReadoutPane*>(item)->fSituation == receiver)
            return EDropAction::kNone;
        outItem = item;
        return EDropAction::kTime;
    }
    if (const void* item = ReadItem(drag, kDragItemLocation)) {
        const TSituation* source = static_cast<const SLocationPass*>(item)->fSituation;
        // A pass without a situation has to be refused here, because TakeLocation reads the
        // source's location through this pointer untested.
        if (source == nullptr || source == receiver)
            return EDropAction::kNone;
        outItem = item;
        return EDropAction::kLocation;
    }
    if (const void* item = ReadItem(drag, kDragItemSkyObject)) {
        if (!hasReceivingScene)
            return EDropAction::kNone;
        outItem = item;
        return EDropAction::kCentre;
    }
    return EDropAction::kNone;
}

OSType DroppedFileKind(const std::string& path)
{
    // The name decides; a file that has gone is told when it is read.
    FileSpec spec;
    // An empty path is turned into an error, so a drag without a file ends with 0. fnfErr is let
    // through, since the spec still carries the name that the kind is read from.
    const OSErr err = path.empty() ? OSErr(bdNamErr) : MakeFileSpecFromPath(path, spec);
    if (err != noErr && err != fnfErr)
        return 0;
    Boolean isDataPart = false;
    const OSType kind = FileTypeFromName(spec, isDataPart);
    if (!isDataPart || (kind != kDocumentFileType && kind != kOptionsFileType))
        return 0;
    return kind;
}

// --- TSituationDropTarget ------------------------------------------------------------

TSituationDropTarget::TSituationDropTarget(LPane* pane, TSituation* situation)
    : LDragAndDrop(pane->GetQuickDrawPort(), pane), fSituation(situation)
{
}

// Defined here rather than in the header, where TSelection is only declared: the unique_ptr member
// needs the complete type to delete its object.
TSituationDropTarget::~TSituationDropTarget() = default;

Boolean TSituationDropTarget::AcceptsDragItem(DragReference drag, SInt32)
{
    return AcceptsDrop(drag);
}

// The plug-ins look first: one may take the drag to pick with it.
Boolean TSituationDropTarget::AcceptsDrop(DragReference drag)
{
    // PluginsWantDrag has to stand first in the test, since it is what offers the drag to the
    // plug-ins and may set fPickMode. Once picking, the area goes on accepting even where the
    // mouse is off the sky.
    if (PluginsWantDrag(drag) || fPickMode)
        return true;
    const void* item = nullptr;
    return ChooseDropAction(drag, fSituation, HasReceivingScene(), item) != EDropAction::kNone;
}

// Needs a receiving scene with a projector. outLocal is written before the sky test, so it may
// have changed even when the result is false.
Boolean TSituationDropTarget::MouseOnReceivingSky(QDPoint& outLocal) const
{
    if (fReceivingScene == nullptr || fReceivingScene->fProjector == nullptr)
        return false;
    POINT cursor{};
    GetCursorPos(&cursor);
    // QDPoint takes the vertical part first: a cursor at x 300, y 200 becomes v 200, h 300. The
    // point then goes from screen to port to local coordinates, and the sky test expects the last.
    outLocal = QDPoint{SInt16(cursor.y), SInt16(cursor.x)};
    fReceivingScene->ScreenPointToPort(outLocal);
    fReceivingScene->PortPointToLocal(outLocal);
    return fReceivingScene->fProjector->IsOnSky(outLocal.h, outLocal.v);
}

Boolean TSituationDropTarget::PluginsWantDrag(DragReference drag)
{
    QDPoint local{};
    if (gPickPlugins == nullptr || !MouseOnReceivingSky(local))
        return false;
    Boolean accept = false;
    Boolean take = false;
    gPickPlugins->OfferDragAcceptance(drag, fReceivingScene, local, accept, take);
    // Taking the drag turns picking on; a later offer that is not taken does not turn it off. Only
    // EndPicking and HandleDrop do that.
    if (take)
        fPickMode = true;
    return accept || take;
}

// Has to run while fPickMode and fPicked still hold the drag's result. In pick mode the plug-ins
// get the picked object, or null if there was none, wherever the mouse is. Otherwise a drop off
// the sky is not reported, and the object found under the mouse is deleted once they have been
// told.
void TSituationDropTarget::TellPluginsOfDrop(DragReference drag)
{
    if (gPickPlugins == nullptr)
        return;
    if (fPickMode) {
        gPickPlugins->BroadcastDrop(drag, fSituation, fPicked.get());
        return;
    }
    QDPoint local{};
    if (!MouseOnReceivingSky(local))
        return;
    SInt16 distance = 0;
    std::unique_ptr<TSelection> object(fReceivingScene->PickObjectAt(local, distance));
    gPickPlugins->BroadcastDrop(drag, fSituation, object.get());
}

// The caller owns the result. An object of the view wins over a constellation, which is tried only
// when nothing was picked, the field is wide and the layer exists.
TSelection* TSituationDropTarget::ObjectUnderMouse() const
{
    QDPoint local{};
    if (!MouseOnReceivingSky(local))
        return nullptr;
    SInt16 distance = 0;
    if (TSelection* object = fReceivingScene->PickObjectAt(local, distance))
        return object;
    if (!fReceivingScene->IsWideField() || fSituation->fConstellationLayer == nullptr)
        return nullptr;
    SInt32 constellationDistance = kNoHitDistance;
    return fSituation->fConstellationLayer->FindObjectAt(fReceivingScene, local, constellationDistance);
}

void TSituationDropTarget::ShowPickedMark(TSelection* object) const
{
    if (object == nullptr || fReceivingScene == nullptr || !fReceivingScene->FocusForDrawing())
        return;
    gGDI.SetPenTransferMode(kModeSourceXor);
    gGDI.SetTextTransferMode(kModeSourceXor);
    const UInt16 level = fReceivingScene->IsChartView() ? 0 : 0xFFFF;
    gGDI.SetForegroundColor(RGBColor{level, level, level});
    object->DrawSelection(fReceivingScene);
    // The modes are set to kModeSourceOr, not to whatever they were before, because gGDI is shared
    // with other drawing and inversion must not leak into it.
    gGDI.SetPenTransferMode(kModeSourceOr);
    gGDI.SetTextTransferMode(kModeSourceOr);
}

// The label's text does not invert back pixel for pixel, so the mark goes
// with the view drawn again.
void TSituationDropTarget::RemovePickedMark() const
{
    // Nothing is redrawn when fPicked is null, so the mark has to be removed before fPicked is
    // replaced or reset.
    if (fPicked != nullptr && fReceivingScene != nullptr)
        fReceivingScene->DrawNow();
}

void TSituationDropTarget::FlashPickedMark() const
{
    if (fPicked == nullptr)
        return;
    // The mark left by the last mouse move is taken away first, so that the first flash starts
    // from a clear view.
    RemovePickedMark();
    for (int flash = 0; flash < kPickFlashes; ++flash) {
        TbDelayTicks(kPickFlashTicks);
        ShowPickedMark(fPicked.get());
        TbDelayTicks(kPickFlashTicks);
        RemovePickedMark();
    }
}

void TSituationDropTarget::EndPicking()
{
    RemovePickedMark();
    fPicked.reset();
    fPickMode = false;
}

// The mark moves only when the object under the mouse changes, so that it
// does not flicker while the mouse stays over one object.
void TSituationDropTarget::DragMovedInside(DragReference)
{
    if (!fPickMode)
        return;
    std::unique_ptr<TSelection> found(ObjectUnderMouse());
    // Returning here frees the newly found object and keeps the old one with its mark. When both
    // are null the test fails, but the steps below then draw nothing.
    if (found != nullptr && fPicked != nullptr && found->Equals(*fPicked))
        return;
    // The old mark goes while fPicked still names it, then the new one is drawn, and only then
    // does the assignment free the old object.
    RemovePickedMark();
    ShowPickedMark(found.get());
    fPicked = std::move(found);
}

void TSituationDropTarget::DragEntered(DragReference drag, Boolean mayHighlight)
{
    LDragAndDrop::DragEntered(drag, mayHighlight);
    PlayDropSound(kDragEnteredSound);
}

void TSituationDropTarget::DragLeft(DragReference drag)
{
    LDragAndDrop::DragLeft(drag);
    // Picking ends with the drag's departure, so a plug-in has to take the drag again if it comes
    // back.
    EndPicking();
    PlayDropSound(kDragLeftSound);
}

void TSituationDropTarget::TakeDropItem(DragReference drag, SInt32, UInt32, const QDRect&)
{
    HandleDrop(drag);
}

// The flash and the plug-ins need fPicked, so both come before it is released. Pick mode is off by
// the time the situation changes.
void TSituationDropTarget::HandleDrop(DragReference drag)
{
    FlashPickedMark();
    TellPluginsOfDrop(drag);
    fPickMode = false;
    if (TSelection* picked = fPicked.release()) {
        // The selection takes it over; one it refuses is not kept.
        if (picked->IsLayerObject())
            fSituation->SelectOnly(picked);
        else
            delete picked;
    }
    const void* item = nullptr;
    const Boolean alt = (drag->GetDropKeys() & MK_ALT) != 0;
    // Asked again because a drag can have been accepted only for a plug-in. The action is then
    // kNone, and the drop does no more than the pick. Alt adds the view to a location drop and
    // sets the pan argument for a sky object.
    switch (ChooseDropAction(drag, fSituation, HasReceivingScene(), item)) {
    case EDropAction::kTime:
        TakeTime(item);
        break;
    case EDropAction::kLocation:
        TakeLocation(item, alt);
        break;
    case EDropAction::kCentre:
        CentreReceivingScene(static_cast<const TSelection*>(item), alt);
        break;
    case EDropAction::kNone:
        break;
    }
}

// The date always; the flow of time and its step when the readout keeps
// them. What the situation had goes to the undo step.
void TSituationDropTarget::TakeTime(const void* readoutPane)
{
    const auto* pane = static_cast<const TReadoutPane*>(readoutPane);
    PlayDropSound(kDropSound);
    TFlowingTime* time = fSituation->fTime;
    double step = 0;
    SInt32 stepAmount = 0;
    TimeUnit stepUnit{};
    // The old step, date and flow are read before anything is set, since the undo action needs
    // them. With the situation at 2451545.0 and the readout at 2451546.0, the situation moves to
    // the later date and the action keeps 2451545.0.
    time->GetTimeStep(step, stepAmount, stepUnit);
    const double date = time->GetJulianDate();
    const SInt32 flowCommand = time->GetFlowCommand();
    time->SetJulianDate(pane->fDate, false);
    // When the readout carries no flow, the action still records the flow and step, but they equal
    // the current ones, so undoing changes only the date.
    if (pane->fCarriesFlow != 0) {
        time->SetFlowCommand(pane->fFlowCommand, false);
        time->SetTimeStep(pane->fStepAmount, TimeUnit(pane->fStepUnit));
    }
    RefreshTimeDisplay(fSituation);
    fSituation->SubmitAction(new TTimeFlowAction(fSituation, date, flowCommand, UInt8(stepUnit), stepAmount,
                                                 kSkyActionStrings, kTimeDropUndoItem, true));
}

// The location is one undo step; the view, copied with Alt, another.
void TSituationDropTarget::TakeLocation(const void* locationPass, Boolean copyView)
{
    const auto* pass = static_cast<const SLocationPass*>(locationPass);
    PlayDropSound(kDropSound);
    // The old location is cloned before SetViewingLocation replaces it. The new one is a clone as
    // well, made for this situation, so the source keeps its own.
    TLocation* before = fSituation->fXLocation != nullptr ? fSituation->fXLocation->CloneLocation(fSituation)
                                                         : nullptr;
    fSituation->SetViewingLocation(pass->fSituation->fXLocation->CloneLocation(fSituation));
    RefreshElevationButtons();
    fSituation->SubmitAction(new TLocationAction(fSituation, before, kSkyActionStrings, kLocationDropUndoItem,
                                                 true));
    if (!copyView || pass->fScene == nullptr)
        return;
    if (fReceivingScene == nullptr) {
        SignalString_("fReceivingScene == NULL");
        return;
    }
    CopyView(*pass->fScene);
}

// Records this view's scale, centre and lock before changing them, for the undo action. The lock
// is cloned because SetLockedObject(nullptr) then drops it, and the view must not stay bound to
// its old object while it takes the source's direction.
void TSituationDropTarget::CopyView(const TScene& source)
{
    TProjector* projector = fReceivingScene->fProjector;
    const double scale = projector->fScale;
    TSphericalVector centre{};
    projector->GetLocalCentreSpherical(centre);
    TSelection* lock = fReceivingScene->fLockedObject != nullptr ? fReceivingScene->fLockedObject->Clone()
                                                                   : nullptr;
    fReceivingScene->SetLockedObject(nullptr);
    TFixedVector sourceCentre{};
    // The direction passes through the J2000 equatorial frame, which both views share; local
    // directions differ with place and time. The old centre can stay local because it returns to
    // this same view.
    source.fProjector->GetCentre(frame_EquatorJ2000, sourceCentre);
    projector->CentreOnVector(frame_EquatorJ2000, &sourceCentre, true);
    projector->SetScale(source.fProjector->fScale);
    fReceivingScene->ForceRedraw();
    fReceivingScene->InvalidateFrame();
    auto* action = new TZoomAction(fReceivingScene, scale, centre, kSkyActionStrings, kViewCopyUndoItem, true);
    action->fLockedObject = lock;
    fSituation->SubmitAction(action);
}

void TSituationDropTarget::CentreReceivingScene(const TSelection* selection, Boolean pan)
{
    if (fReceivingScene == nullptr || selection == nullptr)
        return;
    // The view works on a copy: the dragged object stays its source's. A
    // view that zooms to the object and locks on it needs its place at full
    // accuracy, as every other centring on an object takes it.
    std::unique_ptr<TSelection> object(selection->Clone());
    // No action is submitted here; the undo text goes to CentreOnObject along with the request.
    // The copy is deleted when this method returns.
    fReceivingScene->CentreOnObject(object.get(), kCentreDropUndoItem, true, true, pan, true, true);
}

// --- TDocumentDropTarget -------------------------------------------------------------

TDocumentDropTarget::TDocumentDropTarget(LWindow* window, TCorvanelDoc* document)
    : TSituationDropTarget(window, document->GetSituation()), fDocument(document)
{
}

// --- TSkyWindowDropTarget ------------------------------------------------------------

TSkyWindowDropTarget::TSkyWindowDropTarget(LWindow* window, TCorvanelDoc* document, TScene* scene)
    : TDocumentDropTarget(window, document)
{
    // The base classes leave the receiving scene null, and without it sky objects are refused and
    // plug-ins are not offered the drag.
    SetReceivingScene(scene);
}

Boolean TSkyWindowDropTarget::AcceptsDrop(DragReference drag)
{
    // The base is asked first, so the plug-ins are offered file drags too. Shift is not looked at
    // here: a file is accepted with it held, and HandleDrop decides.
    return TDocumentDropTarget::AcceptsDrop(drag) || DroppedFileKind(drag->GetDroppedFilePath()) != 0;
}

// Shift keeps a file from being opened: the drop then does what the
// situation's area does with it, which is nothing.
void TSkyWindowDropTarget::HandleDrop(DragReference drag)
{
    const std::string& path = drag->GetDroppedFilePath();
    const OSType kind = DroppedFileKind(path);
    FileSpec spec;
    // The program's own drags carry no usable file, so their kind is 0 and they take the ordinary
    // path.
    if (kind == 0 || (drag->GetDropKeys() & MK_SHIFT) != 0) {
        TDocumentDropTarget::HandleDrop(drag);
        return;
    }
    // A file that has gone since the drag began is told when it is read.
    MakeFileSpecFromPath(path, spec);
    PlayDropSound(kDropSound);
    // DroppedFileKind gives only two kinds besides 0, so what is not a sky document here is an
    // options file.
    if (kind == kDocumentFileType)
        fDocument->ReadDroppedDocument(spec);
    else
        OpenOptionsFile(spec);
}

// As the Use Options commands do it: one undo step, and a file that cannot
// be read changes nothing.
void TSkyWindowDropTarget::OpenOptionsFile(const FileSpec& file)
{
    if (gOptionSet == nullptr)
        return;
    // The situation's options are collected and stored before the file is loaded over them. If the
    // load fails, the early return frees the snapshot, and the situation has not been touched.
    gOptionSet->CollectFromSituation(fSituation);
    std::unique_ptr<LStream> snapshot = gOptionSet->MakeSnapshot();
    if (!gOptionSet->LoadOptionsFile(file))
        return;
    gOptionSet->ApplyToSituation(fSituation, false);
    fSituation->SubmitAction(
        new TSettingsAction(snapshot.release(), fSituation, kSkyActionStrings, kSettingsUndoItem, true));
}
