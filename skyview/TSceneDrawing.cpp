// The drawing pass of the sky view: from an update to pixels in the window.
// The whole sky is drawn into an offscreen buffer in the screen's format,
// layer by layer in serial order, and copied to the window once.
#include "skyview/TScene.h"

#include "core/UDebugging.h"
#include "core/w_TBusyCursor.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TLocation.h"
#include "layers/TConstellationLayerHandler.h"
#include "layers/TLayerHandler.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TPlanetLayer.h"
#include "toolkit/SkyPalette.h"
#include "renderer/TLineClipper.h"
#include "renderer/TProjector.h"
#include "renderer/TScreenEnvironment.h"
#include "skyview/FloaterRefresh.h"
#include "layers/ScreenDepth.h"
#include "skyview/TMarquee.h"
#include "layers/TPreferences.h"
#include "skyview/TSituation.h"
#include "layers/TSkyViewHost.h"
#include "skyview/TSkyViewPlugins.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbPictureReader.h"
#include "toolbox/TbPictures.h"
#include "toolbox/TbPorts.h"
#include "toolbox/TbRegions.h"
#include "toolbox/TbTime.h"
#include "toolbox/TbWindows.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDrawingUtils.h"

#include <float.h>

namespace {

constexpr RGBColor kBlack{0, 0, 0};
constexpr Pattern kSolidPattern{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};

// Ticks the mouse must rest on a view before the cursor is hidden.
constexpr UInt32 kCursorRestTicks = 100;

// Where the mouse last rested, and when the cursor may be hidden.
QDPoint sLastMousePoint{-32768, -32768};
UInt32 sCursorDeadline = 0;

// Without a host to ask for preferences the answer is false, so no marks are drawn.
Boolean PreferenceShowsNadirMarks()
{
    return gSkyViewHost != nullptr && gSkyViewHost->GetPreferences().fShowNadirMarks;
}

// The background layer, drawn first over the whole frame, paints the sky
// before anything else draws, and the projection edge what lies beyond it:
// together every pixel of a pass.
Boolean PassCoversImage(const TSituation* situation)
{
    const LItemArray* list = situation != nullptr ? situation->fLayerList : nullptr;
    if (list == nullptr)
        return false;
    // The background counts only as item 1 of the list, because anything drawn before it would be
    // painted over. The projection edge may stand at any position. A null item is skipped but
    // still uses up its index.
    Boolean backgroundFirst = false, edge = false;
    for (ArrayIndexT i = 1; i <= ArrayIndexT(list->GetCount()); ++i) {
        TLayer* layer = nullptr;
        if (!list->CopyItem(i, &layer) || layer == nullptr)
            continue;
        backgroundFirst = backgroundFirst || (i == 1 && layer->GetSerialNumber() == kBackgroundSerial);
        edge = edge || layer->GetSerialNumber() == kProjectionEdgeSerial;
    }
    return backgroundFirst && edge;
}

} // namespace

void TScene::DrawInRegion(RgnHandle region)
{
    if (!IsShownOnScreen() || !FocusForDrawing())
        return;
    if (SetDrawingRegion(region))
        DrawFrameWithAddOns();
    // The region is cleared even when nothing was drawn, so the next call does not start with this
    // one's region.
    TbClearRegion(mDrawingRegion);
}

// Called at the start of each DrawContent, so the wait is checked only when a view draws. If the
// mouse is seen to move at tick 5000, the deadline is 5100; the first pass from then on with the
// mouse over this view hides the cursor and sets the deadline 100 ticks ahead. The position and
// deadline are shared by all views. The starting point of -32768 lies off any screen, so the first
// call just starts the wait.
void TScene::HideCursorWhileStill()
{
    const QDPoint mouse = GetScreenMousePoint();
    const UInt32 now = TbTickCount();
    if (mouse.h != sLastMousePoint.h || mouse.v != sLastMousePoint.v) {
        sLastMousePoint = mouse;
        sCursorDeadline = now + kCursorRestTicks;
        return;
    }
    QDPoint local{};
    if (now >= sCursorDeadline && FindSceneAtPoint(mouse, local) == this) {
        TbObscureCursor();
        sCursorDeadline = now + kCursorRestTicks;
    }
}

