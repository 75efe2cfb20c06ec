// A press of the mouse button in a pane starts a tracker that follows the
// mouse until the button is let go: TrackMouse is the drag loop, and the
// trackers decide what each step does. Feedback is drawn by exclusive or,
// so drawing it again takes it away, and labels go over saved pixels, so no
// step has to redraw what lies under them.
#pragma once

#include "renderer/TBlitter.h"
#include "toolbox/TbGeometry.h"
#include "toolbox/TbQueuedDrag.h"

#include <memory>

class LPane;
class LString;
class TScene;

class TMouseTracker {
public:
    TMouseTracker(LPane* pane, QDPoint start) : fStart(start), fPane(pane) {}
    virtual ~TMouseTracker() = default;
    TMouseTracker(const TMouseTracker&) = delete;
    TMouseTracker& operator=(const TMouseTracker&) = delete;

    virtual void BeginTracking() = 0;
    virtual void TrackTo(const QDPoint* start, const QDPoint* current, Boolean moved) = 0;
    virtual void EndTracking() {}
    // Keeps the point inside the pane.
    virtual void ConstrainPoint(const QDPoint* start, QDPoint* current);
    virtual void DrawFeedback(const QDPoint* /*start*/, const QDPoint* /*current*/) {}
    virtual void DrawTrackerLabels(const QDPoint* /*start*/, const QDPoint* /*current*/) {}
    virtual Boolean IsMouseReleased();
    // Black on paper and in chart view, where marks are dark; the user's
    // mark colour on the sky.
    virtual void SetTrackerColour(TScene* scene);
    // The interface font at the size, current in the drawing layer.
    virtual void MakeTrackerText(SInt16 size);

    // Where the mouse is in the pane's local coordinates: the cursor, or,
    // when the drag was taken after its release, its next move still
    // waiting in the queue.
    void GetMouseInLocal(QDPoint& outPoint);

    // Where the button went down; a tracker may move it as it begins.
    QDPoint fStart;
    LPane* fPane;   // not owned

private:
    TbQueuedDrag fMouse;
};

// Begins, follows the mouse until the button is up and ends the tracker.
// The loop polls the mouse and dispatches no window messages (it takes
// only the moves that a drag taken late finds waiting); a step with
// movement pauses briefly so that the feedback can be seen.
void TrackMouse(TMouseTracker* tracker);

// A text drawn over saved pixels: the label of a tracker.
class TTrackerLabel {
public:
    // Room for the text in the current font; the origin of a label is the
    // left end of its base line.
    void SizeFor(ConstStringPtr text);
    void SizeTo(SInt16 width, SInt16 height, SInt16 ascent);
    // Saves the pixels under the label at the origin.
    void SaveUnder(QDPoint origin);
    void Restore();
    SInt16 GetWidth() const { return fWidth; }

private:
    std::unique_ptr<TBlitter> fBlitter = std::make_unique<TBlitter>();
    SInt16 fWidth = 0;
    SInt16 fHeight = 0;
    SInt16 fAscent = 0;
};

// The text in the current font at the base-line origin.
void DrawTrackerText(QDPoint origin, ConstStringPtr text);
// The normalised rectangle with the two points as corners.
QDRect RectOfPoints(QDPoint a, QDPoint b);
