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

} // namespace

// An edge covers the rows from its upper end to its lower one, the lower
// excluded; a horizontal edge covers none.
void TPolygonFiller::AddEdge(VPoint from, VPoint to, SInt32 top, SInt32 bottom)
{
    if (from.v == to.v)
        return;
    const SInt32 winding = from.v < to.v ? 1 : -1;
    if (from.v > to.v)
        std::swap(from, to);
    const SInt32 first = std::max(from.v, top);
    const SInt32 last = std::min(to.v, bottom);
    if (first >= last)
        return;
    const SInt64 dv = SInt64(to.v) - from.v;
    const SInt64 dh = SInt64(to.h) - from.h;
    // Exactly where the edge meets each row, rounded up to a column: one
    // division for the first row, then whole steps and a remainder carried
    // from row to row (h * dv - (v - from.v) * dh stays in [0, dv)).
    SInt64 h = SInt64(from.h) + CeilDiv((SInt64(first) - from.v) * dh, dv);
    SInt64 excess = (h - from.h) * dv - (SInt64(first) - from.v) * dh;
    const SInt64 step = FloorDiv(dh, dv);
    const SInt64 stepExcess = dh - step * dv;
    for (SInt32 v = first; v < last; ++v) {
        fRows[size_t(v - fTop)].push_back(TCrossing{SInt32(std::clamp<SInt64>(h, -0x7FFFFFFF, 0x7FFFFFFF)), winding});
        h += step;
        excess -= stepExcess;
        if (excess < 0) {
            ++h;
            excess += dv;
        }
    }
}

void TPolygonFiller::Fill(TScreenEnvironment& target, const std::vector<VPoint>& points, const VRect& clip,
                          UInt32 pixel)
{
    if (points.size() < 3 || clip.top >= clip.bottom || clip.left >= clip.right)
        return;
    SInt32 top = points[0].v, bottom = points[0].v;
    for (const VPoint& p : points) {
        top = std::min(top, p.v);
        bottom = std::max(bottom, p.v);
    }
    top = std::max(top, clip.top);
    bottom = std::min(bottom, clip.bottom);
    if (top >= bottom)
        return;
    fTop = top;
    if (fRows.size() < size_t(bottom - top))
        fRows.resize(size_t(bottom - top));
    for (size_t i = 0; i < size_t(bottom - top); ++i)
        fRows[i].clear();
    for (size_t i = 0; i < points.size(); ++i)
        AddEdge(points[i], points[(i + 1) % points.size()], top, bottom);
    for (SInt32 v = top; v < bottom; ++v) {
        std::vector<TCrossing>& row = fRows[size_t(v - top)];
        std::sort(row.begin(), row.end(), [](const TCrossing& a, const TCrossing& b) { return a.h < b.h; });
        SInt32 winding = 0;
        for (size_t i = 0; i + 1 < row.size(); ++i) {
            winding += row[i].winding;
            if (winding == 0)
                continue;
            const SInt32 left = std::max(row[i].h, clip.left);
            const SInt32 right = std::min(row[i + 1].h, clip.right);
            if (left < right)
                target.FillRowSpan(v, left, right, pixel);
        }
    }
}
