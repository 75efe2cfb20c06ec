// Regions: sets of pixels in local coordinates, with their set operations
// and hit tests, and the calls that draw them into the current port.
//
// A result region may also be one of the sources. Nil regions are ignored
// (a test on a nil region answers false).
#pragma once

#include "toolbox/TbDrawingTypes.h"

// A new empty region, or nil when memory runs out.
RgnHandle TbNewRegion();
void TbDisposeRegion(RgnHandle region);

// The region becomes the rectangle (empty for an empty rectangle).
void TbRectToRegion(RgnHandle region, const QDRect* rect);
void TbSetRegionToRect(RgnHandle region, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom);
void TbClearRegion(RgnHandle region);
void TbCopyRegion(RgnHandle source, RgnHandle destination);

void TbUnionRegions(RgnHandle a, RgnHandle b, RgnHandle result);
void TbIntersectRegions(RgnHandle a, RgnHandle b, RgnHandle result);
// result = a less the pixels of b.
void TbSubtractRegions(RgnHandle a, RgnHandle b, RgnHandle result);
void TbOffsetRegion(RgnHandle region, SInt16 dh, SInt16 dv);

Boolean TbIsRegionEmpty(RgnHandle region);
// True when some pixel of the rectangle lies in the region.
Boolean TbRectTouchesRegion(const QDRect* rect, RgnHandle region);
Boolean TbPointInRegion(QDPoint point, RgnHandle region);

// Drawing into the current port, within its clip and visible regions:
// paint with the pen's pattern, colours and mode; frame its inside edge with
// the pen's size; invert its pixels.
void TbPaintRegion(RgnHandle region);
void TbFrameRegion(RgnHandle region);
void TbInvertRegion(RgnHandle region);
