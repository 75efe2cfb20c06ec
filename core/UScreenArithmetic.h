// Rounding, clamping and point arithmetic of screen coordinates.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <cmath>

// A 16.16 value to the nearest integer, halves rounded up. Values from
// 0x7FFF7FFF on are only shifted, since adding the half would overflow.
// Inline: texture filling rounds two span ends per row.
inline SInt32 RoundFixed(Fixed value)
{
    return value >= 0x7FFF7FFF ? value >> 16 : (value + 0x8000) >> 16;
}

// The value limited to the range between a and b, whichever is the lower
// bound.
UInt16 ClampUnsigned16(UInt16 a, UInt16 b, UInt16 value);

// For the screen point and rectangle records (v, h and top, left, bottom,
// right).
template <class Point>
double PointDistance(const Point& a, const Point& b)
{
    const double dv = double(a.v) - double(b.v);
    const double dh = double(a.h) - double(b.h);
    return std::sqrt(dv * dv + dh * dh);
}

// Top and left edges belong to the rectangle, bottom and right do not.
template <class Point, class Rect>
bool IsPointInRect(const Point& point, const Rect& rect)
{
    return point.v >= rect.top && point.v < rect.bottom && point.h >= rect.left &&
           point.h < rect.right;
}
