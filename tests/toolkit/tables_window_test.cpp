// A hierarchical list built from a layout in a real window: the rows and
// triangles it paints, clicks that select and deselect, selection marks,
// disclosure clicks that fold and unfold, scrolling a cell into view, and
// the area a change leaves to be drawn.
#include "assertion_recorder.h"
#include "resource_files_fixture.h"
#include "table_fixture.h"

#include "core/LBufferStream.h"
#include "core/LCommander.h"
#include "core/UClassRegistry.h"
#include "toolbox/TbKeys.h"
#include "toolkit/LActiveScroller.h"
#include "toolkit/LHierarchyTable.h"
#include "toolkit/LNodeArrayTree.h"
#include "toolkit/LTableGeometry.h"
#include "toolkit/LTableSelector.h"
#include "toolkit/LTableStorage.h"
#include "toolkit/LWindow.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UReanimator.h"

#include "support/scripted_mouse.h"
#include "support/test_layouts.h"
#include "support/window_shell.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Resource and window numbers. The layout numbers have to match the resources in the test layouts
// file that Build loads from.
constexpr SInt16 kTestWindow = 1999;
constexpr SInt16 kListLayout = 2000;
constexpr SInt16 kScrolledListLayout = 2010;
constexpr OSType kClassID_TestList = FourCharCode("Htbl");
// The lists show 100 pixels, so five rows fit exactly.
constexpr SInt16 kRowHeight = 20;
constexpr SInt16 kListLeft = 10;   // in the window, for the plain list
constexpr SInt16 kListTop = 10;

// Row colours by a node's data: 0 red, 1 green, 2 blue.
const COLORREF kRowColours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
// Painting uses this table and the pixel checks use the one above, both indexed by data % 3, so
// their entries must stay in the same order.
const RGBColor kRowRGB[] = {{0xFFFF, 0, 0}, {0, 0xFFFF, 0}, {0, 0, 0xFFFF}};

// Inverting twice gives the first colour back: red becomes (0, 255, 255) and then red again. The
// tests use this to tell a mark that is present from one that has been removed.
COLORREF Inverted(COLORREF colour)
{
    return RGB(255 - GetRValue(colour), 255 - GetGValue(colour), 255 - GetBValue(colour));
}

class TPaintedList : public LHierarchyTable {
public:
    // The base class has read the frame from the stream by now, so the single column can take its
    // width. AddColumns comes last because it needs the geometry. Rows come later, from the tests.
    explicit TPaintedList(LStream& stream) : LHierarchyTable(stream)
    {
        SInt16 width = 0, height = 0;
        GetFrameDimensions(width, height);
        InstallGeometry(new LTableMonoGeometry(this, UInt16(width), kRowHeight));
        InstallSelector(new LTableSingleSelector(this));
        InstallStorage(new LTableArrayStorage(this, sizeof(SInt32)));
        AddColumns(1, 0, nullptr, 0, false);
    }

    void DrawCellContent(const TableCell& cell, const QDRect& rect) override
    {
        // cell.row counts the rows that show, while the storage holds one item for each node,
        // hidden or not. With A1 of the small tree folded, row 3 on screen is A2, which is row 5
        // in the storage.
        const UInt32 wide = GetNodeTree()->WideFromExposed(cell.row);
        SInt32 value = 0;
        UInt32 size = sizeof value;
        FetchCellData(TableCell{wide, 1}, &value, size);
        gGDI.SetForegroundColor(kRowRGB[value % 3]);
        gGDI.FillRectWithPen(rect);
        // Drawn after the fill, which would otherwise cover the triangle.
        DrawDisclosureBox(cell, wide);
    }

    void CellClicked(const TableCell& cell, const SClickRecord&) override { clicked.push_back(cell); }

    std::vector<TableCell> clicked;
};

// A plain table of 2 columns and 3 rows of 50 x 20 red cells, which marks
// its selection as one region.
class TPlainGrid : public LTableView {
public:
    // There is no storage here: the rows and columns are added without data, and drawing does not
    // fetch any.
    explicit TPlainGrid(LStream& stream) : LTableView(stream)
    {
        InstallGeometry(new LTableMonoGeometry(this, 50, kRowHeight));
        InstallSelector(new LTableSingleSelector(this));
        AddColumns(2, 0, nullptr, 0, false);
        AddRows(3, 0, nullptr, 0, false);
    }

