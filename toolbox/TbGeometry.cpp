/*
 * Computes sums, overlaps, tests and conversions of points and rectangles. Arithmetic runs in a
 * wider type and is then narrowed by Wrap16 or Wrap32, while the conversions from 32 to 16 bits go
 * through Clamp16. Intersection and Contains are templates that serve both widths through the
 * field names the types share. The Tb rectangle calls forward to the plain functions or to Pin. No
 * state is kept: a result is returned or written into the record passed in.
 */
#include "toolbox/TbGeometry.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace {

SInt16 Wrap16(SInt32 value)
{
    return SInt16(value);   // modular since C++20
}

// Callers widen an operand to 64 bits before the sum, since signed overflow in 32 bits would be
// undefined.
SInt32 Wrap32(SInt64 value)
{
    return SInt32(value);
}

// The tests sit one inside each limit, with the same result as at the limit itself: -32768 leaves
// by the first branch unchanged, and 40000 becomes 32767.
SInt16 Clamp16(SInt32 value)
{
    if (value < -32767)
        return -32768;
    if (value > 32766)
        return 32767;
    return SInt16(value);
}

template <class Rect>
Rect Intersection(const Rect& a, const Rect& b)
{
    Rect result = a;
    result.top = std::max(a.top, b.top);
    result.left = std::max(a.left, b.left);
    result.bottom = std::min(a.bottom, b.bottom);
    result.right = std::min(a.right, b.right);
    // The strict comparisons let a shared edge through: 0 to 10 with 10 to 20 gives 10 to 10 and
    // stays, while 0 to 10 with 12 to 20 gives 12 to 10 and clears all four edges.
    if (result.bottom < result.top || result.right < result.left) {
        result.top = 0;
        result.left = 0;
        result.bottom = 0;
        result.right = 0;
    }
    return result;
}

SInt16 Pin(SInt16 value, SInt16 low, SInt16 high)
{
    // high is one past the last pixel; an empty extent keeps low.
    if (value >= high)
        value = SInt16(high - 1);
    // Taking low last settles the empty extent: with low and high both 5, a value of 7 first
    // becomes 4, then 5.
    return std::max(value, low);
}

template <class Rect, class Point>
bool Contains(const Rect& rect, const Point& point)
{
    return rect.top <= point.v && point.v < rect.bottom && rect.left <= point.h &&
           point.h < rect.right;
}

} // namespace

QDPoint AddQDPoints(QDPoint a, QDPoint b)
{
    return QDPoint{Wrap16(a.v + b.v), Wrap16(a.h + b.h)};
}

QDPoint SubtractQDPoints(QDPoint a, QDPoint b)
{
    return QDPoint{Wrap16(a.v - b.v), Wrap16(a.h - b.h)};
}

bool QDPointsDiffer(QDPoint a, QDPoint b)
{
    return a.v != b.v || a.h != b.h;
}

VPoint AddVPoints(VPoint a, VPoint b)
{
    return VPoint{Wrap32(SInt64(a.v) + b.v), Wrap32(SInt64(a.h) + b.h)};
}

VPoint SubtractVPoints(VPoint a, VPoint b)
{
    return VPoint{Wrap32(SInt64(a.v) - b.v), Wrap32(SInt64(a.h) - b.h)};
}

void AddToVPoint(VPoint& a, VPoint b)
{
    a = AddVPoints(a, b);
}

bool VPointsEqual(VPoint a, VPoint b)
{
    return a.v == b.v && a.h == b.h;
}

QDPoint VPointToQDPoint(VPoint point)
{
    return QDPoint{Clamp16(point.v), Clamp16(point.h)};
}

QDRect LoadQDRect(const void* address)
{
    QDRect rect;
    // A copy by bytes needs no alignment; the edges keep the byte order they have in memory.
    std::memcpy(&rect, address, sizeof rect);
    return rect;
}

QDRect QDRectPlusPoint(QDRect rect, QDPoint offset)
{
    AddToQDRect(rect, offset);
    return rect;
}

void AddToQDRect(QDRect& rect, QDPoint offset)
{
    // Each edge wraps by itself, so a rectangle moved past the range can come out inverted: 32760
    // to 32767 moved by 5 gives 32765 to -32764.
    rect.top = Wrap16(rect.top + offset.v);
    rect.bottom = Wrap16(rect.bottom + offset.v);
    rect.left = Wrap16(rect.left + offset.h);
    rect.right = Wrap16(rect.right + offset.h);
}

void SubtractFromQDRect(QDRect& rect, QDPoint offset)
{
    rect.top = Wrap16(rect.top - offset.v);
    rect.bottom = Wrap16(rect.bottom - offset.v);
    rect.left = Wrap16(rect.left - offset.h);
    rect.right = Wrap16(rect.right - offset.h);
}

