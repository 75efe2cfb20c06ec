/*
 * Frames a sky scene with two scroll bars and two readouts, and keeps the bars and the direction
 * of view in step. Arrow, page and thumb movements become new centre angles for the scene's
 * projector; the projector's announcements come back through ReceiveMessage and set the bars. A
 * gesture runs between two messages: its start remembers the centre and the locked object and
 * unlocks the scene, its end hands both to one undo action. The projector can be replaced, so
 * methods fetch it from the scene when they need it. Hiding the bars grows the frame past the
 * client area.
 */
#include "skyview/TSkyScroller.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TTimeFlowHost.h"
#include "astronomy/UFunMath.h"
#include "core/DrawingColours.h"
#include "core/UDebugging.h"
#include "layers/TPreferences.h"
#include "layers/TSelection.h"
#include "layers/TSkyViewHost.h"
#include "layers/TToggleAction.h"
#include "renderer/TProjector.h"
#include "skyview/TDocumentWindow.h"
#include "skyview/TReadoutPanes.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "skyview/TViewActions.h"
#include "toolbox/TbMenus.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/TFrameAddOns.h"
#include "toolkit/UDesktop.h"

namespace {

// An arrow turns the view by this part of its field.
constexpr double kArrowFraction = 15.0;
constexpr SInt16 kScrollSound = 9053;
// The undo text of a scroll in the sky action texts.
constexpr SInt16 kScrollUndoItem = 2;
// Hiding the bars pushes them out of the window: by the grow box's size
// across, and down by the bar's thickness, which covers the row the
// horizontal bar keeps below the client area.
constexpr SInt16 kHiddenBarsGrowth = 15;
constexpr SInt16 kHiddenBarsDown = 16;
constexpr SInt16 kCornerSize = 16;

Boolean ShowsBarsAtStart()
{
    return gSkyViewHost == nullptr || gSkyViewHost->GetPreferences().fShowScrollBars;
}

// Decides which of two paths moves the view during a thumb drag: ThumbTracked at every step, or
// msg_ThumbReleased once at the end. Both ask here, so that a drag is not applied twice. Without a
// host the view follows at once.
Boolean UsesImmediateUpdates()
{
    return gSkyViewHost == nullptr || gSkyViewHost->GetPreferences().fImmediateUpdates;
}

} // namespace

// --- Construction --------------------------------------------------------------------

TSkyScroller::TSkyScroller(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSituation* situation,
                           SceneTag)
    : LActiveScroller(paneInfo, viewInfo, kSkyScrollerInsets, nullptr), LCommander(nullptr),
      fSituation(situation)
{
}

// The scene comes first: the starting state of the bars lays out a frame that already holds it,
// and the listening needs its projector. Since the delegated constructor has finished by then, an
// exception in this body still runs the destructor.
TSkyScroller::TSkyScroller(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSituation* situation,
                           double centreLatitude, double centreLongitude, double scale)
    : TSkyScroller(paneInfo, viewInfo, situation, SceneTag{})
{
    InstallScene(new TScene(ScenePaneInfo(paneInfo, this), SViewInfo{0, 0, 0, 0, 1, 1, 0}, situation,
                            centreLatitude, centreLongitude, scale, true));
    ApplyStartingBarsShown();
    ListenToViewDirection();
}

TSkyScroller::TSkyScroller(LStream& stream, SInt32 version, const SPaneInfo& paneInfo,
                           const SViewInfo& viewInfo, TSituation* situation)
    : TSkyScroller(paneInfo, viewInfo, situation, SceneTag{})
{
    // The scroller takes nothing from the stream itself; what is stored is the scene's, and the
    // bars' state comes from the preferences.
    InstallScene(new TScene(&stream, version, ScenePaneInfo(paneInfo, this), SViewInfo{0, 0, 0, 0, 1, 1, 0},
                            situation, true));
    ApplyStartingBarsShown();
    ListenToViewDirection();
}

TSkyScroller::~TSkyScroller()
{
    // Holds something only if the scroller goes away in the middle of a gesture; EndGesture gives
    // the object away.
    delete fRememberedLock;
}

SPaneInfo TSkyScroller::ScenePaneInfo(const SPaneInfo& scrollerInfo, LView* scroller)
{
    return SPaneInfo{kSkyViewPaneID,
                     SInt16(scrollerInfo.width - kSkyViewWidthLoss),
                     SInt16(scrollerInfo.height - kSkyViewHeightLoss),
                     true,
                     true,
                     {true, true, true, true},
                     kSkyViewInset,
                     kSkyViewInset,
                     0,
                     scroller};
}