    void DrawCellContent(const TableCell&, const QDRect& rect) override
    {
        gGDI.SetForegroundColor(kRowRGB[0]);
        gGDI.FillRectWithPen(rect);
    }
};

using TestSupport::kScriptedKeys;
using TestSupport::sHeldPath;

class TablesWindow : public testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::PrepareWindowOwner();
        ASSERT_TRUE(fLayouts.IsOpen());
        // The creators have to be registered before Build loads a layout that contains objects of
        // these classes.
        RegisterClassCreator(kClassID_TestList,
                             [](LStream* stream) -> void* { return static_cast<LPane*>(new TPaintedList(*stream)); });
        RegisterClassCreator(kClassID_ActiveScroller,
                             [](LStream* stream) -> void* { return new LActiveScroller(*stream); });
        fWindow = new LWindow(kTestWindow, windAttr_AcceptsClicks, &fTop);
        TbSetKeySourceForTesting(&kScriptedKeys);
    }

    void TearDown() override
    {
        // The key source and the held mouse path are shared by all tests, so they are reset here
        // to keep one test's script out of the next.
        TbSetKeySourceForTesting(nullptr);
        sHeldPath.clear();
        // If SetUp stops before the window is made, fWindow is still null and deleting it does
        // nothing.
        delete fWindow;
    }

    TPaintedList* Build(SInt16 layout, SInt32 listID)
    {
        // Panes read from the layout join the default view, so the window takes that place during
        // the load and the former value is put back afterwards. CompleteBuild follows once all
        // panes exist, and showing the window comes last.
        LView* const saved = gDefaultView;
        gDefaultView = fWindow;
        UReanimator::LoadObjectResource(kResType_PPob, layout);
        gDefaultView = saved;
        fWindow->CompleteBuild();
        fWindow->ShowPane();
        // The result is null when no pane has this ID or the pane is of another class, so callers
        // check it before use.
        return dynamic_cast<TPaintedList*>(fWindow->FindPaneWithID(listID));
    }

    // Three top-level rows; the first has two children, the first of which
    // has two children of its own. Data 0, 1, 2 cycle through the colours.
    //   1 A(0)  2 A1(1)  3 A1a(2)  4 A1b(0)  5 A2(1)  6 B(2)  7 C(0)
    static void FillSmallTree(TPaintedList* list)
    {
        // A parent is named by its row number in the whole tree, 0 for the top level, and must
        // already have been appended. A2 is added under row 1 after A1's children and so becomes
        // row 5. In this order values[i] ends up in row i + 1.
        const SInt32 values[] = {0, 1, 2, 0, 1, 2, 0};
        const UInt32 parents[] = {0, 1, 2, 2, 1, 0, 0};
        for (int i = 0; i < 7; ++i)
            list->AppendChildRow(parents[i], &values[i], sizeof values[i], false, false);
    }

    // GDI may hold drawing calls back in a batch, so it is flushed before pixels are read.
    void Paint()
    {
        fWindow->DrawInRegion(nullptr);
        GdiFlush();
    }

    // Reads client coordinates. RowPixel(1) reads (160, 20) and RowPixel(5) reads (160, 100), each
    // halfway down its row.
    COLORREF At(int x, int y) const { return GetPixel(fWindow->GetWin32DC(), x, y); }
    // A pixel of the row's middle, clear of the triangle (client coordinates).
    COLORREF RowPixel(UInt32 row) const { return At(kListLeft + 150, kListTop + kRowHeight * SInt16(row) - 10); }

    // Gives the box around all of the area waiting to be drawn, or zeros when there is none. FALSE
    // leaves the background alone, so looking does not change the pixels under test.
    RECT WaitingArea() const
    {
        RECT r{};
        GetUpdateRect(fWindow->GetWin32Window(), &r, FALSE);
        return r;
    }

    static UInt32 Rows(const LTableView* table)
    {
        UInt32 rows = 0, cols = 0;
        table->CountRowsAndColumns(rows, cols);
        return rows;
    }

    // dh and dv count from the cell's top-left corner: (8, 8) falls on the triangle and (100, 5)
    // to the right of it. The cell has to show, since a hidden one yields an all-zero rectangle.
    static SClickRecord ClickAt(LTableView* table, TableCell cell, SInt16 dh, SInt16 dv, UInt16 modifiers = 0)
    {
        QDRect rect{};
        EXPECT_TRUE(table->CellRectInLocal(cell, rect)) << cell;
        SClickRecord click{};
        click.localPoint = QDPoint{SInt16(rect.top + dv), SInt16(rect.left + dh)};
        click.macEvent.modifiers = modifiers;
        return click;
    }

    POINT ScreenPointOf(LTableView* table, QDPoint local) const
    {
        // The scripted mouse path is given in screen points, so the local point is converted to
        // the port and then to the screen. QDPoint holds v first and POINT holds h first.
        QDPoint point = local;
        table->LocalPointToPort(point);
        table->PortPointToScreen(point);
        return POINT{point.h, point.v};
    }

    TOpenResourceFile fLayouts{TestSupport::TestLayoutsPath()};
    TAssertionRecorder fReports;
    // The window is given a pointer to this commander. TearDown deletes the window before the
    // fixture's members are destroyed, so the commander outlives it.
    LCommander fTop{nullptr};
    LWindow* fWindow = nullptr;
};

