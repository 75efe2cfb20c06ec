/*
 * Shows a scrolling grid of cells and leaves sizes, selection and data to three helpers: a
 * geometry, a selector and a storage. Adding or deleting rows and columns changes the counts
 * first, then tells the helpers, then fits the image to the new size. Drawing, clicking and
 * invalidating turn points or rectangles into cells through the geometry. Cells count from 1, and
 * the cell with row and column 0 means none. The selection marks drawn here invert what is under
 * them, so drawing a mark twice removes it.
 */
#include "toolkit/LTableView.h"

#include "core/UDebugging.h"
#include "toolbox/TbRegions.h"
#include "toolkit/LDrawingStateSavers.h"
#include "toolkit/LTableGeometry.h"
#include "toolkit/LTableSelector.h"
#include "toolkit/LTableStorage.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDrawingUtils.h"
#include "toolkit/UTextTraits.h"

#include <algorithm>

namespace {

// The pen mode that inverts what it draws over.
constexpr SInt16 kInvertingPenMode = 2;

bool RectIsEmpty(const QDRect& r)
{
    return r.left >= r.right || r.top >= r.bottom;
}

} // namespace

LTableView::LTableView(LStream& stream) : LView(stream)
{
    // A resized table invalidates only what changed.
    SetRefreshAllWhenResized(false);
}

LTableView::~LTableView()
{
    // The installed helpers belong to the table, so a caller must not delete them or share them
    // between tables.
    delete mTableGeometry;
    delete mTableSelector;
    delete mTableStorage;
}

void LTableView::CountRowsAndColumns(UInt32& rows, UInt32& cols) const
{
    rows = mRows;
    cols = mCols;
}

// --- Rows and columns ----------------------------------------------------------------

void LTableView::AddRows(UInt32 count, UInt32 afterRow, const void* data, UInt32 dataSize, Boolean refresh)
{
    if (mTableGeometry == nullptr) {
        SignalString_("mTableGeometry == nil");
        return;
    }
    // A position past the end appends: with 10 rows, 2 rows added after row 50 become rows 11 and
    // 12.
    afterRow = std::min(afterRow, mRows);
    mRows += count;
    if (mTableStorage != nullptr)
        mTableStorage->RowsAdded(count, afterRow, data, dataSize);
    mTableGeometry->RowsAdded(count, afterRow);
    if (mTableSelector != nullptr)
        mTableSelector->RowsAdded(count, afterRow);
    FitImageToTable(false);
    // Everything from the insertion point down has moved, so the range runs to the last cell and
    // not just over the new rows.
    if (refresh)
        InvalidateCellRange(TableCell{afterRow + 1, 1}, LastCell());
}

void LTableView::AddColumns(UInt32 count, UInt32 afterCol, const void* data, UInt32 dataSize, Boolean refresh)
{
    if (mTableGeometry == nullptr) {
        SignalString_("mTableGeometry == nil");
        return;
    }
    afterCol = std::min(afterCol, mCols);
    // This has to come before the storage is told, since LTableArrayStorage finds each row's
    // insertion index from the new column count.
    mCols += count;
    if (mTableStorage != nullptr)
        mTableStorage->ColumnsAdded(count, afterCol, data, dataSize);
    mTableGeometry->ColumnsAdded(count, afterCol);
    if (mTableSelector != nullptr)
        mTableSelector->ColumnsAdded(count, afterCol);
    FitImageToTable(false);
    if (refresh)
        InvalidateCellRange(TableCell{1, afterCol + 1}, LastCell());
}

void LTableView::DeleteRows(UInt32 count, UInt32 fromRow, Boolean refresh)
{
    if (fromRow > mRows) {
        SignalString_("inFromRow > number of rows");
        return;
    }
    // Row 0 is taken as row 1, and the count is cut to what is left: with 10 rows, deleting 5 from
    // row 8 deletes 3. The cut also keeps the unsigned row count from wrapping below zero.
    fromRow = std::max<UInt32>(fromRow, 1);
    count = std::min(count, mRows - fromRow + 1);
    // This is done while the rows still exist, as LTableMonoGeometry gives empty bounds for cells
    // past the count.
    if (refresh)
        InvalidateCellRange(TableCell{fromRow, 1}, LastCell());
    mRows -= count;
    if (mTableGeometry != nullptr)
        mTableGeometry->RowsDeleted(count, fromRow);
    if (mTableStorage != nullptr)
        mTableStorage->RowsDeleted(count, fromRow);
    if (mTableSelector != nullptr)
        mTableSelector->RowsDeleted(count, fromRow);
    FitImageToTable(refresh);
}

