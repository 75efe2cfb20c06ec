/*
 * Keeps one cell as the selection of a table and reports changes to it. Clicks and drags end in
 * ChooseCell or DeselectCell, which update the stored cell, have the table change the marks and
 * then notify it. The empty cell, TableCell{}, stands for no selection. When rows or columns come
 * and go, the stored cell is shifted to stay on the same data.
 */
#include "toolkit/LTableSelector.h"

#include "core/UDebugging.h"
#include "toolbox/TbGeometry.h"
#include "toolbox/TbKeys.h"

LTableSingleSelector::LTableSingleSelector(LTableView* table) : mTableView(table)
{
    if (table == nullptr)
        SignalString_("mTableView == nil");
}

void LTableSingleSelector::ChooseCell(const TableCell& cell)
{
    if (cell == mSelection)
        return;
    const TableCell old = mSelection;
    mSelection = cell;
    mTableView->ShowCellSelection(old, false);
    mTableView->ShowCellSelection(cell, true);
    mTableView->SelectionHasChanged();
}

void LTableSingleSelector::SelectEveryCell()
{
    SignalString_("\"\\pCan't select all with a SingleSelector\"");
}

void LTableSingleSelector::DeselectCell(const TableCell& cell)
{
    if (cell != mSelection)
        return;
    mTableView->ShowCellSelection(mSelection, false);
    mSelection = TableCell{};
    mTableView->SelectionHasChanged();
}

// Notifies even when nothing was selected.
void LTableSingleSelector::DeselectAllCells()
{
    mTableView->ShowCellSelection(mSelection, false);
    mSelection = TableCell{};
    mTableView->SelectionHasChanged();
}

void LTableSingleSelector::SelectByClick(const TableCell& cell, const SClickRecord& click)
{
    if (cell != mSelection)
        ChooseCell(cell);
    else if ((click.macEvent.modifiers & (cmdKey | shiftKey)) != 0)
        DeselectCell(cell);
}

Boolean LTableSingleSelector::CellUnderDraggedMouse(TableCell& cell)
{
    mTableView->FocusForDrawing();
    QDPoint point{};
    mTableView->GetMouseInLocal(point);
    // After a scroll the mouse may still lie outside the frame; pinning the point to the frame
    // picks a cell at its edge.
    if (mTableView->ScrollTowardPoint(point)) {
        QDRect frame{};
        mTableView->ComputeLocalFrame(frame);
        point = TbPinPointInRect(&frame, point);
    }
    VPoint image{};
    mTableView->LocalPointToImage(point, image.h, image.v);
    mTableView->CellAtImagePoint(image, cell);
    return mTableView->CellExists(cell);
}

Boolean LTableSingleSelector::SelectByDrag(const TableCell& cell, const SClickRecord&)
{
    ChooseCell(cell);
    Boolean stayed = true;
    TableCell last = cell;
    while (TbMouseStillDown()) {
        TableCell under;
        const Boolean held = CellUnderDraggedMouse(under);
        if (under == last)
            continue;
        // A position outside the table counts as leaving but is not chosen, so the last valid
        // choice stays. Coming back to the first cell does not make this true again.
        stayed = false;
        last = under;
        if (held)
            ChooseCell(under);
    }
    return stayed;
}

void LTableSingleSelector::RowsAdded(UInt32 count, UInt32 afterRow)
{
    // With row 5 selected, 2 rows added after row 4 move the selection to row 7; added after row 5
    // they leave it alone. No selection has row 0, which never passes this test.
    if (afterRow < mSelection.row)
        mSelection.row += count;
}

void LTableSingleSelector::ColumnsAdded(UInt32 count, UInt32 afterCol)
{
    if (afterCol < mSelection.col)
        mSelection.col += count;
}

void LTableSingleSelector::RowsDeleted(UInt32 count, UInt32 fromRow)
{
    if (fromRow > mSelection.row)
        return;
    // Deleting 2 rows from row 3 removes rows 3 and 4: a selection in row 6 moves to row 4, one in
    // row 4 is cleared.
    if (fromRow + count - 1 < mSelection.row)
        mSelection.row -= count;
    else
        mSelection = TableCell{};
}

void LTableSingleSelector::ColumnsDeleted(UInt32 count, UInt32 fromCol)
{
    if (fromCol > mSelection.col)
        return;
    if (fromCol + count - 1 < mSelection.col)
        mSelection.col -= count;
    else
        mSelection = TableCell{};
}