void TSkyScroller::InstallScene(TScene* scene)
{
    // Set before the readouts are made, as they are given the scene.
    fScene = scene;
    scene->AttachToSuper(this);
    scene->CompleteBuild();
    scene->AddReceiver(this);
    InstallScrollingView(scene);
    MakeReadouts();
    // The readouts are made at their narrow width, so a scroller that is wide from the start has
    // to widen them here.
    LayOutReadouts();
}

// Left of the horizontal bar, each 17 high and bound to the bottom left,
// with a tool tip; the location's frame has a black right edge between the
// two.
void TSkyScroller::MakeReadouts()
{
    // A readout 17 high that starts 18 above the bottom leaves one pixel below it: at a height of
    // 400 it runs from 382 to 399.
    const SInt16 top = SInt16(mHeight - 18);
    const SBooleanRect bottomLeft{true, false, false, true};
    const SViewInfo noScrolling{0, 0, 0, 0, 1, 1, 0};
    TIconPane* location = new TLocationReadoutPane(
        SPaneInfo{kLocationReadoutID, kNarrowReadoutWidth, 17, true, true, bottomLeft, 1, top, 0, this},
        noScrolling, fSituation, fScene);
    TIconPane* time = new TTimeReadoutPane(
        SPaneInfo{kTimeReadoutID, kNarrowReadoutWidth, 17, true, true, bottomLeft, 21, top, 0, this},
        noScrolling, fSituation, true);
    location->AddAddOn(new TInsetFrameAddOn(true, 1));
    time->AddAddOn(new TInsetFrameAddOn(true, 0));
    location->InstallToolTip(kNarrowReadoutWidth - 3, 3, kReadoutToolTipList, kLocationReadoutTip);
    time->InstallToolTip(kNarrowReadoutWidth - 3, 3, kReadoutToolTipList, kTimeReadoutTip);
}

// Hidden bars at the start stay in place, pushed beyond the client area
// with the grow box they would leave uncovered; either way the frame lays
// itself out again around the view.
void TSkyScroller::ApplyStartingBarsShown()
{
    fBarsShown = ShowsBarsAtStart() ? 1 : 0;
    if (fBarsShown == 0) {
        SetWindowGrowBox(false);
        GrowFrame(kHiddenBarsGrowth, kHiddenBarsGrowth, true);
    } else {
        GrowFrame(0, 0, true);
    }
}

// Called at construction and again for each replaced projector, since a new one does not yet have
// this scroller among its receivers.
void TSkyScroller::ListenToViewDirection()
{
    if (fScene != nullptr && fScene->fProjector != nullptr)
        fScene->fProjector->AddReceiver(this);
}

UInt8 TSkyScroller::OrientationFrameKind() const
{
    TLocalizer* localizer = fScene->fProjector->fLocalizer;
    return localizer != nullptr ? UInt8(localizer->GetOrientationFrameKind()) : UInt8(kLocalFrame);
}

// --- The bars and the view direction -----------------------------------------------

SInt32 TSkyScroller::LatitudeBarValue(double latitude)
{
    // The sign is turned because a bar's values grow downwards while latitude grows upwards: 30.7
    // degrees north gives -30, above the middle. The conversion drops the fraction towards zero.
    return -SInt32(latitude * kDegreesPerRadian);
}

SInt32 TSkyScroller::LongitudeBarValue(double longitude)
{
    // Longitude runs against the bar: 90.5 degrees gives 360 - 90 = 270. Read back by
    // SetCentreFromBar, 270 becomes -270 degrees, the same direction as 90.
    return 360 - SInt32(NormalizeAngle(longitude) * kDegreesPerRadian);
}

// The step is in the unit of the field and positive towards greater angles, which is up or left on
// the bars. With a field of 60 degrees an arrow turns by 4 and a page by the whole 60; other parts
// do not turn the view.
double TSkyScroller::StepOfPart(SInt16 part, double field)
{
    switch (part) {
    case kScrollPart_LineUp: return field / kArrowFraction;
    case kScrollPart_LineDown: return -field / kArrowFraction;
    case kScrollPart_PageUp: return field;
    case kScrollPart_PageDown: return -field;
    default: return 0.0;
    }
}

