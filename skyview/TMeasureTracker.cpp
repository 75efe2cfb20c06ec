/*
 * Measures the angle between two points of the sky while the mouse is dragged. BeginTracking fixes
 * the start as a vector in the J2000 equatorial frame and sizes the labels; TrackMouse then calls
 * DrawTrackerLabels and DrawFeedback on each step that moved. The label step finds the end's
 * vector afresh and draws its texts over saved pixels, while the line goes on by exclusive or.
 * EndTracking puts back the pixels under the labels.
 */
#include "skyview/TMeasureTracker.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/FixedVectorAngles.h"
#include "astronomy/UAngleFormatting.h"
#include "core/UKeyState.h"
#include "layers/TSelection.h"
#include "renderer/TProjector.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "toolkit/PelloryGDI.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr SInt16 kMeasureTextSize = 9;
// A drag no longer than this either way shows no line and no labels.
constexpr SInt16 kShortestLine = 4;
// An end snaps to an object whose position lies nearer than this (pixels).
constexpr double kSnapDistance = 11.0;
constexpr SInt16 kSkyTextsList = 10006;
constexpr SInt16 kOffTheSkyItem = 14;

// A difference of (4, 4) is too short, (5, 0) is long enough. The answer depends on the two points
// alone, so a second DrawFeedback with the same points erases just what the first one drew.
Boolean IsLongEnough(QDPoint start, QDPoint end)
{
    return std::abs(end.h - start.h) > kShortestLine || std::abs(end.v - start.v) > kShortestLine;
}

// Beside the middle of the line, clear of it whichever way it runs.
QDPoint SeparationOrigin(QDPoint start, QDPoint end)
{
    // From h 100, v 100 to h 200, v 160 this gives dh 53 and dv 30 - 3 = 27: the text starts at h
    // 153, v 127, above a line that falls away to the right. From h 200, v 100 to h 100, v 160 it
    // gives dh -47 and dv 43, below a line that rises to the right.
    SInt16 dh = SInt16((end.h - start.h) / 2 + 3);
    SInt16 dv = SInt16((end.v - start.v) / 2);
    if (end.h < start.h)
        dv += end.v > start.v ? 13 : -4;
    else
        dv += end.v > start.v ? -3 : 13;
    return QDPoint{SInt16(start.v + dv), SInt16(start.h + dh)};
}

} // namespace

TMeasureTracker::TMeasureTracker(QDPoint start, TScene* scene) : TMouseTracker(scene, start), fScene(scene)
{
}

TMeasureTracker::~TMeasureTracker() = default;

void TMeasureTracker::BeginTracking()
{
    MakeTrackerText(kMeasureTextSize);
    SetTrackerColour(fScene);
    TProjector* projector = fScene->fProjector;
    if (!IsAltKeyDown()) {
        SInt16 distance = 0;
        fStartSelection.reset(fScene->PickObjectAt(fStart, distance));
    }
    // With a picked object the start moves to the object's own projected point. An object that
    // does not project, or a press that cannot be unprojected, clears fOnSky.
    if (fStartSelection != nullptr) {
        fStartSelection->GetPosition(fScene->fSituation, fStartVector, projector->fRadiansPerPixel);
        fOnSky = projector->ProjectToQDPoint(kEquatorJ2000Frame, &fStartVector, &fStart);
    } else {
        fOnSky = projector->UnprojectPoint(kEquatorJ2000Frame, fStart, &fStartVector);
    }
    if (fOnSky && fStartSelection != nullptr)
        ShowObjectLabel(fStartSelection.get(), fStartLabel);
    // Set again because SizeFor measures in the current font, and an object's label may have been
    // drawn since. The labels are sized once, for 180 degrees, the largest separation, with a W as
    // margin.
    MakeTrackerText(kMeasureTextSize);
    LString255 widest;
    FormatDMS(kPi, widest);
    widest.AppendChar('W');
    fSeparationLabel.SizeFor(widest.AsStringPtr());
    FormatAngleDegrees(kPi, &widest);
    widest.AppendChar('W');
    fAngleLabel.SizeFor(widest.AsStringPtr());
}

void TMeasureTracker::EndTracking()
{
    fEndLabel.Restore();
    fAngleLabel.Restore();
    fSeparationLabel.Restore();
    fStartLabel.Restore();
}

