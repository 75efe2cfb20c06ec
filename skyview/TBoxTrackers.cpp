/*
 * Turns a mouse drag into a box and acts on it when the drag ends. TrackTo keeps the box in fBox
 * for that last step, while the outline and the labels work it out again from the two points.
 * Outlines are drawn by XOR, so the same outline drawn a second time with the same pattern wipes
 * itself out. EndTracking takes the labels off first and then measures fBox, since a box with a
 * side of click size or less is not treated as a box.
 */
#include "skyview/TBoxTrackers.h"

#include "astronomy/TTimeFlowHost.h"
#include "astronomy/UAngleFormatting.h"
#include "core/LString.h"
#include "core/UKeyState.h"
#include "renderer/TProjector.h"
#include "skyview/TScene.h"
#include "toolbox/TbEnvironment.h"
#include "toolbox/TbPorts.h"
#include "toolbox/TbText.h"
#include "toolbox/TbTime.h"
#include "toolkit/PelloryGDI.h"

#include <windows.h>

#include <algorithm>

namespace {

// A box no wider (higher) than this is a click, and gets no label there.
constexpr SInt16 kClickSize = 5;
// The labels stand this far off the box's edges.
constexpr SInt16 kLabelGap = 5;
// Room for the widest label text.
constexpr const char* kWidestLabel = "~360WW";
constexpr SInt16 kRegionTextSize = 12;
// Box edges keep to steps of this many pixels unless Alt is held.
constexpr SInt16 kRegionStep = 4;
// A still box marches its outline once every this many ticks.
constexpr UInt32 kMarchTicks = 4;
constexpr SInt16 kMagnifierTextSize = 9;
// Sounds of the magnifier zooming in and out.
constexpr SInt16 kZoomInSound = 9014;
constexpr SInt16 kZoomOutSound = 9015;
constexpr Pattern kGreyPattern{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};

// Every region tracker marches the same patterns.
TMarchingPatterns sRegionPatterns;

// The division drops its remainder towards zero, so a point moves back towards the start on either
// side of it: from a start of 10, 17 becomes 14 and 3 becomes 6.
SInt16 Snapped(SInt16 point, SInt16 start)
{
    return SInt16(start + (point - start) / kRegionStep * kRegionStep);
}

void WritePixels(SInt32 pixels, LString& out)
{
    Str255 text{};
    TbNumberToText(pixels, text);
    out.Assign(text);
}

void PlayZoomSound(SInt16 sound)
{
    if (gTimeFlowHost != nullptr)
        gTimeFlowHost->PlaySoundResource(sound);
}

// Converts the two corners of its own copy. Reading top and bottom as points relies on top, left
// and bottom, right lying side by side in the v, h order of QDPoint.
QDRect ToGlobal(QDRect rect)
{
    TbLocalToGlobal(reinterpret_cast<QDPoint*>(&rect.top));
    TbLocalToGlobal(reinterpret_cast<QDPoint*>(&rect.bottom));
    return rect;
}

} // namespace

// ---------------------------------------------------------------------------
// Labels

void TBoxLabels::Prepare()
{
    const LString255 widest(kWidestLabel);
    fTop.SizeFor(widest.AsStringPtr());
    fSide.SizeFor(widest.AsStringPtr());
}

void TBoxLabels::Show(const QDRect& box, TScene* scene, TMouseTracker* tracker,
                      const std::function<void(SInt32 pixels, LString& out)>& format)
{
    // The old labels must come off before the new places are saved, or the saved pixels would hold
    // old text.
    Restore();
    const SInt16 width = box.right - box.left;
    const SInt16 height = box.bottom - box.top;
    // For a box with left 20, right 60, top 30 and bottom 50, the width label goes to h 40, v 25
    // and the height label to h 65, v 40.
    const QDPoint top{SInt16(box.top - kLabelGap), SInt16(box.left + width / 2)};
    const QDPoint side{SInt16(box.top + height / 2), SInt16(box.right + kLabelGap)};
    fTop.SaveUnder(top);
    fSide.SaveUnder(side);
    tracker->SetTrackerColour(scene);
    LString255 text;
    if (width > kClickSize) {
        format(width, text);
        DrawTrackerText(top, text.AsStringPtr());
    }
    if (height > kClickSize) {
        format(height, text);
        DrawTrackerText(side, text.AsStringPtr());
    }
}

void TBoxLabels::Restore()
{
    fTop.Restore();
    fSide.Restore();
}

