// Cutting the Milky Way's outline along the cells of a chunk grid.
//
// The outline lives on the plane of right ascension (x, 0 to 360 degrees)
// and declination (y, -90 to +90): the chunk grid's cells are rectangles
// there. Each cell gets the part of the outline inside it as closed loops
// whose winding numbers add up to 1 inside the outline and 0 outside, so a
// piece never needs its neighbours to be drawn right.
//
// Neighbouring cells must meet without a seam: every point on a cell edge
// is made once, from the original edge that crosses the grid line, and both
// cells take the same points along the edges they share.
#pragma once

#include <vector>

struct TPlanePoint {
    double x = 0;   // right ascension, degrees
    double y = 0;   // declination, degrees
    bool operator==(const TPlanePoint&) const = default;
};

// Closed: the last point runs back to the first, which is not repeated.
using TPlaneLoop = std::vector<TPlanePoint>;

// A chunk grid of R rows (row 0 at the north pole, the first and last
// rows one polar cell each) and C columns.
class TOutlineGrid {
public:
    TOutlineGrid(int rows, int columns);

    // The points any loop has on each grid line: x along row line v, y
    // along column line h (lines 0 and C, one meridian, share theirs).
    struct TLinePoints {
        std::vector<std::vector<double>> onRow;
        std::vector<std::vector<double>> onColumn;
    };

    int Rows() const { return fRows; }
    int Columns() const { return fColumns; }
    // The grid lines: x of column edge h (0 to C), y of row edge v (0 to R).
    double ColumnEdge(int h) const;
    double RowEdge(int v) const;

    // Every loop's edges split where they cross a grid line, so that no
    // edge crosses one. The crossing points are made here, once.
    std::vector<TPlaneLoop> SplitAtGridLines(const std::vector<TPlaneLoop>& loops) const;
    // The part of the split loops inside cell (row, column), closed along
    // its edges; edges along a row line carry a point every degree and
    // every point any loop has on that line, so both cells meeting there
    // draw them alike. Nothing when no area is left in the cell.
    std::vector<TPlaneLoop> CutCell(const std::vector<TPlaneLoop>& split, const TLinePoints& lines, int row,
                                    int column) const;
    TLinePoints PointsOnGridLines(const std::vector<TPlaneLoop>& split) const;

private:
    struct TCellBox {
        double left, right, bottom, top;
    };
    TCellBox BoxOfCell(int row, int column) const;
    // The loop with the points of the grid lines inserted into its edges
    // that run along the box's sides.
    TPlaneLoop AddLinePoints(const TPlaneLoop& loop, const TCellBox& box, const TLinePoints& lines,
                             int row, int column) const;

    int fRows;
    int fColumns;
};

// The signed area of a loop in square degrees, positive when
// it turns anticlockwise (x east to the right, y north up).
double SignedArea(const TPlaneLoop& loop);
// The area the loops' winding numbers cover, counting each point by its
// winding number.
double WindingArea(const std::vector<TPlaneLoop>& loops);

// The loops as one closed outline: each further loop is reached from the
// first point and left back to it along the same line, so the joins add
// no area under either fill rule.
TPlaneLoop JoinLoops(const std::vector<TPlaneLoop>& loops);