Boolean TMeasureTracker::IsMouseReleased()
{
    // TrackMouse asks this right after BeginTracking, so a cleared fOnSky takes it to EndTracking
    // without drawing a line.
    return !fOnSky || TMouseTracker::IsMouseReleased();
}

void TMeasureTracker::DrawFeedback(const QDPoint* start, const QDPoint* current)
{
    if (!IsLongEnough(*start, *current))
        return;
    gGDI.MovePenTo(start->h, start->v);
    gGDI.DrawLineTo(current->h, current->v);
}

void TMeasureTracker::DrawTrackerLabels(const QDPoint* start, const QDPoint* current)
{
    fEndLabel.Restore();
    fSeparationLabel.Restore();
    fAngleLabel.Restore();
    std::unique_ptr<TSelection> snapped(IsAltKeyDown() ? nullptr : SnapEnd(*current, fEndVector));
    const Boolean moved = IsLongEnough(*start, *current);
    // The start's flag stays the start's: an end off the sky shows so, it
    // does not end the drag.
    const Boolean endOnSky =
        snapped != nullptr || fScene->fProjector->UnprojectPoint(kEquatorJ2000Frame, *current, &fEndVector);
    const Boolean showAngle = moved && endOnSky;
    if (snapped != nullptr)
        ShowObjectLabel(snapped.get(), fEndLabel);
    const QDPoint separationOrigin = SeparationOrigin(*start, *current);
    // The pixels for the separation and the angle are both saved before either text is drawn, so
    // neither copy holds the other's text.
    if (moved)
        fSeparationLabel.SaveUnder(separationOrigin);
    LString255 angleText;
    QDPoint angleOrigin{};
    MakeTrackerText(kMeasureTextSize);
    if (showAngle) {
        FormatAngleDegrees(PositionAngle(&fStartVector, &fEndVector), &angleText);
        // The text ends two pixels left of the start: 30 pixels wide with the start at h 100, it
        // begins at h 68.
        angleOrigin = QDPoint{start->v, SInt16(start->h - 2 - gGDI.MeasureText(angleText.AsStringPtr()))};
        fAngleLabel.SaveUnder(angleOrigin);
    }
    SetTrackerColour(fScene);
    MakeTrackerText(kMeasureTextSize);
    fSeparationText.Assign("");
    if (moved) {
        if (endOnSky)
            FormatDMS(AngleBetweenVectors(&fStartVector, &fEndVector), fSeparationText);
        else
            fSeparationText = LString255(kSkyTextsList, kOffTheSkyItem);
        DrawTrackerText(separationOrigin, fSeparationText.AsStringPtr());
    }
    if (showAngle)
        DrawTrackerText(angleOrigin, angleText.AsStringPtr());
}

TSelection* TMeasureTracker::SnapEnd(QDPoint point, TFixedVector& outVector)
{
    SInt16 distance = 0;
    std::unique_ptr<TSelection> selection(fScene->PickObjectAt(point, distance));
    if (selection == nullptr)
        return nullptr;
    TFixedVector position{};
    selection->GetPosition(fScene->fSituation, position, fScene->fProjector->fRadiansPerPixel);
    QDPoint at{};
    if (!fScene->fProjector->ProjectToQDPoint(kEquatorJ2000Frame, &position, &at))
        return nullptr;
    // The distance is rounded before the test: 10.4 pixels counts as 10 and snaps, 10.5 counts as
    // 11 and does not.
    if (std::lround(std::hypot(double(at.h - point.h), double(at.v - point.v))) >= kSnapDistance)
        return nullptr;
    outVector = position;
    // The caller owns the selection from here. On the nil returns above a picked selection is
    // deleted and outVector is untouched.
    return selection.release();
}

// The object's own label, drawn in the tracker's colour over saved pixels.
void TMeasureTracker::ShowObjectLabel(TSelection* selection, TTrackerLabel& label)
{
    SInt16 width = 0, ascent = 0, descent = 0, leading = 0;
    QDPoint point{};
    if (!selection->GetLabelBounds(fScene, width, ascent, descent, leading, point))
        return;
    label.SizeTo(width, SInt16(ascent + descent + leading), ascent);
    label.SaveUnder(point);
    SetTrackerColour(fScene);
    selection->DrawMarker(fScene, false);
}
