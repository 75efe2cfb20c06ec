// How a hierarchical list of 5,000 rows keeps up: the times of building
// it, collapsing and expanding every subtree, choosing cells and scrolling
// through it with the per-row lookups that drawing makes. Prints one
// figure per line, in milliseconds.
#include "core/LHandleStream.h"
#include "toolkit/LHierarchyTable.h"
#include "toolkit/LNodeArrayTree.h"
#include "toolkit/LTableGeometry.h"
#include "toolkit/LTableSelector.h"
#include "toolkit/LTableStorage.h"

#include <windows.h>

#include <cstdio>
#include <functional>

namespace {

constexpr SInt16 kListWidth = 300;
constexpr SInt16 kListHeight = 400;
// The 400-pixel frame holds 25 rows of this height, about what VisitVisibleRows reads at one
// scroll position.
constexpr UInt16 kRowHeight = 16;
constexpr int kTopRows = 100;       // each with 7 children of 6 leaves: 5,000 rows
constexpr int kChildren = 7;
constexpr int kLeaves = 6;
// A top row and all below it: 1 + 7 x (1 + 6) = 50 rows. main steps by this number to reach the
// top rows, so it must match what Fill appends.
constexpr UInt32 kSubtreeRows = 1 + kChildren * (1 + kLeaves);

// Runs the work once, with no averaging. main passes the call as a printf argument, so the work is
// finished before its line is printed.
double Milliseconds(const std::function<void()>& work)
{
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    work();
    QueryPerformanceCounter(&end);
    return 1000.0 * double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart);
}

// A shown view without a window, for the list to live in.
class TBenchRoot : public LView {
public:
    TBenchRoot()
        : LView(SPaneInfo{1, kListWidth, kListHeight, true, true, {}, 0, 0, 0, nullptr},
                SViewInfo{kListWidth, kListHeight, 0, 0, 1, 1, 0})
    {
        SetVisibleState(triState_On);
        SetActiveState(triState_On);
    }
};

// Writes a record field by field and builds the list from it. The order and width of the writes
// are the record's format, so they can't be rearranged freely. root reaches the list only through
// gDefaultView, which is set before the constructor runs.
LHierarchyTable* MakeList(LView* root)
{
    LHandleStream record;
    record.WriteInt32(2);   // pane ID
    record.WriteInt16(kListWidth);
    record.WriteInt16(kListHeight);
    for (UInt8 flag : {1, 1, 0, 0, 0, 0})   // shown, enabled, unbound
        record.WriteUInt8(flag);
    for (SInt32 value : {0, 0, 0, -1, SInt32(kListWidth), SInt32(kListHeight), 0, 0, 1, 1})
        record.WriteInt32(value);
    record.WriteInt16(0);
    // Writing leaves the marker at the end, and the list has to read from the start.
    record.MoveMarker(0, kStreamFromStart);
    gDefaultView = root;
    auto* list = new LHierarchyTable(record);
    list->CompleteBuild();
    list->InstallGeometry(new LTableMonoGeometry(list, kListWidth, kRowHeight));
    list->InstallSelector(new LTableSingleSelector(list));
    list->InstallStorage(new LTableArrayStorage(list, sizeof(SInt32)));
    list->AddColumns(1, 0, nullptr, 0, false);
    return list;
}

// Appends depth first, hanging children on the wide row number returned for their parent; parent 0
// makes a top row. Top rows so fall at wide rows 1, 51, 101 and on to 4951, which main's loops
// count on. The stored values are serials from 1.
void Fill(LHierarchyTable* list)
{
    SInt32 serial = 0;
    for (int top = 0; top < kTopRows; ++top) {
        const UInt32 topWide = list->AppendChildRow(0, &++serial, sizeof serial, true, false);
        for (int child = 0; child < kChildren; ++child) {
            const UInt32 childWide = list->AppendChildRow(topWide, &++serial, sizeof serial, true, false);
            for (int leaf = 0; leaf < kLeaves; ++leaf)
                list->AppendChildRow(childWide, &++serial, sizeof serial, false, false);
        }
    }
}

// What drawing a screenful asks of the list: the rows covering the frame,
// and for each its node and data.
SInt32 VisitVisibleRows(LHierarchyTable* list)
{
    QDRect frame{};
    list->ComputeLocalFrame(frame);
    TableCell first, last;
    list->CellsCoveringRect(frame, first, last);
    SInt32 sum = 0;
    for (UInt32 row = first.row; row <= last.row; ++row) {
        SInt32 value = 0;
        UInt32 size = sizeof value;
        // Rows covering the frame are counted among the exposed rows, while cells and nodes are
        // addressed by wide row, so the number is translated first.
        list->FetchCellData(TableCell{list->GetNodeTree()->WideFromExposed(row), 1}, &value, size);
        sum += value + list->GetNodeTree()->NodeDepth(list->GetNodeTree()->WideFromExposed(row));
    }
    return sum;
}

} // namespace

int main()
{
    TBenchRoot root;
    LHierarchyTable* list = MakeList(&root);
    UInt32 rows = 0, cols = 0;
    const UInt32 nodes = kTopRows * kSubtreeRows;

    std::printf("build %u rows: %.2f ms\n", nodes, Milliseconds([&] { Fill(list); }));
    std::printf("collapse every subtree: %.2f ms\n", Milliseconds([&] {
        for (UInt32 top = 1; top <= nodes; top += kSubtreeRows)
            list->CollapseRowFully(top);
    }));
    list->CountRowsAndColumns(rows, cols);
    std::printf("  rows shown: %u\n", rows);
    std::printf("expand all: %.2f ms\n", Milliseconds([&] {
        for (UInt32 top = 1; top <= nodes; top += kSubtreeRows)
            list->ExpandRowFully(top);
    }));
    list->CountRowsAndColumns(rows, cols);
    std::printf("  rows shown: %u\n", rows);
    std::printf("choose 5000 cells: %.2f ms\n", Milliseconds([&] {
        for (UInt32 row = 1; row <= rows; ++row)
            list->ChooseCell(TableCell{row, 1});
    }));
    // Printed at the end so that the lookups have a visible result. 1,000 stops of about 25 rows,
    // with values up to 5,000, stay far below the SInt32 limit.
    SInt32 checksum = 0;
    std::printf("scroll through every row, visiting the rows shown: %.2f ms\n", Milliseconds([&] {
        for (UInt32 row = 1; row <= rows; row += 5) {
            list->ScrollToCell(TableCell{row, 1});
            checksum += VisitVisibleRows(list);
        }
    }));
    std::printf("  (checksum %d)\n", int(checksum));
    std::printf("collapse and expand one subtree, 100 times: %.2f ms\n", Milliseconds([&] {
        for (int i = 0; i < 100; ++i) {
            // Wide row 2451 is 1 + 49 x 50, the fiftieth top row, halfway down the list. Expanding
            // it again restores the list for the next turn.
            list->CollapseRowAt(2451);
            list->ExpandRowAt(2451);
        }
    }));
    return 0;
}