void LTableView::DeleteAllRows(Boolean refresh)
{
    if (mRows > 0)
        DeleteRows(mRows, 1, refresh);
}

void LTableView::DeleteColumns(UInt32 count, UInt32 fromCol, Boolean refresh)
{
    if (fromCol > mCols) {
        SignalString_("inFromCol > number of columns");
        return;
    }
    fromCol = std::max<UInt32>(fromCol, 1);
    count = std::min(count, mCols - fromCol + 1);
    if (refresh)
        InvalidateCellRange(TableCell{1, fromCol}, LastCell());
    mCols -= count;
    if (mTableGeometry != nullptr)
        mTableGeometry->ColumnsDeleted(count, fromCol);
    if (mTableStorage != nullptr)
        mTableStorage->ColumnsDeleted(count, fromCol);
    if (mTableSelector != nullptr)
        mTableSelector->ColumnsDeleted(count, fromCol);
    FitImageToTable(refresh);
}

void LTableView::DeleteAllColumns(Boolean refresh)
{
    if (mCols > 0)
        DeleteColumns(mCols, 1, refresh);
}

void LTableView::FitImageToTable(Boolean refresh)
{
    if (mTableGeometry == nullptr)
        return;
    SInt32 width = 0, height = 0;
    mTableGeometry->TableImageSize(width, height);
    SetImageDimensions(width, height, refresh);
}

// --- Cells and indexes ---------------------------------------------------------------

void LTableView::IndexFromCell(const TableCell& cell, UInt32& index) const
{
    // Indexes run row by row from 1: with 4 columns, row 3 column 2 has index 2 * 4 + 2 = 10. The
    // empty cell has index 0.
    index = cell.row == 0 && cell.col == 0 ? 0 : (cell.row - 1) * mCols + cell.col;
}

void LTableView::CellFromIndex(UInt32 index, TableCell& cell) const
{
    if (mCols == 0 || index == 0) {
        cell = TableCell{};
        return;
    }
    // With 4 columns, index 10 gives row 9 / 4 + 1 = 3 and column 9 % 4 + 1 = 2. The check above
    // keeps a table without columns from dividing by zero.
    cell = TableCell{(index - 1) / mCols + 1, (index - 1) % mCols + 1};
}

// Steps in reading order and handles both ends of a walk: the empty cell moves to the first cell,
// and stepping past the last cell leaves it empty and returns false. In a table of 2 rows and 3
// columns, row 1 column 3 goes to row 2 column 1.
Boolean LTableView::AdvanceCell(TableCell& cell) const
{
    if (cell.row == 0) {
        cell = TableCell{1, 1};
    } else if (++cell.col > mCols) {
        cell.col = 1;
        ++cell.row;
    }
    if (cell.row > mRows || mCols == 0) {
        cell = TableCell{};
        return false;
    }
    return true;
}

// Walks the other way: the empty cell, or one below the last row, moves to the last cell, and
// stepping back from the first leaves it empty and returns false. A column beyond the table is
// pulled in: with 4 columns, column 9 becomes 4.
Boolean LTableView::RetreatCell(TableCell& cell) const
{
    if (cell.row == 0 || cell.row > mRows) {
        cell = LastCell();
    } else if (cell.col < 2) {
        --cell.row;
        cell.col = mCols;
    } else {
        cell.col = std::min(cell.col - 1, mCols);
    }
    if (cell.row == 0 || cell.col == 0) {
        cell = TableCell{};
        return false;
    }
    return true;
}

// The search starts after the given cell, so pass the empty cell to begin at the top and the last
// result to go on. On false the cell is left empty.
Boolean LTableView::AdvanceToSelectedCell(TableCell& cell) const
{
    while (AdvanceCell(cell)) {
        if (IsSelectedCell(cell))
            return true;
    }
    return false;
}

Boolean LTableView::RetreatToSelectedCell(TableCell& cell) const
{
    while (RetreatCell(cell)) {
        if (IsSelectedCell(cell))
            return true;
    }
    return false;
}

