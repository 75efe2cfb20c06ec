// Hierarchical tables without a window: rows that follow the visible nodes,
// cell data kept for every node in wide-open order, what gets invalidated,
// the refused requests, and a list of 5,000 rows.
#include "drawing_target_fixture.h"
#include "table_fixture.h"

#include "toolkit/LNodeArrayTree.h"
#include "toolkit/LTableGeometry.h"
#include "toolkit/LTableSelector.h"
#include "toolkit/LTableStorage.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UScreenDepth.h"

#include "support/assertion_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using TableTests::TRecordingHierarchy;
using TableTests::TTableInRoot;

using Range = std::pair<TableCell, TableCell>;

// One column, rows of 10 pixels in a 200 x 100 frame; each node's data is
// a number given when it is added.
class HierarchyTable : public testing::Test {
protected:
    void SetUp() override
    {
        fTable->InstallGeometry(new LTableMonoGeometry(fTable, 200, 10));
        fTable->InstallSelector(new LTableSingleSelector(fTable));
        fTable->InstallStorage(new LTableArrayStorage(fTable, sizeof(SInt32)));
        fTable->AddColumns(1, 0, nullptr, 0, false);
    }

    // 1 A(100), 2 A1(110), 3 A1a(111), 4 A2(120), 5 B(200).
    void BuildSmallTree()
    {
        // The parents are wide-open positions, counted from 1 down the tree with hidden nodes
        // included; 0 stands for the top level. Each child lands after its parent's last
        // descendant, so 1 and 2 still mean A and A1 as the tree grows.
        Append(0, 100);
        Append(1, 110);
        Append(2, 111);
        Append(1, 120);
        Append(0, 200);
    }

    // Returns the wide-open position of the new node, which can be passed as the parent of the
    // next one. It is not a row number: the two differ as soon as something above is collapsed.
    UInt32 Append(UInt32 parent, SInt32 value, Boolean refresh = false)
    {
        return fTable->AppendChildRow(parent, &value, sizeof value, false, refresh);
    }

    // Counts visible rows only; Data() asks for the full size instead, which includes hidden
    // nodes.
    UInt32 Rows() const
    {
        UInt32 rows = 0, cols = 0;
        fTable->CountRowsAndColumns(rows, cols);
        return rows;
    }

    // The data of every node, in wide-open order.
    std::vector<SInt32> Data() const
    {
        UInt32 nodes = 0, cols = 0;
        fTable->GetFullTableSize(nodes, cols);
        std::vector<SInt32> values;
        for (UInt32 wide = 1; wide <= nodes; ++wide) {
            // No test stores -1, so a cell that was not filled in shows up as a mismatch.
            SInt32 value = -1;
            UInt32 size = sizeof value;
            fTable->FetchCellData(TableCell{wide, 1}, &value, size);
            values.push_back(value);
        }
        return values;
    }

    // The data of the node shown in a row.
    SInt32 RowData(UInt32 row) const
    {
        SInt32 value = -1;
        UInt32 size = sizeof value;
        // Storage is indexed by wide-open position, so the row is translated first. With A
        // collapsed, row 2 is node 5 and the answer is 200.
        fTable->FetchCellData(TableCell{fTable->GetNodeTree()->WideFromExposed(row), 1}, &value, size);
        return value;
    }

    SInt32 ImageHeight() const
    {
        SInt32 width = 0, height = 0;
        fTable->GetImageDimensions(width, height);
        return height;
    }

    // Must stay above fTable, which is initialised from it: members are built in the order they
    // are declared.
    TTableInRoot<TRecordingHierarchy> fInRoot{200, 100};
    TRecordingHierarchy* fTable = fInRoot.table;
};

