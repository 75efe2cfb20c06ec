// The shape of a deep-sky object's outline on the screen: an oval inscribed
// in its four projected corners, made by cutting the corners off again and
// again, with as many points as its size needs; a plain circle when it is
// too small for any.
#pragma once

#include "toolbox/TbGeometry.h"

#include <vector>

struct SMessierShape {
    // A circle with the diagonal as its diameter (oval), else the curve.
    Boolean small = false;
    // Too small to fill: only its outline is drawn.
    Boolean noFill = false;
    QDRect oval{};
    // The curve's points in pixels, in order, not closed.
    std::vector<VPoint> points;
};

// The shape of the corners (1/256 pixel) north-east, north-west,
// south-west and south-east, and of the centre for a small one.
SMessierShape MakeMessierShape(const VPoint corners[4], VPoint centre);

// The pixels the shape's oval or points span, ends included.
VRect MessierShapeBounds(const SMessierShape& shape);

// The curve of the corners (1/256 pixel), cut level times: 4 x 2^level
// points, each pass putting two points at 29.3 % and 70.7 % of each edge.
std::vector<VPoint> BuildMessierOutline(const VPoint corners[4], SInt32 level);
// The passes a curve of the diagonal (pixels) gets: none up to 20 pixels,
// at most 5 above 500.
SInt32 MessierOutlineLevel(SInt32 diagonalPixels);
// The octagonal distance of two subpixel points.
SInt32 MessierDiagonal(VPoint a, VPoint b);