TableCell LTableView::EarliestSelectedCell() const
{
    return mTableSelector != nullptr ? mTableSelector->EarliestSelectedCell() : TableCell{};
}

// The scroll along one axis that brings [low, high) into the frame, the
// low edge winning when the cell is larger than the frame.
SInt32 LTableView::ScrollToShow(SInt32 low, SInt32 high, SInt32 frameLow, SInt32 frameHigh)
{
    // With a frame from 100 to 200, a cell at 190 to 230 scrolls by 30 and one at 40 to 60 by -60.
    // One at 150 to 400 scrolls by 50, not 200, so that its start shows.
    SInt32 scroll = std::max<SInt32>(high - frameHigh, 0);
    if (low - scroll < frameLow)
        scroll = low - frameLow;
    return scroll;
}

void LTableView::ScrollToCell(const TableCell& cell)
{
    SInt32 left = 0, top = 0, right = 0, bottom = 0;
    CellBoundsInImage(cell, left, top, right, bottom);
    if (ImagePointIsInFrame(left, top) && ImagePointIsInFrame(right, bottom))
        return;
    // These are the frame's edges in image coordinates: with the frame at 10 and the image at -90,
    // the frame begins at 100 in the image.
    const SInt32 frameLeft = mLeft - mImageLeft, frameTop = mTop - mImageTop;
    const SInt32 dh = ScrollToShow(left, right, frameLeft, frameLeft + mWidth);
    const SInt32 dv = ScrollToShow(top, bottom, frameTop, frameTop + mHeight);
    ScrollImageWithinBounds(dh, dv, true);
}

// --- Geometry ------------------------------------------------------------------------

void LTableView::InstallGeometry(LTableGeometryBase* geometry)
{
    mTableGeometry = geometry;
}

void LTableView::CellBoundsInImage(const TableCell& cell, SInt32& left, SInt32& top, SInt32& right,
                                   SInt32& bottom) const
{
    left = top = right = bottom = 0;
    if (mTableGeometry != nullptr)
        mTableGeometry->CellBoundsInImage(cell, left, top, right, bottom);
}

Boolean LTableView::CellRectInLocal(const TableCell& cell, QDRect& rect) const
{
    SInt32 left = 0, top = 0, right = 0, bottom = 0;
    CellBoundsInImage(cell, left, top, right, bottom);
    // The test is made in 32-bit image coordinates first, because local rectangles hold 16 bits
    // and a cell far out of the frame might not fit.
    if (!ImageRectIntersectsFrame(left, top, right, bottom)) {
        rect = QDRect{0, 0, 0, 0};
        return false;
    }
    const QDPoint topLeft = ImagePointToLocal(left, top);
    rect = QDRect{topLeft.v, topLeft.h, SInt16(topLeft.v + (bottom - top)), SInt16(topLeft.h + (right - left))};
    return true;
}

// Each axis on its own: before the image gives 0, beyond it the count + 1.
// A geometry answer past the count (an image larger than the table) is a
// miss too, so that no click reaches a cell the table does not hold.
Boolean LTableView::CellAtImagePoint(const VPoint& point, TableCell& cell) const
{
    Boolean rowHit = false, colHit = false;
    if (point.v < 0) {
        cell.row = 0;
    } else if (point.v < mImageHeight && mTableGeometry != nullptr) {
        cell.row = mTableGeometry->RowAtImagePoint(point);
        rowHit = RowExists(cell.row);
    } else {
        // The cell is filled in on a miss too, since CellsCoveringRect relies on 0 and the count +
        // 1 to tell on which side the point lies. Without a geometry, points from 0 on also end up
        // here.
        cell.row = mRows + 1;
    }
    if (point.h < 0) {
        cell.col = 0;
    } else if (point.h < mImageWidth && mTableGeometry != nullptr) {
        cell.col = mTableGeometry->ColumnAtImagePoint(point);
        colHit = ColumnExists(cell.col);
    } else {
        cell.col = mCols + 1;
    }
    return rowHit && colHit;
}

Boolean LTableView::CellAtLocalPoint(QDPoint local, TableCell& cell) const
{
    VPoint image{};
    LocalPointToImage(local, image.h, image.v);
    return CellAtImagePoint(image, cell);
}

