// Draws a closed figure through screen points, straight where the figure is
// flat and as a Catmull-Rom curve where it bends sharply, all in fixed point.
// Lines go through the line clipper, so the points may lie far outside the
// view.
#pragma once

#include "toolbox/TbGeometry.h"

struct CurvePoint {
    SInt32 h;
    SInt32 v;
    SInt32 flags;   // kCurvePointDrawable
};

constexpr SInt32 kCurvePointDrawable = 1;

class TCurveSmoother {
public:
    static constexpr SInt32 kMinSegmentLength = 7;
    static constexpr SInt32 kLongestCurvedSegment = 5000;
    static constexpr SInt32 kBendLimit = 13;
    static constexpr SInt32 kSteps = 7;

    TCurveSmoother(const CurvePoint* points, SInt32 count);

    // Fill mode keeps the outline closed along the clipping bounds.
    void DrawSmoothCurve(Boolean fill);

    // Whether the segment from point i to i + 1 bends enough to be curved.
    Boolean NeedsSpline(SInt32 i) const;
    // The curve from point i to i + 1 at t = 1/7, 2/7, ..., 7/7.
    void SplinePoints(SInt32 i, VPoint outPoints[kSteps]) const;

private:
    const CurvePoint& PointAt(SInt32 i) const;
    void JoinTo(VPoint point, Boolean fill) const;

    const CurvePoint* fPoints;
    SInt32 fCount;
    // The step 1/7 and its square and cube, 1.0 = 0x7FFFFFFF.
    SInt32 fStep;
    SInt32 fStep2;
    SInt32 fStep3;
};
