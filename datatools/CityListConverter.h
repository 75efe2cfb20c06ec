// The city-list converter: a fixed-column text of places, grouped in
// folders, into the Earth's list of saved places in the locations file.
//
// One line per entry, ended by CR, CR LF or LF (the last line counts
// without one); columns from 1:
//   1-32  the name, indented by four blanks per folder level
//   35-44 latitude, degrees (north positive)
//   50-61 longitude, degrees (east positive)
//   63-69 standard-time offset, hours (east of Greenwich positive)
//   71-76 scenery number
// A line whose three numbers are all 0 is a folder. Blank lines are passed
// over. A number field is blank (0) or a plain decimal number within its
// range; anything else makes the line bad, and a bad line stops the
// conversion with nothing converted.
#pragma once

#include "astronomy/SavedLocationList.h"

#include <string>
#include <vector>

class LStream;
class TKeyedDataFile;

struct TCityListFault {
    SInt32 line = 0;        // from 1
    std::string what;       // which field, and why
};

// The entry of one line (without its line end); false with the fault's
// text when the line is bad.
bool ParseCityLine(const std::string& line, TCityRecord& outRecord, std::string& outWhy);

// Every entry of the text from the stream's marker on. False, with the
// line at fault, when a line is bad or too long; the entries are then
// those before it.
bool ConvertCityList(LStream& text, std::vector<TCityRecord>& outRecords, TCityListFault& outFault);

// Replaces the Earth's list of the locations file with the records; the
// file stores it when it is saved. False when no room could be had for the
// new list.
bool StoreEarthCityList(TKeyedDataFile& locations, const std::vector<TCityRecord>& records);
