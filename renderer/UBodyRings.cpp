/*
 * Maps each pixel near the planet back onto the ring plane and paints the pixels that fall on a
 * ring. PaintRings walks a rectangle around the planet, clipped to the target, and RingAtPixel
 * answers ring, shadow and side for each pixel in it. A ring pixel belongs to exactly one of the
 * two parts, so the planet's disc can be painted between the two calls.
 */
#include "renderer/UBodyRings.h"

#include "renderer/TScreenEnvironment.h"

#include <algorithm>
#include <cmath>

int RingAtPixel(const TRingView& view, double h, double v, Boolean& outShadowed, Boolean& outBehind,
                TRingSpot* outSpot)
{
    outShadowed = outBehind = false;
    // The two screen axes form a 2 by 2 system, solved by Cramer's rule. With U = (100, 0) and W =
    // (0, 50), det is 5000; a pixel 150 to the right of the centre gives a = 1.5, b = 0, so radius
    // 1.5 and ring 0.
    const double det = view.fAxisUH * view.fAxisWV - view.fAxisWH * view.fAxisUV;
    // Rings seen edge-on cover no pixel.
    if (std::fabs(det) < 1e-9)
        return -1;
    const double dh = h - view.fH, dv = v - view.fV;
    const double a = (dh * view.fAxisWV - dv * view.fAxisWH) / det;
    const double b = (dv * view.fAxisUH - dh * view.fAxisUV) / det;
    const double radius = std::hypot(a, b);
    int ring = -1;
    for (int i = 0; i < kRingCount; ++i) {
        // The outer edge is excluded, so radius 1.523 is ring 1 alone; 2.0 lies in the gap and
        // gives -1.
        if (radius >= kRingEdges[i][0] && radius < kRingEdges[i][1])
            ring = i;
    }
    if (ring < 0)
        return -1;
    if (outSpot != nullptr) {
        outSpot->fAcross = (kRingEdges[ring][1] - radius) / (kRingEdges[ring][1] - kRingEdges[ring][0]);
        outSpot->fAngle = std::atan2(b, a);
    }
    const TVector point(a * view.fAxisU.x + b * view.fAxisW.x, a * view.fAxisU.y + b * view.fAxisW.y,
                        a * view.fAxisU.z + b * view.fAxisW.z);
    outBehind = DotProduct(point, view.fSight) > 0;
    const double away = DotProduct(point, view.fSunward);
    // Pythagoras gives the squared distance from the Sun-planet line: radius 1.5 with away 1.2
    // leaves 2.25 - 1.44 = 0.81, in shadow.
    outShadowed = away > 0 && DotProduct(point, point) - away * away < 1;
    return ring;
}

SInt32 PaintRings(TScreenEnvironment& target, const TRingView& view, TRingPart part,
                  const UInt32 (&ringPixels)[kRingCount], UInt32 shadowPixel, const RingFacePixel& faces)
{
    QDRect bounds;
    target.GetBounds(bounds);
    const double reach = kRingEdges[kRingCount - 1][1]
                         * std::max(std::hypot(view.fAxisUH, view.fAxisUV), std::hypot(view.fAxisWH, view.fAxisWV));
    // A rectangle wholly off the target ends up with its first row or column past its last, so the
    // loops write nothing.
    const SInt32 top = SInt32(std::max(0.0, std::floor(view.fV - reach)));
    const SInt32 bottom = SInt32(std::min(double(bounds.bottom - bounds.top - 1), std::ceil(view.fV + reach)));
    const SInt32 left = SInt32(std::max(0.0, std::floor(view.fH - reach)));
    const SInt32 right = SInt32(std::min(double(bounds.right - bounds.left - 1), std::ceil(view.fH + reach)));
    SInt32 written = 0;
    for (SInt32 v = top; v <= bottom; ++v) {
        for (SInt32 h = left; h <= right; ++h) {
            Boolean shadowed = false, behind = false;
            TRingSpot spot{};
            const int ring = RingAtPixel(view, h, v, shadowed, behind, &spot);
            if (ring < 0 || behind != (part == TRingPart::kBehind))
                continue;
            if (faces)
                target.SetPixelValue(h, v, faces(ring, shadowed, spot));
            else
                target.SetPixelValue(h, v, shadowed ? shadowPixel : ringPixels[ring]);
            ++written;
        }
    }
    return written;
}
