// Tables without a window: rows and columns with their delegates, cell
// numbering and stepping, points to cells, the single selection and the
// array storage of fixed and variable cell data.
#include "table_fixture.h"

#include "core/LArray.h"
#include "toolbox/TbKeys.h"
#include "toolkit/LTableGeometry.h"
#include "toolkit/LTableSelector.h"
#include "toolkit/LTableStorage.h"

#include "support/assertion_capture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using TableTests::TRecordingTableView;
using TableTests::TTableInRoot;

// A table 100 wide and 60 high, cells 50 by 20 pixels, single selection,
// 4-byte cells.
class TableView : public testing::Test {
protected:
    void SetUp() override
    {
        // The geometry has to be in place before Fill runs: adding rows or columns without one
        // reports an assertion and stops.
        fTable->InstallGeometry(new LTableMonoGeometry(fTable, 50, 20));
        fTable->InstallSelector(new LTableSingleSelector(fTable));
        fTable->InstallStorage(new LTableArrayStorage(fTable, sizeof(SInt32)));
    }

    // rows x cols cells, cell (r, c) holding 10 * r + c.
    void Fill(UInt32 rows, UInt32 cols)
    {
        // The rows and columns are added without data and the loop stores it afterwards. Cell (2,
        // 1) then holds 21, so a value read after an insertion or deletion tells where its cell
        // was before. This stays unambiguous up to 9 columns.
        fTable->AddColumns(cols, 0, nullptr, 0, false);
        fTable->AddRows(rows, 0, nullptr, 0, false);
        for (UInt32 r = 1; r <= rows; ++r) {
            for (UInt32 c = 1; c <= cols; ++c) {
                const SInt32 value = SInt32(10 * r + c);
                fTable->StoreCellData(TableCell{r, c}, &value, sizeof value);
            }
        }
    }

    SInt32 DataAt(UInt32 row, UInt32 col) const
    {
        // The -1 survives a fetch that copies nothing, and Fill stores no negative value, so
        // missing data cannot pass for a cell's own.
        SInt32 value = -1;
        UInt32 size = sizeof value;
        fTable->FetchCellData(TableCell{row, col}, &value, size);
        return value;
    }

    TableCell Counts() const
    {
        // Packing both counts into a TableCell lets one comparison check them and print them
        // together.
        TableCell counts;
        fTable->CountRowsAndColumns(counts.row, counts.col);
        return counts;
    }

    // Must stay declared before fTable, whose initializer reads fInRoot.table; members are
    // initialized in the order of declaration.
    TTableInRoot<TRecordingTableView> fInRoot{100, 60};
    TRecordingTableView* fTable = fInRoot.table;
};

