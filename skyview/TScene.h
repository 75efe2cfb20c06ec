// The sky view pane. For now only what the time and the solar-system bodies
// read of it: the situation it shows, whether it is waiting to be redrawn
// (running time waits for the view to catch up, so a slow view slows the
// animation instead of skipping steps), its projector and the state of the
// drawing pass.
#pragma once

#include "astronomy/UGeometry.h"
#include "toolbox/ToolboxTypes.h"

class TProjector;
class TSituation;

class TScene {
public:
    virtual ~TScene() = default;

    // The sky area of the view.
    virtual void GetSkyVRect(VRect& outRect) const { outRect = fSkyVRect; }
    // The situation's Chart View setting.
    Boolean IsChartView() const;

    TSituation* fSituation = nullptr;
    Boolean fWaitingForRedraw = false;
    // The projector's scale, for the accuracy of what the view computes.
    double fRadiansPerPixel = 0.0;
    TProjector* fProjector = nullptr;   // not owned for now
    // Set while drawing for the printer.
    Boolean fPrinting = false;
    // 1 on screen; the ratio of the printed size to the view's while printing.
    double fDrawingScale = 1.0;
    // Scales the margin of bodies near the Sun (200 pixels at 1).
    double fSizeFactor = 1.0;
    VRect fSkyVRect{0, 0, 0, 0};
};
