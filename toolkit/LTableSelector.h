// Table selection: which cells of a table are selected and how a click
// changes that. LTableSingleSelector keeps at most one selected cell.
#pragma once

#include "toolkit/LTableView.h"

class LTableSelectorBase {
public:
    virtual ~LTableSelectorBase() = default;

    virtual Boolean IsSelectedCell(const TableCell& cell) const = 0;
    virtual TableCell EarliestSelectedCell() const = 0;
    virtual UInt32 EarliestSelectedRow() const = 0;
    virtual void ChooseCell(const TableCell& cell) = 0;
    virtual void SelectEveryCell() = 0;
    virtual void DeselectCell(const TableCell& cell) = 0;
    virtual void DeselectAllCells() = 0;
    virtual void SelectByClick(const TableCell& cell, const SClickRecord& click) = 0;
    // Follows the mouse while the button is held; true when it never left
    // the first cell.
    virtual Boolean SelectByDrag(const TableCell& cell, const SClickRecord& click) = 0;

    // Told after the table's counts have changed; marks are not redrawn.
    virtual void RowsAdded(UInt32, UInt32) {}
    virtual void ColumnsAdded(UInt32, UInt32) {}
    virtual void RowsDeleted(UInt32, UInt32) {}
    virtual void ColumnsDeleted(UInt32, UInt32) {}
};

class LTableSingleSelector : public LTableSelectorBase {
public:
    explicit LTableSingleSelector(LTableView* table);

    Boolean IsSelectedCell(const TableCell& cell) const override { return cell == mSelection; }
    TableCell EarliestSelectedCell() const override { return mSelection; }
    UInt32 EarliestSelectedRow() const override { return mSelection.row; }
    void ChooseCell(const TableCell& cell) override;
    void SelectEveryCell() override;
    void DeselectCell(const TableCell& cell) override;
    void DeselectAllCells() override;
    // A held command or shift key deselects the selected cell.
    void SelectByClick(const TableCell& cell, const SClickRecord& click) override;
    Boolean SelectByDrag(const TableCell& cell, const SClickRecord& click) override;

    void RowsAdded(UInt32 count, UInt32 afterRow) override;
    void ColumnsAdded(UInt32 count, UInt32 afterCol) override;
    void RowsDeleted(UInt32 count, UInt32 fromRow) override;
    void ColumnsDeleted(UInt32 count, UInt32 fromCol) override;

protected:
    LTableView* mTableView;
    TableCell mSelection;

private:
    // The cell under the mouse after letting the table scroll toward it.
    Boolean CellUnderDraggedMouse(TableCell& cell);
};
