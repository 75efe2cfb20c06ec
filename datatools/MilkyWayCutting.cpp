/*
 * Cuts closed loops on a plane into the pieces that fall in each rectangular cell of a grid.
 * SplitAtGridLines comes first; its loops go to PointsOnGridLines, and both results then serve
 * CutCell, one cell at a time. JoinLoops can string a cell's pieces into one outline. Points are
 * matched to grid lines by exact equality of doubles, which holds because a crossing takes its
 * coordinate straight from ColumnEdge or RowEdge, and these give the same value for the same
 * index.
 */
#include "datatools/MilkyWayCutting.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Row lines carry a point at every whole degree as well, so a long edge
// along a parallel bends with it on the sky rather than cutting across.
constexpr double kLinePointStep = 1.0;
// Below this (square degrees) a cell's pieces cover nothing.
constexpr double kLeastCellArea = 1e-9;

struct TSplit {
    double t;
    TPlanePoint point;
};

// The point where the edge from a to b meets x = line; only called for
// edges that reach or cross it.
TPlanePoint OnColumnLine(const TPlanePoint& a, const TPlanePoint& b, double line)
{
    // An end already on the line is returned unchanged, so a point made by an earlier split keeps
    // its exact value instead of being worked out again with a rounding error.
    if (a.x == line)
        return a;
    if (b.x == line)
        return b;
    if (a.y == b.y)
        return {line, a.y};
    // The line's own value is stored as x, not a computed one, so later == tests against the
    // column edge succeed. From (10, 0) to (20, 5) with the line at 12, y is 0 + 2 * 5 / 10 = 1.
    return {line, a.y + (line - a.x) * (b.y - a.y) / (b.x - a.x)};
}

TPlanePoint OnRowLine(const TPlanePoint& a, const TPlanePoint& b, double line)
{
    if (a.y == line)
        return a;
    if (b.y == line)
        return b;
    if (a.x == b.x)
        return {a.x, line};
    return {a.x + (line - a.y) * (b.x - a.x) / (b.y - a.y), line};
}

using Inside = std::function<bool(const TPlanePoint&)>;
using Meet = std::function<TPlanePoint(const TPlanePoint&, const TPlanePoint&)>;

// One side of the box: the loop's part on its inner side, closed along it.
TPlaneLoop ClipToSide(const TPlaneLoop& loop, const Inside& inside, const Meet& meet)
{
    TPlaneLoop out;
    if (loop.empty())
        return out;
    TPlanePoint from = loop.back();
    bool fromInside = inside(from);
    for (const TPlanePoint& to : loop) {
        const bool toInside = inside(to);
        // The meeting point goes in before an inner end point, which keeps the order along the
        // edge. When from lies on the line and to is outside, meet returns from again, so the
        // result can hold repeats that DropRepeats must remove.
        if (toInside != fromInside)
            out.push_back(meet(from, to));
        if (toInside)
            out.push_back(to);
        from = to;
        fromInside = toInside;
    }
    return out;
}

void DropRepeats(TPlaneLoop& loop)
{
    loop.erase(std::unique(loop.begin(), loop.end()), loop.end());
    // The closing edge makes the first and last points neighbours too, which std::unique does not
    // see.
    while (loop.size() > 1 && loop.front() == loop.back())
        loop.pop_back();
}

// The values of points strictly between from and to, in their order.
void AddBetween(const std::vector<double>& values, double from, double to, std::vector<double>& out)
{
    // Needs sorted values. The two searches leave out both ends: with 0, 1, 2, 3 and a run from 3
    // to 0, the range found is 1, 2 and goes in backwards as 2, 1. Equal ends add nothing.
    if (from < to) {
        auto first = std::upper_bound(values.begin(), values.end(), from);
        auto last = std::lower_bound(values.begin(), values.end(), to);
        out.insert(out.end(), first, last);
    } else if (to < from) {
        auto first = std::upper_bound(values.begin(), values.end(), to);
        auto last = std::lower_bound(values.begin(), values.end(), from);
        out.insert(out.end(), std::make_reverse_iterator(last), std::make_reverse_iterator(first));
    }
}

void SortUnique(std::vector<double>& values)
{
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
}

} // namespace

TOutlineGrid::TOutlineGrid(int rows, int columns) : fRows(rows), fColumns(columns)
{
}

double TOutlineGrid::ColumnEdge(int h) const
{
    // Multiplying before dividing makes the last edge exactly 360; with 24 columns, edge 5 is at
    // 75.
    return h * 360.0 / fColumns;
}

