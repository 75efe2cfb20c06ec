/*
 * Shows a tree as a table by keeping two row numberings in step: a wide-open index counts the
 * tree's nodes, an exposed index only the visible rows. A change goes to the node tree first, and
 * its answer says what was touched. The storage then hears wide-open figures, while the geometry,
 * the selector and mRows follow the exposed ones. Folding leaves the storage alone, because hidden
 * nodes keep their data. Clicks go the other way, from a cell's exposed row to its node, and
 * either turn the triangle or reach the selection.
 */
#include "toolkit/LHierarchyTable.h"

#include "core/DrawingColours.h"
#include "core/HeaderStatics.h"
#include "core/UDebugging.h"
#include "toolbox/TbGeometry.h"
#include "toolbox/TbKeys.h"
#include "toolbox/TbTime.h"
#include "toolkit/LNodeArrayTree.h"
#include "toolkit/LTableGeometry.h"
#include "toolkit/LTableSelector.h"
#include "toolkit/LTableStorage.h"
#include "toolkit/PelloryGDI.h"

#include <algorithm>

namespace {

// Each step of the triangle's turn stays this long.
constexpr UInt32 kTurnStepTicks = 4;
// The strip painted over before each step: the triangle's upper part.
constexpr SInt16 kTurnStripHeight = 11;

// What the user constant of a table says its cells are painted with.
enum : SInt32 {
    kPlainCells = 0,
    kKhakiCells = 1,
};

} // namespace

// The table starts with a tree of its own, so its methods use mNodeTree without a null check.
LHierarchyTable::LHierarchyTable(LStream& stream) : LTableView(stream), mNodeTree(new LNodeArrayTree)
{
    mMarksCellByCell = true;
    mKeepCovering = false;
}

LHierarchyTable::~LHierarchyTable()
{
    delete mNodeTree;
}

// Counts hidden nodes too, so the row figure can exceed mRows, which holds the visible rows only.
void LHierarchyTable::GetFullTableSize(UInt32& rows, UInt32& cols) const
{
    rows = mNodeTree->TotalNodes();
    cols = mCols;
}

// --- Telling the delegates -----------------------------------------------------------

void LHierarchyTable::NoteRowsAdded(UInt32 count, UInt32 afterRow)
{
    // Both figures are in exposed rows, and afterRow 0 is the place before the first. The image is
    // fitted last, once the count and the geometry include the new rows.
    mRows += count;
    if (mTableGeometry != nullptr)
        mTableGeometry->RowsAdded(count, afterRow);
    if (mTableSelector != nullptr)
        mTableSelector->RowsAdded(count, afterRow);
    FitImageToTable(false);
}

void LHierarchyTable::NoteRowsDeleted(UInt32 count, UInt32 fromRow)
{
    mRows -= count;
    if (mTableGeometry != nullptr)
        mTableGeometry->RowsDeleted(count, fromRow);
    if (mTableSelector != nullptr)
        mTableSelector->RowsDeleted(count, fromRow);
    FitImageToTable(false);
}

// Takes a wide-open position, unlike NoteRowsAdded: rows under a closed node need their data
// stored even though no visible row appears.
void LHierarchyTable::TellStorageRowsAdded(UInt32 count, UInt32 afterWide, const void* data, UInt32 dataSize)
{
    if (mTableStorage != nullptr)
        mTableStorage->RowsAdded(count, afterWide, data, dataSize);
}

// --- Adding and removing rows --------------------------------------------------------

void LHierarchyTable::AddRows(UInt32 count, UInt32 afterWide, const void* data, UInt32 dataSize, Boolean refresh)
{
    AddSiblingRows(count, afterWide, data, dataSize, false, refresh);
}

UInt32 LHierarchyTable::AddSiblingRows(UInt32 count, UInt32 afterWide, const void* data, UInt32 dataSize,
                                       Boolean collapsible, Boolean refresh)
{
    // A position past the end becomes the last node: with 5 nodes, 9 turns into 5.
    afterWide = std::min(afterWide, mNodeTree->TotalNodes());
    const UInt32 first = mNodeTree->AddSiblingNodes(count, afterWide, collapsible);
    if (first == 0)
        return 0;
    // The tree's answer sets the storage position, not afterWide, so that items and nodes stay in
    // the same order wherever the tree put the new nodes.
    TellStorageRowsAdded(count, first - 1, data, dataSize);
    // A new node below a closed one has exposed index 0: its data is stored, but the visible rows
    // stay as they were.
    if (const UInt32 exposed = mNodeTree->ExposedFromWide(first)) {
        NoteRowsAdded(count, exposed - 1);
        if (refresh)
            InvalidateRowsFrom(first);
    }
    return first;
}

