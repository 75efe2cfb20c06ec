/*
 * Maps between cells and image coordinates for a table with one column width and one row height,
 * so a position takes just a multiplication or a division. Nothing is kept per row or column; the
 * counts are asked of the table when needed. A changed size is passed on to the table as its
 * scroll unit, followed by a redraw.
 */
#include "toolkit/LTableGeometry.h"

#include "core/UDebugging.h"

LTableMonoGeometry::LTableMonoGeometry(LTableView* table, UInt16 colWidth, UInt16 rowHeight) : mTableView(table)
{
    if (table == nullptr)
        SignalString_("mTableView == nil");
    // Both sizes start at 0, so a nonzero size counts as a change here and also sets the table's
    // scroll unit.
    ChangeColumnWidth(colWidth, 0, 0);
    ChangeRowHeight(rowHeight, 0, 0);
}

void LTableMonoGeometry::CellBoundsInImage(const TableCell& cell, SInt32& left, SInt32& top, SInt32& right,
                                           SInt32& bottom) const
{
    if (mTableView == nullptr || !mTableView->CellExists(cell)) {
        left = top = right = bottom = 0;
        return;
    }
    // Cells count from 1: with columns 50 wide, column 3 runs from 100 up to but not including
    // 150.
    right = SInt32(mColWidth) * SInt32(cell.col);
    left = right - mColWidth;
    bottom = SInt32(mRowHeight) * SInt32(cell.row);
    top = bottom - mRowHeight;
}

// Zero sizes are the caller's error; they map every point to the first row
// or column instead of dividing by zero.
UInt32 LTableMonoGeometry::RowAtImagePoint(const VPoint& point) const
{
    // With rows 20 high, v = 39 gives row 2 and v = 40 gives row 3.
    return mRowHeight != 0 ? UInt32(point.v / mRowHeight + 1) : 1;
}

UInt32 LTableMonoGeometry::ColumnAtImagePoint(const VPoint& point) const
{
    return mColWidth != 0 ? UInt32(point.h / mColWidth + 1) : 1;
}

void LTableMonoGeometry::TableImageSize(SInt32& width, SInt32& height) const
{
    UInt32 rows = 0, cols = 0;
    if (mTableView != nullptr)
        mTableView->CountRowsAndColumns(rows, cols);
    width = SInt32(mColWidth * cols);
    height = SInt32(mRowHeight * rows);
}

void LTableMonoGeometry::ChangeRowHeight(UInt16 height, UInt32, UInt32)
{
    if (height == mRowHeight)
        return;
    mRowHeight = height;
    TellTableOfSize(false, height);
}

void LTableMonoGeometry::ChangeColumnWidth(UInt16 width, UInt32, UInt32)
{
    if (width == mColWidth)
        return;
    mColWidth = width;
    TellTableOfSize(true, width);
}

// A row or a column is what the table scrolls by along its axis.
void LTableMonoGeometry::TellTableOfSize(Boolean horizontal, UInt16 size)
{
    if (mTableView == nullptr)
        return;
    // The other axis keeps its unit, so both are read before one is replaced.
    SInt32 unitH = 0, unitV = 0;
    mTableView->GetScrollUnit(unitH, unitV);
    mTableView->SetScrollUnit(horizontal ? size : unitH, horizontal ? unitV : size);
    mTableView->InvalidateFrame();
}
