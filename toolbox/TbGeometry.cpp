#include "toolbox/TbGeometry.h"

#include <algorithm>
#include <limits>

void TbSetRect(QDRect* rect, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom)
{
    *rect = QDRect{top, left, bottom, right};
}

void TbOffsetRect(QDRect* rect, SInt16 dh, SInt16 dv)
{
    rect->left = SInt16(rect->left + dh);
    rect->right = SInt16(rect->right + dh);
    rect->top = SInt16(rect->top + dv);
    rect->bottom = SInt16(rect->bottom + dv);
}

void TbInsetRect(QDRect* rect, SInt16 dh, SInt16 dv)
{
    rect->left = SInt16(rect->left + dh);
    rect->right = SInt16(rect->right - dh);
    rect->top = SInt16(rect->top + dv);
    rect->bottom = SInt16(rect->bottom - dv);
}

Boolean TbIsEmptyRect(const QDRect* rect)
{
    return !(rect->top < rect->bottom && rect->left < rect->right);
}

Boolean TbIntersectRects(const QDRect* a, const QDRect* b, QDRect* out)
{
    const QDRect common{std::max(a->top, b->top), std::max(a->left, b->left),
                        std::min(a->bottom, b->bottom), std::min(a->right, b->right)};
    if (TbIsEmptyRect(&common)) {
        *out = QDRect{0, 0, 0, 0};
        return false;
    }
    *out = common;
    return true;
}

void TbUnionRects(const QDRect* a, const QDRect* b, QDRect* out)
{
    *out = QDRect{std::min(a->top, b->top), std::min(a->left, b->left),
                  std::max(a->bottom, b->bottom), std::max(a->right, b->right)};
}

Boolean TbEqualRects(const QDRect* a, const QDRect* b)
{
    return a->top == b->top && a->left == b->left && a->bottom == b->bottom &&
           a->right == b->right;
}

Boolean TbPointInRect(QDPoint point, const QDRect* rect)
{
    return point.v >= rect->top && point.v < rect->bottom && point.h >= rect->left &&
           point.h < rect->right;
}

void TbAddPoint(QDPoint delta, QDPoint* point)
{
    point->v = SInt16(point->v + delta.v);
    point->h = SInt16(point->h + delta.h);
}

void TbSubtractPoint(QDPoint delta, QDPoint* point)
{
    point->v = SInt16(point->v - delta.v);
    point->h = SInt16(point->h - delta.h);
}

namespace {

SInt16 Pin(SInt16 value, SInt16 low, SInt16 high)
{
    // high is one past the last pixel; an empty extent keeps low.
    if (value >= high)
        value = SInt16(high - 1);
    return std::max(value, low);
}

} // namespace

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
    return Fixed(UInt32(value) << 16);
}

SInt32 TbFixedToLong(Fixed value)
{
    return SInt32((SInt64(value) + 0x8000) >> 16);
}

double TbFixedToDouble(Fixed value)
{
    return double(value) / 65536.0;
}
