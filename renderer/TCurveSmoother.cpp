/*
 * Draws a closed outline through a list of points, rounding it where it bends. DrawSmoothCurve
 * takes the segments in order, from each point to the next and from the last back to the first.
 * NeedsSpline picks those worth curving, SplinePoints turns such a segment into short chords, and
 * JoinTo passes the points on as lines or fill edges. The shared line clipper remembers the
 * current point between calls, so the segments must reach it in sequence.
 */
#include "renderer/TCurveSmoother.h"

#include "core/UFixedMath.h"
#include "renderer/TLineClipper.h"

#include <cstdlib>

namespace {

// Coordinates are shifted up for the forward differences; the results come
// down one bit further, which is the curve's factor of one half.
constexpr int kUpShift = 13;
constexpr int kDownShift = 14;

// The 1.31 product in 64 bits: the differences of points far outside the
// view would leave 32 bits.
SInt64 FixedMultiply64(SInt64 value, SInt32 fraction)
{
    return (value * fraction) >> 31;
}

VPoint ToVPoint(const CurvePoint& point)
{
    return VPoint{point.v, point.h};
}

SInt64 Bend(SInt32 before, SInt32 at, SInt32 after)
{
    // Twice the distance of the middle value from the midpoint of its neighbours: 0, 10, 20 gives
    // 0 and 0, 10, 10 gives 10. Uneven spacing along a straight line therefore counts as a bend
    // too.
    return std::llabs(2 * SInt64(at) - before - after);
}

} // namespace

TCurveSmoother::TCurveSmoother(const CurvePoint* points, SInt32 count)
    : fPoints(points), fCount(count), fStep(0x7FFFFFFF / kSteps)
{
    fStep2 = FixedMultiply(fStep, fStep);
    fStep3 = FixedMultiply(fStep2, fStep);
}

const CurvePoint& TCurveSmoother::PointAt(SInt32 i) const
{
    // Adding the count makes negative indices wrap: with 5 points, -1 gives 4 and 6 gives 1. The
    // count must not be 0.
    return fPoints[((i % fCount) + fCount) % fCount];
}

void TCurveSmoother::JoinTo(VPoint point, Boolean fill) const
{
    if (fill)
        gLineClipper.ClippedEdgeTo(point);
    else
        gLineClipper.ClippedLineTo(point);
}

Boolean TCurveSmoother::NeedsSpline(SInt32 i) const
{
    const CurvePoint& p0 = PointAt(i - 1);
    const CurvePoint& p1 = PointAt(i);
    const CurvePoint& p2 = PointAt(i + 1);
    const CurvePoint& p3 = PointAt(i + 2);
    const SInt64 length = std::llabs(SInt64(p2.v) - p1.v) + std::llabs(SInt64(p2.h) - p1.h);
    // Very short and very long segments stay straight whatever their bend. The length is the sum
    // of both axis distances, not the diagonal.
    if (length <= kMinSegmentLength || length >= kLongestCurvedSegment)
        return false;
    return Bend(p0.h, p1.h, p2.h) > kBendLimit || Bend(p1.h, p2.h, p3.h) > kBendLimit
           || Bend(p0.v, p1.v, p2.v) > kBendLimit || Bend(p1.v, p2.v, p3.v) > kBendLimit;
}

void TCurveSmoother::SplinePoints(SInt32 i, VPoint outPoints[kSteps]) const
{
    const CurvePoint* p[4] = {&PointAt(i - 1), &PointAt(i), &PointAt(i + 1), &PointAt(i + 2)};
    // Forward differences of 2P(t) = a + b t + c t^2 + d t^3 at steps of 1/7.
    SInt64 value[2], first[2], second[2], third[2];
    for (int axis = 0; axis < 2; ++axis) {
        auto at = [&](int k) { return SInt64(axis == 0 ? p[k]->h : p[k]->v) << kUpShift; };
        // The terms are those of a Catmull-Rom spline: it starts at point i, ends at point i + 1,
        // and takes its slopes from the outer two.
        const SInt64 a = 2 * at(1);
        const SInt64 b = at(2) - at(0);
        const SInt64 c = 2 * at(0) - 5 * at(1) + 4 * at(2) - at(3);
        const SInt64 d = -at(0) + 3 * at(1) - 3 * at(2) + at(3);
        const SInt64 c2 = FixedMultiply64(c, fStep2);
        const SInt64 d3 = FixedMultiply64(d, fStep3);
        value[axis] = a;
        first[axis] = FixedMultiply64(b, fStep) + c2 + d3;
        second[axis] = 2 * c2 + 6 * d3;
        third[axis] = 6 * d3;
    }
    for (int step = 0; step < kSteps; ++step) {
        for (int axis = 0; axis < 2; ++axis) {
            // The order matters: each difference must be added before it is itself advanced. The
            // start point is not output, since the clipper already stands there.
            value[axis] += first[axis];
            first[axis] += second[axis];
            second[axis] += third[axis];
        }
        outPoints[step] = VPoint{SInt32(value[1] >> kDownShift), SInt32(value[0] >> kDownShift)};
    }
}

void TCurveSmoother::DrawSmoothCurve(Boolean fill)
{
    if (fCount <= 0)
        return;
    gLineClipper.SetCurrentPoint(ToVPoint(fPoints[0]));
    for (SInt32 i = 0; i < fCount; ++i) {
        const CurvePoint& start = PointAt(i);
        const CurvePoint& end = PointAt(i + 1);
        // A segment is left out only when neither end is drawable. A fill still needs its edge, or
        // the outline would be open.
        if (!((start.flags | end.flags) & kCurvePointDrawable)) {
            if (fill)
                gLineClipper.ClippedEdgeTo(ToVPoint(end));
            else
                gLineClipper.SetCurrentPoint(ToVPoint(end));
            continue;
        }
        if (NeedsSpline(i)) {
            VPoint curve[kSteps];
            SplinePoints(i, curve);
            for (const VPoint& point : curve)
                JoinTo(point, fill);
        } else {
            JoinTo(ToVPoint(end), fill);
        }
    }
    // Ends the fill exactly on the first point, which a curved last segment may miss by rounding.
    if (fill)
        gLineClipper.ClippedEdgeTo(ToVPoint(fPoints[0]));
}
