// Rings of a planet written straight into an offscreen target. Near the
// planet the projection is taken as linear: the screen images of two unit
// directions of the ring plane (one planet radius long) place every ring
// point, and each pixel is solved back onto the plane. A ring point lies
// behind the planet when it is farther from the observer than the
// planet's centre, and in the planet's shadow when it is on the side away
// from the Sun within one radius of the Sun-planet line.
#pragma once

#include "astronomy/Vectors.h"
#include "toolbox/ToolboxTypes.h"

class TScreenEnvironment;

struct TRingView {
    double fH, fV;                 // the planet's centre, pixels
    double fAxisUH, fAxisUV;       // screen image of fAxisU, pixels per radius
    double fAxisWH, fAxisWV;       // and of fAxisW
    TVector fAxisU, fAxisW;        // unit directions in the ring plane
    TVector fSight;                // unit, observer to planet
    TVector fSunward;              // unit, Sun to planet
};

// The three rings' edges in planet radii, innermost first: C, B, A.
constexpr int kRingCount = 3;
constexpr double kRingEdges[kRingCount][2] = {{1.233, 1.523}, {1.523, 1.946}, {2.021, 2.265}};

enum class TRingPart { kBehind, kInFront };

// The ring (0 C, 1 B, 2 A) at the pixel, or -1; outShadowed and outBehind
// say where that ring point lies.
int RingAtPixel(const TRingView& view, double h, double v, Boolean& outShadowed, Boolean& outBehind);
// Paints the part of the rings, each ring in its pixel, shadowed points in
// the shadow pixel; direct access must be held. The count of pixels written.
SInt32 PaintRings(TScreenEnvironment& target, const TRingView& view, TRingPart part,
                  const UInt32 (&ringPixels)[kRingCount], UInt32 shadowPixel);
