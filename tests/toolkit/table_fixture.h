// Tables made from pane and view records in memory, inside a shown view
// that stands in for a window, with recording overrides of the operations
// that tables call on themselves.
#pragma once

#include "toolkit/LHierarchyTable.h"
#include "toolkit/LTableView.h"

#include <memory>
#include <ostream>
#include <vector>

std::ostream& operator<<(std::ostream& out, const TableCell& cell);

namespace TableTests {

// The pane record (joining the default view) and the view record of a
// table with the frame, image and user constant given.
std::vector<UInt8> TableRecord(SInt16 width, SInt16 height, SInt32 userCon = 0);

// A shown, active and enabled view without a window.
std::unique_ptr<LView> MakeShownRoot(SInt16 width, SInt16 height);

// What a table did to itself: selection marks drawn, notifications,
// invalidated cell ranges and frames.
struct SRecord {
    std::vector<TableCell> activeMarks;
    std::vector<TableCell> inactiveMarks;
    int selectionChanges = 0;
    int frameInvalidations = 0;
    std::vector<std::pair<TableCell, TableCell>> invalidatedRanges;
    std::vector<TableCell> clicked;
};

template <class Table>
class TRecordingTable : public Table {
public:
    explicit TRecordingTable(LStream& stream) : Table(stream) {}

    void ShowCellSelectedActive(const TableCell& cell, Boolean show) override
    {
        record.activeMarks.push_back(cell);
        Table::ShowCellSelectedActive(cell, show);
    }
    void ShowCellSelectedInactive(const TableCell& cell, Boolean show) override
    {
        record.inactiveMarks.push_back(cell);
        Table::ShowCellSelectedInactive(cell, show);
    }
    void SelectionHasChanged() override { ++record.selectionChanges; }
    Boolean InvalidateFrame() override
    {
        ++record.frameInvalidations;
        return Table::InvalidateFrame();
    }
    void InvalidateCellRange(const TableCell& first, const TableCell& last) override
    {
        record.invalidatedRanges.emplace_back(first, last);
        Table::InvalidateCellRange(first, last);
    }
    void CellClicked(const TableCell& cell, const SClickRecord&) override { record.clicked.push_back(cell); }

    SRecord record;
};

using TRecordingTableView = TRecordingTable<LTableView>;
using TRecordingHierarchy = TRecordingTable<LHierarchyTable>;

// A table of the frame given inside its own shown root.
template <class Table>
struct TTableInRoot {
    TTableInRoot(SInt16 width, SInt16 height, SInt32 userCon = 0) : root(MakeShownRoot(width, height))
    {
        gDefaultView = root.get();
        std::vector<UInt8> bytes = TableRecord(width, height, userCon);
        table = MakeFrom(bytes);
        table->CompleteBuild();
        // Views make themselves the default view; none of these outlives the test.
        gDefaultView = nullptr;
    }
    static Table* MakeFrom(std::vector<UInt8>& bytes);

    std::unique_ptr<LView> root;
    Table* table = nullptr;   // owned by the root
};

} // namespace TableTests