// ---------------------------------------------------------------------------
// The magnifier

TZoomBoxTracker::TZoomBoxTracker(TScene* scene, QDPoint start, Boolean zoomOut)
    : TMouseTracker(scene, start), fScene(scene), fZoomOut(zoomOut)
{
    scene->SetLockedObject(nullptr);
}

void TZoomBoxTracker::BeginTracking()
{
    // The text size has to be set before Prepare, which measures the widest label in the current
    // font.
    MakeTrackerText(kMagnifierTextSize);
    fLabels.Prepare();
}

// With Control the press itself zooms out: there is no box to drag.
Boolean TZoomBoxTracker::IsMouseReleased()
{
    return fZoomOut || TMouseTracker::IsMouseReleased();
}

void TZoomBoxTracker::TrackTo(const QDPoint* start, const QDPoint* current, Boolean moved)
{
    // Without a move fBox stays as it was. If the mouse never moves it is still all zeros, which
    // EndTracking takes for a click.
    if (moved)
        fBox = RectOfPoints(*start, *current);
}

void TZoomBoxTracker::DrawFeedback(const QDPoint* start, const QDPoint* current)
{
    XorOutlineRect(RectOfPoints(*start, *current), kGreyPattern);
}

// The box's angular size, "about" so many degrees, minutes or seconds.
void TZoomBoxTracker::DrawTrackerLabels(const QDPoint* start, const QDPoint* current)
{
    const double radiansPerPixel = fScene->fProjector->fRadiansPerPixel;
    // The scale is captured by value. At 0.001 radians per pixel a side of 50 pixels is labelled
    // as 0.05 radians. The + 1 below skips the length byte of the Pascal string.
    fLabels.Show(RectOfPoints(*start, *current), fScene, this, [radiansPerPixel](SInt32 pixels, LString& out) {
        LString255 angle;
        AngleUnitSymbol(radiansPerPixel * pixels, angle);
        out.Assign("~");
        out.AppendText(angle.AsStringPtr() + 1, angle.Length());
    });
}

void TZoomBoxTracker::EndTracking()
{
    fLabels.Restore();
    const SInt16 width = fBox.right - fBox.left;
    const SInt16 height = fBox.bottom - fBox.top;
    // One short side is enough for a click: a box of 200 by 5 pixels steps the zoom round the
    // press point and its shape is ignored.
    if (fZoomOut || width <= kClickSize || height <= kClickSize) {
        PlayZoomSound(fZoomOut ? kZoomOutSound : kZoomInSound);
        fScene->CentreOnPoint(fStart);
        fScene->ZoomStep(!fZoomOut, true, true);
        return;
    }
    PlayZoomSound(kZoomInSound);
    ZoomToBox();
}

// The box's centre becomes the view's, and its larger side the view's.
void TZoomBoxTracker::ZoomToBox()
{
    TProjector* projector = fScene->fProjector;
    const SInt16 width = fBox.right - fBox.left;
    const SInt16 height = fBox.bottom - fBox.top;
    const QDPoint middle{SInt16(fBox.top + height / 2), SInt16(fBox.left + width / 2)};
    TFixedVector target{};
    // When the middle has a negative coordinate or cannot be turned into a sky direction, the slew
    // is left out and the zoom below still goes ahead.
    if (middle.h >= 0 && middle.v >= 0 && projector->UnprojectPoint(kEquatorJ2000Frame, middle, &target))
        fScene->SlewToVector(target, false, false, 0.0);
    VRect sky{};
    fScene->GetSkyVRect(sky);
    const bool byWidth = height < width;
    // The larger side of the box is matched with the same side of the sky; a square goes by
    // height. A box of 200 by 100 pixels at 0.001 radians per pixel spans 0.2 radians, so a sky
    // 800 pixels wide gets a scale of 4000 pixels per radian, four times the old 1000.
    const double angle = projector->fRadiansPerPixel * (byWidth ? width : height);
    const double skySide = byWidth ? sky.right - sky.left : sky.bottom - sky.top;
    // ToGlobal works in the current port, so the scene has to be focused before the box is
    // converted.
    fScene->FocusForDrawing();
    const QDRect box = ToGlobal(fBox);
    fScene->SetViewScale(skySide / angle, false);
    QDRect whole{};
    fScene->GetSkyRect(whole);
    fScene->AnimateZoomRect(box, ToGlobal(whole));
}

