/*
 * Ties a sky view to its situation and its projector: it picks a projection from the flip setting,
 * listens to both objects and turns their messages into redraws. The flag fNeedsRedraw links the
 * parts: ForceRedraw sets it, and while it is set AdvanceSceneTime leaves the clock alone. Idle
 * turns drive the clock and the marquee. A static list of scenes, kept up by the constructors and
 * the destructor, lets callers refresh all of them or find the one under a point.
 */
#include "skyview/TScene.h"
#include "skyview/TSceneFindHost.h"

#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "core/UDebugging.h"
#include "core/w_TBusyCursor.h"
#include "layers/TSelection.h"
#include "renderer/TProjector.h"
#include "renderer/TScreenEnvironment.h"
#include "skyview/TMarquee.h"
#include "layers/TPreferences.h"
#include "skyview/TSituation.h"
#include "skyview/TSkyViewPlugins.h"
#include "layers/TSkyViewHost.h"
#include "toolbox/TbPorts.h"
#include "toolbox/TbTime.h"
#include "toolbox/TbWindows.h"
#include "toolkit/LWindow.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDesktop.h"

#include <algorithm>
#include <float.h>

std::vector<TScene*>* TScene::sSceneList = nullptr;
TScene* TScene::sActiveScene = nullptr;

namespace {

// Messages the view redraws on.
constexpr SInt32 kLocationChangedMessage = 10000;
constexpr SInt32 kTimeChangedMessage = 10002;
constexpr SInt32 kScaleChangedMessage = 10004;
constexpr SInt32 kViewDirectionChangedMessage = 10005;
constexpr SInt32 kOrientationChangedMessage = 10014;
constexpr SInt32 kDisplayChangedMessage = 10200;
constexpr SInt32 kMoonRedrawMessage = FourCharCode("Moon");

// Modal windows under which time keeps flowing.
constexpr SInt32 kFirstTimeFlowPane = 3025;
constexpr SInt32 kLastTimeFlowPane = 3040;

// Idle sleep of the application while a sky view is active, in 16 ms turns.
constexpr UInt32 kSceneIdleSleep = 6;



// The commander a view joins: the window it is built into. Making a view
// leaves the default supercommander as it was, so that what is built after
// it does not go under it.
LCommander* sDefaultSuperBefore = nullptr;

// Called as the argument of the LCommander base, so it saves gDefaultSuper before that constructor
// runs; the body of each TScene constructor puts it back. The saved value is a single static,
// which works only while one scene is made at a time. A window that is not a commander gives nil
// through the cast, as no window does.
LCommander* SceneSuper(LView* superView)
{
    sDefaultSuperBefore = gDefaultSuper;
    if (superView == nullptr || superView == kDefaultSuperView)
        return nullptr;
    return dynamic_cast<LCommander*>(superView->GetContainingWindow());
}

SInt32 PreferredFlipCommand()
{
    return gSkyViewHost != nullptr ? gSkyViewHost->GetPreferences().fFlipCommand : kFlipNoneCommand;
}

} // namespace

// Any other value, kFlipNoneCommand included, gives the plain stereographic projection, so an
// unknown saved flip command still yields a usable kind.
SInt32 TScene::ProjectionForFlip(SInt32 flipCommand)
{
    switch (flipCommand) {
    case kFlipHorizontalCommand: return kFlippedHorizontallyKind;
    case kFlipVerticalCommand: return kFlippedVerticallyKind;
    case kFlipBothCommand: return kFlippedBothWaysKind;
    default: return kStereographicProjectionKind;
    }
}

TScene::TScene(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSituation* situation,
               double centreLatitude, double centreLongitude, double scale, Boolean activatesScene)
    : LView(paneInfo, viewInfo), LCommander(SceneSuper(paneInfo.superView)),
      fFlipCommand(PreferredFlipCommand()), fSituation(situation), fActivatesScene(activatesScene)
{
    gDefaultSuper = sDefaultSuperBefore;
    JoinSceneList();
    JoinIdleQueue();
    fMarquee = new TMarquee;
    fScreenEnvironment = new TScreenEnvironment;
    // Virtual calls made from here reach TScene's own versions, so the projector gets the size of
    // the whole frame. A subclass that overrides GetSkySize needs UpdateProjectorSize once its own
    // state is ready.
    ChooseProjection(centreLatitude, centreLongitude, scale);
}

// This form makes no projector and does not join the idle queue; a projection has to be chosen
// before UpdateProjectorSize may be called.
TScene::TScene() : LCommander(SceneSuper(nullptr))
{
    gDefaultSuper = sDefaultSuperBefore;
    JoinSceneList();
    fMarquee = new TMarquee;
    fScreenEnvironment = new TScreenEnvironment;
}

