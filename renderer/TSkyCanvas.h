// What drawing code needs of the sky view it draws into: the projector that
// maps the sky to its pixels, the sky's rectangle and angles, whether it is
// printed or drawn as a chart, and a way to ask for a redraw. The sky view
// pane derives from it; renderer and layer code take this type.
#pragma once

#include "toolbox/TbGeometry.h"

class TProjector;

class TSkyCanvas {
public:
    virtual ~TSkyCanvas() = default;

    virtual void GetSkyVRect(VRect& outRect) const = 0;
    virtual void GetSkyRect(QDRect& outRect) const = 0;
    // The angles the sky spans across and down (radians), each at most
    // half a turn.
    virtual void GetFieldAngles(double& outHorizontal, double& outVertical) const = 0;
    // Dark drawing on a light sky.
    virtual Boolean IsChartView() const = 0;
    // The whole view is redrawn at the next update.
    virtual Boolean InvalidateFrame() = 0;

    Boolean fPrintInColour = false;
    // Printer pixels per screen point, and per sky pixel, while printing;
    // 1 on screen.
    double fPrintPenScale = 1.0;
    double fPrintScale = 1.0;
    Boolean fPrinting = false;
    TProjector* fProjector = nullptr;   // owned by the view
};