// Puts the rows directly below the parent. With an open parent at wide-open 5 and exposed 3, two
// new rows reach the storage as 2 after 5 and the geometry as 2 after 3, and the result is 6.
UInt32 LHierarchyTable::AddChildRows(UInt32 count, UInt32 parentWide, const void* data, UInt32 dataSize,
                                     Boolean collapsible, Boolean refresh)
{
    if (parentWide == 0 || parentWide > mNodeTree->TotalNodes()) {
        mNodeTree->AddChildNodes(count, parentWide, collapsible);   // reports the bad parent
        return 0;
    }
    // A parent that had no triangle gets one: its own row changes too.
    const UInt32 refreshFrom = mNodeTree->CanCollapse(parentWide) ? parentWide + 1 : parentWide;
    mNodeTree->AddChildNodes(count, parentWide, collapsible);
    TellStorageRowsAdded(count, parentWide, data, dataSize);
    const UInt32 exposed = mNodeTree->ExposedFromWide(parentWide);
    if (exposed != 0 && mNodeTree->IsNodeOpen(parentWide)) {
        NoteRowsAdded(count, exposed);
        if (refresh)
            InvalidateRowsFrom(refreshFrom);
    }
    return parentWide + 1;
}

// Invalidation starts at the parent when it gains its triangle. A new
// top-level row starts it at itself: the node before it may be hidden.
UInt32 LHierarchyTable::AppendChildRow(UInt32 parentWide, const void* data, UInt32 dataSize, Boolean collapsible,
                                       Boolean refresh)
{
    // Asked before the append, which may itself give the parent its triangle.
    const Boolean parentGainsTriangle = parentWide != 0 && !mNodeTree->CanCollapse(parentWide);
    const UInt32 wide = mNodeTree->AppendChildNode(parentWide, collapsible);
    if (wide == 0)
        return 0;
    TellStorageRowsAdded(1, wide - 1, data, dataSize);
    if (const UInt32 exposed = mNodeTree->ExposedFromWide(wide)) {
        NoteRowsAdded(1, exposed - 1);
        // When the parent gains its triangle the new child is its first, so wide - 1 is the
        // parent's own row.
        if (refresh)
            InvalidateRowsFrom(parentGainsTriangle ? wide - 1 : wide);
    }
    return wide;
}

void LHierarchyTable::DeleteRows(UInt32 count, UInt32 wide, Boolean refresh)
{
    if (count != 1) {
        SignalString_("Can only remove one row at a time from a HierarchyTable");
        return;
    }
    // Read now, because the node can no longer be looked up once it is deleted.
    const UInt32 exposed = mNodeTree->ExposedFromWide(wide);
    UInt32 removed = 0, exposedRemoved = 0;
    // The two counts differ when part of the subtree is hidden: a closed node with 3 children
    // gives 4 removed but 1 exposed, so the storage drops 4 items and the geometry 1 row.
    mNodeTree->DeleteNode(wide, removed, exposedRemoved);
    if (removed == 0)
        return;
    if (mTableStorage != nullptr)
        mTableStorage->RowsDeleted(removed, wide);
    if (exposedRemoved == 0)
        return;
    // Invalidated while the table still counts the old rows; afterwards there may be no row left
    // at this index.
    if (refresh)
        InvalidateAllRowsFrom(exposed);
    NoteRowsDeleted(exposedRemoved, exposed);
}

// The data of hidden nodes goes too: the storage holds one item per node.
void LHierarchyTable::DeleteAllRows(Boolean refresh)
{
    if (mRows == 0)
        return;
    // Taken before the tree goes: the storage needs the count of nodes, the geometry and the
    // selector that of the visible rows.
    const UInt32 nodes = mNodeTree->TotalNodes();
    delete mNodeTree;
    mNodeTree = new LNodeArrayTree;
    const UInt32 rows = mRows;
    if (refresh)
        InvalidateAllRowsFrom(1);
    mRows = 0;
    if (mTableGeometry != nullptr)
        mTableGeometry->RowsDeleted(rows, 1);
    if (mTableStorage != nullptr)
        mTableStorage->RowsDeleted(nodes, 1);
    if (mTableSelector != nullptr)
        mTableSelector->RowsDeleted(rows, 1);
    FitImageToTable(refresh);
}

// The image is refitted as well, so that the rows of the new tree can be
// scrolled to.
void LHierarchyTable::InstallNodeTree(LNodeTreeBase* tree)
{
    // The table owns the new tree from here on and deletes it later, so tree must be neither null
    // nor the one already installed.
    delete mNodeTree;
    mNodeTree = tree;
    DeselectAllCells();
    // The geometry drops the old count before mRows takes the new one; the other way round it
    // would be told to remove the wrong number of rows.
    if (mTableGeometry != nullptr)
        mTableGeometry->RowsDeleted(mRows, 1);
    mRows = tree->TotalExposedNodes();
    if (mTableGeometry != nullptr)
        mTableGeometry->RowsAdded(mRows, 0);
    FitImageToTable(false);
    InvalidateFrame();
}