TEST_F(TableView, CellsAreNumberedAndSteppedRowMajor)
{
    // With 2 columns the index is (row - 1) * 2 + col, so (2, 1) gives 3 and (3, 2) gives 6. Index
    // 0 and cell (0, 0) stand for no cell and map to each other.
    Fill(3, 2);
    struct Case {
        TableCell cell;
        UInt32 index;
    };
    for (const Case& c : {Case{{0, 0}, 0}, Case{{1, 1}, 1}, Case{{1, 2}, 2}, Case{{2, 1}, 3}, Case{{3, 2}, 6}}) {
        // The 99 here and the {9, 9} below are wrong answers for each case, so a call that leaves
        // its output untouched fails, even in the no-cell case.
        UInt32 index = 99;
        fTable->IndexFromCell(c.cell, index);
        EXPECT_EQ(index, c.index) << c.cell;
        TableCell back{9, 9};
        fTable->CellFromIndex(c.index, back);
        EXPECT_EQ(back, c.cell) << c.index;
    }

    TableCell cell;
    EXPECT_TRUE(fTable->AdvanceCell(cell));
    EXPECT_EQ(cell, (TableCell{1, 1})) << "stepping from no cell gives the first";
    cell = {1, 2};
    EXPECT_TRUE(fTable->AdvanceCell(cell));
    EXPECT_EQ(cell, (TableCell{2, 1})) << "past the last column: the next row";
    // A step off the last cell returns false and also resets the cell to (0, 0). A loop on
    // AdvanceCell therefore ends there, and one more call would start again from the first cell.
    cell = {3, 2};
    EXPECT_FALSE(fTable->AdvanceCell(cell));
    EXPECT_EQ(cell, (TableCell{0, 0}));

    cell = {0, 0};
    EXPECT_TRUE(fTable->RetreatCell(cell));
    EXPECT_EQ(cell, (TableCell{3, 2})) << "from no cell back to the last";
    cell = {2, 1};
    EXPECT_TRUE(fTable->RetreatCell(cell));
    EXPECT_EQ(cell, (TableCell{1, 2}));
    cell = {1, 1};
    EXPECT_FALSE(fTable->RetreatCell(cell));
    EXPECT_EQ(cell, (TableCell{0, 0}));

    fTable->ChooseCell(TableCell{2, 2});
    cell = {0, 0};
    EXPECT_TRUE(fTable->AdvanceToSelectedCell(cell));
    EXPECT_EQ(cell, (TableCell{2, 2}));
    // The search begins after the cell passed in, so starting from the one selected cell finds
    // nothing more. The cell is put back to (0, 0) before the search runs the other way.
    EXPECT_FALSE(fTable->AdvanceToSelectedCell(cell));
    cell = {0, 0};
    EXPECT_TRUE(fTable->RetreatToSelectedCell(cell));
    EXPECT_EQ(cell, (TableCell{2, 2}));
}

TEST_F(TableView, WithoutColumnsNoIndexNamesACell)
{
    // Fill is not called, so the table has no columns and index 3 cannot be split into a row and a
    // column. The cell has to be cleared, not left at (5, 5).
    TableCell cell{5, 5};
    fTable->CellFromIndex(3, cell);
    EXPECT_EQ(cell, (TableCell{0, 0}));
}

TEST_F(TableView, RowsAreAddedAndDeletedWithinTheCounts)
{
    Fill(3, 2);
    // After a row beyond the count: appended, the new cells after the old.
    const SInt32 seven = 7;
    // The single value 7 goes into each new cell; (4, 1) and (5, 2) are the first and last of the
    // four.
    fTable->AddRows(2, 99, &seven, sizeof seven, false);
    EXPECT_EQ(Counts(), (TableCell{5, 2}));
    EXPECT_EQ(DataAt(3, 2), 32);
    EXPECT_EQ(DataAt(4, 1), 7);
    EXPECT_EQ(DataAt(5, 2), 7);
    SInt32 width = 0, height = 0;
    fTable->GetImageDimensions(width, height);
    // 2 columns of 50 and 5 rows of 20 both come to 100.
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 100);

    // From row 0: from row 1.
    fTable->DeleteRows(1, 0, false);
    EXPECT_EQ(Counts(), (TableCell{4, 2}));
    // Old row 1 is gone, so 21 from old row 2 now answers for row 1.
    EXPECT_EQ(DataAt(1, 1), 21);

    // More rows than remain: to the end.
    fTable->DeleteRows(10, 3, false);
    // Rows 3 and 4, which hold the sevens, go. What stays is old rows 2 and 3, so (2, 2) reads 32
    // and the height is 2 * 20.
    EXPECT_EQ(Counts(), (TableCell{2, 2}));
    EXPECT_EQ(DataAt(2, 2), 32);
    fTable->GetImageDimensions(width, height);
    EXPECT_EQ(height, 40);

    TestSupport::AssertionCollector reports;
    // A count that is too large is cut to what remains, but a start beyond the last row or column
    // is reported and refused. Both counts are 2 here, so 3 is the first such start.
    fTable->DeleteRows(1, 3, false);
    EXPECT_EQ(reports.Reported(), std::vector<std::string>{"inFromRow > number of rows"});
    fTable->DeleteColumns(1, 3, false);
    EXPECT_EQ(reports.Count("inFromCol > number of columns"), 1u);
    EXPECT_EQ(Counts(), (TableCell{2, 2})) << "refused deletions change nothing";

    // Deleting the rows leaves the column count alone, and the storage array has to empty with
    // them.
    fTable->DeleteAllRows(false);
    EXPECT_EQ(Counts(), (TableCell{0, 2}));
    auto* storage = static_cast<LTableArrayStorage*>(fTable->GetTableStorageForTesting());
    EXPECT_EQ(storage->GetDataArrayForTesting()->GetCount(), 0u);
}