TEST_F(TablesWindow, TheListPaintsItsVisibleRowsWithTrianglesOnCollapsibleOnes)
{
    TPaintedList* list = Build(kListLayout, 2000);
    ASSERT_NE(list, nullptr);
    FillSmallTree(list);
    Paint();
    // Five rows show in 100 pixels: A, A1, A1a, A1b, A2.
    EXPECT_EQ(RowPixel(1), kRowColours[0]);
    EXPECT_EQ(RowPixel(2), kRowColours[1]);
    EXPECT_EQ(RowPixel(3), kRowColours[2]);
    EXPECT_EQ(RowPixel(5), kRowColours[1]);

    // The triangle's black edge lies in the disclosure box of A and A1 only.
    auto darkInBox = [this](UInt32 row) {
        // Counts pure black in a 16 by 16 square inside the row's box. None of the row colours is
        // black, so a count above 0 must come from the triangle. Rows 3 and 5, A1a and A2, have no
        // children.
        int dark = 0;
        for (int y = 2; y < 18; ++y) {
            for (int x = 2; x < 18; ++x)
                dark += At(kListLeft + x, kListTop + kRowHeight * SInt16(row - 1) + y) == RGB(0, 0, 0) ? 1 : 0;
        }
        return dark;
    };
    EXPECT_GT(darkInBox(1), 0);
    EXPECT_GT(darkInBox(2), 0);
    EXPECT_EQ(darkInBox(3), 0);
    EXPECT_EQ(darkInBox(5), 0);
}

TEST_F(TablesWindow, ClicksSelectAndAClickBelowTheRowsDeselects)
{
    TPaintedList* list = Build(kListLayout, 2000);
    ASSERT_NE(list, nullptr);
    const SInt32 value = 0;
    list->AppendChildRow(0, &value, sizeof value, false, false);
    list->AppendChildRow(0, &value, sizeof value, false, false);
    Paint();
    // Whether the test window is active depends on the desktop the test runs on, so both kinds of
    // mark are accepted.
    const bool active = list->IsActiveAndShown();

    list->HandleClick(ClickAt(list, TableCell{2, 1}, 100, 5));
    EXPECT_EQ(list->EarliestSelectedCell(), (TableCell{2, 1}));
    EXPECT_EQ(list->clicked, (std::vector<TableCell>{TableCell{2, 1}}));
    // There is no Paint here: the pixels show what the click itself drew, which a full repaint
    // would hide.
    GdiFlush();
    if (active)
        EXPECT_EQ(RowPixel(2), Inverted(kRowColours[0])) << "an active list inverts the selected row";
    else
        EXPECT_EQ(At(kListLeft, kListTop + 30), Inverted(kRowColours[0])) << "an inactive list frames it";
    EXPECT_EQ(RowPixel(1), kRowColours[0]);

    // Below the last row: no cell, nothing selected, the mark gone.
    SClickRecord below{};
    QDRect rect{};
    // Row 2 is the last row, so a point 10 pixels below its bottom edge is inside the frame but on
    // no cell.
    list->CellRectInLocal(TableCell{2, 1}, rect);
    below.localPoint = QDPoint{SInt16(rect.bottom + 10), SInt16(rect.left + 100)};
    list->HandleClick(below);
    GdiFlush();
    EXPECT_EQ(list->EarliestSelectedCell(), (TableCell{0, 0}));
    EXPECT_EQ(list->clicked.size(), 1u);
    // The row's middle and its left edge are both checked, so a leftover of either kind of mark is
    // caught.
    EXPECT_EQ(RowPixel(2), kRowColours[0]);
    EXPECT_EQ(At(kListLeft, kListTop + 30), kRowColours[0]);

    // A double click needs both clicks on one cell.
    EXPECT_TRUE(list->PointsNearEnough(QDPoint{SInt16(rect.top + 2), 50}, QDPoint{SInt16(rect.top + 4), 52}));
    // Both pairs lie 2 pixels apart vertically, but this one crosses the top edge of row 2.
    EXPECT_FALSE(list->PointsNearEnough(QDPoint{SInt16(rect.top - 1), 50}, QDPoint{SInt16(rect.top + 1), 50}))
        << "near enough, but in two rows";
}