TEST_F(HierarchyTable, RowsFollowTheVisibleNodesAndDataStaysInWideOpenOrder)
{
    BuildSmallTree();
    EXPECT_EQ(Rows(), 5u);
    EXPECT_EQ(ImageHeight(), 50);
    EXPECT_EQ(Data(), (std::vector<SInt32>{100, 110, 111, 120, 200}));

    // Collapsing takes a wide-open position, not a visible row. Hiding nodes 2 to 4 leaves A and
    // B, and B moves from row 5 to row 2.
    fTable->CollapseRowAt(1);
    EXPECT_EQ(Rows(), 2u);
    EXPECT_EQ(ImageHeight(), 20);
    EXPECT_EQ(RowData(2), 200);
    EXPECT_EQ(Data(), (std::vector<SInt32>{100, 110, 111, 120, 200})) << "hidden nodes keep their data";

    // A sibling after a collapsed node goes after its hidden subtree.
    const SInt32 value = 150;
    // A's subtree fills positions 1 to 4, so the sibling becomes node 5 and B moves to 6. Among
    // the visible rows it is only the second.
    EXPECT_EQ(fTable->AddSiblingRows(1, 1, &value, sizeof value, false, false), 5u);
    EXPECT_EQ(Rows(), 3u);
    EXPECT_EQ(Data(), (std::vector<SInt32>{100, 110, 111, 120, 150, 200}));
    EXPECT_EQ(RowData(2), 150);

    // A1 was never collapsed itself, so opening A brings A1a back as well, in row 3.
    fTable->ExpandRowAt(1);
    EXPECT_EQ(Rows(), 6u);
    EXPECT_EQ(RowData(3), 111);
    EXPECT_EQ(Rows(), fTable->GetNodeTree()->TotalExposedNodes());
}

TEST_F(HierarchyTable, RowsAddedUnderACollapsedOrHiddenParentAddNoRowAndInvalidateNothing)
{
    BuildSmallTree();
    fTable->CollapseRowAt(2);   // A1: A1a hidden
    // The collapse records an invalidation of its own, which would hide what the additions below
    // do.
    fTable->record.invalidatedRanges.clear();
    const SInt32 values[] = {112, 113};
    // New children go in front of A1a, and the result is the position of the first, 3. The data
    // describes one cell and is given to each new row, so both get 112 and the 113 is not used
    // here.
    EXPECT_EQ(fTable->AddChildRows(2, 2, values, sizeof values[0], false, true), 3u);
    EXPECT_EQ(Rows(), 4u);
    EXPECT_TRUE(fTable->record.invalidatedRanges.empty());
    fTable->AppendChildRow(3, &values[0], sizeof values[0], false, true);   // below a hidden node
    EXPECT_EQ(Rows(), 4u);
    EXPECT_TRUE(fTable->record.invalidatedRanges.empty());
    fTable->AddSiblingRows(1, 3, &values[1], sizeof values[1], false, true);   // after a hidden node
    EXPECT_EQ(Rows(), 4u);
    EXPECT_TRUE(fTable->record.invalidatedRanges.empty());
    // Nodes 3 and 4 both began as 112. The child of node 3 then came in at 4, and the sibling,
    // 113, went in after that subtree, at 5, pushing the second 112 to 6.
    EXPECT_EQ(Data(), (std::vector<SInt32>{100, 110, 112, 112, 113, 112, 111, 120, 200}));
}

TEST_F(HierarchyTable, TheFirstChildrenOfAVisibleLeafInvalidateFromItsOwnRow)
{
    BuildSmallTree();
    fTable->record.invalidatedRanges.clear();
    const SInt32 value = 121;
    fTable->AddChildRows(1, 4, &value, sizeof value, false, true);   // A2 gains a triangle
    EXPECT_EQ(Rows(), 6u);
    ASSERT_EQ(fTable->record.invalidatedRanges.size(), 1u);
    // The child appears in row 5, but A2's own row 4 has to be redrawn too. The range runs on to
    // the last row, 6, because the rows below have moved down.
    EXPECT_EQ(fTable->record.invalidatedRanges[0], (Range{{4, 1}, {6, 1}}));

    fTable->record.invalidatedRanges.clear();
    fTable->AddChildRows(1, 4, &value, sizeof value, false, true);   // A2 has one already
    ASSERT_EQ(fTable->record.invalidatedRanges.size(), 1u);
    // A2's row looks the same this time, so the range starts at the new first child, row 5, and
    // ends at the new last row, 7.
    EXPECT_EQ(fTable->record.invalidatedRanges[0], (Range{{5, 1}, {7, 1}}));

    // Appending a child to a leaf: the same, from the leaf.
    fTable->record.invalidatedRanges.clear();
    // A1a is node 3 and has no children yet, so its child is node 4 and the range starts at row 3
    // of what are now 8 rows.
    EXPECT_EQ(Append(3, 1111, true), 4u);
    ASSERT_EQ(fTable->record.invalidatedRanges.size(), 1u);
    EXPECT_EQ(fTable->record.invalidatedRanges[0], (Range{{3, 1}, {8, 1}}));
}

