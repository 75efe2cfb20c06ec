#include "renderer/UTerminatorDither.h"

#include "astronomy/AstroConstants.h"
#include "core/UDebugging.h"
#include "renderer/TScreenEnvironment.h"
#include "renderer/UBodyDiscs.h"
#include "renderer/UBodyDrawRules.h"
#include "renderer/UDitherRandom.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kOffsetCount = 256;
// The scatter's width as a share of the diameter, at quadrature.
constexpr double kDitherWidthShare = 0.09;
constexpr SInt32 kMostStepsPerSegment = 400;
// Within this many segments of a horn the scatter thins out.
constexpr SInt32 kHornSegments = 13;

// 1.31 fixed point.
SInt64 FixedProduct(SInt64 a, SInt64 b)
{
    return (a * b) >> 31;
}

struct TOffset {
    SInt32 v, h;
};

// Offsets along the normal, most of them short: f = 0.6 u^6 + 0.4 u with
// u the square of an even step from 0 to 1.
void BuildOffsets(SInt32 nv, SInt32 nh, TOffset* outOffsets)
{
    for (int i = 0; i < kOffsetCount; ++i) {
        const SInt64 t = SInt64(i + 1) * 8388607;
        const SInt64 u = std::llabs(FixedProduct(t, t));
        const SInt64 u2 = FixedProduct(u, u);
        const SInt64 u6 = FixedProduct(FixedProduct(u2, u2), u2);
        const SInt64 f = FixedProduct(u6, 1288490189) + FixedProduct(u, 858993458);
        outOffsets[i] = TOffset{SInt32(FixedProduct(f, nv) + (nv < 0 ? 1 : 0)),
                                SInt32(FixedProduct(f, nh) + (nh < 0 ? 1 : 0))};
    }
}

Boolean Contains(const QDRect& rect, SInt32 h, SInt32 v)
{
    return v >= rect.top && v < rect.bottom && h >= rect.left && h < rect.right;
}

} // namespace

SInt32 TerminatorPoints(const TDiscShape& disc, SInt32 segments, QDPoint* outPoints)
{
    if (segments < 1 || segments + 1 > kMaxTerminatorPoints || (disc.fSunH == 0 && disc.fSunV == 0))
        return 0;
    for (SInt32 i = 0; i <= segments; ++i) {
        // Across the Sun's direction, then back from the centre by the
        // phase: the half-ellipse the lit face ends at.
        const double angle = kPi * (double(i) / segments - 0.5);
        const double across = disc.fRadius * std::sin(angle);
        const double back = -disc.fCosPhase * disc.fRadius * std::cos(angle);
        const double h = disc.fH - across * disc.fSunV + back * disc.fSunH;
        const double v = disc.fV + across * disc.fSunH + back * disc.fSunV;
        outPoints[i] = QDPoint{SInt16(std::lround(v)), SInt16(std::lround(h))};
    }
    return segments + 1;
}

void DrawTerminatorDither(TScreenEnvironment& target, const QDPoint* points, SInt32 count, SInt32 pixelDiameter,
                          double cosPhase, UInt32 value, const QDRect& rect)
{
    if (count > kMaxTerminatorPoints) {
        SignalString_("inNumTermPoints > kMaxNumTerminatorPoints");
        return;
    }
    if (!IsDitherTerminator(count, cosPhase))
        return;
    // The normal at the middle of the terminator, as long as the scatter
    // is wide: pointing away from the Sun, as the offsets are taken off.
    const SInt32 m = count / 2;
    const SInt32 dv = points[m - 1].v - points[m + 1].v, dh = points[m - 1].h - points[m + 1].h;
    const double length = std::sqrt(double(dv) * dv + double(dh) * dh);
    if (!(length > 0))
        return;
    const double width = kDitherWidthShare * pixelDiameter * std::sqrt(std::max(0.0, 1 - cosPhase * cosPhase));
    TOffset offsets[kOffsetCount];
    BuildOffsets(SInt16(std::trunc(-dh * width / length)), SInt16(std::trunc(dv * width / length)), offsets);
    const SInt32 wide = SInt32(width);
    const SInt32 grow = 2 * (pixelDiameter / count + wide);
    const QDRect grown{SInt16(rect.top - grow), SInt16(rect.left - grow), SInt16(rect.bottom + grow),
                       SInt16(rect.right + grow)};
    SInt32 first = -1, last = -1;
    for (SInt32 i = 1; i <= count - 2; ++i) {
        if (Contains(grown, points[i].h, points[i].v) || Contains(grown, points[i + 1].h, points[i + 1].v)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return;
    UInt32 s = kDitherRandomSeed;
    SInt32 k = 0;
    for (SInt32 i = first; i < last; ++i) {
        const SInt32 sv = points[i + 1].v - points[i].v, sh = points[i + 1].h - points[i].h;
        SInt32 steps = std::min(((std::abs(sv) + std::abs(sh)) * wide) >> 1, kMostStepsPerSegment);
        const SInt32 fromHorn = std::min(i - first, last - i);
        if (fromHorn < kHornSegments)
            steps = steps * fromHorn / kHornSegments;
        for (SInt32 j = 0; j < steps; ++j) {
            const SInt32 v = points[i].v + sv * j / steps - offsets[k].v;
            const SInt32 h = points[i].h + sh * j / steps - offsets[k].h;
            if (Contains(rect, h, v))
                target.SetPixelValue(h, v, value);
            s = NextDitherRandom(s);
            k = SInt32(s >> 24);
        }
    }
}
