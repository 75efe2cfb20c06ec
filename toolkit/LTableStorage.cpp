/*
 * Keeps an array of cell data in step with a table's rows and columns. Cells become array indexes
 * through the table's IndexFromCell, which uses the current column count, so the table must have
 * updated its counts before it reports added or deleted columns.
 */
#include "toolkit/LTableStorage.h"

#include "core/LArray.h"
#include "core/LVariableArray.h"
#include "core/UDebugging.h"

LTableArrayStorage::LTableArrayStorage(LTableView* table, UInt32 cellDataSize)
    : mTableView(table),
      mDataArray(cellDataSize != 0 ? new LArray(SInt32(cellDataSize)) : new LVariableArray)
{
    if (table == nullptr)
        SignalString_("mTableView == nil");
}

LTableArrayStorage::~LTableArrayStorage()
{
    if (mOwnsArray)
        delete mDataArray;
}

ArrayIndexT LTableArrayStorage::IndexOf(UInt32 row, UInt32 col) const
{
    UInt32 index = 0;
    mTableView->IndexFromCell(TableCell{row, col}, index);
    return ArrayIndexT(index);
}

void LTableArrayStorage::StoreCellData(const TableCell& cell, const void* data, UInt32 dataSize)
{
    ArrayIndexT index = IndexOf(cell.row, cell.col);
    // Data for a cell the array has no item for is dropped without a signal.
    if (mDataArray->IsValidIndex(index))
        mDataArray->ReplaceItems(1, index, data, dataSize);
}

// A cell the array holds no data for has data of size 0.
void LTableArrayStorage::FetchCellData(const TableCell& cell, void* buffer, UInt32& size) const
{
    ArrayIndexT index = IndexOf(cell.row, cell.col);
    if (!mDataArray->IsValidIndex(index)) {
        size = 0;
        return;
    }
    // Without a buffer just the size is reported, so a caller can ask for it before allocating.
    if (buffer == nullptr)
        size = mDataArray->ItemSizeAt(index);
    else
        mDataArray->CopyItemSized(index, buffer, size);
}

Boolean LTableArrayStorage::LocateCellData(TableCell& cell, const void* data, UInt32 dataSize) const
{
    const ArrayIndexT index = mDataArray->IndexOfItem(data, dataSize);
    if (index == kArrayIndexBad)
        return false;
    mTableView->CellFromIndex(UInt32(index), cell);
    return true;
}

void LTableArrayStorage::RowsAdded(UInt32 count, UInt32 afterRow, const void* data, UInt32 dataSize)
{
    UInt32 rows = 0, cols = 0;
    mTableView->CountRowsAndColumns(rows, cols);
    // With 3 columns, rows added after row 2 go in at index 7. A table without columns has no
    // items to insert, however many rows it gains.
    if (count * cols != 0)
        mDataArray->InsertItems(SInt32(count * cols), IndexOf(afterRow + 1, 1), data, dataSize);
}

// The table's column count has already grown, so each row's index lands
// in the right place of the row-major array as the rows fill in turn.
void LTableArrayStorage::ColumnsAdded(UInt32 count, UInt32 afterCol, const void* data, UInt32 dataSize)
{
    UInt32 rows = 0, cols = 0;
    mTableView->CountRowsAndColumns(rows, cols);
    // When 2 rows grow from 2 to 3 columns after column 1, the inserts go to index 2 and then 5,
    // as the first row is already full when the second is indexed.
    for (UInt32 row = 1; row <= rows && count != 0; ++row)
        mDataArray->InsertItems(SInt32(count), IndexOf(row, afterCol + 1), data, dataSize);
}

void LTableArrayStorage::RowsDeleted(UInt32 count, UInt32 fromRow)
{
    UInt32 rows = 0, cols = 0;
    mTableView->CountRowsAndColumns(rows, cols);
    if (count * cols != 0)
        mDataArray->DeleteItems(SInt32(count * cols), IndexOf(fromRow, 1));
}

void LTableArrayStorage::ColumnsDeleted(UInt32 count, UInt32 fromCol)
{
    UInt32 rows = 0, cols = 0;
    mTableView->CountRowsAndColumns(rows, cols);
    // The rows above are already cut when a row is indexed, which matches the new, smaller column
    // count: going from 3 columns to 2 by deleting column 2 in 2 rows removes the items at index 2
    // and then 4.
    for (UInt32 row = 1; row <= rows && count != 0; ++row)
        mDataArray->DeleteItems(SInt32(count), IndexOf(row, fromCol));
}

void LTableArrayStorage::StorageDimensions(UInt32& rows, UInt32& cols) const
{
    // Five items make 5 rows of 1 column; an empty array makes 0 by 0.
    rows = mDataArray->GetCount();
    cols = rows != 0 ? 1 : 0;
}
