// The measure tool: a line from the press to the mouse with the angle
// between its ends on the sky and the position angle of the end seen from
// the start. Either end snaps to the object under it unless Alt is held.
#pragma once

#include "astronomy/FixedVectors.h"
#include "core/LString.h"
#include "skyview/TMouseTracker.h"

#include <memory>

class TSelection;

class TMeasureTracker : public TMouseTracker {
public:
    TMeasureTracker(QDPoint start, TScene* scene);
    ~TMeasureTracker() override;

    void BeginTracking() override;
    void TrackTo(const QDPoint*, const QDPoint*, Boolean) override {}
    void EndTracking() override;
    void DrawFeedback(const QDPoint* start, const QDPoint* current) override;
    void DrawTrackerLabels(const QDPoint* start, const QDPoint* current) override;
    // A start off the sky has nothing to measure from.
    Boolean IsMouseReleased() override;

    // What the last labels showed: the separation's text (empty when none
    // was drawn) and the direction of the end.
    const LString255& GetSeparationTextForTesting() const { return fSeparationText; }
    const TFixedVector& GetEndVectorForTesting() const { return fEndVector; }
    const TFixedVector& GetStartVectorForTesting() const { return fStartVector; }

private:
    // The object under the point snapped to, or nil; its position in
    // outVector when it projects within a few pixels of the point.
    TSelection* SnapEnd(QDPoint point, TFixedVector& outVector);
    void ShowObjectLabel(TSelection* selection, TTrackerLabel& label);

    TScene* fScene;
    Boolean fOnSky = true;
    TFixedVector fStartVector{0, 0, 0};
    TFixedVector fEndVector{0, 0, 0};
    std::unique_ptr<TSelection> fStartSelection;
    TTrackerLabel fSeparationLabel;
    TTrackerLabel fAngleLabel;
    TTrackerLabel fStartLabel;
    TTrackerLabel fEndLabel;
    LString255 fSeparationText;
};