TScene::~TScene()
{
    // Recording is stopped and the active scene given up first, while the projector, the marquee
    // and the list entry still exist.
    StopMovieRecording();
    if (gBusyCursor != nullptr)
        gBusyCursor->StopBusy();
    if (sActiveScene == this)
        SetActiveScene(nullptr);
    // A search kept for this scene must not go on in another one made at
    // the same address.
    if (gSceneFindHost != nullptr)
        gSceneFindHost->ForgetScene(this);
    delete fLockedObject;
    delete fProjector;
    delete fScreenEnvironment;
    delete fMarquee;
    LeaveSceneList();
}

// The list exists only while it has entries: the first scene makes it and the last to leave
// deletes it, so users of sSceneList must test for nil.
void TScene::JoinSceneList()
{
    if (sSceneList == nullptr)
        sSceneList = new std::vector<TScene*>;
    sSceneList->push_back(this);
}

void TScene::LeaveSceneList()
{
    if (sSceneList == nullptr)
        return;
    std::erase(*sSceneList, this);
    if (sSceneList->empty()) {
        delete sSceneList;
        sSceneList = nullptr;
    }
}

void TScene::ChooseProjection(double centreLatitude, double centreLongitude, double scale)
{
    SetProjectionKind(ProjectionForFlip(fFlipCommand), centreLatitude, centreLongitude, scale);
    if (fSituation != nullptr)
        fSituation->AddReceiver(this);
    fLastScale = fProjector != nullptr ? fProjector->fScale : 0.0;
}

// A request for the kind already in use returns at once and ignores the new centre and scale. An
// unknown kind leaves the old projector in place, and the signal is given only if there is none at
// all. Receivers are told after fProjector is set, so they can fetch the new one.
void TScene::SetProjectionKind(SInt32 projectionCommand, double centreLatitude,
                               double centreLongitude, double scale)
{
    if (fProjector != nullptr && fProjector->GetProjectionKind() == projectionCommand)
        return;
    SInt16 width = 0, height = 0;
    GetSkySize(width, height);
    const VPoint size{height, width};
    TLocalizer* localizer = fSituation != nullptr ? fSituation->fLocalizer : nullptr;
    TProjector* made = nullptr;
    if (projectionCommand == kStereographicProjectionKind)
        made = new TStereographicProjection(size, centreLatitude, centreLongitude, scale, localizer);
    else if (projectionCommand >= kFlippedHorizontallyKind && projectionCommand <= kFlippedBothWaysKind)
        made = new TFlippedProjection(size, centreLatitude, centreLongitude, scale, localizer,
                                      projectionCommand);
    if (made != nullptr) {
        delete fProjector;
        made->AddReceiver(this);
        fProjector = made;
        NotifyReceivers(kProjectorReplacedMessage, nullptr);
        InvalidateFrame();
    }
    if (fProjector == nullptr)
        SignalString_("fProjector == NULL");
}

void TScene::UpdateProjectorSize()
{
    SInt16 width = 0, height = 0;
    GetSkySize(width, height);
    const VPoint size{height, width};
    fProjector->SetLayout(&size, fProjector->GetCentreLatitude());
}

void TScene::GrowFrame(SInt32 dw, SInt32 dh, Boolean refresh)
{
    LView::GrowFrame(dw, dh, refresh);
    HideMarquee();
    if (fProjector == nullptr)
        return;
    UpdateProjectorSize();
    InvalidateFrame();
    NotifyReceivers(kSceneFrameGrewMessage, nullptr);
    // Applies the unchanged scale again after the new layout. That can come back through
    // ReceiveMessage, where ForceRedraw sets fNeedsRedraw; the earlier value is put back so that a
    // resize does not by itself hold up the clock.
    const Boolean pending = fNeedsRedraw;
    fProjector->SetScale(fProjector->fScale);
    fNeedsRedraw = pending;
}

void TScene::ActivatedHook()
{
    if (fActivatesScene)
        SetActiveScene(this);
    LView::ActivatedHook();
}

void TScene::NoteActivation()
{
    // The sleep asked for is 6 turns of 16 ms, or 96 ms.
    if (gSkyViewHost != nullptr)
        gSkyViewHost->SetHostIdleSleep(kSceneIdleSleep);
}

Boolean TScene::IsChartView() const
{
    return fSituation != nullptr && fSituation->fSituationSettings.fChartView;
}

TLayerSituation* TScene::GetLayerSituation() const
{
    return fSituation;
}

// The projector takes its size from here, so an override that covers less than the frame changes
// the projection too.
void TScene::GetSkySize(SInt16& outWidth, SInt16& outHeight) const
{
    GetFrameDimensions(outWidth, outHeight);
}

void TScene::GetSkyRect(QDRect& outRect) const
{
    if (!const_cast<TScene*>(this)->ComputeLocalFrame(outRect))
        outRect = QDRect{0, 0, 0, 0};
}

