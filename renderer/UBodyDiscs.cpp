#include "renderer/UBodyDiscs.h"

#include "renderer/TScreenEnvironment.h"

#include <algorithm>
#include <cmath>

Boolean IsLitDiscPoint(const TDiscShape& disc, double dh, double dv)
{
    const double across = dh * dh + dv * dv;
    if (across > 1)
        return false;
    // Toward the Sun (a) and along the terminator's axis (b).
    const double a = dh * disc.fSunH + dv * disc.fSunV;
    const double b2 = std::max(0.0, across - a * a);
    // The dark side lies away from the Sun, beyond the terminator at
    // cos alpha of the half-chord. On the terminator itself the larger part
    // wins, so a full disc has no dark rim and a new one no lit points.
    const double terminator = disc.fCosPhase * std::sqrt(std::max(0.0, 1 - b2));
    return disc.fCosPhase >= 0 ? -a <= terminator : -a < terminator;
}

TDiscPixels PaintPhasedDisc(TScreenEnvironment& target, const TDiscShape& disc, UInt32 litPixel,
                            UInt32 darkPixel, Boolean paintLit)
{
    TDiscPixels written{0, 0};
    if (!(disc.fRadius > 0))
        return written;
    QDRect bounds;
    target.GetBounds(bounds);
    const double width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    const SInt32 top = SInt32(std::max(0.0, std::ceil(disc.fV - disc.fRadius)));
    const SInt32 bottom = SInt32(std::min(height - 1, std::floor(disc.fV + disc.fRadius)));
    const SInt32 left = SInt32(std::max(0.0, std::ceil(disc.fH - disc.fRadius)));
    const SInt32 right = SInt32(std::min(width - 1, std::floor(disc.fH + disc.fRadius)));
    const double scale = 1 / disc.fRadius;
    for (SInt32 v = top; v <= bottom; ++v) {
        const double dv = (v - disc.fV) * scale;
        for (SInt32 h = left; h <= right; ++h) {
            const double dh = (h - disc.fH) * scale;
            if (dh * dh + dv * dv > 1)
                continue;
            if (IsLitDiscPoint(disc, dh, dv)) {
                if (paintLit)
                    target.SetPixelValue(h, v, litPixel);
                ++written.fLit;
            } else {
                target.SetPixelValue(h, v, darkPixel);
                ++written.fDark;
            }
        }
    }
    return written;
}
