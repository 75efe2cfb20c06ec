#include "renderer/UPolygonFill.h"

#include "renderer/TScreenEnvironment.h"

#include <algorithm>

namespace {

// The smallest whole number at or above num / den, den positive.
SInt64 CeilDiv(SInt64 num, SInt64 den)
{
    return num >= 0 ? (num + den - 1) / den : -((-num) / den);
}

// The largest whole number at or below num / den, den positive.
SInt64 FloorDiv(SInt64 num, SInt64 den)
{
    return num >= 0 ? num / den : -((-num + den - 1) / den);
}

// The same for numbers within 32 bits, whose division costs less.
SInt32 FloorDiv32(SInt32 num, SInt32 den)
{
    const SInt32 quotient = num / den;
    return quotient - (quotient * den != num && num < 0 ? 1 : 0);
}

// Within half the 32-bit range either way: sums and differences of two
// such numbers stay within 32 bits.
bool FitsHalf32(SInt64 n)
{
    return n >= -0x3FFFFFFF && n <= 0x3FFFFFFF;
}

// Sorted by insertion: for the few rows of an outline holding many
// crossings.
template <class Item>
void SortByInsertion(Item* begin, Item* end)
{
    for (Item* i = begin + 1; i < end; ++i) {
        const Item item = *i;
        Item* j = i;
        for (; j > begin && *(j - 1) > item; --j)
            *j = *(j - 1);
        *j = item;
    }
}

void CompareExchange(UInt64& a, UInt64& b)
{
    const UInt64 low = std::min(a, b);
    b = std::max(a, b);
    a = low;
}

// Most rows of an outline hold two to eight crossings, and of a coverage
// a few spans; sorted by a fixed network of exchanges they cost no branch
// on the columns, which follow the outline's turns and defeat prediction.
void SortFew(UInt64* items, size_t count)
{
    const auto x = [items](size_t a, size_t b) { CompareExchange(items[a], items[b]); };
    switch (count) {
    case 0:
    case 1: break;
    case 2: x(0, 1); break;
    case 3: x(0, 2), x(0, 1), x(1, 2); break;
    case 4: x(0, 1), x(2, 3), x(0, 2), x(1, 3), x(1, 2); break;
    case 5:
        x(0, 3), x(1, 4), x(0, 2), x(1, 3), x(0, 1);
        x(2, 4), x(1, 2), x(3, 4), x(2, 3);
        break;
    case 6:
        x(0, 5), x(1, 3), x(2, 4), x(1, 2), x(3, 4), x(0, 3);
        x(2, 5), x(0, 1), x(2, 3), x(4, 5), x(1, 2), x(3, 4);
        break;
    case 7:
        x(0, 6), x(2, 3), x(4, 5), x(0, 2), x(1, 4), x(3, 6), x(0, 1), x(2, 5);
        x(3, 4), x(1, 2), x(4, 6), x(2, 3), x(4, 5), x(1, 2), x(3, 4), x(5, 6);
        break;
    case 8:
        x(0, 1), x(2, 3), x(4, 5), x(6, 7), x(0, 2), x(1, 3), x(4, 6), x(5, 7), x(1, 2), x(5, 6);
        x(0, 4), x(1, 5), x(2, 6), x(3, 7), x(2, 4), x(3, 5), x(1, 2), x(3, 4), x(5, 6);
        break;
    default: SortByInsertion(items, items + count); break;
    }
}

// A signed column as the high or low half of a number ordered as it is.
UInt64 OrderedColumn(SInt32 column)
{
    return UInt64(UInt32(column) ^ 0x80000000u);
}

SInt32 ColumnOf(UInt64 ordered)
{
    return SInt32(UInt32(ordered) ^ 0x80000000u);
}

} // namespace

TPolygonFiller::TCrossing TPolygonFiller::MakeCrossing(SInt32 h, SInt32 winding)
{
    return (OrderedColumn(h) << 32) | UInt64(winding > 0 ? 1 : 0);
}

SInt32 TPolygonFiller::CrossingColumn(TCrossing crossing)
{
    return ColumnOf(crossing >> 32);
}

SInt32 TPolygonFiller::CrossingWinding(TCrossing crossing)
{
    return SInt32(crossing & 1) * 2 - 1;
}

void TPolygonFiller::StepCrossings(TCrossing* crossings, SInt32* rowEnds, SInt32 first, SInt32 last,
                                   SInt32 winding, SInt32 h, SInt32 excess, SInt32 step, SInt32 stepExcess,
                                   SInt32 dv)
{
    for (SInt32 v = first; v < last; ++v) {
        crossings[rowEnds[v]++] = MakeCrossing(h, winding);
        h += step;
        excess -= stepExcess;
        const SInt32 carry = excess < 0 ? 1 : 0;
        h += carry;
        excess += dv & -carry;
    }
}