TEST_F(TablesWindow, AMarkDrawnTwiceIsGoneAndActivationLeavesNoTrace)
{
    TPaintedList* list = Build(kListLayout, 2000);
    ASSERT_NE(list, nullptr);
    FillSmallTree(list);
    Paint();
    list->ShowCellSelectedActive(TableCell{3, 1}, true);
    GdiFlush();
    EXPECT_EQ(RowPixel(3), Inverted(kRowColours[2]));
    // The mark is an inversion, so drawing it again removes it whatever the show flag says: blue
    // turns yellow and then blue again.
    list->ShowCellSelectedActive(TableCell{3, 1}, false);
    GdiFlush();
    EXPECT_EQ(RowPixel(3), kRowColours[2]);

    list->ChooseCell(TableCell{3, 1});
    Paint();
    // Each change of state has to take off the old kind of mark and draw the other. As marks
    // invert, one drawing too many or too few would leave pixels wrong.
    list->DeactivatedHook();
    list->ActivatedHook();
    list->DeactivatedHook();
    list->ActivatedHook();
    GdiFlush();
    // These pixels result from the four hooks alone. The full repaint that follows must give the
    // same colours in the row's middle and on its left edge.
    const COLORREF inside = RowPixel(3), edge = At(kListLeft, kListTop + 45);
    Paint();
    EXPECT_EQ(RowPixel(3), inside);
    EXPECT_EQ(At(kListLeft, kListTop + 45), edge);
}

TEST_F(TablesWindow, ADisclosureClickFoldsAndUnfoldsTheRow)
{
    TPaintedList* list = Build(kListLayout, 2000);
    ASSERT_NE(list, nullptr);
    FillSmallTree(list);
    Paint();
    // Empties the waiting area so that what is measured below comes from the click alone.
    ValidateRect(fWindow->GetWin32Window(), nullptr);

    list->HandleClick(ClickAt(list, TableCell{2, 1}, 8, 8));   // A1's triangle, released at once
    // A1's two children are hidden, 7 - 2 = 5, but stay in the tree.
    EXPECT_EQ(Rows(list), 5u);
    EXPECT_FALSE(list->GetNodeTree()->IsNodeOpen(2));
    EXPECT_EQ(list->EarliestSelectedCell(), (TableCell{0, 0})) << "the triangle does not select";
    const RECT waiting = WaitingArea();
    EXPECT_EQ(waiting.top, kListTop + kRowHeight) << "A1's row and the rows below it";
    EXPECT_EQ(waiting.bottom, kListTop + 100);
    Paint();
    // Row 3 now shows A2, whose data 1 is green; before the fold it showed A1a in blue.
    EXPECT_EQ(RowPixel(3), kRowColours[1]) << "A2 moved up";

    // The option key folds the whole subtree; unfolding it fully opens A1 too.
    list->HandleClick(ClickAt(list, TableCell{1, 1}, 8, 8, optionKey));
    // A, B and C are left. ExpandRowAt then opens A alone, which adds A1 and A2 and makes 5 rows,
    // while the option click further down opens A1 as well and brings back all 7.
    EXPECT_EQ(Rows(list), 3u);
    list->ExpandRowAt(1);
    EXPECT_EQ(Rows(list), 5u) << "A1 stays collapsed";
    list->CollapseRowAt(1);
    list->HandleClick(ClickAt(list, TableCell{1, 1}, 8, 8, optionKey));
    EXPECT_EQ(Rows(list), 7u);
    EXPECT_TRUE(list->GetNodeTree()->IsNodeOpen(2));
}