double TOutlineGrid::RowEdge(int v) const
{
    return v == fRows ? -90.0 : 90.0 - v * 180.0 / fRows;
}

TOutlineGrid::TCellBox TOutlineGrid::BoxOfCell(int row, int column) const
{
    // A polar row is one cell across the whole width, so column has no effect there.
    const bool polar = row == 0 || row == fRows - 1;
    return {polar ? 0.0 : ColumnEdge(column), polar ? 360.0 : ColumnEdge(column + 1), RowEdge(row + 1),
            RowEdge(row)};
}

std::vector<TPlaneLoop> TOutlineGrid::SplitAtGridLines(const std::vector<TPlaneLoop>& loops) const
{
    std::vector<TPlaneLoop> result;
    result.reserve(loops.size());
    for (const TPlaneLoop& loop : loops) {
        TPlaneLoop out;
        for (size_t i = 0; i < loop.size(); ++i) {
            const TPlanePoint& a = loop[i];
            const TPlanePoint& b = loop[(i + 1) % loop.size()];
            out.push_back(a);
            std::vector<TSplit> splits;
            for (int h = 0; h <= fColumns; ++h) {
                // The tests below are strict: an edge that ends on the line or runs along it gets
                // no split.
                const double line = ColumnEdge(h);
                if ((a.x < line && line < b.x) || (b.x < line && line < a.x))
                    splits.push_back({(line - a.x) / (b.x - a.x), OnColumnLine(a, b, line)});
            }
            for (int v = 0; v <= fRows; ++v) {
                const double line = RowEdge(v);
                if ((a.y < line && line < b.y) || (b.y < line && line < a.y))
                    splits.push_back({(line - a.y) / (b.y - a.y), OnRowLine(a, b, line)});
            }
            // Column crossings were gathered before row crossings, so they must be put in order
            // along the edge. With lines every 15 degrees, (10, 25) to (40, 40) gives t = 1/6 and
            // 2/3 from the columns, then 1/3 from the row line at 30.
            std::sort(splits.begin(), splits.end(), [](const TSplit& l, const TSplit& r) { return l.t < r.t; });
            for (const TSplit& split : splits)
                out.push_back(split.point);
        }
        DropRepeats(out);
        result.push_back(std::move(out));
    }
    return result;
}

TOutlineGrid::TLinePoints TOutlineGrid::PointsOnGridLines(const std::vector<TPlaneLoop>& split) const
{
    TLinePoints lines;
    lines.onRow.resize(size_t(fRows + 1));
    lines.onColumn.resize(size_t(fColumns + 1));
    for (int v = 0; v <= fRows; ++v) {
        // 360 is left out here and comes in as the last column edge below.
        for (double x = 0; x < 360.0; x += kLinePointStep)
            lines.onRow[size_t(v)].push_back(x);
        for (int h = 0; h <= fColumns; ++h)
            lines.onRow[size_t(v)].push_back(ColumnEdge(h));
    }
    for (int h = 0; h <= fColumns; ++h) {
        for (int v = 0; v <= fRows; ++v)
            lines.onColumn[size_t(h)].push_back(RowEdge(v));
    }
    for (const TPlaneLoop& loop : split) {
        for (const TPlanePoint& point : loop) {
            for (int v = 0; v <= fRows; ++v) {
                if (point.y == RowEdge(v))
                    lines.onRow[size_t(v)].push_back(point.x);
            }
            for (int h = 0; h <= fColumns; ++h) {
                if (point.x == ColumnEdge(h))
                    lines.onColumn[size_t(h)].push_back(point.y);
            }
        }
    }
    // Right ascension 0 and 360 are one meridian.
    std::vector<double>& first = lines.onColumn.front();
    std::vector<double>& last = lines.onColumn.back();
    // Both lists end up with the union, so the cells on either side of the meridian insert the
    // same points.
    first.insert(first.end(), last.begin(), last.end());
    last = first;
    // AddBetween uses binary searches on these lists, so they must be sorted before CutCell gets
    // them.
    for (auto& values : lines.onRow)
        SortUnique(values);
    for (auto& values : lines.onColumn)
        SortUnique(values);
    return lines;
}