void TPolygonFiller::EdgeRows(VPoint from, VPoint to, SInt32 top, SInt32 bottom, SInt32& first, SInt32& last)
{
    first = std::max(std::min(from.v, to.v), top);
    last = std::min(std::max(from.v, to.v), bottom);
}

bool TPolygonFiller::RowsGoingDown(VPoint& from, VPoint& to, SInt32 top, SInt32 bottom, SInt32& winding,
                                   SInt32& first, SInt32& last)
{
    if (from.v == to.v)
        return false;
    winding = from.v < to.v ? 1 : -1;
    if (from.v > to.v)
        std::swap(from, to);
    EdgeRows(from, to, top, bottom, first, last);
    return first < last;
}

// As AddEdge, for the usual edge whose ends lie within a quarter of the
// 32-bit range either way: every figure but the one below the top is then
// found in 32 bits, and an edge crossing one row only, as most of a fine
// outline's do, needs no division at all.
void TPolygonFiller::AddNearEdge(VPoint from, VPoint to, SInt32 top, SInt32 bottom)
{
    SInt32 winding = 0, first = 0, last = 0;
    if (!RowsGoingDown(from, to, top, bottom, winding, first, last))
        return;
    SInt32* const rowEnds = fRowEnds.data() - fTop;
    if (first == from.v && last == first + 1) {
        fCrossings[size_t(rowEnds[first]++)] = MakeCrossing(from.h, winding);
        return;
    }
    const SInt32 dv = to.v - from.v;
    const SInt32 dh = to.h - from.h;
    SInt32 h = from.h;
    SInt32 excess = 0;
    if (first != from.v) {
        const SInt64 reach = (SInt64(first) - from.v) * dh;
        const SInt64 columns = CeilDiv(reach, dv);
        h += SInt32(columns);
        excess = SInt32(columns * dv - reach);
    }
    const SInt32 step = FloorDiv32(dh, dv);
    StepCrossings(fCrossings.data(), rowEnds, first, last, winding, h, excess, step, dh - step * dv, dv);
}

// An edge covers the rows from its upper end to its lower one, the lower
// excluded; a horizontal edge covers none. Its crossings go to the places
// left for them in each row it covers.
void TPolygonFiller::AddEdge(VPoint from, VPoint to, SInt32 top, SInt32 bottom)
{
    SInt32 winding = 0, first = 0, last = 0;
    if (!RowsGoingDown(from, to, top, bottom, winding, first, last))
        return;
    const SInt64 dv = SInt64(to.v) - from.v;
    const SInt64 dh = SInt64(to.h) - from.h;
    // Exactly where the edge meets each row, rounded up to a column: one
    // division for the first row, then whole steps and a remainder carried
    // from row to row (h * dv - (v - from.v) * dh stays in [0, dv)).
    // Most edges are short and start within the rows filled: the first
    // division is then none, and the step is found in 32 bits.
    SInt64 h = from.h;
    SInt64 excess = 0;
    if (first != from.v) {
        h += CeilDiv((SInt64(first) - from.v) * dh, dv);
        excess = (h - from.h) * dv - (SInt64(first) - from.v) * dh;
    }
    SInt32* const rowEnds = fRowEnds.data() - fTop;
    // Nearly always every figure is far within 32 bits, and the division
    // and steps cost less there; h then stays between the edge's ends (the
    // last step at most a column past) and needs no clamp.
    if (FitsHalf32(from.h) && FitsHalf32(to.h) && FitsHalf32(dh) && FitsHalf32(dv)) {
        const SInt32 step = FloorDiv32(SInt32(dh), SInt32(dv));
        StepCrossings(fCrossings.data(), rowEnds, first, last, winding, SInt32(h), SInt32(excess), step,
                              SInt32(dh) - step * SInt32(dv), SInt32(dv));
        return;
    }
    const SInt64 step = FloorDiv(dh, dv);
    const SInt64 stepExcess = dh - step * dv;
    const SInt64 farthest = 0x7FFFFFFF;
    for (SInt32 v = first; v < last; ++v) {
        fCrossings[size_t(rowEnds[v]++)] = MakeCrossing(SInt32(std::clamp<SInt64>(h, -farthest, farthest)), winding);
        h += step;
        excess -= stepExcess;
        if (excess < 0) {
            ++h;
            excess += dv;
        }
    }
}

