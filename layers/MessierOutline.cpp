/*
 * Turns four projected corners into a drawable shape. MakeMessierShape measures the diagonal
 * between opposite corners and either settles for a circle about the centre or has
 * BuildMessierOutline round the quadrilateral in as many passes as MessierOutlineLevel grants. The
 * cutting works in 1/256 pixel and the points become whole pixels at the end, so rounding to
 * pixels does not build up from pass to pass.
 */
#include "layers/MessierOutline.h"

#include "astronomy/TPlanetPath.h"
#include "astronomy/UFixedScalars.h"

#include <algorithm>

namespace {

// Below 3 pixels of diagonal nothing is filled; below 7 the shape is a
// plain circle (in 1/256 pixel).
constexpr SInt32 kNoFillDiagonal = 768;
constexpr SInt32 kCircleDiagonal = 1792;
// 1 - 1/sqrt(2) in 16.16: a cut square becomes a regular octagon.
constexpr SInt32 kCornerCut = 19195;
constexpr SInt32 kLevelThresholds[] = {20, 50, 100, 200, 500};
constexpr SInt32 kMostLevels = 5;

// On an edge from 0 to 65536 the two points fall at 19195 and 46341, each measured inwards from
// its own end.
VPoint CutPoint(VPoint from, VPoint to, Boolean nearFrom)
{
    const VPoint edge{to.v - from.v, to.h - from.h};
    const VPoint cut{MultiplyFixed16(edge.v, kCornerCut), MultiplyFixed16(edge.h, kCornerCut)};
    return nearFrom ? VPoint{from.v + cut.v, from.h + cut.h} : VPoint{to.v - cut.v, to.h - cut.h};
}

} // namespace

SInt32 MessierDiagonal(VPoint a, VPoint b)
{
    return ApproximateDistance(a.h, a.v, b.h, b.v);
}

SInt32 MessierOutlineLevel(SInt32 diagonalPixels)
{
    SInt32 level = 0;
    // A limit must be passed, not just met: 20 pixels give level 0, 21 give 1, and 120 pass three
    // limits for level 3. Testing the level first keeps the index inside the table.
    while (level < kMostLevels && diagonalPixels > kLevelThresholds[level])
        ++level;
    return level;
}

std::vector<VPoint> BuildMessierOutline(const VPoint corners[4], SInt32 level)
{
    std::vector<VPoint> curve(corners, corners + 4);
    for (SInt32 pass = 0; pass < level; ++pass) {
        std::vector<VPoint> cut;
        cut.reserve(curve.size() * 2);
        for (size_t i = 0; i < curve.size(); ++i) {
            const VPoint from = curve[i];
            // The index wraps, so the last edge runs back to the first point.
            const VPoint to = curve[(i + 1) % curve.size()];
            cut.push_back(CutPoint(from, to, true));
            cut.push_back(CutPoint(from, to, false));
        }
        curve = std::move(cut);
    }
    return curve;
}

SMessierShape MakeMessierShape(const VPoint corners[4], VPoint centre)
{
    SMessierShape shape;
    const SInt32 diagonal = MessierDiagonal(corners[0], corners[2]);
    shape.noFill = diagonal < kNoFillDiagonal;
    shape.small = diagonal < kCircleDiagonal;
    if (shape.small) {
        // The shifts also turn 1/256 pixel into whole pixels, so the centre must come in whole
        // pixels, unlike the corners. A diagonal of 1500 gives radius 2 and width 5; the minimum
        // of 1 keeps a tiny object from vanishing.
        const SInt32 radius = std::max<SInt32>(diagonal >> 9, 1);
        const SInt32 across = std::max<SInt32>(diagonal >> 8, 1);
        const SInt32 top = centre.v - radius, left = centre.h - radius;
        shape.oval = VRectToQDRect(VRect(top, left, top + across, left + across));
        return shape;
    }
    const std::vector<VPoint> curve = BuildMessierOutline(corners, MessierOutlineLevel(SInt32(UInt32(diagonal) >> 8)));
    shape.points.reserve(curve.size());
    for (const VPoint& point : curve)
        shape.points.push_back(VPoint{point.v >> 8, point.h >> 8});
    return shape;
}

VRect MessierShapeBounds(const SMessierShape& shape)
{
    if (shape.small)
        return VRect(shape.oval.top, shape.oval.left, shape.oval.bottom + 1, shape.oval.right + 1);
    if (shape.points.empty())
        return VRect(0, 0, 0, 0);
    // Starting from the first point, not from zeros, keeps the origin out of the bounds.
    VRect bounds(shape.points.front().v, shape.points.front().h, shape.points.front().v + 1,
                 shape.points.front().h + 1);
    for (const VPoint& point : shape.points) {
        bounds.top = std::min(bounds.top, point.v);
        bounds.left = std::min(bounds.left, point.h);
        bounds.bottom = std::max(bounds.bottom, point.v + 1);
        bounds.right = std::max(bounds.right, point.h + 1);
    }
    return bounds;
}
