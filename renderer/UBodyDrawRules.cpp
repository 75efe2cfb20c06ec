/*
 * Pure decision functions for drawing a body: each result depends only on the arguments and the
 * header's constants, so they can be called in any order. ChooseRingArc hands over to one of two
 * local helpers, whose angles have to agree with each other, and ChooseCometHead reuses
 * IsDrawnAsDisc so that comets turn into discs at the same size as other bodies.
 */
#include "renderer/UBodyDrawRules.h"

#include <algorithm>
#include <cmath>

Boolean IsDrawnAsDisc(SInt32 pixelDiameter)
{
    // The unsigned comparison makes a negative diameter huge: -1 becomes 4294967295 and counts as
    // a disc.
    return UInt32(pixelDiameter) > UInt32(kLargestPointDiameter);
}

SInt32 LimbPolygonPointCount(SInt32 pixelDiameter)
{
    return std::clamp(pixelDiameter / 8, kFewestLimbPoints, kMostLimbPoints);
}

Boolean IsDitherDiameter(SInt32 pixelDiameter)
{
    return pixelDiameter >= kLeastDitherDiameter && pixelDiameter <= kLargestDitherDiameter;
}

Boolean IsDitherTerminator(SInt32 pointCount, double cosPhase)
{
    return pointCount >= kFewestDitherPoints && std::fabs(cosPhase) <= kLargestDitherCosPhase;
}

namespace {

TRingArc RingArcBehind(Boolean nearMode, double c, double height)
{
    // Steps times step size spans the arc: 40 steps of 7.5 cover 300 degrees, from 150 to -150,
    // and the near front arc fills the other 60. Change such a pair together, or the ring gaps or
    // overlaps.
    const TRingArc whole{70, 180, 360.0 / 70, true};
    const TRingArc wide{40, 150, 7.5, false};
    if (!nearMode)
        return {30, 120, 8, false};
    if (c < kInnermostRingRadius)
        return whole;
    if (c < kRingNearLimit)
        return std::fabs(height) <= kRingPlaneShare * c ? wide : whole;
    if (c < kOutermostRingRadius)
        return wide;
    return {32, 125, 7.8125, false};
}

TRingArc RingArcInFront(Boolean nearMode, double c)
{
    if (!nearMode)
        return {16, 60, 7.5, false};
    if (c < kInnermostRingRadius)
        return {0, 0, 0, false};
    if (c < kOutermostRingRadius)
        return {34, 30, 60.0 / 34, false};
    return {40, 55, 2.75, false};
}

} // namespace

TRingArc ChooseRingArc(Boolean front, Boolean nearMode, double centreLength, double height)
{
    return front ? RingArcInFront(nearMode, centreLength) : RingArcBehind(nearMode, centreLength, height);
}

Boolean WantsSunGlare(SInt16 glareMode, SInt32 pixelRadius, SInt16 daylightLimit)
{
    const Boolean small = pixelRadius <= kLargestGlareRadius;
    switch (glareMode) {
    case kGlareWhenSmall:
        return small;
    case kGlareWhenSmallInDaylight:
        return small && daylightLimit != kDarkSkyLimit;
    default:
        return false;
    }
}

SInt32 SunGlareSize(double apparentDiameter, double pixelsPerRadian)
{
    // Clamping precedes the conversion, so a huge product cannot overflow SInt32.
    const double size = std::trunc(25 * apparentDiameter * pixelsPerRadian);
    return SInt32(std::clamp(size, 50.0, 280.0));
}

Boolean IsTailDrawable(SInt32 tailSize)
{
    return tailSize <= kLongestTail;
}

TCometHead ChooseCometHead(SInt32 pixelDiameter, SInt32 tailSize)
{
    // Size is tested first, so a large head stays a disc whatever its tail.
    if (IsDrawnAsDisc(pixelDiameter))
        return TCometHead::kDisc;
    return tailSize < kShortestHeadlessTail ? TCometHead::kPoint : TCometHead::kTailOnly;
}

UInt8 SatelliteTextureLevel(SInt32 pixelDiameter)
{
    // Quarter, half and full size.
    return pixelDiameter < 40 ? 0 : pixelDiameter < 100 ? 1 : 2;
}