TEST_F(HierarchyTable, ANewTopLevelRowIsInvalidatedEvenAfterAHiddenNode)
{
    BuildSmallTree();
    fTable->CollapseRowAt(1);
    Append(5, 210);
    fTable->CollapseRowAt(5);   // the last node, B's child, is hidden
    fTable->record.invalidatedRanges.clear();
    // Six nodes exist but only A and B show, so the new node is 7 and its row is 3. A range worked
    // out from the node before it, which has no row, would miss it.
    EXPECT_EQ(Append(0, 300, true), 7u);
    ASSERT_EQ(fTable->record.invalidatedRanges.size(), 1u);
    EXPECT_EQ(fTable->record.invalidatedRanges[0], (Range{{3, 1}, {3, 1}})) << "the new row itself";
}

TEST_F(HierarchyTable, DeletingARowTakesItsSubtreeAndItsData)
{
    BuildSmallTree();
    fTable->ChooseCell(TableCell{5, 1});   // B
    fTable->record.invalidatedRanges.clear();
    // The arguments are a count of 1 and wide-open position 2. Two nodes go, so B moves from row 5
    // to row 3 and the selection has to follow it.
    fTable->DeleteRows(1, 2, true);   // A1 with A1a
    EXPECT_EQ(Rows(), 3u);
    EXPECT_EQ(Data(), (std::vector<SInt32>{100, 120, 200}));
    EXPECT_EQ(fTable->EarliestSelectedCell(), (TableCell{3, 1})) << "the selection moved up with B";
    ASSERT_FALSE(fTable->record.invalidatedRanges.empty());
    // The range is in the old numbering, rows 2 to 5, so that the area the last rows leave empty
    // is repainted as well.
    EXPECT_EQ(fTable->record.invalidatedRanges[0], (Range{{2, 1}, {5, 1}})) << "before the rows went";

    TestSupport::AssertionCollector reports;
    // A count of 2 is refused as a whole: it is reported and not even the first row is removed.
    fTable->DeleteRows(2, 1, false);
    EXPECT_EQ(reports.Reported(), std::vector<std::string>{"Can only remove one row at a time from a HierarchyTable"});
    EXPECT_EQ(Rows(), 3u);

    // A hidden row goes with its data and leaves the rows as they are.
    fTable->CollapseRowAt(1);
    // Node 2 is now A2, hidden under A. The two visible rows stay, and only its 120 leaves the
    // data.
    fTable->DeleteRows(1, 2, false);
    EXPECT_EQ(Rows(), 2u);
    EXPECT_EQ(Data(), (std::vector<SInt32>{100, 200}));
}

TEST_F(HierarchyTable, DeletingAllRowsDropsTheDataOfHiddenNodesToo)
{
    BuildSmallTree();
    fTable->CollapseRowAt(1);
    fTable->DeleteAllRows(false);
    EXPECT_EQ(Rows(), 0u);
    EXPECT_EQ(fTable->GetNodeTree()->TotalNodes(), 0u);
    // The cast holds because SetUp installs this storage type. Looking at the array itself shows
    // data left behind for nodes that no longer exist, which the row count could not.
    auto* storage = static_cast<LTableArrayStorage*>(fTable->GetTableStorageForTesting());
    EXPECT_EQ(storage->GetDataArrayForTesting()->GetCount(), 0u);
    EXPECT_EQ(ImageHeight(), 0);
    // Numbering starts again at 1, so the emptied table can be filled like a new one.
    EXPECT_EQ(Append(0, 7), 1u);
    EXPECT_EQ(Rows(), 1u);
}

TEST_F(HierarchyTable, OnlyCollapsibleRowsCollapseOrExpand)
{
    BuildSmallTree();
    TestSupport::AssertionCollector reports;
    // Nodes 3 and 5 are leaves, while 0 and 99 lie outside the tree. Both kinds are reported in
    // the same way and change nothing.
    fTable->CollapseRowAt(3);
    fTable->CollapseRowFully(5);
    fTable->ExpandRowAt(0);
    fTable->ExpandRowFully(99);
    EXPECT_EQ(reports.Reported(),
              (std::vector<std::string>{"Can't collapse an uncollapsable row", "Can't collapse an uncollapsable row",
                                        "Can't expand an uncollapsable row", "Can't expand an uncollapsable row"}));
    EXPECT_EQ(Rows(), 5u);
}

TEST_F(HierarchyTable, ExposingAHiddenRowOpensEveryAncestor)
{
    BuildSmallTree();
    fTable->CollapseRowAt(2);
    // A1 is collapsed before A, so A1a sits under two closed ancestors. Opening only its parent
    // would still leave it hidden.
    fTable->CollapseRowAt(1);
    ASSERT_EQ(Rows(), 2u);
    fTable->record.invalidatedRanges.clear();
    fTable->ExposeRow(3);
    EXPECT_EQ(Rows(), 5u);
    EXPECT_EQ(fTable->GetNodeTree()->ExposedFromWide(3), 3u);
    ASSERT_FALSE(fTable->record.invalidatedRanges.empty());
    EXPECT_EQ(fTable->record.invalidatedRanges.back(), (Range{{1, 1}, {5, 1}})) << "from the topmost ancestor";
}