// ---------------------------------------------------------------------------
// Region trackers

TRegionTracker::TRegionTracker(TScene* scene, QDPoint start) : TMouseTracker(scene, start), fScene(scene)
{
}

void TRegionTracker::BeginTracking()
{
    // Saved before the reset; EndTracking puts this state back, so the two calls must come in
    // pairs.
    TbGetPenState(&fSavedPen);
    gGDI.ResetPen();
    fScene->GetMouseInLocal(fLastMouse);
    MakeTrackerText(kRegionTextSize);
    fLabels.Prepare();
}

void TRegionTracker::ConstrainPoint(const QDPoint* start, QDPoint* current)
{
    TMouseTracker::ConstrainPoint(start, current);
    // Alt is looked at on each call, so pressing it in mid-drag frees the edges from the next
    // point on.
    if (IsAltKeyDown())
        return;
    current->v = Snapped(current->v, start->v);
    current->h = Snapped(current->h, start->h);
}

void TRegionTracker::TrackTo(const QDPoint* start, const QDPoint* current, Boolean moved)
{
    fBox = RectOfPoints(*start, *current);
    if (!moved) {
        // With the mouse still, the first XOR removes the outline on the screen and the second
        // draws it with the rotated pattern. That works only while the outline was drawn with the
        // present fA, as DrawFeedback does.
        const UInt32 began = TbTickCount();
        XorOutlineRect(fBox, sRegionPatterns.fA);
        sRegionPatterns.Rotate();
        XorOutlineRect(fBox, sRegionPatterns.fA);
        // Waits out the rest of the ticks to set the marching pace; the unsigned difference stays
        // right when the tick count wraps round.
        while (TbTickCount() - began < kMarchTicks)
            Sleep(1);
    }
    fLastMouse = *current;
}

void TRegionTracker::EndTracking()
{
    fLabels.Restore();
    TbSetPenState(&fSavedPen);
}

void TRegionTracker::DrawFeedback(const QDPoint* start, const QDPoint* current)
{
    XorOutlineRect(RectOfPoints(*start, *current), sRegionPatterns.fA);
}

void TRegionTracker::DrawTrackerLabels(const QDPoint* start, const QDPoint* current)
{
    fLabels.Show(RectOfPoints(*start, *current), fScene, this, WritePixels);
}

Boolean TRegionTracker::IsBox() const
{
    // Both sides must pass: 6 by 6 is a box, 300 by 5 is not.
    return fBox.right - fBox.left > kClickSize && fBox.bottom - fBox.top > kClickSize;
}

void TPictureRegionTracker::EndTracking()
{
    // The base takes the labels off and puts the pen back before the marquee goes up.
    TRegionTracker::EndTracking();
    if (IsBox())
        fScene->ShowMarquee(fBox);
}

TMovieRegionTracker::TMovieRegionTracker(TScene* scene, QDPoint start) : TRegionTracker(scene, start)
{
    QDRect sky{};
    scene->GetSkyRect(sky);
    fLimit = QDPoint{SInt16(sky.bottom - kMovieNoticeHeight), sky.right};
}

void TMovieRegionTracker::ConstrainPoint(const QDPoint* start, QDPoint* current)
{
    // Limited before the snap, which moves a point only towards the start: from a start above the
    // limit, the stepping cannot carry the edge below it again.
    current->v = std::min(current->v, fLimit.v);
    TRegionTracker::ConstrainPoint(start, current);
}

void TMovieRegionTracker::DrawFeedback(const QDPoint* start, const QDPoint* current)
{
    const QDRect box = RectOfPoints(*start, *current);
    // The strip begins at the box's bottom edge and keeps a fixed grey. The marching in TrackTo
    // redraws only the box, so the strip stands still.
    XorOutlineRect(QDRect{box.bottom, box.left, SInt16(box.bottom + kMovieNoticeHeight), box.right}, kGreyPattern);
    TRegionTracker::DrawFeedback(start, current);
}

void TMovieRegionTracker::EndTracking()
{
    TRegionTracker::EndTracking();
    if (!IsBox())
        return;
    // A box of 101 by 81 pixels is recorded and one of 100 by 81 beeps; a click has already
    // returned without a sound.
    if (fBox.right - fBox.left > kSmallestMovieWidth && fBox.bottom - fBox.top > kSmallestMovieHeight)
        fScene->StartMovieRecording(&fBox);
    else
        TbBeep(1);
}