TEST_F(TableView, ColumnsInsertedAndDeletedKeepEveryOldCellsData)
{
    Fill(3, 2);
    const SInt32 zero = 0;
    // The new column goes after column 1, so old column 2 becomes column 3: the 22 from (2, 2) is
    // read at (2, 3). Checking all three rows shows that the data shifted in each of them, not
    // just in the first.
    fTable->AddColumns(1, 1, &zero, sizeof zero, false);   // a new column 2
    ASSERT_EQ(Counts(), (TableCell{3, 3}));
    for (UInt32 r = 1; r <= 3; ++r) {
        EXPECT_EQ(DataAt(r, 1), SInt32(10 * r + 1));
        EXPECT_EQ(DataAt(r, 2), 0);
        EXPECT_EQ(DataAt(r, 3), SInt32(10 * r + 2));
    }
    // This removes the original first column, not the inserted one. The zeros move to column 1 and
    // the old second column returns to its place.
    fTable->DeleteColumns(1, 1, false);
    for (UInt32 r = 1; r <= 3; ++r) {
        EXPECT_EQ(DataAt(r, 1), 0);
        EXPECT_EQ(DataAt(r, 2), SInt32(10 * r + 2));
    }
}

TEST_F(TableView, StoringAndAddingNeedTheirDelegates)
{
    // A second table is needed because SetUp has already given fTable its three delegates.
    TableTests::TTableInRoot<TRecordingTableView> bare(100, 60);
    TestSupport::AssertionCollector reports;
    bare.table->AddRows(3, 0, nullptr, 0, false);
    bare.table->AddColumns(1, 0, nullptr, 0, false);
    const SInt32 value = 1;
    bare.table->StoreCellData(TableCell{1, 1}, &value, sizeof value);
    // The whole list is compared, so these three calls must give exactly one report each, in this
    // order.
    EXPECT_EQ(reports.Reported(), (std::vector<std::string>{"mTableGeometry == nil", "mTableGeometry == nil",
                                                            "No TableStorage for this Table"}));
    // The outputs start at 9, so the zeros below must have been written by the calls.
    UInt32 rows = 9, cols = 9, size = 9;
    bare.table->CountRowsAndColumns(rows, cols);
    EXPECT_EQ(rows, 0u) << "an addition without geometry stops";
    bare.table->FetchCellData(TableCell{1, 1}, nullptr, size);
    EXPECT_EQ(size, 0u);
    TableCell found;
    EXPECT_FALSE(bare.table->LocateCellData(found, &value, sizeof value));
    // (0, 0) is also the answer for an empty selection, yet it must not count as a selected cell
    // when there is no selector.
    EXPECT_FALSE(bare.table->IsSelectedCell(TableCell{0, 0}));
    EXPECT_EQ(bare.table->EarliestSelectedCell(), (TableCell{0, 0}));
}

