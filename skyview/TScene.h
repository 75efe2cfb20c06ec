// The sky view pane. For now only what the time reads of it: the situation
// it shows and whether it is waiting to be redrawn (running time waits for
// the view to catch up, so a slow view slows the animation instead of
// skipping steps).
#pragma once

#include "toolbox/ToolboxTypes.h"

class TSituation;

class TScene {
public:
    TSituation* fSituation = nullptr;
    Boolean fWaitingForRedraw = false;
    // The projector's scale, for the accuracy of what the view computes.
    double fRadiansPerPixel = 0.0;
};
