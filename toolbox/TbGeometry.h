// Screen positions and areas, the rectangle and point calls of the drawing
// services, and 16.16 fixed point. QDPoint and QDRect are 16-bit, the range of
// the Toolbox drawing calls and of the drawing layer; VPoint and VRect are
// 32-bit, for projected sky positions and view areas that may lie far outside
// that range. The vertical coordinate comes first and grows downward.
//
// Rectangles are half-open: a point is inside when top <= v < bottom and
// left <= h < right. Sums and differences wrap at the type's width; only the
// conversions from 32 to 16 bits clamp.
#pragma once

#include "toolbox/ToolboxTypes.h"

struct QDPoint {
    SInt16 v;
    SInt16 h;
};

struct VPoint {
    SInt32 v;
    SInt32 h;
};

struct QDRect {
    SInt16 top;
    SInt16 left;
    SInt16 bottom;
    SInt16 right;
};

struct VRect {
    // The four edges, and the same memory seen as the top-left and the
    // bottom-right corner, so that VRectCorner can hand out a true reference.
    union {
        struct {
            SInt32 top;
            SInt32 left;
            SInt32 bottom;
            SInt32 right;
        };
        VPoint corners[2];
    };

    VRect() = default;
    constexpr VRect(SInt32 inTop, SInt32 inLeft, SInt32 inBottom, SInt32 inRight)
        : top(inTop), left(inLeft), bottom(inBottom), right(inRight) {}
    // Each edge sign-extended, as QDRectToVRect.
    explicit constexpr VRect(const QDRect& rect)
        : VRect(rect.top, rect.left, rect.bottom, rect.right) {}
};

static_assert(sizeof(QDPoint) == 4 && sizeof(VPoint) == 8);
static_assert(sizeof(QDRect) == 8 && sizeof(VRect) == 16);

// Points.
QDPoint AddQDPoints(QDPoint a, QDPoint b);
QDPoint SubtractQDPoints(QDPoint a, QDPoint b);
bool QDPointsDiffer(QDPoint a, QDPoint b);
VPoint AddVPoints(VPoint a, VPoint b);
VPoint SubtractVPoints(VPoint a, VPoint b);
void AddToVPoint(VPoint& a, VPoint b);
bool VPointsEqual(VPoint a, VPoint b);
// Each coordinate clamped to the 16-bit range.
QDPoint VPointToQDPoint(VPoint point);

// Rectangles.
// The QDRect stored at any address, aligned or not.
QDRect LoadQDRect(const void* address);
QDRect QDRectPlusPoint(QDRect rect, QDPoint offset);
void AddToQDRect(QDRect& rect, QDPoint offset);
void SubtractFromQDRect(QDRect& rect, QDPoint offset);
// Moves each edge inward by the point (outward for a negative point).
void InsetQDRect(QDRect& rect, QDPoint inset);
void InsetVRect(VRect& rect, VPoint inset);
// The common area. Rectangles that do not meet give (0, 0, 0, 0); rectangles
// that only touch give their empty but ordered common edge.
QDRect IntersectQDRects(const QDRect& a, const QDRect& b);
VRect IntersectVRects(const VRect& a, const VRect& b);
// The smallest rectangle around both; an empty one widens it like any other.
QDRect UnionQDRects(const QDRect& a, const QDRect& b);
// Empty unless top < bottom and left < right.
bool IsEmptyQDRect(const QDRect& rect);
bool IsEmptyVRect(const VRect& rect);
// Ordered when bottom >= top and right >= left.
bool IsOrderedQDRect(const QDRect& rect);
bool IsOrderedVRect(const VRect& rect);
// Swaps top and bottom, and left and right, where they are the wrong way round.
void NormalizeQDRect(QDRect& rect);
// The width when horizontal is set, else the height.
SInt16 QDRectExtent(const QDRect& rect, bool horizontal);
SInt32 VRectExtent(const VRect& rect, bool horizontal);
// (height, width).
QDPoint QDRectSize(const QDRect& rect);
bool QDRectContains(const QDRect& rect, QDPoint point);
bool VRectContains(const VRect& rect, VPoint point);
// True when inner lies within outer; edges may coincide.
bool QDRectContainsRect(const QDRect& outer, const QDRect& inner);
// Each edge clamped to the 16-bit range.
QDRect VRectToQDRect(const VRect& rect);
VRect QDRectToVRect(const QDRect& rect);
// The top-left corner, or the bottom-right one when bottomRight is set.
VPoint& VRectCorner(VRect& rect, bool bottomRight);

// The drawing calls' forms of the above, taking and filling records by
// address, horizontal before vertical.
void TbOffsetRect(QDRect* rect, SInt16 dh, SInt16 dv);
Boolean TbPointInRect(QDPoint point, const QDRect* rect);

// The point moved to the nearest pixel inside the rectangle: h within left to
// right - 1, v within top to bottom - 1. An empty extent pins to its left or
// top edge.
QDPoint TbPinPointInRect(const QDRect* rect, QDPoint point);

// 16.16 fixed point. Integers beyond -32768 to 32767 saturate at 0x80000000
// and 0x7FFFFFFF.
Fixed TbLongToFixed(SInt32 value);
double TbFixedToDouble(Fixed value);
