// The clipped line drawer of the sky drawing code. Projected points are
// 32-bit and may lie far outside the 16-bit range of the drawing layer, so
// lines are cut to the clipping bounds before they are drawn. One global
// instance, gLineClipper, keeps the current point between calls.
#pragma once

#include "renderer/UDirectionBlock.h"
#include "toolbox/TbGeometry.h"
#include "toolkit/PelloryGDI.h"

#include <vector>

class TLineBatch;

class TLineClipper {
public:
    // The bounds become the rectangle's edges, each taken as inclusive.
    void SetLineClip(const VRect* rect);
    Boolean IsInsideLineClip(VPoint point) const { return OutCode(point) == 0; }

    // Starts a new run of lines at the point.
    void SetCurrentPoint(VPoint point);
    VPoint GetCurrentPointForTesting() const { return fCurrent; }

    // Draws the part of the line from the current point to the point that
    // lies inside the bounds; the point becomes the current point.
    void ClippedLineTo(VPoint point);
    // As ClippedLineTo, but the parts outside are drawn along the bounds, so
    // that an outline recorded as a polygon stays closed.
    void ClippedEdgeTo(VPoint point);
    // As ClippedEdgeTo, but nothing is drawn: the points a polygon open in
    // the drawing layer would record (each piece's end, in 16 bits) are
    // added to ends, for a polygon filled without the drawing layer.
    void ClippedEdgeTo(VPoint point, std::vector<VPoint>& ends);
    // The first count points of a projected block at once, as ClippedEdgeTo
    // would add each (after the first, with opensRun, which only becomes
    // the current point), when all lie on the near side and inside the
    // bounds with the current point: each edge then passes whole. False,
    // adding nothing and keeping the current point, otherwise.
    Boolean AddBlockWhollyInside(const UProjectedBlock& block, SInt32 count, Boolean opensRun,
                                 std::vector<VPoint>& ends);
    // Both ends clamped to the bounds, then drawn.
    void DrawClampedSegment(VPoint from, VPoint to) const;
    // A point outside is left alone; one inside goes to a corner of the
    // bounds, so that a far-side point never folds back into the view.
    void PushPointToClipCorner(VPoint& point) const;

    // A polygon about (row, column): 12 sides up to radius 5, 36 up to 36,
    // else 72; with edges, kept closed along the bounds.
    void DrawClippedCircle(SInt32 row, SInt32 column, SInt32 radius, Boolean edges);

    // Outcodes: 8 below the bottom, 4 above the top, 2 right of the right
    // edge, 1 left of the left edge.
    SInt32 OutCode(VPoint point) const;

    VPoint fCurrent{0, 0};
    // The batch the lines go to instead of the drawing layer, if one is open.
    TLineBatch* fBatch = nullptr;
    SInt32 fBottom = 0;
    SInt32 fTop = 0;
    SInt32 fRight = 0;
    SInt32 fLeft = 0;

private:
    // Cohen-Sutherland from the current point; with edges, what lies
    // outside is drawn clamped onto the bounds. Each piece goes to
    // segment(from, to).
    template <class Segment>
    void ClipTo(VPoint point, Boolean edges, Segment segment);
    // The point where the line from start towards end crosses the boundary
    // named by the highest bit of code.
    VPoint Crossing(VPoint start, VPoint end, SInt32 code) const;
    VPoint Clamped(VPoint point) const;
    static void DrawSegment(VPoint from, VPoint to);
};

extern TLineClipper gLineClipper;

// While one lives, the clipper's lines are gathered, and drawn together when
// it ends (or is drawn), in the pen and colour of that moment: for a layer
// that draws many short lines of one colour, each of which would cost as
// many system calls alone as the whole batch does. Nothing else may be
// drawn in the batch's colour between its lines and its end.
class TLineBatch {
public:
    TLineBatch();
    ~TLineBatch();
    TLineBatch(const TLineBatch&) = delete;
    TLineBatch& operator=(const TLineBatch&) = delete;

    void Add(QDPoint from, QDPoint to);
    // Draws what is gathered so far and starts afresh.
    void Draw();

private:
    std::vector<LineSegment> fSegments;
    TLineBatch* fOuter;
};
