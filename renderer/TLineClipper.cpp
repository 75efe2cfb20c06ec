/*
 * Cuts lines to an inclusive rectangle and passes the pieces to the drawing layer, to an open
 * batch or to a list of polygon points. Plain lines, closed outlines and circles share the loop in
 * ClipTo, which differs only in what it does with outside parts and where it sends each piece. The
 * bounds must be set first, and a run starts with SetCurrentPoint, because each call draws from
 * fCurrent and leaves its own point there.
 */
#include "renderer/TLineClipper.h"

#include "core/UFixedMath.h"
#include "toolkit/PelloryGDI.h"

#include <algorithm>
#include <cmath>

TLineClipper gLineClipper;

void TLineClipper::SetLineClip(const VRect* rect)
{
    fBottom = rect->bottom;
    fTop = rect->top;
    fRight = rect->right;
    fLeft = rect->left;
}

void TLineClipper::SetCurrentPoint(VPoint point)
{
    fCurrent = point;
}

SInt32 TLineClipper::OutCode(VPoint point) const
{
    // A point on an edge counts as inside. At most one vertical and one horizontal bit is set, so
    // a point above and left of the bounds gets 4 + 1 = 5.
    SInt32 code = 0;
    if (point.v > fBottom)
        code = 8;
    else if (point.v < fTop)
        code = 4;
    if (point.h > fRight)
        code |= 2;
    else if (point.h < fLeft)
        code |= 1;
    return code;
}

VPoint TLineClipper::Crossing(VPoint start, VPoint end, SInt32 code) const
{
    // In doubles: the differences of two 32-bit points need 33 bits and
    // their products 66, beyond any integer type at hand.
    const double dv = double(end.v) - double(start.v);
    const double dh = double(end.h) - double(start.h);
    // The top and bottom bits go first. ClipTo calls this only when the two ends share no outside
    // bit, so the divisor is not 0. From v = -10, h = 0 to v = 30, h = 80 with the top at 0, h
    // becomes 10 * 80 / 40 = 20.
    if (code & 12) {
        const SInt32 boundary = (code & 8) ? fBottom : fTop;
        const double h = start.h + std::trunc((boundary - double(start.v)) * dh / dv);
        return VPoint{boundary, SInt32(std::clamp(h, -2147483647.0, 2147483647.0))};
    }
    const SInt32 boundary = (code & 2) ? fRight : fLeft;
    const double v = start.v + std::trunc((boundary - double(start.h)) * dv / dh);
    return VPoint{SInt32(std::clamp(v, -2147483647.0, 2147483647.0)), boundary};
}

VPoint TLineClipper::Clamped(VPoint point) const
{
    // std::clamp needs ordered limits, so the top must not exceed the bottom, nor the left the
    // right.
    return VPoint{std::clamp(point.v, fTop, fBottom), std::clamp(point.h, fLeft, fRight)};
}

void TLineClipper::DrawSegment(VPoint from, VPoint to)
{
    const QDPoint start = VPointToQDPoint(from);
    const QDPoint end = VPointToQDPoint(to);
    // The function is static, so the batch is the global clipper's, whichever instance did the
    // clipping.
    if (gLineClipper.fBatch != nullptr) {
        gLineClipper.fBatch->Add(start, end);
        return;
    }
    gGDI.MovePenTo(start.h, start.v);
    gGDI.DrawLineTo(end.h, end.v);
}

void TLineClipper::DrawClampedSegment(VPoint from, VPoint to) const
{
    DrawSegment(Clamped(from), Clamped(to));
}

void TLineClipper::ClippedLineTo(VPoint point)
{
    ClipTo(point, false, DrawSegment);
}

void TLineClipper::ClippedEdgeTo(VPoint point)
{
    ClipTo(point, true, DrawSegment);
}

void TLineClipper::ClippedEdgeTo(VPoint point, std::vector<VPoint>& ends)
{
    ClipTo(point, true, [&ends](VPoint /*from*/, VPoint to) {
        const QDPoint end = VPointToQDPoint(to);
        ends.push_back(VPoint{end.v, end.h});
    });
}