void TScene::GetSkyVRect(VRect& outRect) const
{
    QDRect frame{};
    GetSkyRect(frame);
    outRect = VRect(frame.top, frame.left, frame.bottom, frame.right);
}

void TScene::GetSkyPortRect(QDRect& outRect)
{
    if (mDrawingRegion == nullptr) {
        GetSkyRect(outRect);
        return;
    }
    // The bounding box can cover more than the region being updated. It is in port coordinates and
    // has to be converted, which the whole-sky case above does not need.
    outRect = (*mDrawingRegion)->rgnBBox;
    PortRectToLocal(outRect);
}

void TScene::ForceRedraw()
{
    fNeedsRedraw = true;
    InvalidateFrame();
}

void TScene::DrawNow()
{
    DrawInRegion(nullptr);
}

void TScene::ShowMarquee(const QDRect& rect)
{
    // A scene has one TMarquee, so one already showing is ended before the new rectangle starts.
    HideMarquee();
    fMarqueeShown = true;
    if (FocusForDrawing())
        fMarquee->StartMarquee(GetQuickDrawPort(), &rect);
}

void TScene::HideMarquee()
{
    if (!fMarqueeShown)
        return;
    fMarqueeShown = false;
    if (FocusForDrawing())
        fMarquee->StepMarquee(true);
}

void TScene::RefreshAllScenes()
{
    if (sSceneList == nullptr)
        return;
    // Runs over a copy, so a scene joining or leaving the list meanwhile does not upset the loop.
    // No scene may be deleted during it, as the copy would still hold its pointer.
    for (TScene* scene : std::vector<TScene*>(*sSceneList))
        scene->ForceRedraw();
}

TScene* TScene::FindSceneAtPoint(QDPoint globalPoint, QDPoint& outLocalPoint)
{
    if (sSceneList == nullptr)
        return nullptr;
    PortPtr port = nullptr;
    if (TbFindWindow(globalPoint, &port) != kPartContent)
        return nullptr;
    LWindow* window = LWindow::WindowFromPort(port);
    if (window == nullptr)
        return nullptr;
    QDPoint portPoint = globalPoint;
    window->ScreenPointToPort(portPoint);
    // The port is compared as well as the frame, because scenes in different windows can cover the
    // same port coordinates. The first match in order of creation wins, and outLocalPoint is
    // written only then.
    for (TScene* scene : *sSceneList) {
        if (scene->GetQuickDrawPort() == port && scene->FrameContainsPoint(portPoint.h, portPoint.v)) {
            outLocalPoint = portPoint;
            scene->PortPointToLocal(outLocalPoint);
            return scene;
        }
    }
    return nullptr;
}

void TScene::ReceiveMessage(SInt32 message, void* parameter)
{
    HearControlStrip(message, parameter);
    switch (message) {
    case kViewDirectionChangedMessage:
        ForceRedraw();
        if (gSkyViewPlugins != nullptr)
            gSkyViewPlugins->BroadcastViewChange(this);
        break;
    case kLocationChangedMessage:
    case kTimeChangedMessage:
    case kOrientationChangedMessage:
    case kDisplayChangedMessage:
    case kMoonRedrawMessage:
        ForceRedraw();
        break;
    // A new scale also counts as a change to the situation; a new view direction does not, but is
    // passed on to the plug-ins.
    case kScaleChangedMessage:
        ForceRedraw();
        if (fSituation != nullptr)
            ++fSituation->fChangeCount;
        break;
    default:
        break;
    }
}

void TScene::IdleTick(const EventRecord& /*event*/)
{
    StopIfRequested();
    // Both limits are inclusive: under modal window 3040 time goes on, while under 3041 neither
    // the clock nor the marquee moves. A requested stop is handled before this test either way.
    LWindow* modal = UDesktop::ActiveModalWindow();
    if (modal == nullptr
        || (modal->GetPaneID() >= kFirstTimeFlowPane && modal->GetPaneID() <= kLastTimeFlowPane))
        AdvanceSceneTime();
}

Boolean TScene::AdvanceSceneTime()
{
    // Time moves on only when no redraw is pending, so the clock does not run ahead of the
    // picture. AdvanceTime reports through fNeedsRedraw whether the sky must be drawn again.
    if (!fNeedsRedraw && fSituation != nullptr && fSituation->fTime != nullptr) {
        fSituation->fTime->AdvanceTime(fSituation, fNeedsRedraw);
        if (fNeedsRedraw && FocusForDrawing())
            InvalidateFrame();
    }
    if (fMarqueeShown || fRecording) {
        gGDI.SetDrawingTargetToPane(this);
        if (FocusForDrawing())
            fMarquee->StepMarquee(false);
    }
    return fNeedsRedraw;
}
