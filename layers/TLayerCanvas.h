// The sky view as layer code draws into it: the drawing canvas, and the
// situation the view shows. The sky view pane implements it.
#pragma once

#include "astronomy/FixedVectors.h"
#include "renderer/TSkyCanvas.h"

class TLayerSituation;

class TLayerCanvas : public TSkyCanvas {
public:
    // Nil while the view shows no situation.
    virtual TLayerSituation* GetLayerSituation() const = 0;
    // Where the view looked when its last drawing ended: the equatorial
    // J2000 direction under the centre of its sky, its sky rectangle and its
    // pixels per radian; false before the first drawing.
    virtual Boolean GetLastDrawing(TFixedVector& outCentre, VRect& outSkyRect, double& outScale) const = 0;
};
