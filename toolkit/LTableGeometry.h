// Table geometry: the sizes of a table's rows and columns and the mapping
// from image points to rows and columns. LTableMonoGeometry gives every row
// one height and every column one width.
#pragma once

#include "toolkit/LTableView.h"

class LTableGeometryBase {
public:
    virtual ~LTableGeometryBase() = default;

    // Image coordinates, right and bottom excluded.
    virtual void CellBoundsInImage(const TableCell& cell, SInt32& left, SInt32& top, SInt32& right,
                                   SInt32& bottom) const = 0;
    // Only asked for points inside the table's image.
    virtual UInt32 RowAtImagePoint(const VPoint& point) const = 0;
    virtual UInt32 ColumnAtImagePoint(const VPoint& point) const = 0;
    virtual void TableImageSize(SInt32& width, SInt32& height) const = 0;
    virtual UInt16 RowHeightAt(UInt32 row) const = 0;
    virtual void ChangeRowHeight(UInt16 height, UInt32 fromRow, UInt32 toRow) = 0;
    virtual UInt16 ColumnWidthAt(UInt32 col) const = 0;
    virtual void ChangeColumnWidth(UInt16 width, UInt32 fromCol, UInt32 toCol) = 0;

    // Told after the table's counts have changed.
    virtual void RowsAdded(UInt32, UInt32) {}
    virtual void ColumnsAdded(UInt32, UInt32) {}
    virtual void RowsDeleted(UInt32, UInt32) {}
    virtual void ColumnsDeleted(UInt32, UInt32) {}
};

class LTableMonoGeometry : public LTableGeometryBase {
public:
    LTableMonoGeometry(LTableView* table, UInt16 colWidth, UInt16 rowHeight);

    void CellBoundsInImage(const TableCell& cell, SInt32& left, SInt32& top, SInt32& right,
                           SInt32& bottom) const override;
    UInt32 RowAtImagePoint(const VPoint& point) const override;
    UInt32 ColumnAtImagePoint(const VPoint& point) const override;
    void TableImageSize(SInt32& width, SInt32& height) const override;
    UInt16 RowHeightAt(UInt32) const override { return mRowHeight; }
    // The range is ignored: one height for every row.
    void ChangeRowHeight(UInt16 height, UInt32 fromRow, UInt32 toRow) override;
    UInt16 ColumnWidthAt(UInt32) const override { return mColWidth; }
    void ChangeColumnWidth(UInt16 width, UInt32 fromCol, UInt32 toCol) override;

protected:
    void TellTableOfSize(Boolean horizontal, UInt16 size);

    LTableView* mTableView;
    UInt16 mColWidth = 0;
    UInt16 mRowHeight = 0;
};