UInt16 LTableView::RowHeightAt(UInt32 row) const
{
    return mTableGeometry != nullptr ? mTableGeometry->RowHeightAt(row) : 0;
}

void LTableView::ChangeRowHeight(UInt16 height, UInt32 fromRow, UInt32 toRow)
{
    if (mTableGeometry == nullptr)
        return;
    mTableGeometry->ChangeRowHeight(height, fromRow, toRow);
    FitImageToTable(true);
}

UInt16 LTableView::ColumnWidthAt(UInt32 col) const
{
    return mTableGeometry != nullptr ? mTableGeometry->ColumnWidthAt(col) : 0;
}

void LTableView::ChangeColumnWidth(UInt16 width, UInt32 fromCol, UInt32 toCol)
{
    if (mTableGeometry == nullptr)
        return;
    mTableGeometry->ChangeColumnWidth(width, fromCol, toCol);
    FitImageToTable(true);
}

// Gives a block to loop over, from first to last, cut to the cells that exist. With 10 rows of 20,
// a rectangle covering -5 to 45 in the image gives rows 1 to 3. One wholly below the table gives
// first row 11 and last row 10, one wholly above gives 1 and 0, so loops run zero times; callers
// must allow for first lying past last.
void LTableView::CellsCoveringRect(const QDRect& rect, TableCell& first, TableCell& last) const
{
    CellAtLocalPoint(QDPoint{rect.top, rect.left}, first);
    first.row = std::max<UInt32>(first.row, 1);
    first.col = std::max<UInt32>(first.col, 1);
    CellAtLocalPoint(QDPoint{SInt16(rect.bottom - 1), SInt16(rect.right - 1)}, last);
    last.row = std::min(last.row, mRows);
    last.col = std::min(last.col, mCols);
}

// --- Selection -----------------------------------------------------------------------

void LTableView::InstallSelector(LTableSelectorBase* selector)
{
    mTableSelector = selector;
}

Boolean LTableView::IsSelectedCell(const TableCell& cell) const
{
    return mTableSelector != nullptr && mTableSelector->IsSelectedCell(cell);
}

void LTableView::ChooseCell(const TableCell& cell)
{
    if (mTableSelector != nullptr)
        mTableSelector->ChooseCell(cell);
}

void LTableView::SelectEveryCell()
{
    if (mTableSelector != nullptr)
        mTableSelector->SelectEveryCell();
}

void LTableView::DeselectCell(const TableCell& cell)
{
    if (mTableSelector != nullptr)
        mTableSelector->DeselectCell(cell);
}

void LTableView::DeselectAllCells()
{
    if (mTableSelector != nullptr)
        mTableSelector->DeselectAllCells();
}

Boolean LTableView::SelectByClick(const TableCell& cell, const SClickRecord& click)
{
    if (mTableSelector != nullptr)
        mTableSelector->SelectByClick(cell, click);
    // The answer is true even without a selector, so HandleClick still goes on to CellClicked.
    return true;
}

void LTableView::ShowCellSelection(const TableCell& cell, Boolean show)
{
    MarkCell(cell, IsActiveAndShown(), show);
}

void LTableView::MarkCell(const TableCell& cell, Boolean active, Boolean show)
{
    if (active)
        ShowCellSelectedActive(cell, show);
    else
        ShowCellSelectedInactive(cell, show);
}

// Just the cell-by-cell way hands show on; drawing by region inverts, so the same call puts the
// marks on or takes them off.
void LTableView::ShowSelection(Boolean active, Boolean show)
{
    if (mMarksCellByCell)
        ShowSelectionByCells(active, show);
    else
        ShowSelectionAsRegion(active);
}

// Marks the selected cells among those covering the frame. The walk stops
// at the last covering cell: a selected cell beyond it has no visible
// rectangle and would draw nothing.
void LTableView::ShowSelectionByCells(Boolean active, Boolean show)
{
    QDRect frame{};
    if (!ComputeLocalFrame(frame))
        return;
    TableCell first, last;
    CellsCoveringRect(frame, first, last);
    if (last.row == 0 || last.col == 0)
        return;
    TableCell cell = first;
    // One step back makes the first AdvanceCell land on the first covering cell itself. From row 1
    // column 1 this gives the empty cell, which advances to row 1 column 1 again.
    RetreatCell(cell);
    while (AdvanceCell(cell) && !CellIsAtOrAfter(cell, TableCell{last.row, last.col + 1})) {
        if (IsSelectedCell(cell))
            MarkCell(cell, active, show);
    }
}

