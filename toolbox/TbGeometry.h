// Rectangle and point arithmetic of the drawing calls, and 16.16 fixed point.
//
// Rectangles are half-open (top and left inside, bottom and right outside)
// and empty unless top < bottom and left < right. Sums wrap at 16 bits.
#pragma once

#include "toolbox/TbDrawingTypes.h"

void TbSetRect(QDRect* rect, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom);
void TbOffsetRect(QDRect* rect, SInt16 dh, SInt16 dv);
// Moves each edge inward by (dh, dv); negative values grow the rectangle.
void TbInsetRect(QDRect* rect, SInt16 dh, SInt16 dv);
// The common area into out, and whether it is not empty; rectangles that do
// not meet give (0, 0, 0, 0).
Boolean TbIntersectRects(const QDRect* a, const QDRect* b, QDRect* out);
// The smallest rectangle around both.
void TbUnionRects(const QDRect* a, const QDRect* b, QDRect* out);
Boolean TbIsEmptyRect(const QDRect* rect);
Boolean TbEqualRects(const QDRect* a, const QDRect* b);
Boolean TbPointInRect(QDPoint point, const QDRect* rect);
// *point += delta, *point -= delta.
void TbAddPoint(QDPoint delta, QDPoint* point);
void TbSubtractPoint(QDPoint delta, QDPoint* point);

// The point moved to the nearest pixel inside the rectangle: h within left to
// right - 1, v within top to bottom - 1. An empty extent pins to its left or
// top edge.
QDPoint TbPinPointInRect(const QDRect* rect, QDPoint point);

// 16.16 fixed point. Integers beyond -32768 to 32767 saturate at 0x80000000
// and 0x7FFFFFFF.
Fixed TbLongToFixed(SInt32 value);
// The nearest integer, halves rounded up.
SInt32 TbFixedToLong(Fixed value);
double TbFixedToDouble(Fixed value);
