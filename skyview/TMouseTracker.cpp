/*
 * Runs a mouse drag from press to release and holds the tools that trackers share. On a step that
 * moved, TrackMouse erases the old feedback, lets the tracker redraw its labels and then draws the
 * new feedback; that order keeps the exclusive-or lines out of the pixels the labels save. A
 * TTrackerLabel must be sized before it saves its background, because the size also fixes where
 * its top edge lies.
 */
#include "skyview/TMouseTracker.h"

#include "layers/TPreferences.h"
#include "skyview/TScene.h"
#include "skyview/ToolCursors.h"
#include "toolkit/LFontSpec.h"
#include "toolkit/PelloryGDI.h"

#include <windows.h>

#include <algorithm>

namespace {

// The pause after a step that moved: the feedback stays up long enough to
// be seen, and a fast drag does not flood the view with redraws.
constexpr DWORD kStepPauseMs = 48;

void SetFeedbackModes(SInt16 mode)
{
    gGDI.SetPenTransferMode(mode);
    gGDI.SetTextTransferMode(mode);
}

Boolean SamePoint(QDPoint a, QDPoint b)
{
    return a.h == b.h && a.v == b.v;
}

} // namespace

void TMouseTracker::ConstrainPoint(const QDPoint* /*start*/, QDPoint* current)
{
    SInt16 width = 0, height = 0;
    fPane->GetFrameDimensions(width, height);
    // The far edge itself is allowed: in a pane 300 wide, h 340 becomes 300 and h -5 becomes 0.
    // The inner max keeps the upper bound from falling below 0, where std::clamp is undefined.
    current->v = std::clamp<SInt16>(current->v, 0, std::max<SInt16>(height, 0));
    current->h = std::clamp<SInt16>(current->h, 0, std::max<SInt16>(width, 0));
}

Boolean TMouseTracker::IsMouseReleased()
{
    return fMouse.Released();
}

void TMouseTracker::GetMouseInLocal(QDPoint& outPoint)
{
    QDPoint queued{};
    if (!fMouse.TakeQueuedPoint(queued)) {
        fPane->GetMouseInLocal(outPoint);
        return;
    }
    fPane->ScreenPointToPort(queued);
    fPane->PortPointToLocal(queued);
    outPoint = queued;
}

void TMouseTracker::SetTrackerColour(TScene* scene)
{
    if (scene->fPrinting || scene->IsChartView()) {
        gGDI.SetForegroundColor(RGBColor{0, 0, 0});
        return;
    }
    const TPreferences& preferences = CurrentPreferences();
    gGDI.SetForegroundColor(
        RGBColor{preferences.fMarkColour[0], preferences.fMarkColour[1], preferences.fMarkColour[2]});
}

void TMouseTracker::MakeTrackerText(SInt16 size)
{
    LFontSpec font;
    font.UseInterfaceFont();
    font.SetFontSpecSize(size);
    font.ApplyScaledFont(1.0);
}

void TrackMouse(TMouseTracker* tracker)
{
    LPane* pane = tracker->fPane;
    pane->FocusForDrawing();
    tracker->BeginTracking();
    const QDPoint& start = tracker->fStart;
    // The loop has drawn no feedback yet, so a drag that is already over gets one last TrackTo and
    // needs no erasing.
    if (tracker->IsMouseReleased()) {
        tracker->TrackTo(&start, &start, true);
        tracker->EndTracking();
        return;
    }
    QDPoint previous{-1, -1}, lastMouse{-1, -1}, p{-1, -1};
    Boolean first = true;
    while (!tracker->IsMouseReleased()) {
        pane->FocusForDrawing();
        tracker->GetMouseInLocal(p);
        Boolean moved = !SamePoint(p, lastMouse);
        lastMouse = p;
        tracker->ConstrainPoint(&start, &p);
        // The constrained point is compared as well as the raw one, since it can change while the
        // mouse rests. It also makes a first mouse position of (-1, -1) count as movement once it
        // is clamped to (0, 0).
        moved = moved || !SamePoint(p, previous);
        tracker->TrackTo(&start, &p, moved);
        if (moved) {
            SetFeedbackModes(kModeSourceXor);
            if (!first)
                tracker->DrawFeedback(&start, &previous);
            SetFeedbackModes(kModeSourceOr);
            first = false;
            gGDI.ResetPen();
            tracker->DrawTrackerLabels(&start, &p);
            SetFeedbackModes(kModeSourceXor);
            tracker->DrawFeedback(&start, &p);
            SetFeedbackModes(kModeSourceOr);
            Sleep(kStepPauseMs);
        }
        // When nothing moved, p equals previous, so previous is the point of the feedback now on
        // the screen; after the loop p is that point too, and erasing relies on it.
        previous = p;
    }
    // The last feedback goes; a drag that never saw the mouse has none.
    if (!first) {
        pane->FocusForDrawing();
        SetFeedbackModes(kModeSourceXor);
        tracker->DrawFeedback(&start, &p);
        SetFeedbackModes(kModeSourceOr);
    }
    tracker->EndTracking();
}

// ---------------------------------------------------------------------------
// Labels

void TTrackerLabel::SizeFor(ConstStringPtr text)
{
    FontMetrics metrics{};
    // Both the metrics and the width come from the current font, so the caller sets the font
    // first.
    gGDI.GetFontMetrics(metrics);
    SizeTo(SInt16(gGDI.MeasureText(text)), SInt16(metrics.ascent + metrics.descent + metrics.leading),
           metrics.ascent);
}

void TTrackerLabel::SizeTo(SInt16 width, SInt16 height, SInt16 ascent)
{
    fWidth = width;
    fHeight = height;
    fAscent = ascent;
    fBlitter->SetBlitterSize(width, height);
}

void TTrackerLabel::SaveUnder(QDPoint origin)
{
    // The origin is on the base line: v 100 with an ascent of 9 saves from row 91 down.
    fBlitter->SaveBackground(origin.v - fAscent, origin.h);
}

void TTrackerLabel::Restore()
{
    fBlitter->RestoreBackground();
}

void DrawTrackerText(QDPoint origin, ConstStringPtr text)
{
    gGDI.MovePenTo(origin.h, origin.v);
    gGDI.DrawTextAtPen(text);
}

QDRect RectOfPoints(QDPoint a, QDPoint b)
{
    // The fields run top, left, bottom, right: h 30, v 10 and h 5, v 40 give 10, 5, 40, 30.
    return QDRect{std::min(a.v, b.v), std::min(a.h, b.h), std::max(a.v, b.v), std::max(a.h, b.h)};
}
