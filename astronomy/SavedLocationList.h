// The saved places of a body, as the locations file keeps them: one datum
// ('FROM', list ID) per list, the Earth's under its picture ID 10300. The
// city-list tool writes the Earth's list; the location dialogs read and
// write every body's.
//
// Datum, big-endian: the list kind 'City' (unsigned 32-bit), the record
// count (signed 32-bit), then the records, 64 bytes each:
//   0  name, 26 bytes: at most 25 characters, a zero byte, zeros after it
//   26 depth in the folder tree (signed 16-bit; 0 at the top)
//   28 folder flag (signed 16-bit; 1 for a folder, 0 for a place)
//   30 reserved, 0 (signed 16-bit)
//   32 longitude, radians, east positive (double)
//   40 latitude, radians (double)
//   48 elevation, metres (double)
//   56 standard-time offset, seconds east of Greenwich (signed 32-bit)
//   60 scenery ID (signed 32-bit)
// A folder is followed by the records it holds, each one level deeper.
//
// The points fixed in space share one list, ('FROM', 20000) of kind 'Fixe',
// whose records are 54 bytes: the same name, depth and folder flag, then
// the position x, y, z (doubles, astronomical units) at 30, 38 and 46.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <string>
#include <vector>

class LStream;

constexpr OSType kLocationListDatumCode = FourCharCode("FROM");
constexpr SInt32 kEarthLocationListID = 10300;
constexpr OSType kCityListKind = FourCharCode("City");
constexpr SInt32 kSavedLocationNameSize = 26;
constexpr SInt32 kCityRecordSize = 64;
constexpr SInt32 kLocationListHeaderSize = 8;
constexpr SInt16 kFixedLocationListID = 20000;
constexpr OSType kFixedListKind = FourCharCode("Fixe");
constexpr SInt32 kFixedRecordSize = 54;

// What every saved place has: its name, its depth in the folder tree and
// whether it is a folder.
struct TLocationRecord {
    std::string name;          // at most 25 characters are stored
    SInt16 depth = 0;
    SInt16 isFolder = 0;
};

struct TCityRecord : TLocationRecord {
    double longitude = 0.0;
    double latitude = 0.0;
    double elevation = 0.0;
    SInt32 zoneSeconds = 0;
    SInt32 sceneryID = 0;

    void WriteRecord(LStream& stream) const;
    // Throws the stream's error when the record is cut short.
    void ReadRecord(LStream& stream);
};

// Kind, count and records.
void WriteCityList(LStream& stream, const std::vector<TCityRecord>& records);
// The list of a datum of length bytes at the stream's marker. False, with
// outWhy and no records, when the datum is not a 'City' list whose count
// fits its length; the count is checked before anything is allocated.
bool ReadCityList(LStream& stream, SInt32 length, std::vector<TCityRecord>& outRecords,
                  std::string& outWhy);

struct TFixedRecord : TLocationRecord {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    void WriteRecord(LStream& stream) const;
    // Throws the stream's error when the record is cut short.
    void ReadRecord(LStream& stream);
};

void WriteFixedList(LStream& stream, const std::vector<TFixedRecord>& records);
// As ReadCityList, for a 'Fixe' list.
bool ReadFixedList(LStream& stream, SInt32 length, std::vector<TFixedRecord>& outRecords,
                   std::string& outWhy);

// Where a place of that name goes among the records from first on, at that
// depth: before the first record of the same depth whose name, cut to the
// new name's length, sorts after it ignoring case. The walk ends at the
// first record shallower than depth (the end of the folder); deeper
// records are stepped over, so a folder's contents stay with it.
template <class Record>
size_t SortedInsertPosition(const std::vector<Record>& records, size_t first, SInt16 depth,
                            const std::string& name);

// Whether a name, cut to the length of the other, sorts after it, ignoring
// case.
bool NameSortsAfter(const std::string& recordName, const std::string& name);

template <class Record>
size_t SortedInsertPosition(const std::vector<Record>& records, size_t first, SInt16 depth,
                            const std::string& name)
{
    size_t at = first;
    for (; at < records.size() && records[at].depth >= depth; ++at) {
        if (records[at].depth == depth && NameSortsAfter(records[at].name, name))
            return at;
    }
    return at;
}