void LTableView::ShowSelectionAsRegion(Boolean active)
{
    if (!FocusIfExposed(false))
        return;
    RgnHandle region = TbNewRegion();
    if (region == nullptr)
        return;
    SelectionRegion(region);
    {
        LSavedColorPenState saved;
        UseNormalDrawingState();
        // An active selection is inverted as a whole, an inactive one is just outlined with a pen
        // that inverts too.
        if (active) {
            TbInvertRegion(region);
        } else {
            gGDI.SetPenTransferMode(kInvertingPenMode);
            TbFrameRegion(region);
        }
    }
    TbDisposeRegion(region);
}

void LTableView::SelectionRegion(RgnHandle region)
{
    TbClearRegion(region);
    RgnHandle revealed = NewLocalRevealedRegion();
    if (revealed == nullptr)
        return;
    TableCell first, last;
    // The bounding box may take in places that the revealed region leaves out; the intersection
    // after the loops cuts those off.
    CellsCoveringRect((**revealed).rgnBBox, first, last);
    RgnHandle cellRegion = TbNewRegion();
    for (UInt32 row = first.row; row <= last.row; ++row) {
        for (UInt32 col = first.col; col <= last.col; ++col) {
            QDRect rect{};
            if (IsSelectedCell(TableCell{row, col}) && CellRectInLocal(TableCell{row, col}, rect)) {
                TbRectToRegion(cellRegion, &rect);
                TbUnionRegions(region, cellRegion, region);
            }
        }
    }
    TbIntersectRegions(region, revealed, region);
    TbDisposeRegion(cellRegion);
    TbDisposeRegion(revealed);
}

// The show flag is not needed: inverting the rectangle a second time restores it, so marking and
// unmarking are the same drawing.
void LTableView::ShowCellSelectedActive(const TableCell& cell, Boolean)
{
    QDRect rect{};
    if (!CellRectInLocal(cell, rect) || !FocusIfExposed(false))
        return;
    LSavedColorPenState saved;
    UseNormalDrawingState();
    gGDI.InvertRectangle(rect);
}

void LTableView::ShowCellSelectedInactive(const TableCell& cell, Boolean)
{
    QDRect rect{};
    if (!CellRectInLocal(cell, rect) || !FocusIfExposed(false))
        return;
    LSavedColorPenState saved;
    UseNormalDrawingState();
    gGDI.SetPenTransferMode(kInvertingPenMode);
    gGDI.OutlineRect(rect);
}

void LTableView::ActivatedHook()
{
    // The inactive marks are drawn again to remove them, then the active ones are put on. The
    // state is passed in explicitly, so neither step depends on what the view now reports.
    ShowSelection(false, false);
    ShowSelection(true, true);
}

void LTableView::DeactivatedHook()
{
    ShowSelection(true, false);
    ShowSelection(false, true);
}

// --- Storage -------------------------------------------------------------------------

void LTableView::InstallStorage(LTableStorageBase* storage)
{
    mTableStorage = storage;
    if (storage == nullptr)
        return;
    // The table takes its counts from the storage. AddRows would not do here, as it would have the
    // storage insert items for rows it already holds, so the geometry is told directly.
    storage->StorageDimensions(mRows, mCols);
    // InstallGeometry does not size the image either, so the geometry should be installed before a
    // storage that already holds data.
    if (mTableGeometry == nullptr)
        return;
    if (mRows != 0)
        mTableGeometry->RowsAdded(mRows, 0);
    if (mCols != 0)
        mTableGeometry->ColumnsAdded(mCols, 0);
    if (mRows != 0 || mCols != 0)
        FitImageToTable(false);
}

void LTableView::StoreCellData(const TableCell& cell, const void* data, UInt32 dataSize)
{
    if (mTableStorage == nullptr) {
        SignalString_("No TableStorage for this Table");
        return;
    }
    mTableStorage->StoreCellData(cell, data, dataSize);
}