// Most blocks of a view's outlines lie so: tested as a whole, they cost no
// test per edge.
Boolean TLineClipper::AddBlockWhollyInside(const UProjectedBlock& block, SInt32 count, Boolean opensRun,
                                           std::vector<VPoint>& ends)
{
    // With opensRun the old current point does not matter, because the block's first point
    // replaces it.
    if (count <= 0 || (!opensRun && OutCode(fCurrent) != 0))
        return false;
    SInt32 top = block.v[0], bottom = top, left = block.h[0], right = left;
    Boolean allNear = true;
    for (size_t i = 0; i < size_t(count); ++i) {
        top = std::min(top, block.v[i]);
        bottom = std::max(bottom, block.v[i]);
        left = std::min(left, block.h[i]);
        right = std::max(right, block.h[i]);
        allNear = allNear & block.nearSide[i];
    }
    // If the extremes are inside, so are all points, and a rectangle also holds every straight
    // edge between them.
    if (!allNear || top < fTop || bottom > fBottom || left < fLeft || right > fRight)
        return false;
    // Bounds within 16 bits, as a view's are, hold every point in them.
    const Boolean fits16 = fTop >= -32768 && fBottom <= 32767 && fLeft >= -32768 && fRight <= 32767;
    for (size_t i = opensRun ? 1 : 0; i < size_t(count); ++i) {
        const VPoint point{block.v[i], block.h[i]};
        if (fits16) {
            ends.push_back(point);
            continue;
        }
        const QDPoint end = VPointToQDPoint(point);
        ends.push_back(VPoint{end.v, end.h});
    }
    // The next edge, added singly or by block, continues from here.
    SetCurrentPoint(VPoint{block.v[size_t(count - 1)], block.h[size_t(count - 1)]});
    return true;
}

template <class Segment>
void TLineClipper::ClipTo(VPoint point, Boolean edges, Segment segment)
{
    const auto clampedSegment = [this, &segment](VPoint from, VPoint to) { segment(Clamped(from), Clamped(to)); };
    VPoint start = fCurrent;
    VPoint end = point;
    // The full point is kept, not its clipped image, so the next line leaves from its true
    // position.
    SetCurrentPoint(point);
    for (;;) {
        const SInt32 startCode = OutCode(start);
        const SInt32 endCode = OutCode(end);
        if ((startCode | endCode) == 0) {
            segment(start, end);
            return;
        }
        // Both ends lie beyond the same side, so nothing can be seen. The edge runs to point and
        // not to end, which an earlier pass may have moved to a crossing.
        if (startCode & endCode) {
            if (edges)
                clampedSegment(start, point);
            return;
        }
        // One boundary is handled per pass: a start with code 5 moves to the top first and, if it
        // is still too far left, to the left edge on the next pass.
        if (startCode != 0) {
            const VPoint crossing = Crossing(start, end, startCode);
            if (edges)
                clampedSegment(start, crossing);
            start = crossing;
            continue;
        }
        const VPoint crossing = Crossing(start, end, endCode);
        if (edges && OutCode(crossing) == 0) {
            // The inside piece, then the rest run along the bounds.
            segment(start, crossing);
            clampedSegment(crossing, point);
            return;
        }
        end = crossing;
    }
}

void TLineClipper::PushPointToClipCorner(VPoint& point) const
{
    if (OutCode(point) != 0)
        return;
    point.v = point.v < (fBottom - fTop) / 2 ? fTop : fBottom;
    point.h = point.h < (fRight - fLeft) / 2 ? fLeft : fRight;
}

void TLineClipper::DrawClippedCircle(SInt32 row, SInt32 column, SInt32 radius, Boolean edges)
{
    // The step's cosine and sine in 1.31: 30, 10 or 5 degrees.
    struct Step {
        int sides;
        SInt32 cosine, sine;
    };
    const Step step = radius <= 5    ? Step{12, 1859775392, 1073741823}
                      : radius <= 36 ? Step{36, 2114858545, 372906621}
                                     : Step{72, 2139311823, 187165532};
    // The circle starts at its lowest point, and the same start closes it below, so rounding in
    // the rotation leaves no gap.
    const VPoint start{row + radius, column};
    fCurrent = start;
    SInt32 g = 2147483647;
    SInt32 h = 0;
    for (int side = 1; side < step.sides; ++side) {
        // The new h waits in a temporary because the line for g still needs the old one.
        const SInt32 rotatedH = FixedMultiply(g, step.sine) + FixedMultiply(h, step.cosine);
        g = FixedMultiply(g, step.cosine) - FixedMultiply(h, step.sine);
        h = rotatedH;
        ClipTo(VPoint{row + FixedMultiply(radius, g), column + FixedMultiply(radius, h)}, edges, DrawSegment);
    }
    ClipTo(start, edges, DrawSegment);
}

// Batches nest: the outer one is put back at the end, so they must end in reverse order of
// opening. Lines the outer batch gathered earlier are drawn after those of the inner one.
TLineBatch::TLineBatch() : fOuter(gLineClipper.fBatch)
{
    gLineClipper.fBatch = this;
}

TLineBatch::~TLineBatch()
{
    Draw();
    gLineClipper.fBatch = fOuter;
}

void TLineBatch::Add(QDPoint from, QDPoint to)
{
    fSegments.push_back(LineSegment{from.h, from.v, to.h, to.v});
}

void TLineBatch::Draw()
{
    gGDI.DrawLineSegments(fSegments);
    fSegments.clear();
}