void TScene::DrawContent()
{
    HideCursorWhileStill();
    if (!fPrinting && gBusyCursor != nullptr)
        gBusyCursor->StartBusy();
    QDRect portRect{};
    GetSkyPortRect(portRect);
    QDRect global = portRect;
    QDPoint origin{0, 0};
    // Each corner is converted in place by treating two neighbouring fields as a point. This
    // relies on QDRect holding top, left, bottom, right in that order and on QDPoint holding v
    // before h.
    TbLocalToGlobal(reinterpret_cast<QDPoint*>(&global.top));
    TbLocalToGlobal(reinterpret_cast<QDPoint*>(&global.bottom));
    TbLocalToGlobal(&origin);
    // Refreshed for every pass because the recording notice chooses its text colour by it.
    gScreenDepth = GetScreenDepth();
    try {
        // Puts the floating-point unit back to its default state, so that settings left by other
        // code do not affect this pass's arithmetic.
        _fpreset();
        gGDI.SetDrawingTargetToPane(this);
        // A print pass draws straight to its port. A screen pass needs the buffer, and DrawScene
        // returns early if the environment is not offscreen.
        const UInt8 type = fPrinting ? TScreenEnvironment::kOnscreen : TScreenEnvironment::kOffscreen;
        fScreenEnvironment->SetPassCoversImage(PassCoversImage(fSituation));
        if (fScreenEnvironment->SetUpEnvironment(type, &global, origin, nullptr)) {
            DrawScene(portRect, kUpdateDrawing);
            gGDI.SetDrawingTargetToPane(this);
            fScreenEnvironment->SetUpEnvironment(TScreenEnvironment::kOnscreen, &global, origin, nullptr);
        }
        UpdatePlanetFloater();
    } catch (...) {
        // Whatever the drawing throws ends here, so callers see a black sky rather than an
        // exception.
        FillBlackAfterFailure();
    }
    if (gBusyCursor != nullptr)
        gBusyCursor->StopBusy();
}

// The planet floater's list follows what the active view shows.
void TScene::UpdatePlanetFloater()
{
    if (!fPrinting && sActiveScene == this)
        RefreshPlanetList();
}

void TScene::FillBlackAfterFailure()
{
    QDRect rect{};
    GetSkyPortRect(rect);
    // The failed pass may have left the offscreen buffer as the target, so the pane is made the
    // target again before filling.
    gGDI.SetDrawingTargetToPane(this);
    gGDI.ResetPen();
    gGDI.SetForegroundColor(kBlack);
    gGDI.FillRectWithPen(rect);
    ValidateFrame(true);
}

void TScene::PrintContent(SInt32 /*h*/, SInt32 /*v*/)
{
    // The flag steers the whole pass: no offscreen buffer, feet, movie frame, overlays or marquee,
    // but a border of print pen thickness. It must be cleared again before the next screen pass.
    fPrinting = true;
    fPrintInColour = IsColorPort(GetQuickDrawPort());
    const int saved = gGDI.SaveDeviceContext();
    // The page gets only what the pane shows of the sky.
    gGDI.ClipToRect(GetRevealedRect());
    DrawContent();
    gGDI.RestoreDeviceContext(saved);
    FocusForDrawing();
    fPrinting = false;
}

void TScene::DrawScene(const QDRect& rect, SInt16 mode)
{
    // Copied before anything is drawn, so the frame recorded later uses the rectangle as it was
    // when the pass began.
    const QDRect movieRect = fMovieRect;
    // Screen passes reset both scales to 1; a print pass keeps the values set for it beforehand.
    // The early return below leaves fNeedsRedraw as it was, so a change not yet drawn is not
    // forgotten.
    if (!fPrinting) {
        fPrintPenScale = 1.0;
        fPrintScale = 1.0;
        if (!fScreenEnvironment->IsOffscreen())
            return;
    }
    const VRect area(rect.top, rect.left, rect.bottom, rect.right);
    gLineClipper.SetLineClip(&area);
    if (gSkyViewPlugins != nullptr)
        gSkyViewPlugins->PrepareDrawTimeMarks(fScreenEnvironment);
    // This must come before the planet list is built, because a locked view may be recentred here
    // and the list has to match the final projection.
    BeginSceneDrawing();
    const Boolean moving = mode == kMovingDrawing;
    if (fSituation != nullptr && fSituation->fPlanetLayer != nullptr)
        fSituation->fPlanetLayer->BuildPlanetDrawList(this, fScreenEnvironment, area, moving);
    DrawLayers(rect, moving);
    DrawFeetAndBorder(rect);
    if (moving && PreferenceShowsNadirMarks() && fProjector != nullptr)
        DrawZenithNadirMarks(rect);
    // The frame is taken before the overlays so that the notice and the subpanes stay out of the
    // movie. A failure is handled only after the overlays, since stopping the recording deletes
    // the control strip's buttons, which are subpanes being drawn there.
    if (!fPrinting) {
        const OSErr frameError = RecordFrameIfDue(movieRect);
        DrawOverlays();
        if (frameError != noErr)
            StopRecordingAfterFailedFrame();
    }
    EndSceneDrawing();
    // Cleared last because RecordFrameIfDue reads it: clearing it earlier would record no frames.
    // A later repaint without a change finds it false and adds none.
    fNeedsRedraw = false;
}