TEST_F(TablesWindow, ReleasingOutsideTheTriangleChangesNothing)
{
    TPaintedList* list = Build(kListLayout, 2000);
    ASSERT_NE(list, nullptr);
    FillSmallTree(list);
    Paint();
    // Inside A's triangle, which points down: grey normally, black pressed.
    const int insideX = kListLeft + 2 + 8, insideY = kListTop + 2 + 7;
    // Fatal on purpose: if this pixel missed the triangle, the check at the end would prove
    // nothing.
    ASSERT_EQ(At(insideX, insideY), RGB(128, 128, 128));
    const SClickRecord click = ClickAt(list, TableCell{1, 1}, 8, 8);
    const POINT inside = ScreenPointOf(list, click.localPoint);
    const POINT outside = ScreenPointOf(list, QDPoint{SInt16(click.localPoint.v + 40), SInt16(click.localPoint.h + 100)});
    // The mouse goes in, out, in and out again while the button is held. Only where it is released
    // decides, and that is outside, so the row stays open although the triangle was entered twice.
    sHeldPath = {inside, outside, inside, outside};
    list->HandleClick(click);
    GdiFlush();
    EXPECT_EQ(Rows(list), 7u);
    EXPECT_TRUE(list->GetNodeTree()->IsNodeOpen(1));
    EXPECT_EQ(At(insideX, insideY), RGB(128, 128, 128)) << "the normal triangle is back";
}

TEST_F(TablesWindow, ScrollingBringsACellIntoViewAndTheBarFollows)
{
    auto* list = Build(kScrolledListLayout, 2011);
    ASSERT_NE(list, nullptr);
    auto* scroller = dynamic_cast<LActiveScroller*>(fWindow->FindPaneWithID(2010));
    ASSERT_NE(scroller, nullptr);
    // Row n holds n - 1, and all rows are at the top level.
    for (SInt32 i = 0; i < 30; ++i)
        list->AppendChildRow(0, &i, sizeof i, false, false);
    SInt16 width = 0, height = 0;
    list->GetFrameDimensions(width, height);
    // The scroll positions expected below are worked out from this height, so the test stops if
    // the layout gives another.
    ASSERT_EQ(height, 100);
    EXPECT_EQ(list->ColumnWidthAt(1), UInt16(width));

    SInt32 h = 0, v = 0;
    // Row 3 covers 40 to 60 and lies wholly within the first 100 pixels.
    list->ScrollToCell(TableCell{3, 1});
    list->GetScrollPosition(h, v);
    EXPECT_EQ(v, 0) << "a visible cell does not scroll";

    list->ScrollToCell(TableCell{15, 1});
    list->GetScrollPosition(h, v);
    // Row 15 ends at 300, so the position is 300 - 100 = 200. The bar counts rows, not pixels, and
    // stands at 10.
    EXPECT_EQ(v, 15 * kRowHeight - 100) << "its bottom at the frame's bottom";
    EXPECT_EQ(scroller->GetVerticalBarForTesting()->GetValue(), v / kRowHeight);
    Paint();
    // Row 11 (data 10, blue... 10 % 3 = 1: green) is now the top row.
    EXPECT_EQ(At(kListLeft + 150, kListTop + 1 + 10), kRowColours[10 % 3]);

    list->ScrollToCell(TableCell{2, 1});
    list->GetScrollPosition(h, v);
    // Scrolling back aligns the other edge: row 2 starts at 20. The list moves just far enough to
    // show the cell, from whichever side it comes.
    EXPECT_EQ(v, kRowHeight) << "its top at the frame's top";

    // A click after scrolling selects the row under the point.
    QDRect rect{};
    // With the position at 20, row 4 starts at 60 in the image and 40 below the frame's top. The
    // click lands in it only if the rectangle and the search for the clicked cell allow for the
    // scroll position in the same way.
    ASSERT_TRUE(list->CellRectInLocal(TableCell{4, 1}, rect));
    SClickRecord click{};
    click.localPoint = QDPoint{SInt16(rect.top + 3), SInt16(rect.left + 100)};
    list->HandleClick(click);
    EXPECT_EQ(list->EarliestSelectedCell(), (TableCell{4, 1}));
}