TEST_F(TableView, ImagePointsMapToCellsOnEachAxis)
{
    // Inside the image the row is v / 20 + 1 and the column h / 50 + 1, so (49, 19) is still cell
    // (1, 1) and (50, 20) is (2, 2). Outside it an axis gives 0 before the start and the count
    // plus 1 past the end: h = 100 gives column 3 and v = 60 gives row 4. The other axis is still
    // worked out as usual.
    Fill(3, 2);   // image 100 x 60
    struct Case {
        SInt32 h, v;
        TableCell cell;
        bool hit;
    };
    const Case cases[] = {
        {0, 0, {1, 1}, true},   {49, 19, {1, 1}, true},  {50, 20, {2, 2}, true},
        {99, 59, {3, 2}, true}, {-1, 10, {1, 0}, false}, {10, -5, {0, 1}, false},
        {100, 10, {1, 3}, false}, {10, 60, {4, 1}, false},
    };
    for (const Case& c : cases) {
        TableCell cell;
        // VPoint takes v first, while the cases list h first.
        EXPECT_EQ(fTable->CellAtImagePoint(VPoint{c.v, c.h}, cell), c.hit) << c.h << ", " << c.v;
        EXPECT_EQ(cell, c.cell) << c.h << ", " << c.v;
    }
    SInt32 left = 0, top = 0, right = 0, bottom = 0;
    // Left is (2 - 1) * 50 and top (2 - 1) * 20. Right and bottom are the edges just past the last
    // pixel, 100 and 40.
    fTable->CellBoundsInImage(TableCell{2, 2}, left, top, right, bottom);
    EXPECT_EQ((std::vector<SInt32>{left, top, right, bottom}), (std::vector<SInt32>{50, 20, 100, 40}));
    // The variables still hold the bounds of (2, 2), so the zeros show that a missing cell clears
    // them.
    fTable->CellBoundsInImage(TableCell{4, 1}, left, top, right, bottom);
    EXPECT_EQ((std::vector<SInt32>{left, top, right, bottom}), (std::vector<SInt32>{0, 0, 0, 0}))
        << "a cell the table does not hold";
}

TEST_F(TableView, AnImageLargerThanTheTableHoldsNoCellsBeyondIt)
{
    // Before any row is added the image keeps the view record's size.
    fTable->AddColumns(1, 0, nullptr, 0, false);
    // The point at h 10, v 30 lies inside this 100 x 200 image and in column 1, but there are no
    // rows. The answer has to depend on the row count as well as on the image size.
    fTable->SetImageDimensions(100, 200, false);
    TableCell cell;
    EXPECT_FALSE(fTable->CellAtImagePoint(VPoint{30, 10}, cell));
}

TEST_F(TableView, RowHeightsChangeTheImageTheScrollUnitAndTheFrame)
{
    Fill(3, 2);
    EXPECT_EQ(fTable->RowHeightAt(2), 20);
    EXPECT_EQ(fTable->ColumnWidthAt(1), 50);
    SInt32 unitH = 0, unitV = 0;
    fTable->GetScrollUnit(unitH, unitV);
    EXPECT_EQ(unitH, 50);
    EXPECT_EQ(unitV, 20);

    // Counting starts afresh here so that the setup cannot add to the figures below.
    fTable->record.frameInvalidations = 0;
    fTable->ChangeRowHeight(20, 1, 3);
    EXPECT_EQ(fTable->record.frameInvalidations, 0) << "the same height changes nothing";
    // Only row 2 is named, but this geometry keeps one height for the whole table. The image
    // becomes 3 * 16 = 48 high and the vertical scroll unit follows the new height.
    fTable->ChangeRowHeight(16, 2, 2);
    EXPECT_EQ(fTable->record.frameInvalidations, 1);
    EXPECT_EQ(fTable->RowHeightAt(1), 16) << "one height for every row";
    fTable->GetScrollUnit(unitH, unitV);
    EXPECT_EQ(unitV, 16);
    SInt32 width = 0, height = 0;
    fTable->GetImageDimensions(width, height);
    EXPECT_EQ(height, 48);
    TableCell cell;
    // v = 47 is the last pixel of the image, and 47 / 16 + 1 is row 3.
    EXPECT_TRUE(fTable->CellAtImagePoint(VPoint{47, 0}, cell));
    EXPECT_EQ(cell.row, 3u);

    fTable->ChangeColumnWidth(30, 1, 1);
    // Widths work the same way: naming column 1 alone gives 2 * 30 = 60.
    fTable->GetImageDimensions(width, height);
    EXPECT_EQ(width, 60);
}