void TSkyScroller::AdjustScrollBars()
{
    // Either bar may be missing on its own; the work is needless only when both are.
    if (fScene == nullptr || fScene->fProjector == nullptr || (mVerticalBar == nullptr && mHorizontalBar == nullptr))
        return;
    TSphericalVector centre;
    fScene->fProjector->GetCentreSpherical(centre);
    if (mVerticalBar != nullptr) {
        // The range goes in before the value, so that the value is set against the limits it was
        // computed for.
        mVerticalBar->SetMinimum(-90);
        mVerticalBar->SetMaximum(90);
        mVerticalBar->SetValue(LatitudeBarValue(centre.latitude));
    }
    if (mHorizontalBar != nullptr) {
        mHorizontalBar->SetMinimum(0);
        mHorizontalBar->SetMaximum(360);
        mHorizontalBar->SetValue(LongitudeBarValue(centre.longitude));
    }
}

void TSkyScroller::ReceiveMessage(SInt32 message, void* parameter)
{
    switch (message) {
    case msg_ThumbReleased:
        // With immediate updates the view followed the thumb already.
        if (!UsesImmediateUpdates() && parameter != nullptr) {
            // The parameter of this message has to be the bar itself; SetCentreFromBar compares it
            // with the two members to choose the angle.
            auto* bar = static_cast<LNativeScrollBar*>(parameter);
            SetCentreFromBar(bar, bar->GetValue());
        }
        break;
    case msg_ViewDirectionAnnounced:
        AdjustScrollBars();
        break;
    case kProjectorReplacedMessage:
        ListenToViewDirection();
        break;
    case msg_ScrollActionStarts:
        // Every scroll message of a bar is announced; the first of a
        // gesture starts it.
        if (!fGestureRunning)
            StartGesture();
        break;
    case msg_ScrollingEnds:
        // An end without a start is ignored: there would be no remembered centre for an undo
        // action to return to.
        if (fGestureRunning)
            EndGesture();
        break;
    default:
        break;
    }
}

void TSkyScroller::SetCentreFromBar(LNativeScrollBar* bar, SInt32 value)
{
    TProjector* projector = fScene->fProjector;
    TSphericalVector centre;
    // The present centre supplies the angle that this bar does not govern, so that a vertical drag
    // keeps the longitude and a horizontal one the latitude.
    projector->GetCentreSpherical(centre);
    if (bar == mVerticalBar)
        centre.latitude = -value * kRadiansPerDegree;
    else if (bar == mHorizontalBar)
        centre.longitude = -value * kRadiansPerDegree;
    else
        return;
    // Only the direction counts, so the vector is built with length 1 whatever radius came back.
    centre.radius = 1.0;
    const TFixedVector vector{TVector(centre)};
    projector->CentreOnVector(OrientationFrameKind(), &vector, false);
}

// The view is unlocked for the gesture; what it followed and where it
// looked go to the undo action at the end.
void TSkyScroller::StartGesture()
{
    fGestureRunning = true;
    if (gTimeFlowHost != nullptr)
        gTimeFlowHost->PlaySoundResource(kScrollSound);
    if (fSituation != nullptr)
        fSituation->SetChanged(true);
    // The centre and a copy of the locked object are taken before SetLockedObject(nullptr), after
    // which the scene no longer has the object to copy. A scene that was not locked is remembered
    // as null.
    fScene->fProjector->GetLocalCentreSpherical(fRememberedCentre);
    delete fRememberedLock;
    fRememberedLock = fScene->fLockedObject != nullptr ? fScene->fLockedObject->Clone() : nullptr;
    fScene->SetLockedObject(nullptr);
}

void TSkyScroller::EndGesture()
{
    fGestureRunning = false;
    fScene->ForceRedraw();
    fScene->InvalidateFrame();
    auto* action = new TScrollAction(fScene, fRememberedCentre, kSkyActionStrings, kScrollUndoItem, true);
    action->fLockedObject = fRememberedLock;
    // The action has the object now. Clearing the member keeps the destructor and the next
    // StartGesture from deleting it as well.
    fRememberedLock = nullptr;
    // Without a situation nobody could keep the action for undoing, so it is dropped and the
    // scroll stands.
    if (fSituation != nullptr)
        fSituation->SubmitAction(action);
    else
        delete action;
}

// Each step is shown before the next one comes, through the view's own
// drawing pass.
void TSkyScroller::DrawSceneNow()
{
    fScene->ForceRedraw();
    fScene->DrawNow();
}

void TSkyScroller::VertScrollAction(SInt16 part)
{
    TurnByPart(mVerticalBar, part);
}