TEST_F(TablesWindow, APlainTableMarksItsSelectionAsOneRegion)
{
    fWindow->ShowPane();
    std::vector<UInt8> record = TableTests::TableRecord(100, 60);
    LBufferStream stream(record.data(), SInt32(record.size()));
    // The grid joins the window as its default view while it is constructed, so the test does not
    // delete it. The record puts it at the window's top-left corner, and the pixels below are
    // counted from there.
    gDefaultView = fWindow;
    auto* grid = new TPlainGrid(stream);
    gDefaultView = nullptr;
    grid->CompleteBuild();
    grid->ChooseCell(TableCell{2, 2});
    Paint();
    const COLORREF red = kRowColours[0];
    if (grid->IsActiveAndShown()) {
        // Cell (2, 2) covers h 50 to 100 and v 20 to 40. The other two points lie in the cell to
        // its left and the cell below it.
        EXPECT_EQ(At(75, 30), Inverted(red)) << "the selected cell inverted";
        EXPECT_EQ(At(25, 30), red);
        EXPECT_EQ(At(75, 50), red);
    } else {
        // h = 50 is the cell's left edge, where an inactive mark draws its frame; the middle keeps
        // its colour.
        EXPECT_EQ(At(50, 30), Inverted(red)) << "the selected cell's frame inverted";
        EXPECT_EQ(At(75, 30), red);
    }
}

TEST_F(TablesWindow, DraggingChoosesTheCellUnderTheMouse)
{
    TPaintedList* list = Build(kListLayout, 2000);
    ASSERT_NE(list, nullptr);
    FillSmallTree(list);
    Paint();
    auto* selector = list->GetTableSelectorForTesting();
    const SClickRecord click = ClickAt(list, TableCell{1, 1}, 100, 5);
    const POINT rowOne = ScreenPointOf(list, click.localPoint);
    const POINT rowThree = ScreenPointOf(list, QDPoint{SInt16(click.localPoint.v + 2 * kRowHeight), click.localPoint.h});
    // The button is pressed in row 1 and the mouse moves 40 pixels down to row 3. The selection
    // follows it, and the false result tells the caller that the mouse did not end in the cell
    // where it started.
    sHeldPath = {rowOne, rowThree, rowThree};
    EXPECT_FALSE(selector->SelectByDrag(TableCell{1, 1}, click)) << "the mouse left the first cell";
    EXPECT_EQ(list->EarliestSelectedCell(), (TableCell{3, 1}));

    // Row 3 is still selected from the first drag, so this one also has to move the selection back
    // to row 1.
    sHeldPath = {rowOne, rowOne};
    EXPECT_TRUE(selector->SelectByDrag(TableCell{1, 1}, click));
    EXPECT_EQ(list->EarliestSelectedCell(), (TableCell{1, 1}));
}

TEST_F(TablesWindow, ChangesInvalidateOnlyTheRowsTheyMove)
{
    TPaintedList* list = Build(kListLayout, 2000);
    ASSERT_NE(list, nullptr);
    FillSmallTree(list);
    Paint();
    HWND window = fWindow->GetWin32Window();

    ValidateRect(window, nullptr);
    const SInt32 value = 1;
    // A2 is the fifth and last row that fits, so its child goes below the frame. The waiting area
    // comes from A2's own row, 10 + 4 * 20 = 90 down to 110.
    list->AddChildRows(1, 5, &value, sizeof value, false, true);   // A2, a visible leaf, gains a child
    RECT waiting = WaitingArea();
    EXPECT_EQ(waiting.top, kListTop + 4 * kRowHeight) << "from A2's own row, where its triangle now shows";
    EXPECT_EQ(waiting.bottom, kListTop + 100);

    ValidateRect(window, nullptr);
    list->CollapseRowAt(1);
    // The cell is as wide as the list, so its area runs from 10 to 210.
    list->InvalidateCell(TableCell{1, 1});
    waiting = WaitingArea();
    EXPECT_EQ(waiting.top, kListTop);
    EXPECT_EQ(waiting.left, kListLeft);
    EXPECT_EQ(waiting.right, kListLeft + 200);

    ValidateRect(window, nullptr);
    // After the collapse the table shows 3 rows, so this range lies wholly beyond them. It has to
    // be dropped, which leaves the waiting area empty and its bottom at 0.
    list->InvalidateCellRange(TableCell{40, 1}, TableCell{50, 1});
    waiting = WaitingArea();
    EXPECT_EQ(waiting.bottom, 0) << "rows that do not show";
}

} // namespace