void TScene::DrawLayers(const QDRect& rect, Boolean moving)
{
    const VRect area(rect.top, rect.left, rect.bottom, rect.right);
    Boolean planetsDrawn = false;
    // The constellation labels and the selection marks belong in front of
    // the first labelled layer; a pass that meets none is reported.
    Boolean labelsDrawn = false;
    const LItemArray* list = fSituation != nullptr ? fSituation->fLayerList : nullptr;
    for (ArrayIndexT i = 1; list != nullptr && i <= ArrayIndexT(list->GetCount()); ++i) {
        TLayer* layer = nullptr;
        if (!list->CopyItem(i, &layer) || layer == nullptr)
            continue;
        // The comparison is "at least", so if the first ground layer itself is absent, the next
        // higher one triggers the planets. The flag keeps them to one drawing per pass.
        if (!planetsDrawn && layer->GetSerialNumber() >= kFirstGroundLayer) {
            planetsDrawn = true;
            DrawPlanetsUnderGround(area, moving);
        }
        if (gBusyCursor != nullptr) {
            Str255 name{};
            layer->GetHandler()->GetLayerName(name);
            gBusyCursor->SetBusyStatusText(name);
            gBusyCursor->CheckBusy();
        }
        // Kept in its own variable because labelsDrawn changes before the layer is drawn, while
        // the late marks must follow it. The order is labels, early marks, this layer, late marks.
        const Boolean firstLabelled = !labelsDrawn && layer->GetSerialNumber() >= kFirstLabelledLayer;
        if (firstLabelled) {
            labelsDrawn = true;
            DrawLabelsAndEarlyMarks();
        }
        layer->Draw(this, fScreenEnvironment, area, moving);
        if (firstLabelled)
            fSituation->DrawLateSelectionMarks(this);
    }
    if (!labelsDrawn)
        SignalString_("!constellationLabelsDrawn");
}

void TScene::DrawPlanetsUnderGround(const VRect& area, Boolean moving)
{
    if (fSituation->fPlanetLayer != nullptr)
        fSituation->fPlanetLayer->DrawPlanetList(this, fScreenEnvironment, area, moving);
}

void TScene::DrawLabelsAndEarlyMarks()
{
    // If the layer is null or of another type, the cast gives null and only the labels are left
    // out; the selection marks are still drawn.
    if (auto* constellations = dynamic_cast<TConstellationLayer*>(fSituation->fConstellationLayer))
        constellations->DrawConstellationLabels(this);
    fSituation->DrawEarlySelectionMarks(this);
}

void TScene::BeginSceneDrawing()
{
    // A locked view follows its object before every drawing.
    if (fLockedObject != nullptr) {
        GoToObject(fLockedObject, false, false, false);
        FocusForDrawing();
    }
    gGDI.ResetPen();
    // Paired with EndDrawing in EndSceneDrawing. StopRecordingAfterFailedFrame ends and begins
    // drawing again around its dialog, which keeps the pair balanced.
    fScreenEnvironment->BeginDrawing();
}

void TScene::EndSceneDrawing()
{
    fScreenEnvironment->EndDrawing();
    if (gBusyCursor != nullptr)
        gBusyCursor->StopBusy();
    FocusForDrawing();
    fScreenEnvironment->CopyToWindow(nullptr);
    ValidateFrame(true);
    NoteLastDrawing();
    // The marquee goes directly onto the window after the copy, so it is never part of the buffer
    // or of a recorded frame.
    if (!fPrinting && (fMarqueeShown || fRecording)) {
        FocusForDrawing();
        fMarquee->DrawMarquee();
    }
}

void TScene::NoteLastDrawing()
{
    GetSkyVRect(fLastSkyRect);
    if (fProjector == nullptr)
        return;
    // The point takes v first. A sky rectangle of top 0, left 100, bottom 400, right 700 gives v
    // 200, h 400. Without a projector only the rectangle is updated, and the earlier centre and
    // scale stay.
    const QDPoint centre{SInt16((fLastSkyRect.top + fLastSkyRect.bottom) / 2),
                         SInt16((fLastSkyRect.left + fLastSkyRect.right) / 2)};
    fProjector->UnprojectAnyPoint(frame_EquatorJ2000, centre, &fLastCentre);
    fLastScale = fProjector->fScale;
}

Boolean TScene::GetLastDrawing(TFixedVector& outCentre, VRect& outSkyRect, double& outScale) const
{
    outCentre = fLastCentre;
    outSkyRect = fLastSkyRect;
    outScale = fLastScale;
    // No direction is the zero vector, so an all-zero centre means there is none to report. The
    // outputs are filled in either case.
    return fLastCentre.x != 0 || fLastCentre.y != 0 || fLastCentre.z != 0;
}