void TSkyScroller::HorzScrollAction(SInt16 part)
{
    TurnByPart(mHorizontalBar, part);
}

// The bar's value follows the view, since the view may stop at a pole.
void TSkyScroller::TurnByPart(LNativeScrollBar* bar, SInt16 part)
{
    if (fScene == nullptr || bar == nullptr)
        return;
    double horizontal = 0, vertical = 0;
    // Steps are parts of the visible field, so the same arrow turns the view less when it is
    // zoomed in.
    fScene->GetFieldAngles(horizontal, vertical);
    TProjector* projector = fScene->fProjector;
    if (bar == mVerticalBar) {
        projector->SetCentreLatitude(OrientationFrameKind(),
                                     projector->GetCentreLatitude() + StepOfPart(part, vertical), false);
        // The angle is read back from the projector and not taken from the sum above. With a field
        // of 45 degrees an arrow down from 10.5 gives 7.5, and the bar shows -7.
        bar->SetValue(LatitudeBarValue(projector->GetCentreLatitude()));
    } else {
        projector->SetCentreLongitude(OrientationFrameKind(),
                                      projector->GetCentreLongitude() + StepOfPart(part, horizontal), false);
        bar->SetValue(LongitudeBarValue(projector->GetCentreLongitude()));
    }
    DrawSceneNow();
    // The scene has just drawn in its own coordinates; the bar, whose gesture is still running,
    // needs the drawing focus back.
    bar->FocusForDrawing();
}

void TSkyScroller::ThumbTracked(SInt32 value, LNativeScrollBar* bar)
{
    // The bar's value is not set here, as it is the thumb that leads. A horizontal value of 300
    // becomes -300 degrees, the same longitude as 60.
    if (!UsesImmediateUpdates() || fScene == nullptr || bar == nullptr)
        return;
    TProjector* projector = fScene->fProjector;
    if (bar == mVerticalBar)
        projector->SetCentreLatitude(OrientationFrameKind(), -value * kRadiansPerDegree, false);
    else if (bar == mHorizontalBar)
        projector->SetCentreLongitude(OrientationFrameKind(), -value * kRadiansPerDegree, false);
    else
        return;
    DrawSceneNow();
    bar->FocusForDrawing();
}

// --- Frame and drawing -------------------------------------------------------------

void TSkyScroller::GrowFrame(SInt32 dw, SInt32 dh, Boolean refresh)
{
    LActiveScroller::GrowFrame(dw, dh, refresh);
    // After the base class, because the layout is chosen by the new width.
    LayOutReadouts();
}

// Narrow scrollers leave the readouts their icons only; wide ones give them
// room for their texts, taken from the horizontal bar.
void TSkyScroller::LayOutReadouts()
{
    const Boolean wide = mWidth >= kWideScrollerWidth;
    // The moves below are relative, so they may run only when the layout changes; repeated at
    // every resize they would add up. Without the bar the flag stays as it was.
    if (wide == fWideLayout || mHorizontalBar == nullptr)
        return;
    fWideLayout = wide;
    const SInt32 sign = wide ? 1 : -1;
    const SInt32 shift = sign * kWideReadoutShift;
    SInt16 barW = 0, barH = 0;
    mHorizontalBar->GetFrameDimensions(barW, barH);
    mHorizontalBar->ShiftFrame(shift, 0, true);
    // The width loses what the left edge gained, so the right edge stays put: a shift of 100 moves
    // the bar 100 right and makes it 100 narrower. Going back to narrow, the negative sign undoes
    // both.
    mHorizontalBar->SetFrameDimensions(SInt16(barW - shift), barH, true);
    if (LPane* location = FindPaneWithID(kLocationReadoutID))
        location->GrowFrame(sign * kLocationReadoutGain, 0, true);
    if (LPane* time = FindPaneWithID(kTimeReadoutID)) {
        // The time readout first makes way for the wider location beside it, then grows by its own
        // gain.
        time->ShiftFrame(sign * kLocationReadoutGain, 0, true);
        time->GrowFrame(sign * kTimeReadoutGain, 0, true);
    }
}

