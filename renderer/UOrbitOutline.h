// The direct drawing of a body's orbit: the Keplerian ellipse around its
// parent as seen from the observer, drawn from 40 points through the
// smoothing curve drawer. Each drawing pass draws one half, the far half
// (behind the parent) before the parent's disc and the near half after it.
#pragma once

#include "astronomy/OrbitFigure.h"

class TProjector;

enum : SInt16 {
    kFarOrbitHalf = 1,
    kNearOrbitHalf = 2,
};

// The limits of the direct drawing, set from the semi-major axis before
// each drawing: points are scaled by 1/40 of the near limit, and a parent
// nearer than the far limit is drawn point by point in perspective.
struct OrbitScaleLimits {
    SInt32 fFraction = 0x3333333;   // 1/40 in 1.31
    double fNearLimit = 0;          // 40 a
    double fFarLimit = 0;           // 34 a
};

extern OrbitScaleLimits gOrbitScaleLimits;
void SetOrbitScaleLimits(double semiMajorAxis);

// The cosine and sine of 2 pi k / 40 in 1.31.
SInt32 OrbitCosine(int k);
SInt32 OrbitSine(int k);

// Draws the half (or, for an observer inside the orbit, the whole orbit in
// the far pass and nothing in the near pass) in the drawing layer's current
// colour. True when the whole orbit was drawn in this pass.
Boolean DrawOrbitOutline(TProjector& projector, const OrbitFigure& figure, SInt16 half);

// The highlight colour darkened by the orbit-dimming setting (0 to 65536):
// by 0xFFFF - 2 k where that is positive.
RGBColor DimmedOrbitColour(RGBColor highlight, SInt32 dimming);

// Orbits estimated smaller than this (pixels) get no orbit drawer; from the
// large size on they get markers.
constexpr double kSmallestDrawnOrbit = 10;
constexpr double kLargeOrbit = 180;
// The orbit's size in pixels as the span 2 a seen across the gap between the
// parent and the observer; twice the sky radius when the observer is within
// the span.
double EstimatedOrbitSize(double semiMajorAxis, double parentDistance, double pixelsPerRadian,
                          double skyRadius);
