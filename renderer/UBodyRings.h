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

#include <functional>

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

// Where a pixel's ring point lies on its ring: across the ring from 0 at
// its outer edge to 1 at its inner edge, and its angle in the ring plane
// from fAxisU towards fAxisW, -pi to pi.
struct TRingSpot {
    double fAcross;
    double fAngle;
};

// The ring (0 C, 1 B, 2 A) at the pixel, or -1; outShadowed and outBehind
// say where that ring point lies, outSpot where on the ring.
int RingAtPixel(const TRingView& view, double h, double v, Boolean& outShadowed, Boolean& outBehind,
                TRingSpot* outSpot = nullptr);
// The pixel of a ring point from the ring's pictures.
using RingFacePixel = std::function<UInt32(int ring, Boolean shadowed, const TRingSpot& spot)>;
// Paints the part of the rings, each ring in its pixel, shadowed points in
// the shadow pixel, or, with faces, every point from its ring's pictures;
// direct access must be held. The count of pixels written.
SInt32 PaintRings(TScreenEnvironment& target, const TRingView& view, TRingPart part,
                  const UInt32 (&ringPixels)[kRingCount], UInt32 shadowPixel, const RingFacePixel& faces = nullptr);