TEST_F(HierarchyTable, FullCollapseAndExpansionMoveTheRowsOfTheWholeSubtree)
{
    BuildSmallTree();
    fTable->CollapseRowFully(1);
    EXPECT_EQ(Rows(), 2u);
    // Opening A alone shows A, A1, A2 and B. A fifth row would mean that A1 had stayed open inside
    // the full collapse.
    fTable->ExpandRowAt(1);
    EXPECT_EQ(Rows(), 4u) << "A1 was collapsed with A";
    fTable->CollapseRowAt(1);
    fTable->ExpandRowFully(1);
    EXPECT_EQ(Rows(), 5u);
    fTable->CollapseRowAt(2);
    // A is already open here, so the call must not stop at it: A1 below is the closed one, and
    // opening it takes the rows from 4 to 5.
    fTable->ExpandRowFully(1);
    EXPECT_EQ(Rows(), 5u) << "an open node's collapsed child opens and its rows are counted";
    EXPECT_EQ(ImageHeight(), 50);
}

TEST_F(HierarchyTable, ANewTreeReplacesTheRowsAndTheImage)
{
    BuildSmallTree();
    // The new tree also has a row 2, so the selection is cleared because the tree was replaced and
    // not because its row has gone.
    fTable->ChooseCell(TableCell{2, 1});
    auto* tree = new LNodeArrayTree;
    tree->AppendChildNode(0, false);
    tree->AppendChildNode(0, false);
    fTable->record.frameInvalidations = 0;
    fTable->InstallNodeTree(tree);
    EXPECT_EQ(Rows(), 2u);
    EXPECT_EQ(ImageHeight(), 20);
    EXPECT_EQ(fTable->EarliestSelectedCell(), (TableCell{0, 0}));
    EXPECT_EQ(fTable->record.frameInvalidations, 1);
}

// Lists mark their selection cell by cell.
TEST_F(HierarchyTable, ActivationSwapsInvertedCellsForInvertedFrames)
{
    BuildSmallTree();
    fTable->ChooseCell(TableCell{2, 1});
    auto& record = fTable->record;
    // Clears the marks made by choosing the cell, so that each list holds only what the hook does.
    record = {};
    fTable->DeactivatedHook();
    EXPECT_EQ(record.activeMarks, (std::vector<TableCell>{TableCell{2, 1}})) << "the inverted cell off";
    EXPECT_EQ(record.inactiveMarks, (std::vector<TableCell>{TableCell{2, 1}})) << "its frame on";
    record = {};
    fTable->ActivatedHook();
    EXPECT_EQ(record.inactiveMarks, (std::vector<TableCell>{TableCell{2, 1}}));
    EXPECT_EQ(record.activeMarks, (std::vector<TableCell>{TableCell{2, 1}}));
}

TEST_F(HierarchyTable, OnlySelectedCellsWithinTheFrameAreMarked)
{
    for (SInt32 i = 0; i < 15; ++i)   // rows 11 to 15 lie below the 100-pixel frame
        Append(0, i);
    auto& record = fTable->record;
    // With rows of 10 pixels, row 13 starts at 120, below the frame's 100, so showing the
    // selection marks nothing. Row 10 covers 90 to 99 and is the last that fits.
    fTable->ChooseCell(TableCell{13, 1});
    record = {};
    fTable->ShowSelection(true, true);
    EXPECT_TRUE(record.activeMarks.empty());
    fTable->ChooseCell(TableCell{10, 1});
    record = {};
    fTable->ShowSelection(true, true);
    EXPECT_EQ(record.activeMarks, (std::vector<TableCell>{TableCell{10, 1}}));
}

