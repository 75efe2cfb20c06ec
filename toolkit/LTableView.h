// Tables: a view whose image is a grid of rows and columns of cells. Three
// delegates, which the table owns, hold the rules of the grid: a geometry
// (sizes of rows and columns, points to cells), a selector (which cells are
// selected, how a click changes that) and a storage (one block of data per
// cell). The table keeps the counts, draws the visible cells one by one
// through DrawCellContent, marks the selection by inversion, turns clicks
// into selections and invalidates cells as they change.
#pragma once

#include "toolkit/LView.h"

// Row and column, counted from 1; (0, 0) is no cell.
struct TableCell {
    UInt32 row = 0;
    UInt32 col = 0;

    friend bool operator==(const TableCell&, const TableCell&) = default;
};

// Whether a comes at or after b in row-major order.
inline bool CellIsAtOrAfter(const TableCell& a, const TableCell& b)
{
    return a.row > b.row || (a.row == b.row && a.col >= b.col);
}

class LTableGeometryBase;
class LTableSelectorBase;
class LTableStorageBase;

class LTableView : public LView {
public:
    // The pane and view records only; the owner installs the delegates.
    explicit LTableView(LStream& stream);
    ~LTableView() override;

    void HandleClick(const SClickRecord& click) override;
    Boolean PointsNearEnough(QDPoint a, QDPoint b) const override;
    void DrawContent() override;
    void ActivatedHook() override;
    void DeactivatedHook() override;

    // Rows and columns. The delegates are told in a fixed order, after the
    // counts have changed, so that each sees the new counts.
    virtual void AddRows(UInt32 count, UInt32 afterRow, const void* data, UInt32 dataSize, Boolean refresh);
    virtual void AddColumns(UInt32 count, UInt32 afterCol, const void* data, UInt32 dataSize, Boolean refresh);
    virtual void DeleteRows(UInt32 count, UInt32 fromRow, Boolean refresh);
    virtual void DeleteAllRows(Boolean refresh);
    virtual void DeleteColumns(UInt32 count, UInt32 fromCol, Boolean refresh);
    virtual void DeleteAllColumns(Boolean refresh);
    virtual void FitImageToTable(Boolean refresh);

    // Cells are numbered row-major from 1; (0, 0) has index 0.
    virtual void IndexFromCell(const TableCell& cell, UInt32& index) const;
    virtual void CellFromIndex(UInt32 index, TableCell& cell) const;
    // Steps through the cells in row-major order; (0, 0) before the first
    // and after the last.
    virtual Boolean AdvanceCell(TableCell& cell) const;
    virtual TableCell EarliestSelectedCell() const;
    virtual Boolean AdvanceToSelectedCell(TableCell& cell) const;
    virtual Boolean RetreatCell(TableCell& cell) const;
    virtual Boolean RetreatToSelectedCell(TableCell& cell) const;
    virtual void ScrollToCell(const TableCell& cell);

    // Geometry.
    virtual void InstallGeometry(LTableGeometryBase* geometry);
    virtual void CellBoundsInImage(const TableCell& cell, SInt32& left, SInt32& top, SInt32& right,
                                   SInt32& bottom) const;
    virtual Boolean CellRectInLocal(const TableCell& cell, QDRect& rect) const;
    virtual Boolean CellAtImagePoint(const VPoint& point, TableCell& cell) const;
    virtual UInt16 RowHeightAt(UInt32 row) const;
    virtual void ChangeRowHeight(UInt16 height, UInt32 fromRow, UInt32 toRow);
    virtual UInt16 ColumnWidthAt(UInt32 col) const;
    virtual void ChangeColumnWidth(UInt16 width, UInt32 fromCol, UInt32 toCol);
    virtual void CellsCoveringRect(const QDRect& rect, TableCell& first, TableCell& last) const;

    // Selection.
    virtual void InstallSelector(LTableSelectorBase* selector);
    virtual Boolean IsSelectedCell(const TableCell& cell) const;
    virtual void ChooseCell(const TableCell& cell);
    virtual void SelectEveryCell();
    virtual void DeselectCell(const TableCell& cell);
    virtual void DeselectAllCells();
    virtual Boolean SelectByClick(const TableCell& cell, const SClickRecord& click);
    virtual void ShowSelection(Boolean active, Boolean show);
    virtual void ShowCellSelection(const TableCell& cell, Boolean show);
    virtual void SelectionHasChanged() {}

    // Storage.
    virtual void InstallStorage(LTableStorageBase* storage);
    virtual void StoreCellData(const TableCell& cell, const void* data, UInt32 dataSize);
    // With a nil buffer, size becomes the size of the cell's data.
    virtual void FetchCellData(const TableCell& cell, void* buffer, UInt32& size) const;
    virtual Boolean LocateCellData(TableCell& cell, const void* data, UInt32 dataSize) const;

    // Drawing.
    virtual void InvalidateCell(const TableCell& cell);
    virtual void InvalidateCellRange(const TableCell& first, const TableCell& last);
    virtual void SelectionRegion(RgnHandle region);
    // Marks are drawn by inversion: drawing one twice removes it.
    virtual void ShowCellSelectedActive(const TableCell& cell, Boolean show);
    virtual void ShowCellSelectedInactive(const TableCell& cell, Boolean show);
    virtual void CellClicked(const TableCell&, const SClickRecord&) {}
    virtual void DrawCellContent(const TableCell&, const QDRect&) {}

    void SetTableTextTraits(SInt16 traitsID) { mTextTraitsID = traitsID; }
    void CountRowsAndColumns(UInt32& rows, UInt32& cols) const;
    Boolean RowExists(UInt32 row) const { return row != 0 && row <= mRows; }
    Boolean ColumnExists(UInt32 col) const { return col != 0 && col <= mCols; }
    Boolean CellExists(const TableCell& cell) const { return RowExists(cell.row) && ColumnExists(cell.col); }
    LTableSelectorBase* GetTableSelectorForTesting() const { return mTableSelector; }
    LTableStorageBase* GetTableStorageForTesting() const { return mTableStorage; }

protected:
    // The bounding box of the revealed region, in local coordinates.
    QDRect LocalRevealedBounds();
    // The cell under a local point; false when there is none.
    Boolean CellAtLocalPoint(QDPoint local, TableCell& cell) const;
    TableCell LastCell() const { return TableCell{mRows, mCols}; }
    void InvalidateAllRowsFrom(UInt32 row);

    UInt32 mRows = 0;
    UInt32 mCols = 0;
    LTableGeometryBase* mTableGeometry = nullptr;
    LTableSelectorBase* mTableSelector = nullptr;
    LTableStorageBase* mTableStorage = nullptr;
    // Set: the selection is marked cell by cell; clear: as one region.
    Boolean mMarksCellByCell = false;
    SInt16 mTextTraitsID = 0;

private:
    void ShowSelectionByCells(Boolean active, Boolean show);
    void ShowSelectionAsRegion(Boolean active);
    void MarkCell(const TableCell& cell, Boolean active, Boolean show);
    static SInt32 ScrollToShow(SInt32 low, SInt32 high, SInt32 frameLow, SInt32 frameHigh);
};