// --- Collapsing and expanding --------------------------------------------------------

void LHierarchyTable::CollapseRowAt(UInt32 wide)
{
    FoldRow(wide, &LNodeTreeBase::CollapseNodeAt);
}

void LHierarchyTable::CollapseRowFully(UInt32 wide)
{
    FoldRow(wide, &LNodeTreeBase::CollapseNodeFully);
}

void LHierarchyTable::ExpandRowAt(UInt32 wide)
{
    UnfoldRow(wide, &LNodeTreeBase::ExpandNodeAt);
}

void LHierarchyTable::ExpandRowFully(UInt32 wide)
{
    UnfoldRow(wide, &LNodeTreeBase::ExpandNodeFully);
}

// Serves both ways of collapsing: the member pointer picks the tree operation, which answers with
// the number of visible rows that went. Zero leaves the table as it is.
void LHierarchyTable::FoldRow(UInt32 wide, UInt32 (LNodeTreeBase::*collapse)(UInt32))
{
    if (!mNodeTree->CanCollapse(wide)) {
        SignalString_("Can't collapse an uncollapsable row");
        return;
    }
    if (const UInt32 hidden = (mNodeTree->*collapse)(wide))
        RemoveFoldedRows(hidden, wide);
}

void LHierarchyTable::UnfoldRow(UInt32 wide, UInt32 (LNodeTreeBase::*expand)(UInt32))
{
    if (!mNodeTree->CanCollapse(wide)) {
        SignalString_("Can't expand an uncollapsable row");
        return;
    }
    if (const UInt32 shown = (mNodeTree->*expand)(wide))
        InsertUnfoldedRows(shown, wide);
}

// The folded node stays visible, so its exposed index still holds after the collapse. If it is row
// 3 and hides 4 rows, the deletion covers rows 4 to 7.
void LHierarchyTable::RemoveFoldedRows(UInt32 count, UInt32 wide)
{
    InvalidateRowsAfter(wide);
    NoteRowsDeleted(count, mNodeTree->ExposedFromWide(wide) + 1);
}

// The reverse order of RemoveFoldedRows: the table must count the new rows before the area below
// the node is invalidated.
void LHierarchyTable::InsertUnfoldedRows(UInt32 count, UInt32 wide)
{
    NoteRowsAdded(count, mNodeTree->ExposedFromWide(wide));
    InvalidateRowsAfter(wide);
}

// Works upwards from the nearest ancestor to the top level. For hidden node 6 under 4 under 2, it
// expands 4, then 2, and invalidates from 2. Rows already visible and indexes out of range are
// left alone.
void LHierarchyTable::ExposeRow(UInt32 wide)
{
    if (wide == 0 || wide > mNodeTree->TotalNodes() || mNodeTree->ExposedFromWide(wide) != 0)
        return;
    UInt32 topmost = wide;
    for (UInt32 ancestor = mNodeTree->ParentWideIndex(wide); ancestor != 0;
         ancestor = mNodeTree->ParentWideIndex(ancestor)) {
        ExpandRowAt(ancestor);
        topmost = ancestor;
    }
    InvalidateRowsFrom(topmost);
}

// Index 0 stands for the whole table. A hidden row has no place on screen, so nothing is
// invalidated for it.
void LHierarchyTable::InvalidateRowsFrom(UInt32 wide)
{
    if (wide == 0) {
        InvalidateAllRowsFrom(1);
    } else if (const UInt32 exposed = mNodeTree->ExposedFromWide(wide)) {
        InvalidateAllRowsFrom(exposed);
    }
}

void LHierarchyTable::InvalidateRowsAfter(UInt32 wide)
{
    if (wide == 0) {
        InvalidateAllRowsFrom(1);
    } else if (const UInt32 exposed = mNodeTree->ExposedFromWide(wide)) {
        InvalidateAllRowsFrom(exposed + 1);
    }
}

// --- The disclosure triangle ---------------------------------------------------------

QDRect LHierarchyTable::DisclosureBoxRect(const TableCell& cell) const
{
    QDRect cellRect{};
    CellRectInLocal(cell, cellRect);
    // The box is kept relative to the cell: for a cell at left 40, top 60, the default box runs
    // from 42 to 58 across and from 62 to 78 down.
    QDRect box = mDisclosureBox;
    TbOffsetRect(&box, cellRect.left, cellRect.top);
    return box;
}