TPlaneLoop TOutlineGrid::AddLinePoints(const TPlaneLoop& loop, const TCellBox& box, const TLinePoints& lines,
                                       int row, int column) const
{
    const bool polar = row == 0 || row == fRows - 1;
    const std::vector<double>& top = lines.onRow[size_t(row)];
    const std::vector<double>& bottom = lines.onRow[size_t(row + 1)];
    const std::vector<double>& left = lines.onColumn[size_t(polar ? 0 : column)];
    const std::vector<double>& right = lines.onColumn[size_t(polar ? fColumns : column + 1)];
    TPlaneLoop out;
    std::vector<double> between;
    for (size_t i = 0; i < loop.size(); ++i) {
        const TPlanePoint& a = loop[i];
        const TPlanePoint& b = loop[(i + 1) % loop.size()];
        out.push_back(a);
        between.clear();
        if (a.y == b.y && (a.y == box.top || a.y == box.bottom)) {
            AddBetween(a.y == box.top ? top : bottom, a.x, b.x, between);
            for (double x : between)
                out.push_back({x, a.y});
        } else if (a.x == b.x && (a.x == box.left || a.x == box.right)) {
            AddBetween(a.x == box.left ? left : right, a.y, b.y, between);
            for (double y : between)
                out.push_back({a.x, y});
        }
    }
    return out;
}

std::vector<TPlaneLoop> TOutlineGrid::CutCell(const std::vector<TPlaneLoop>& split, const TLinePoints& lines,
                                              int row, int column) const
{
    const TCellBox box = BoxOfCell(row, column);
    std::vector<TPlaneLoop> pieces;
    for (const TPlaneLoop& loop : split) {
        TPlaneLoop piece = loop;
        // Each clip works on the result of the one before. An edge from SplitAtGridLines has an
        // end on the side where it leaves the box, and that point is reused; closing edges laid
        // along a column side are cut at the box's corners.
        piece = ClipToSide(piece, [&](const TPlanePoint& p) { return p.x >= box.left; },
                           [&](const TPlanePoint& a, const TPlanePoint& b) { return OnColumnLine(a, b, box.left); });
        piece = ClipToSide(piece, [&](const TPlanePoint& p) { return p.x <= box.right; },
                           [&](const TPlanePoint& a, const TPlanePoint& b) { return OnColumnLine(a, b, box.right); });
        piece = ClipToSide(piece, [&](const TPlanePoint& p) { return p.y >= box.bottom; },
                           [&](const TPlanePoint& a, const TPlanePoint& b) { return OnRowLine(a, b, box.bottom); });
        piece = ClipToSide(piece, [&](const TPlanePoint& p) { return p.y <= box.top; },
                           [&](const TPlanePoint& a, const TPlanePoint& b) { return OnRowLine(a, b, box.top); });
        DropRepeats(piece);
        // A piece that only runs along the sides there and back covers nothing.
        if (piece.size() < 3 || SignedArea(piece) == 0)
            continue;
        pieces.push_back(AddLinePoints(piece, box, lines, row, column));
    }
    // The sum decides, so loops turning opposite ways cancel: in a cell of 15 by 15 degrees, a
    // full outline of 225 and a full hole of -225 leave nothing to draw.
    if (std::fabs(WindingArea(pieces)) < kLeastCellArea)
        pieces.clear();
    return pieces;
}

double SignedArea(const TPlaneLoop& loop)
{
    // The cross products add up to twice the area: (0, 0), (2, 0), (2, 1), (0, 1) give 0 + 2 + 2 +
    // 0 = 4, so the area is 2; the same points in reverse give -2.
    double twice = 0;
    for (size_t i = 0; i < loop.size(); ++i) {
        const TPlanePoint& a = loop[i];
        const TPlanePoint& b = loop[(i + 1) % loop.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

double WindingArea(const std::vector<TPlaneLoop>& loops)
{
    double area = 0;
    for (const TPlaneLoop& loop : loops)
        area += SignedArea(loop);
    return area;
}

TPlaneLoop JoinLoops(const std::vector<TPlaneLoop>& loops)
{
    TPlaneLoop joined;
    if (loops.empty())
        return joined;
    // The first loop must have a point; the pieces from CutCell have at least three.
    const TPlanePoint home = loops.front().front();
    joined = loops.front();
    for (size_t i = 1; i < loops.size(); ++i) {
        // Loops A B C and D E F become A B C A D E F D A. With a third loop, the return to A is
        // pushed at the start of its turn.
        joined.push_back(home);
        joined.insert(joined.end(), loops[i].begin(), loops[i].end());
        joined.push_back(loops[i].front());
    }
    if (loops.size() > 1)
        joined.push_back(home);
    return joined;
}