TEST_F(TableView, ChoosingACellMovesTheMarkAndNotifiesOnce)
{
    Fill(3, 2);
    auto& record = fTable->record;
    // With nothing selected before, the mark taken off is that of (0, 0), so drawing code has to
    // cope with being given that cell. The marks are of the active kind because the root is shown
    // and active.
    fTable->ChooseCell(TableCell{2, 1});
    EXPECT_EQ(record.selectionChanges, 1);
    EXPECT_EQ(record.activeMarks, (std::vector<TableCell>{{0, 0}, {2, 1}})) << "old mark off, new mark on";
    fTable->ChooseCell(TableCell{2, 1});
    EXPECT_EQ(record.selectionChanges, 1) << "choosing the selected cell again does nothing";
    EXPECT_EQ(record.activeMarks.size(), 2u);

    fTable->DeselectCell(TableCell{1, 1});
    EXPECT_EQ(record.selectionChanges, 1) << "not the selected cell";
    fTable->DeselectCell(TableCell{2, 1});
    EXPECT_EQ(record.selectionChanges, 2);
    EXPECT_FALSE(fTable->IsSelectedCell(TableCell{2, 1}));
    fTable->DeselectAllCells();
    EXPECT_EQ(record.selectionChanges, 3) << "notified with nothing selected too";

    TestSupport::AssertionCollector reports;
    fTable->SelectEveryCell();
    // Fatal on purpose: the next lines read element 0, which must exist.
    ASSERT_EQ(reports.Count(), 1u);
    EXPECT_EQ(reports.Reported()[0], "\"\\pCan't select all with a SingleSelector\"");
    // The reported text is the literal as spelled in source, with its quotes and its \p prefix.
    // That is 38 characters of message plus two quotes, a backslash and a p.
    EXPECT_EQ(reports.Reported()[0].size(), 42u);
    EXPECT_EQ(fTable->EarliestSelectedCell(), (TableCell{0, 0}));
}

TEST_F(TableView, AClickChoosesAndAModifiedClickOnTheSelectionDeselects)
{
    Fill(3, 2);
    auto clickWith = [](UInt16 modifiers) {
        SClickRecord click{};
        click.macEvent.modifiers = modifiers;
        return click;
    };
    EXPECT_TRUE(fTable->SelectByClick(TableCell{1, 2}, clickWith(0)));
    EXPECT_TRUE(fTable->IsSelectedCell(TableCell{1, 2}));
    fTable->SelectByClick(TableCell{1, 2}, clickWith(0));
    EXPECT_TRUE(fTable->IsSelectedCell(TableCell{1, 2})) << "a plain click on the selection keeps it";
    for (UInt16 modifiers : {UInt16(cmdKey), UInt16(shiftKey)}) {
        // The cell is chosen again on each pass because the modified click of the pass before has
        // deselected it.
        fTable->ChooseCell(TableCell{1, 2});
        fTable->SelectByClick(TableCell{1, 2}, clickWith(modifiers));
        EXPECT_EQ(fTable->EarliestSelectedCell(), (TableCell{0, 0})) << modifiers;
    }
    // Nothing is selected at this point. A modifier deselects only when the clicked cell is
    // already the selected one.
    fTable->SelectByClick(TableCell{3, 1}, clickWith(shiftKey));
    EXPECT_TRUE(fTable->IsSelectedCell(TableCell{3, 1})) << "another cell is chosen whatever the keys";
}