// A long list: 100 top-level rows, each with 7 children of 6 leaves.
// The triangles' icons are larger than their box: each triangle is drawn
// into the box and leaves the rest of its row and the next row alone.
TEST(HierarchyTableDrawing, DisclosureTrianglesStayInTheirBox)
{
    // Rows here are 20 pixels high, not the fixture's 10, so the test builds its own table.
    TTableInRoot<TRecordingHierarchy> inRoot{200, 100};
    TRecordingHierarchy* table = inRoot.table;
    table->InstallGeometry(new LTableMonoGeometry(table, 200, 20));
    table->InstallSelector(new LTableSingleSelector(table));
    table->InstallStorage(new LTableArrayStorage(table, sizeof(SInt32)));
    table->AddColumns(1, 0, nullptr, 0, false);
    const SInt32 value = 1;
    const UInt32 parent = table->AppendChildRow(0, &value, sizeof value, true, false);
    table->AppendChildRow(parent, &value, sizeof value, false, false);
    TDrawingTarget target(kPixelFormatBGRA, QDRect{0, 0, 100, 200});
    const UInt32 white = target.ValueOf(kTestWhite);
    SetScreenDepthForTesting(32);
    for (bool expanded : {false, true}) {
        if (expanded)
            table->ExpandRowAt(parent);
        else
            table->CollapseRowAt(parent);
        // The target keeps what the last pass drew, so without a refill the ink of both triangles
        // would be measured together.
        target.Fill(kTestWhite);
        const QDRect box = table->DisclosureBoxRect(TableCell{1, 1});
        table->DrawDisclosureBox(TableCell{1, 1}, parent);
        const RECT ink = target.BoundsOfOther(white);
        // Some ink is required, or a triangle that was never drawn would count as staying in its
        // box.
        EXPECT_LT(ink.left, ink.right) << "expanded " << expanded;
        EXPECT_TRUE(ink.left >= box.left && ink.top >= box.top && ink.right <= box.right && ink.bottom <= box.bottom)
            << "expanded " << expanded << ": ink " << ink << "\n" << target.Picture(white);
    }
    SetScreenDepthForTesting(0);
}

// Each top-level node heads a block of 1 + 7 x (1 + 6) = 50 nodes, so 100 of them make 5,000 and
// the nth one sits at position (n - 1) x 50 + 1.
TEST_F(HierarchyTable, FiveThousandRowsCollapseExpandAndSelect)
{
    for (SInt32 top = 0; top < 100; ++top) {
        const UInt32 topWide = Append(0, top * 100);
        for (SInt32 child = 0; child < 7; ++child) {
            const UInt32 childWide = Append(topWide, top * 100 + child * 10);
            for (SInt32 leaf = 0; leaf < 6; ++leaf)
                Append(childWide, top * 100 + child * 10 + leaf + 1);
        }
    }
    ASSERT_EQ(Rows(), 5000u);
    EXPECT_EQ(ImageHeight(), 50000);

    fTable->ChooseCell(TableCell{4990, 1});
    // The counter is signed because it steps from 1 to -49 to end the loop; an unsigned one would
    // wrap round and go on. Collapsing leaves wide-open positions as they are, so the step of 50
    // stays right.
    for (SInt32 top = 4951; top >= 1; top -= 50)
        fTable->CollapseRowFully(UInt32(top));
    EXPECT_EQ(Rows(), 100u);
    EXPECT_EQ(RowData(100), 9900);
    EXPECT_EQ(fTable->EarliestSelectedCell(), (TableCell{0, 0})) << "its row was folded away";

    // Node 2451 is the 50th top-level node, 49 x 50 + 1. Opening it adds 49 rows, 51 to 99, from
    // its first child (4900) to its last leaf (4966), and pushes the next top-level node to row
    // 100.
    fTable->ExpandRowFully(2451);
    EXPECT_EQ(Rows(), 149u);
    EXPECT_EQ(RowData(51), 4900);
    EXPECT_EQ(RowData(52), 4901);
    EXPECT_EQ(RowData(99), 4966);
    EXPECT_EQ(RowData(100), 5000);
    // Row 120 is below the opened block. Folding 49 rows away moves its node to row 71.
    fTable->ChooseCell(TableCell{120, 1});
    fTable->CollapseRowAt(2451);
    EXPECT_EQ(fTable->EarliestSelectedCell(), (TableCell{71, 1})) << "a row below the folded ones moves up";

    for (UInt32 top = 1; top <= 4951; top += 50)
        fTable->ExpandRowFully(top);
    EXPECT_EQ(Rows(), 5000u);
    EXPECT_EQ(RowData(5000), 9966);
    // With everything open again a row equals its wide-open position, so the 71st top-level node
    // is at 70 x 50 + 1 = 3501.
    EXPECT_EQ(fTable->EarliestSelectedCell(), (TableCell{1 + 70 * 50, 1})) << "the 71st top-level row";
    EXPECT_EQ(Rows(), fTable->GetNodeTree()->TotalExposedNodes());
}

} // namespace