// A white margin round the sky view; the corner below the vertical bar is
// cleared when the window's bottom bar covers the grow box. The pane is
// focused: it draws in its own coordinates.
void TSkyScroller::DrawContent()
{
    LActiveScroller::DrawContent();
    if (fScene == nullptr)
        return;
    QDRect frame{};
    fScene->ComputePortFrame(frame);
    // The frame comes in port coordinates, while the filling below works in the pane's own.
    PortRectToLocal(frame);
    const SInt16 t = frame.top, l = frame.left, b = frame.bottom, r = frame.right;
    gGDI.ResetPen();
    gGDI.SetForegroundColor(kWhite);
    // Each is top, left, bottom, right: the strips above and left of the view reach to the pane's
    // edge, those below and right are two pixels wide.
    const QDRect margins[] = {
        {0, 0, t, SInt16(r + 2)},
        {b, 0, SInt16(b + 2), SInt16(r + 2)},
        {0, 0, SInt16(b + 2), l},
        {0, r, SInt16(b + 2), SInt16(r + 2)},
    };
    for (const QDRect& margin : margins)
        gGDI.FillRectWithPen(margin);
    LWindow* window = GetContainingWindow();
    if (window == nullptr) {
        SignalString_("!(theWindow)");
        return;
    }
    HWND bottomBar = window->GetStatusBar();
    if (bottomBar != nullptr && IsWindowVisible(bottomBar)) {
        QDRect local{};
        ComputeLocalFrame(local);
        const QDRect corner{SInt16(local.bottom - kCornerSize), SInt16(local.right - kCornerSize), local.bottom,
                            local.right};
        // The foreground is still white from the margins, and the erasing uses the background, so
        // the content colours are put back first.
        ApplyContentColors();
        gGDI.EraseRectToBackground(corner);
    }
}

void TSkyScroller::ActivatedHook()
{
    // With the bars off the base class's activation is left out, so that nothing in it touches
    // bars that are meant to stay hidden.
    if (fBarsShown != 0)
        LActiveScroller::ActivatedHook();
}

// --- Command 7003 --------------------------------------------------------------------

void TSkyScroller::GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                                    StringPtr name)
{
    if (command != cmd_ScrollBars) {
        LCommander::GetCommandStatus(command, enabled, usesMark, mark, name);
        return;
    }
    usesMark = true;
    mark = fBarsShown != 0 ? kCheckMark : 0;
    // Full-screen windows push the bars beyond the screen's edge already.
    auto* window = dynamic_cast<TDocumentWindow*>(GetContainingWindow());
    const Boolean skyKind = window != nullptr && (window->GetPaneID() == kSkyWindowPaneID ||
                                                  window->GetPaneID() == kSpaceShipWindowPaneID);
    // A window of another class fails the cast and makes skyKind false, which also keeps
    // GetScreenMode from being called on null.
    enabled = skyKind && window->GetScreenMode() == 0 && !UDesktop::FrontWindowIsModal();
}

Boolean TSkyScroller::HandleCommand(CommandT command, void* parameter)
{
    if (command != cmd_ScrollBars)
        return LCommander::HandleCommand(command, parameter);
    ToggleBars();
    return true;
}

// The two branches mirror each other: hiding grows the frame before the panes go, showing brings
// the panes back before it shrinks. A frame of 600 by 400 becomes 615 by 416 and returns to 600 by
// 400. The flag turns over last, since it chose the branch.
void TSkyScroller::ToggleBars()
{
    if (fBarsShown != 0) {
        GrowFrame(kHiddenBarsGrowth, kHiddenBarsDown, true);
        SetBarsAndReadoutsVisible(false);
        SetWindowGrowBox(false);
    } else {
        SetBarsAndReadoutsVisible(true);
        GrowFrame(-kHiddenBarsGrowth, -kHiddenBarsDown, true);
        SetWindowGrowBox(true);
    }
    fBarsShown = fBarsShown != 0 ? 0 : 1;
}

void TSkyScroller::SetBarsAndReadoutsVisible(Boolean visible)
{
    for (LPane* pane : {static_cast<LPane*>(mVerticalBar), static_cast<LPane*>(mHorizontalBar),
                        FindPaneWithID(kLocationReadoutID), FindPaneWithID(kTimeReadoutID)}) {
        // A scroller may lack a bar, and a readout may not be found by its id.
        if (pane == nullptr)
            continue;
        if (visible)
            pane->ShowPane();
        else
            pane->HidePane();
    }
}

void TSkyScroller::SetWindowGrowBox(Boolean on)
{
    // Only a document window has this attribute; in another window, or in none, the call does
    // nothing.
    if (auto* window = dynamic_cast<TDocumentWindow*>(GetContainingWindow()))
        window->SetGrowBoxAttribute(on);
}
