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
    // The directions (local frame) where the circle of the altitude (1.31
    // sine) leaves the view on the left and on the right; true when they
    // could not be found on the view's edges and stand square to the view's
    // azimuth instead.
    virtual Boolean FindAltitudeLineEnds(TFixedVector& outLeft, TFixedVector& outRight, SInt32 altitude) = 0;
};
