// The trackers that draw a box with the mouse: the magnifier zooms to it,
// the picture tool leaves it as the view's marquee and the movie tool
// records it. Each shows the box's size beside its top and right edges.
#pragma once

#include "skyview/TMarquee.h"
#include "skyview/TMouseTracker.h"

#include <functional>

class LString;

// The two size labels of a box: its width above the top edge, its height
// right of the right edge, each only when the box is wider (higher) than a
// click.
class TBoxLabels {
public:
    // Room for the widest label in the current font.
    void Prepare();
    // The labels of the box; format writes the text of a size in pixels.
    void Show(const QDRect& box, TScene* scene, TMouseTracker* tracker,
              const std::function<void(SInt32 pixels, LString& out)>& format);
    void Restore();

private:
    TTrackerLabel fTop;
    TTrackerLabel fSide;
};

// The magnifier zooms in to the box, or a step at the press on a click; a
// press with Control zooms out a step at once.
class TZoomBoxTracker : public TMouseTracker {
public:
    // zoomOut: the Control key was down, the view zooms out a step.
    TZoomBoxTracker(TScene* scene, QDPoint start, Boolean zoomOut);

    void BeginTracking() override;
    void TrackTo(const QDPoint* start, const QDPoint* current, Boolean moved) override;
    void EndTracking() override;
    void DrawFeedback(const QDPoint* start, const QDPoint* current) override;
    void DrawTrackerLabels(const QDPoint* start, const QDPoint* current) override;
    Boolean IsMouseReleased() override;

    const QDRect& GetBox() const { return fBox; }

private:
    void ZoomToBox();

    TScene* fScene;
    QDRect fBox{0, 0, 0, 0};
    Boolean fZoomOut;
    TBoxLabels fLabels;
};

class TRegionTracker : public TMouseTracker {
public:
    TRegionTracker(TScene* scene, QDPoint start);

    void BeginTracking() override;
    // The box edges keep to 4-pixel steps from the start unless Alt is held.
    void ConstrainPoint(const QDPoint* start, QDPoint* current) override;
    void TrackTo(const QDPoint* start, const QDPoint* current, Boolean moved) override;
    void EndTracking() override;
    void DrawFeedback(const QDPoint* start, const QDPoint* current) override;
    void DrawTrackerLabels(const QDPoint* start, const QDPoint* current) override;

    const QDRect& GetBox() const { return fBox; }

protected:
    // The box is bigger than a click.
    Boolean IsBox() const;

    QDRect fBox{0, 0, 0, 0};
    TScene* fScene;
    QDPoint fLastMouse{0, 0};
    PenState fSavedPen{};
    TBoxLabels fLabels;
};

// The marquee round the box, for Copy.
class TPictureRegionTracker : public TRegionTracker {
public:
    using TRegionTracker::TRegionTracker;
    void EndTracking() override;
};

// A box of more than 100 by 80 pixels is recorded; the strip under it,
// where the recording notice goes, stays inside the view.
// The smallest box a movie records is one pixel bigger each way.
constexpr SInt16 kSmallestMovieWidth = 100;
constexpr SInt16 kSmallestMovieHeight = 80;

class TMovieRegionTracker : public TRegionTracker {
public:
    TMovieRegionTracker(TScene* scene, QDPoint start);
    void ConstrainPoint(const QDPoint* start, QDPoint* current) override;
    void DrawFeedback(const QDPoint* start, const QDPoint* current) override;
    void EndTracking() override;

private:
    QDPoint fLimit{0, 0};
};