void InsetQDRect(QDRect& rect, QDPoint inset)
{
    // Nothing stops the edges from crossing: 0 to 10 inset by 6 gives 6 to 4, which IsEmptyQDRect
    // reports as empty.
    rect.top = Wrap16(rect.top + inset.v);
    rect.left = Wrap16(rect.left + inset.h);
    rect.bottom = Wrap16(rect.bottom - inset.v);
    rect.right = Wrap16(rect.right - inset.h);
}

void InsetVRect(VRect& rect, VPoint inset)
{
    rect.top = Wrap32(SInt64(rect.top) + inset.v);
    rect.left = Wrap32(SInt64(rect.left) + inset.h);
    rect.bottom = Wrap32(SInt64(rect.bottom) - inset.v);
    rect.right = Wrap32(SInt64(rect.right) - inset.h);
}

QDRect IntersectQDRects(const QDRect& a, const QDRect& b)
{
    return Intersection(a, b);
}

VRect IntersectVRects(const VRect& a, const VRect& b)
{
    return Intersection(a, b);
}

QDRect UnionQDRects(const QDRect& a, const QDRect& b)
{
    return QDRect{std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom),
                  std::max(a.right, b.right)};
}

bool IsEmptyQDRect(const QDRect& rect)
{
    return !(rect.top < rect.bottom && rect.left < rect.right);
}

bool IsEmptyVRect(const VRect& rect)
{
    return !(rect.top < rect.bottom && rect.left < rect.right);
}

bool IsOrderedQDRect(const QDRect& rect)
{
    return rect.bottom >= rect.top && rect.right >= rect.left;
}

bool IsOrderedVRect(const VRect& rect)
{
    return rect.bottom >= rect.top && rect.right >= rect.left;
}

void NormalizeQDRect(QDRect& rect)
{
    if (rect.bottom < rect.top)
        std::swap(rect.top, rect.bottom);
    if (rect.right < rect.left)
        std::swap(rect.left, rect.right);
}

SInt16 QDRectExtent(const QDRect& rect, bool horizontal)
{
    // An extent above 32767 comes out negative: -20000 to 20000 is 40000, which wraps to -25536.
    return horizontal ? Wrap16(rect.right - rect.left) : Wrap16(rect.bottom - rect.top);
}

SInt32 VRectExtent(const VRect& rect, bool horizontal)
{
    return horizontal ? Wrap32(SInt64(rect.right) - rect.left)
                      : Wrap32(SInt64(rect.bottom) - rect.top);
}

QDPoint QDRectSize(const QDRect& rect)
{
    return QDPoint{QDRectExtent(rect, false), QDRectExtent(rect, true)};
}

bool QDRectContains(const QDRect& rect, QDPoint point)
{
    return Contains(rect, point);
}

bool VRectContains(const VRect& rect, VPoint point)
{
    return Contains(rect, point);
}

bool QDRectContainsRect(const QDRect& outer, const QDRect& inner)
{
    return inner.top >= outer.top && inner.bottom <= outer.bottom && inner.left >= outer.left &&
           inner.right <= outer.right;
}

QDRect VRectToQDRect(const VRect& rect)
{
    // An area wholly beyond the range collapses to an empty one at its limit: 40000 to 50000
    // becomes 32767 to 32767.
    return QDRect{Clamp16(rect.top), Clamp16(rect.left), Clamp16(rect.bottom), Clamp16(rect.right)};
}

VRect QDRectToVRect(const QDRect& rect)
{
    return VRect(rect);
}

VPoint& VRectCorner(VRect& rect, bool bottomRight)
{
    // The reference points into rect itself, so writing through it moves two edges at once.
    return rect.corners[bottomRight ? 1 : 0];
}

void TbOffsetRect(QDRect* rect, SInt16 dh, SInt16 dv)
{
    AddToQDRect(*rect, QDPoint{dv, dh});
}

Boolean TbPointInRect(QDPoint point, const QDRect* rect)
{
    return QDRectContains(*rect, point);
}

QDPoint TbPinPointInRect(const QDRect* rect, QDPoint point)
{
    return QDPoint{Pin(point.v, rect->top, rect->bottom), Pin(point.h, rect->left, rect->right)};
}

Fixed TbLongToFixed(SInt32 value)
{
    if (value > 0x7FFF)
        return std::numeric_limits<Fixed>::max();
    if (value < -0x8000)
        return std::numeric_limits<Fixed>::min();
    // Shifted as unsigned so that the sign bits simply fall off the top: -1 becomes 0xFFFF0000,
    // which is -1.0.
    return Fixed(UInt32(value) << 16);
}

double TbFixedToDouble(Fixed value)
{
    return double(value) / 65536.0;
}
