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

struct TCityRecord {
    std::string name;          // at most 25 characters are stored
    SInt16 depth = 0;
    SInt16 isFolder = 0;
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