void LTableView::FetchCellData(const TableCell& cell, void* buffer, UInt32& size) const
{
    if (mTableStorage == nullptr) {
        size = 0;
        return;
    }
    mTableStorage->FetchCellData(cell, buffer, size);
}

Boolean LTableView::LocateCellData(TableCell& cell, const void* data, UInt32 dataSize) const
{
    return mTableStorage != nullptr && mTableStorage->LocateCellData(cell, data, dataSize);
}

// --- Drawing and clicks --------------------------------------------------------------

QDRect LTableView::LocalRevealedBounds()
{
    RgnHandle revealed = NewLocalRevealedRegion();
    if (revealed == nullptr)
        return QDRect{0, 0, 0, 0};
    const QDRect bounds = (**revealed).rgnBBox;
    // The region is disposed of here, once its bounds have been copied out.
    TbDisposeRegion(revealed);
    return bounds;
}

void LTableView::DrawContent()
{
    UTextTraits::ApplyTextTraits(mTextTraitsID);
    const QDRect revealed = LocalRevealedBounds();
    if (!RectIsEmpty(revealed)) {
        TableCell first, last;
        CellsCoveringRect(revealed, first, last);
        for (UInt32 row = first.row; row <= last.row; ++row) {
            for (UInt32 col = first.col; col <= last.col; ++col) {
                QDRect rect{};
                CellRectInLocal(TableCell{row, col}, rect);
                DrawCellContent(TableCell{row, col}, rect);
            }
        }
    }
    // The marks come last because they invert what the cells have just drawn.
    ShowSelection(IsActiveAndShown(), true);
}

void LTableView::HandleClick(const SClickRecord& click)
{
    TableCell cell;
    if (!CellAtLocalPoint(click.localPoint, cell)) {
        DeselectAllCells();
        return;
    }
    if (SelectByClick(cell, click))
        CellClicked(cell, click);
}

Boolean LTableView::PointsNearEnough(QDPoint a, QDPoint b) const
{
    if (!LView::PointsNearEnough(a, b))
        return false;
    // Two close points on either side of a cell border are not near enough. Misses are compared
    // too: two points below the same column both get the row count + 1 and match.
    TableCell cellA, cellB;
    CellAtLocalPoint(a, cellA);
    CellAtLocalPoint(b, cellB);
    return cellA == cellB;
}

void LTableView::InvalidateCell(const TableCell& cell)
{
    QDRect rect{};
    if (!CellRectInLocal(cell, rect) || !IsShownOnScreen())
        return;
    LocalRectToPort(rect);
    InvalidatePortRect(rect, false);
}

// Only the part of the block that shows is invalidated.
void LTableView::InvalidateCellRange(const TableCell& first, const TableCell& last)
{
    if (!IsShownOnScreen())
        return;
    QDRect revealed = mRevealedRect;
    PortRectToLocal(revealed);
    TableCell shownFirst, shownLast;
    CellsCoveringRect(revealed, shownFirst, shownLast);
    // The range is cut to the visible cells first, since CellRectInLocal gives an empty rectangle
    // for a cell out of the frame: rows 3 to 1000 with rows 5 to 12 showing become 5 to 12.
    const TableCell from{std::max(first.row, shownFirst.row), std::max(first.col, shownFirst.col)};
    const TableCell to{std::min(last.row, shownLast.row), std::min(last.col, shownLast.col)};
    // This also stops a range that starts past its end, such as the one from adding 0 rows at the
    // bottom.
    if (from.row > to.row || from.col > to.col)
        return;
    QDRect fromRect{}, toRect{};
    CellRectInLocal(from, fromRect);
    CellRectInLocal(to, toRect);
    QDRect block{fromRect.top, fromRect.left, toRect.bottom, toRect.right};
    LocalRectToPort(block);
    // The corner cells may stick out of the revealed area, so the block is clipped to it.
    block.top = std::max(block.top, mRevealedRect.top);
    block.left = std::max(block.left, mRevealedRect.left);
    block.bottom = std::min(block.bottom, mRevealedRect.bottom);
    block.right = std::min(block.right, mRevealedRect.right);
    if (!RectIsEmpty(block))
        InvalidatePortRect(block, false);
}

void LTableView::InvalidateAllRowsFrom(UInt32 row)
{
    InvalidateCellRange(TableCell{row, 1}, LastCell());
}
