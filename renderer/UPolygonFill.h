// Polygons filled straight into the pixels of a drawing target. The
// system's polygon fill of a large area costs many times a write of its
// memory; this one writes each covered row span once.
//
// The polygon is closed from its last point back to the first and filled
// by the nonzero winding rule, as the drawing layer's polygons are. A pixel
// (h, v) is filled when the point at its top-left corner lies inside, edges
// through that point counting inside on the left and top of an area and
// outside on its right and bottom, so that polygons sharing an edge fill
// each pixel along it once.
#pragma once

#include "toolbox/TbGeometry.h"
#include "toolbox/ToolboxTypes.h"

#include <algorithm>
#include <vector>

class TScreenEnvironment;

// Row spans of polygons of one colour gathered and then written together:
// spans of one row that meet or overlap are joined first, so that each
// pixel is written once and a row runs across neighbouring polygons (an
// outline cut into pieces along shared edges) in one write.
class TRowCoverage {
public:
    // Starts afresh for the rows of clip.
    void Begin(const VRect& clip);
    // Pixels left to right (right not included) of row v, within the rows
    // begun.
    void Add(SInt32 v, SInt32 left, SInt32 right)
    {
        const SInt32 row = v - fTop;
        fRows[size_t(row)].push_back(MakeSpan(left, right));
        fFirst = std::min(fFirst, row);
        fLast = std::max(fLast, row);
    }
    // Writes the pixel value over what was gathered and starts afresh; the
    // target must allow direct access.
    void Fill(TScreenEnvironment& target, UInt32 pixel);

private:
    // A span as one number ordered as its left column, then its right, as
    // a row's crossings are: a row's few spans sort without branches.
    using TSpan = UInt64;
    static TSpan MakeSpan(SInt32 left, SInt32 right);
    // One list per row from fTop, kept between passes so that a pass
    // allocates them once; fFirst and fLast bound the rows holding any.
    std::vector<std::vector<TSpan>> fRows;
    SInt32 fTop = 0;
    SInt32 fFirst = 0;
    SInt32 fLast = -1;
};

class TPolygonFiller {
public:
    // Adds the pixels of the polygon of the points within clip (right and
    // bottom not included) to the coverage, begun with clip.
    void Cover(TRowCoverage& coverage, const std::vector<VPoint>& points, const VRect& clip);

private:
    // A crossing of a row as one number ordered as its column (the first
    // pixel column at or right of it): the column above, made unsigned in
    // the same order, and the winding's sign below (1 for an edge going
    // down the rows, 0 for one going up), so that a row's crossings sort
    // without branches.
    using TCrossing = UInt64;
    static TCrossing MakeCrossing(SInt32 h, SInt32 winding);
    static SInt32 CrossingColumn(TCrossing crossing);
    static SInt32 CrossingWinding(TCrossing crossing);
    // The crossings of rows first to last (not included) at h, h + step,
    // ..., the remainder excess (in [0, dv)) less stepExcess each row
    // carrying a column when it falls below 0; rowEnds[v] is where row v's
    // next crossing goes. Free of branches on the carry, which follows the
    // slope's fraction and defeats prediction.
    static void StepCrossings(TCrossing* crossings, SInt32* rowEnds, SInt32 first, SInt32 last, SInt32 winding,
                              SInt32 h, SInt32 excess, SInt32 step, SInt32 stepExcess, SInt32 dv);
    // The rows of the edge within top and bottom, the lower end excluded:
    // first >= last when it crosses none.
    static void EdgeRows(VPoint from, VPoint to, SInt32 top, SInt32 bottom, SInt32& first, SInt32& last);
    // The edge turned to run down the rows, with the winding it had (1 for
    // down, -1 for up), and its rows as EdgeRows gives them; false for a
    // horizontal edge or one crossing none of the rows.
    static bool RowsGoingDown(VPoint& from, VPoint& to, SInt32 top, SInt32 bottom, SInt32& winding,
                              SInt32& first, SInt32& last);
    void AddEdge(VPoint from, VPoint to, SInt32 top, SInt32 bottom);
    void AddNearEdge(VPoint from, VPoint to, SInt32 top, SInt32 bottom);

    // The crossings of the rows from fTop in one array, row after row, and
    // where each row's end; kept between fills so that a pass allocates
    // them once.
    std::vector<TCrossing> fCrossings;
    std::vector<SInt32> fRowEnds;
    SInt32 fTop = 0;
};