void TScene::DrawOverlays()
{
    // The notice comes before the subpanes because the control strip's buttons lie on top of it.
    if (fRecording && !fPrinting)
        DrawRecordingNotice();
    if (CountSubpanes() == 0)
        return;
    RgnHandle region = TbNewRegion();
    TbRectToRegion(region, &mRevealedRect);
    DrawSubpanes(region);
    TbDisposeRegion(region);
}

// The caller makes sure there is a projector. Only the projected point is tested against the
// rectangle, so an icon may reach over its edge. For a point at v 100, h 200 the zenith icon hangs
// below it, from 100 to 132, and the nadir icon stands above it, from 68 to 100; both span 185 to
// 217 across.
void TScene::DrawZenithNadirMarks(const QDRect& rect)
{
    const TFixedVector zenith(0, 0, kUnitFixed);
    const TFixedVector nadir(0, 0, -kUnitFixed);
    VPoint p{};
    if (fProjector->ProjectToPoint(kLocalFrame, &zenith, &p) && p.v >= rect.top && p.v < rect.bottom
        && p.h >= rect.left && p.h < rect.right)
        gGDI.DrawColorIcon(kZenithMarkIcon,
                           QDRect{SInt16(p.v), SInt16(p.h - 15), SInt16(p.v + 32), SInt16(p.h + 17)});
    if (fProjector->ProjectToPoint(kLocalFrame, &nadir, &p) && p.v >= rect.top && p.v < rect.bottom
        && p.h >= rect.left && p.h < rect.right)
        gGDI.DrawColorIcon(kNadirMarkIcon,
                           QDRect{SInt16(p.v - 32), SInt16(p.h - 15), SInt16(p.v), SInt16(p.h + 17)});
}

void TScene::DrawFeetAndBorder(const QDRect& rect)
{
    QDRect sky{};
    GetSkyRect(sky);
    if (fSituation != nullptr && fProjector != nullptr && fSituation->fSituationSettings.fFeetShown
        && !fProjector->IsFlippedVertically() && !fPrinting && !IsChartView())
        DrawFeet(sky, rect);
    if (!fPrinting && !IsChartView())
        return;
    gGDI.SetForegroundColor(kBlack);
    if (!fPrinting) {
        gGDI.OutlineRect(sky);
        return;
    }
    // A printed frame as thick as the print pen, all of it inside the sky
    // rectangle as a Toolbox frame is: the drawing layer's outline centres
    // thick pens on the edge.
    const SInt16 pen = SInt16(fPrintPenScale);
    gGDI.SetPenThickness(pen, pen);
    gGDI.ApplyPenState(kSolidPattern);
    gGDI.FillRectWithPen(QDRect{sky.top, sky.left, SInt16(sky.top + pen), sky.right});
    gGDI.FillRectWithPen(QDRect{SInt16(sky.bottom - pen), sky.left, sky.bottom, sky.right});
    gGDI.FillRectWithPen(QDRect{sky.top, sky.left, sky.bottom, SInt16(sky.left + pen)});
    gGDI.FillRectWithPen(QDRect{sky.top, SInt16(sky.right - pen), sky.bottom, sky.right});
}

void TScene::DrawFeet(const QDRect& sky, const QDRect& rect)
{
    const TFixedVector nadir(0, 0, -kUnitFixed);
    VPoint p{};
    if (!fProjector->ProjectToPoint(kLocalFrame, &nadir, &p) || fSituation->fXLocation == nullptr)
        return;
    SInt16 pictureID = 0, offset = 0;
    fSituation->fXLocation->GetIconIDs(pictureID, offset);
    // With sky.bottom 400, offset 50 and the nadir at v 200, the top is 350. As the nadir moves
    // down the feet move with it, and once the top reaches rect.bottom nothing is drawn and no
    // picture is loaded.
    const SInt32 top = sky.bottom / 2 - offset + p.v;
    if (sky.bottom - sky.top <= kFeetMinimumSkyHeight || top >= rect.bottom)
        return;
    PicHandle picture = TbGetPicture(pictureID);
    QDRect frame{};
    // The null test must come first, as the handle is dereferenced to read the frame. The frame
    // supplies only the size; the position comes from the nadir, with the picture centred on it
    // horizontally.
    if (picture == nullptr
        || !ReadPictureFrame(reinterpret_cast<const UInt8*>(*picture), TbGetHandleSize(Handle(picture)), frame))
        return;
    const SInt32 width = frame.right - frame.left, height = frame.bottom - frame.top;
    const SInt32 left = p.h - width / 2;
    const QDRect placed{SInt16(top), SInt16(left), SInt16(top + height), SInt16(left + width)};
    TbDrawPicture(picture, &placed);
}
