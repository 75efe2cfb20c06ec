// The trackers that move what the sky view shows while the mouse drags:
// the hand moves the view so that the sky stays under the mouse, the
// location tracker moves the viewing place. Both redraw the sky into the
// view's off-screen buffer at each step that moved.
#pragma once

#include "astronomy/FixedVectors.h"
#include "astronomy/Vectors.h"
#include "skyview/TMouseTracker.h"

class TLocation;
class TProjector;

class TTracker : public TMouseTracker {
public:
    TTracker(TScene* scene, QDPoint start);

    void BeginTracking() override;
    void EndTracking() override;

protected:
    // The view drawn again into its sky rectangle, as a moving view.
    void RedrawScene();

    QDRect fSkyRect{0, 0, 0, 0};
    TScene* fScene;
    TProjector* fProjector;
    // Radians per pixel of mouse movement.
    double fStep = 0.0;
    QDPoint fLastPoint{0, 0};
};

// The sky direction grabbed at the press is held for the whole drag: were
// each step to grab afresh what lies under the last point, the few pixels
// that every step may leave would add up over a long drag.
class TViewDragTracker : public TTracker {
public:
    using TTracker::TTracker;

    void BeginTracking() override;
    void EndTracking() override;
    void TrackTo(const QDPoint* start, const QDPoint* current, Boolean moved) override;

    // Moves the view so that the sky under one point lies under the other;
    // nothing when either is off the sky.
    void RecentreForTesting(QDPoint from, QDPoint to);

private:
    void Recentre(const TFixedVector& grabbed, QDPoint to);

    // In the orientation frame; none when the press was off the sky.
    TFixedVector fGrabbed{0, 0, 0};
    Boolean fHasGrab = false;
};

class TLocationDragTracker : public TTracker {
public:
    TLocationDragTracker(TScene* scene, QDPoint start, TLocation* location);

    void BeginTracking() override;
    void EndTracking() override;
    void TrackTo(const QDPoint* start, const QDPoint* current, Boolean moved) override;

private:
    void DragThroughSpace(const QDPoint* start, const QDPoint* current);
    void DragOverGlobe(const QDPoint* current);
    void RedrawAfterMove();

    // The factors of the globe drag: how a pixel across and a pixel down
    // the screen turn the globe, kept while its axis points at the viewer.
    double fA = 0.0;
    double fB = 0.0;
    double fStartLongitude = 0.0;
    double fStartLatitude = 0.0;
    TLocation* fLocation;   // not owned
};