void TPolygonFiller::Cover(TRowCoverage& coverage, const std::vector<VPoint>& points, const VRect& clip)
{
    if (points.size() < 3 || clip.top >= clip.bottom || clip.left >= clip.right)
        return;
    SInt32 top = points[0].v, bottom = points[0].v;
    SInt32 left = points[0].h, right = points[0].h;
    for (const VPoint& p : points) {
        top = std::min(top, p.v);
        bottom = std::max(bottom, p.v);
        left = std::min(left, p.h);
        right = std::max(right, p.h);
    }
    constexpr SInt32 kNear = 0x1FFFFFFF;
    const bool small = top >= -kNear && bottom <= kNear && left >= -kNear && right <= kNear;
    top = std::max(top, clip.top);
    bottom = std::min(bottom, clip.bottom);
    if (top >= bottom)
        return;
    fTop = top;
    const size_t rows = size_t(bottom - top);
    // How many crossings each row has (as differences from the row above,
    // then summed), then where each row's start: every edge is stepped once.
    fRowEnds.assign(rows + 1, 0);
    for (size_t i = 0, next = 1; i < points.size(); ++i, next = next + 1 < points.size() ? next + 1 : 0) {
        SInt32 first = 0, last = 0;
        EdgeRows(points[i], points[next], top, bottom, first, last);
        if (first < last) {
            ++fRowEnds[size_t(first - top)];
            --fRowEnds[size_t(last - top)];
        }
    }
    SInt32 count = 0, start = 0;
    for (size_t row = 0; row < rows; ++row) {
        count += fRowEnds[row];
        fRowEnds[row] = start;
        start += count;
    }
    if (fCrossings.size() < size_t(start))
        fCrossings.resize(size_t(start));
    for (size_t i = 0, next = 1; i < points.size(); ++i, next = next + 1 < points.size() ? next + 1 : 0) {
        if (small)
            AddNearEdge(points[i], points[next], top, bottom);
        else
            AddEdge(points[i], points[next], top, bottom);
    }
    // Each row's end is now where the next one starts. A row's crossings in
    // column order give its runs of nonzero winding.
    TCrossing* const crossings = fCrossings.data();
    SInt32 rowStart = 0;
    for (size_t row = 0; row < rows; ++row) {
        TCrossing* const begin = crossings + rowStart;
        TCrossing* const end = crossings + fRowEnds[row];
        rowStart = fRowEnds[row];
        SortFew(begin, size_t(end - begin));
        // Between a row's only two crossings the winding is that of the
        // first, never zero.
        if (end - begin == 2) {
            const SInt32 left = std::max(CrossingColumn(begin[0]), clip.left);
            const SInt32 right = std::min(CrossingColumn(begin[1]), clip.right);
            if (left < right)
                coverage.Add(top + SInt32(row), left, right);
            continue;
        }
        SInt32 winding = 0;
        for (TCrossing* i = begin; i + 1 < end; ++i) {
            winding += CrossingWinding(*i);
            if (winding == 0)
                continue;
            const SInt32 left = std::max(CrossingColumn(*i), clip.left);
            const SInt32 right = std::min(CrossingColumn(*(i + 1)), clip.right);
            if (left < right)
                coverage.Add(top + SInt32(row), left, right);
        }
    }
}

// --- Coverage ------------------------------------------------------------------

void TRowCoverage::Begin(const VRect& clip)
{
    for (SInt32 row = fFirst; row <= fLast; ++row)
        fRows[size_t(row)].clear();
    fTop = clip.top;
    if (fRows.size() < size_t(std::max<SInt32>(clip.bottom - clip.top, 0)))
        fRows.resize(size_t(clip.bottom - clip.top));
    fFirst = SInt32(fRows.size());
    fLast = -1;
}

TRowCoverage::TSpan TRowCoverage::MakeSpan(SInt32 left, SInt32 right)
{
    return (OrderedColumn(left) << 32) | OrderedColumn(right);
}

void TRowCoverage::Fill(TScreenEnvironment& target, UInt32 pixel)
{
    for (SInt32 row = fFirst; row <= fLast; ++row) {
        std::vector<TSpan>& spans = fRows[size_t(row)];
        if (spans.empty())
            continue;
        SortFew(spans.data(), spans.size());
        SInt32 left = ColumnOf(spans.front() >> 32);
        SInt32 right = ColumnOf(spans.front());
        for (size_t i = 1; i < spans.size(); ++i) {
            const SInt32 nextLeft = ColumnOf(spans[i] >> 32);
            const SInt32 nextRight = ColumnOf(spans[i]);
            if (nextLeft <= right) {
                right = std::max(right, nextRight);
                continue;
            }
            target.FillRowSpan(fTop + row, left, right, pixel);
            left = nextLeft;
            right = nextRight;
        }
        target.FillRowSpan(fTop + row, left, right, pixel);
        spans.clear();
    }
    fFirst = SInt32(fRows.size());
    fLast = -1;
}