void LHierarchyTable::DrawBoxIcon(const QDRect& box, SInt16 iconID)
{
    // The triangle's picture fills its whole icon, which is larger than the
    // box: drawn at its own size it would run into the next row.
    gGDI.DrawColorIcon(iconID, box);
}

void LHierarchyTable::DrawDisclosureBox(const TableCell& cell, UInt32 wide)
{
    if (!mNodeTree->CanCollapse(wide))
        return;
    DrawBoxIcon(DisclosureBoxRect(cell),
                mNodeTree->IsNodeOpen(wide) ? kDisclosureExpandedIcon : kDisclosureCollapsedIcon);
}

// The colour has to match the cell's background, which depends on the user constant and the
// selection. With another user constant the current foreground colour is used.
void LHierarchyTable::PaintTurnStrip(const QDRect& box, Boolean selected)
{
    switch (GetUserCon()) {
    case kPlainCells:
        gGDI.SetForegroundColor(selected ? kBlack2 : kWhite);
        break;
    case kKhakiCells:
        gGDI.SetForegroundColor(selected ? kDrab6318 : kKhaki9999);
        break;
    default:
        break;
    }
    gGDI.FillRectWithPen(QDRect{box.top, box.left, SInt16(box.top + kTurnStripHeight), box.right});
}

// Only draws and reports; the tree is changed by the caller afterwards. The expanded argument is
// therefore the state before the click, and the turn ends on the icon of the opposite state.
Boolean LHierarchyTable::TrackDisclosureBox(const QDRect& box, QDPoint start, Boolean expanded, Boolean selected)
{
    if (!TbPointInRect(start, &box))
        return false;
    const SInt16 normal = expanded ? kDisclosureExpandedIcon : kDisclosureCollapsedIcon;
    const SInt16 pressed = expanded ? kDisclosureExpandedPressedIcon : kDisclosureCollapsedPressedIcon;
    DrawBoxIcon(box, pressed);
    Boolean inside = true;
    while (TbMouseStillDown()) {
        QDPoint point{};
        GetMouseInLocal(point);
        const Boolean nowInside = TbPointInRect(point, &box);
        // Redraws only when the mouse crosses the edge of the box, not on each pass of the loop.
        if (nowInside != inside)
            DrawBoxIcon(box, nowInside ? pressed : normal);
        inside = nowInside;
    }
    if (!inside) {
        DrawBoxIcon(box, normal);
        return false;
    }
    // The turn blocks for three waits of 4 ticks, 12 in all. The strip is cleared before the wait
    // so that the old triangle is gone when the turning one is drawn.
    PaintTurnStrip(box, selected);
    TbDelayTicks(kTurnStepTicks);
    DrawBoxIcon(box, kDisclosureTurningIcon);
    TbDelayTicks(kTurnStepTicks);
    PaintTurnStrip(box, selected);
    DrawBoxIcon(box, expanded ? kDisclosureCollapsedPressedIcon : kDisclosureExpandedPressedIcon);
    TbDelayTicks(kTurnStepTicks);
    DrawBoxIcon(box, expanded ? kDisclosureCollapsedIcon : kDisclosureExpandedIcon);
    return true;
}

// The state is read once, before any change, since folding or unfolding reverses it.
void LHierarchyTable::ToggleRow(UInt32 wide, Boolean fully)
{
    const Boolean expanded = mNodeTree->IsNodeOpen(wide);
    if (expanded && fully)
        CollapseRowFully(wide);
    else if (expanded)
        CollapseRowAt(wide);
    else if (fully)
        ExpandRowFully(wide);
    else
        ExpandRowAt(wide);
}

void LHierarchyTable::HandleClick(const SClickRecord& click)
{
    TableCell cell;
    if (!CellAtLocalPoint(click.localPoint, cell)) {
        DeselectAllCells();
        return;
    }
    // The cell carries an exposed row, while the tree operations below take the wide-open index.
    const UInt32 wide = mNodeTree->WideFromExposed(cell.row);
    const QDRect box = DisclosureBoxRect(cell);
    if (mNodeTree->CanCollapse(wide) && TbPointInRect(click.localPoint, &box)) {
        // Tracking draws straight to the screen rather than through an update, so the pane needs
        // the drawing focus first.
        FocusForDrawing();
        if (TrackDisclosureBox(box, click.localPoint, mNodeTree->IsNodeOpen(wide), IsSelectedCell(cell))) {
            ToggleRow(wide, (click.macEvent.modifiers & optionKey) != 0);
            // Folding invalidates only the rows below the node, so its own cell is added here. Its
            // exposed row is unchanged by the toggle.
            InvalidateCell(cell);
        }
        // A press on the triangle never selects the row, even when the button goes up outside the
        // box.
        return;
    }
    if (SelectByClick(cell, click))
        CellClicked(cell, click);
}