TEST_F(TableView, TheSelectionFollowsRowsAndColumnsAddedAndDeletedAroundIt)
{
    Fill(4, 3);
    // The selected cell is traced through the edits: (3, 2) becomes (5, 2) when two rows go in
    // after row 1, and (5, 3) when a column goes in front. Deleting rows 2 and 3 makes it (3, 3),
    // and deleting column 1 makes it (3, 2).
    fTable->ChooseCell(TableCell{3, 2});
    const int changes = fTable->record.selectionChanges;
    fTable->AddRows(2, 1, nullptr, 0, false);
    EXPECT_EQ(fTable->EarliestSelectedCell(), (TableCell{5, 2}));
    // Adding after row 5 is the boundary case: the new rows start at 6, so the selection in row 5
    // stays.
    fTable->AddRows(2, 5, nullptr, 0, false);
    EXPECT_EQ(fTable->EarliestSelectedCell(), (TableCell{5, 2})) << "rows after it";
    fTable->AddColumns(1, 0, nullptr, 0, false);
    EXPECT_EQ(fTable->EarliestSelectedCell(), (TableCell{5, 3}));
    fTable->DeleteRows(2, 2, false);
    EXPECT_EQ(fTable->EarliestSelectedCell(), (TableCell{3, 3})) << "rows above it move it up";
    fTable->DeleteColumns(1, 1, false);
    EXPECT_EQ(fTable->EarliestSelectedCell(), (TableCell{3, 2}));
    EXPECT_EQ(fTable->record.selectionChanges, changes) << "the counts changing is no selection change";
    // Rows 2 and 3 go, and the selection is in row 3, the last one deleted.
    fTable->DeleteRows(2, 2, false);
    EXPECT_EQ(fTable->EarliestSelectedCell(), (TableCell{0, 0})) << "deleting its row clears it";
}

TEST_F(TableView, ACellHasALocalRectangleOnlyWhileItShows)
{
    Fill(6, 2);   // rows 4 to 6 lie below the 60-pixel frame
    QDRect rect{1, 1, 1, 1};
    // Row 5 covers 80 to 100 in the image, below the frame. The rectangle starts as ones, so the
    // zeros must have been written by the call that returned false.
    EXPECT_FALSE(fTable->CellRectInLocal(TableCell{5, 1}, rect));
    EXPECT_EQ((std::vector<SInt16>{rect.top, rect.left, rect.bottom, rect.right}), (std::vector<SInt16>{0, 0, 0, 0}));
    EXPECT_TRUE(fTable->CellRectInLocal(TableCell{3, 2}, rect));
    EXPECT_EQ((std::vector<SInt16>{rect.top, rect.left, rect.bottom, rect.right}),
              (std::vector<SInt16>{40, 50, 60, 100}));
}

TEST_F(TableView, TheCellsCoveringARectangleStayWithinTheTable)
{
    Fill(2, 1);   // 50 x 40 of a 100 x 60 frame
    TableCell first, last;
    // The rectangle reaches past the table on all four sides. The first cell is held to (1, 1) and
    // the last to the counts, 2 rows and 1 column.
    fTable->CellsCoveringRect(QDRect{-10, -10, 200, 200}, first, last);
    EXPECT_EQ(first, (TableCell{1, 1}));
    EXPECT_EQ(last, (TableCell{2, 1}));
    // QDRect takes top, left, bottom, right. The last pixel inside is v 39, h 49, which gives row
    // 39 / 20 + 1 = 2 and column 1; the edges 40 and 50 already belong to the next row and column.
    fTable->CellsCoveringRect(QDRect{20, 0, 40, 50}, first, last);
    EXPECT_EQ(first, (TableCell{2, 1}));
    EXPECT_EQ(last, (TableCell{2, 1})) << "the bottom-right pixel, not the edge";
}

// --- Storage --------------------------------------------------------------------------

