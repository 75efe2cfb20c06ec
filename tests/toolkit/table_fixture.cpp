/*
 * Writes a pane record and then a view record as bytes, highest byte first, and builds a table by
 * reading them back through a stream. The order of the writes must match what the table's stream
 * constructor reads, since the bytes carry no field names. The root view made here has its states
 * set directly, so that a table inside it can be shown, active and enabled with no window above
 * it.
 */
#include "table_fixture.h"

#include "core/LBufferStream.h"
#include "toolkit/LHierarchyTable.h"

std::ostream& operator<<(std::ostream& out, const TableCell& cell)
{
    return out << "(" << cell.row << ", " << cell.col << ")";
}

namespace TableTests {

namespace {

void Put32(std::vector<UInt8>& bytes, SInt32 value)
{
    // Shifting the unsigned value sends -1 out as four 0xFF bytes and 77 as 0, 0, 0, 77.
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(UInt8(UInt32(value) >> shift));
}

void Put16(std::vector<UInt8>& bytes, SInt16 value)
{
    bytes.push_back(UInt8(UInt16(value) >> 8));
    bytes.push_back(UInt8(value));
}

class TShownRoot : public LView {
public:
    TShownRoot(SInt16 width, SInt16 height)
        : LView(SPaneInfo{1, width, height, true, true, {}, 0, 0, 0, nullptr},
                SViewInfo{width, height, 0, 0, 1, 1, 0})
    {
        SetVisibleState(triState_On);
        SetActiveState(triState_On);
        SetEnabledStateForTesting(triState_On);
    }
};

} // namespace

std::vector<UInt8> TableRecord(SInt16 width, SInt16 height, SInt32 userCon)
{
    std::vector<UInt8> bytes;
    Put32(bytes, 77);              // pane ID
    Put16(bytes, width);
    Put16(bytes, height);
    bytes.insert(bytes.end(), {1, 1, 0, 0, 0, 0});   // visible, enabled, unbound
    Put32(bytes, 0);               // left
    Put32(bytes, 0);               // top
    Put32(bytes, userCon);
    Put32(bytes, -1);              // the default view
    Put32(bytes, width);           // image
    Put32(bytes, height);
    Put32(bytes, 0);               // scroll position
    Put32(bytes, 0);
    Put32(bytes, 1);               // scroll units
    Put32(bytes, 1);
    Put16(bytes, 0);               // keep covering: no
    return bytes;
}

std::unique_ptr<LView> MakeShownRoot(SInt16 width, SInt16 height)
{
    return std::make_unique<TShownRoot>(width, height);
}

template <class Table>
Table* TTableInRoot<Table>::MakeFrom(std::vector<UInt8>& bytes)
{
    LBufferStream stream(bytes.data(), SInt32(bytes.size()));
    return new Table(stream);
}

// MakeFrom's body is visible only here, so a further table type needs its own line or the link
// fails.
template struct TTableInRoot<TRecordingTableView>;
template struct TTableInRoot<TRecordingHierarchy>;

} // namespace TableTests