TEST(TableStorage, VariableItemsKeepTheirOwnSizes)
{
    TableTests::TTableInRoot<TRecordingTableView> list(100, 60);
    LTableView* table = list.table;
    table->InstallGeometry(new LTableMonoGeometry(table, 100, 16));
    // An item size of 0 makes the storage keep a length for each item.
    table->InstallStorage(new LTableArrayStorage(table, 0));
    table->AddColumns(1, 0, nullptr, 0, false);
    const char* names[] = {"Io", "Europa", "Ganymede"};
    // i is the number of rows so far, so each name is added at the end. The length leaves out the
    // terminating zero, so none is stored.
    for (UInt32 i = 0; i < 3; ++i)
        table->AddRows(1, i, names[i], UInt32(std::strlen(names[i])), false);

    for (UInt32 i = 0; i < 3; ++i) {
        UInt32 size = 0;
        // A null buffer asks for the size alone. In the second fetch size goes in as the buffer's
        // capacity, 16, and comes back as the item's length, 2 for "Io", which bounds the string
        // built from it.
        table->FetchCellData(TableCell{i + 1, 1}, nullptr, size);
        EXPECT_EQ(size, std::strlen(names[i])) << names[i];
        char buffer[16] = {};
        size = sizeof buffer;
        table->FetchCellData(TableCell{i + 1, 1}, buffer, size);
        EXPECT_EQ(std::string(buffer, size), names[i]);
    }
    // The 2-byte item grows to 8 bytes in place, and the items after it must still be found where
    // they were: "Ganymede" stays in row 3.
    table->StoreCellData(TableCell{1, 1}, "Callisto", 8);
    UInt32 size = 0;
    table->FetchCellData(TableCell{1, 1}, nullptr, size);
    EXPECT_EQ(size, 8u);
    TableCell found;
    ASSERT_TRUE(table->LocateCellData(found, "Ganymede", 8));
    EXPECT_EQ(found, (TableCell{3, 1}));
    EXPECT_FALSE(table->LocateCellData(found, "Io", 2)) << "replaced";
    size = 7;
    table->FetchCellData(TableCell{9, 1}, nullptr, size);
    EXPECT_EQ(size, 0u) << "no data for a row the table lacks";
}

TEST(TableStorage, AFilledStorageInstalledLaterMakesAOneColumnList)
{
    TableTests::TTableInRoot<TRecordingTableView> list(100, 60);
    LTableView* table = list.table;
    table->InstallGeometry(new LTableMonoGeometry(table, 80, 10));
    auto* storage = new LTableArrayStorage(table, 2);
    const SInt16 values[] = {5, 6, 7, 8};
    for (int i = 0; i < 4; ++i)
        storage->GetDataArrayForTesting()->InsertItems(1, kArrayIndexLast, &values[i]);
    // The table has no rows or columns yet, so it takes its shape from the storage: 4 items become
    // 4 rows of one column. The geometry was installed first and sizes the image from that, 80 by
    // 4 * 10.
    table->InstallStorage(storage);
    UInt32 rows = 0, cols = 0;
    table->CountRowsAndColumns(rows, cols);
    EXPECT_EQ(rows, 4u);
    EXPECT_EQ(cols, 1u);
    SInt32 width = 0, height = 0;
    table->GetImageDimensions(width, height);
    EXPECT_EQ(width, 80);
    EXPECT_EQ(height, 40);
    SInt16 value = 0;
    UInt32 size = sizeof value;
    table->FetchCellData(TableCell{3, 1}, &value, size);
    EXPECT_EQ(value, 7);
}

TEST(TableDelegates, ANilTableIsReportedByEachDelegate)
{
    TestSupport::AssertionCollector reports;
    // No table takes these delegates over, so the test deletes them itself. The constructors
    // report the nil table and carry on, and the destructors have to work without one.
    delete new LTableMonoGeometry(nullptr, 10, 10);
    delete new LTableSingleSelector(nullptr);
    delete new LTableArrayStorage(nullptr, 4);
    EXPECT_EQ(reports.Count("mTableView == nil"), 3u);
}

} // namespace
