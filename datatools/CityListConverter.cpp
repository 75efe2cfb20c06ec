/*
 * Turns fixed-column city text into saved-location records and stores them as the Earth's list.
 * ConvertCityList reads and numbers the lines and hands those that are not blank to ParseCityLine,
 * which cuts out the columns, checks the numbers and converts the units. A fault travels back as a
 * false result with a text, to which ConvertCityList adds the line number. StoreEarthCityList is a
 * separate step, so a caller can hold back the write after a fault.
 */
#include "datatools/CityListConverter.h"

#include "core/LString.h"
#include "core/TKeyedDataFile.h"
#include "datatools/CustomTextFields.h"
#include "datatools/DataLines.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kSecondsPerHour = 3600.0;
constexpr SInt32 kBlanksPerLevel = 4;
constexpr double kCityElevation = 3.0;
constexpr SInt32 kBadScenery = 1;

struct TColumns {
    size_t first;   // from 1
    size_t last;
};
constexpr TColumns kNameColumns{1, 32};
constexpr TColumns kLatitudeColumns{35, 44};
constexpr TColumns kLongitudeColumns{50, 61};
constexpr TColumns kZoneColumns{63, 69};
constexpr TColumns kSceneryColumns{71, 76};

std::string Columns(const std::string& line, TColumns columns)
{
    // substr throws when its start lies past the end, so a line too short to reach the field gives
    // an empty one; a line ending inside the field gives what is there. Columns 35 to 44 become
    // substr(34, 10).
    if (line.size() < columns.first)
        return std::string();
    return line.substr(columns.first - 1, columns.last - columns.first + 1);
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A sign, digits and at most one point with a digit somewhere: what the
// shared reader would read to the end, so nothing of the field is lost.
bool IsPlainDecimal(const std::string& text)
{
    // "-12.5" and ".5" pass; "1.2.3", "1e3" and a lone "-" do not.
    size_t at = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    bool point = false, digit = false;
    for (; at < text.size(); ++at) {
        if (text[at] == '.' && !point)
            point = true;
        else if (text[at] >= '0' && text[at] <= '9')
            digit = true;
        else
            return false;
    }
    return digit;
}

// The degrees or hours of a field, within -limit to limit.
bool ReadRealField(const std::string& line, TColumns columns, double limit, const char* what,
                   double& outValue, std::string& outWhy)
{
    const std::string field = Trimmed(Columns(line, columns));
    outValue = field.empty() ? 0.0 : RealText(reinterpret_cast<const unsigned char*>(field.data()),
                                              SInt32(field.size()));
    if (field.empty() || (IsPlainDecimal(field) && std::fabs(outValue) <= limit))
        return true;
    outWhy = std::string("the ") + what + " \"" + field + "\" (columns " + std::to_string(columns.first) +
             " to " + std::to_string(columns.last) + ") is not a number from " + std::to_string(int(-limit)) +
             " to " + std::to_string(int(limit));
    return false;
}

bool ReadScenery(const std::string& line, SInt32& outScenery, std::string& outWhy)
{
    const std::string field = Columns(line, kSceneryColumns);
    // WholeText reports a bad field by throwing the code it was given; catching it here turns it
    // into the false result and text that ReadRealField also gives.
    try {
        outScenery = WholeText(reinterpret_cast<const unsigned char*>(field.data()), SInt32(field.size()), 0,
                               INT32_MAX, kBadScenery);
        return true;
    } catch (SInt32) {
        outWhy = "the scenery number \"" + Trimmed(field) + "\" (columns 71 to 76) is not a whole number of 0 or more";
        return false;
    }
}

void ReadName(const std::string& line, TCityRecord& record)
{
    std::string name = Columns(line, kNameColumns);
    // For a name of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole name is erased.
    name.erase(name.find_last_not_of(' ') + 1);
    const size_t blanks = name.find_first_not_of(' ');
    name.erase(0, blanks == std::string::npos ? name.size() : blanks);
    // Only whole levels count: 8 blanks give depth 2, 6 blanks give 1, and an empty name gives 0.
    record.depth = SInt16((blanks == std::string::npos ? 0 : blanks) / kBlanksPerLevel);
    // The field keeps a zero byte after the name.
    record.name = name.substr(0, kSavedLocationNameSize - 1);
}

} // namespace

bool ParseCityLine(const std::string& line, TCityRecord& outRecord, std::string& outWhy)
{
    // Filled apart from outRecord, which is assigned only after the checks have passed, so a bad
    // line leaves it as it was.
    TCityRecord record;
    double latitude = 0.0, longitude = 0.0, hours = 0.0;
    if (!ReadRealField(line, kLatitudeColumns, 90.0, "latitude", latitude, outWhy) ||
        !ReadRealField(line, kLongitudeColumns, 180.0, "longitude", longitude, outWhy) ||
        !ReadRealField(line, kZoneColumns, 14.0, "time-zone offset", hours, outWhy) ||
        !ReadScenery(line, record.sceneryID, outWhy))
        return false;
    ReadName(line, record);
    record.isFolder = (latitude == 0.0 && longitude == 0.0 && hours == 0.0) ? 1 : 0;
    record.latitude = latitude * kRadiansPerDegree;
    record.longitude = longitude * kRadiansPerDegree;
    record.elevation = kCityElevation;
    // 5.5 hours give 19800 seconds and -3.5 give -12600; a fraction of a second is cut towards
    // zero.
    record.zoneSeconds = SInt32(std::trunc(hours * kSecondsPerHour));
    outRecord = record;
    return true;
}

bool ConvertCityList(LStream& text, std::vector<TCityRecord>& outRecords, TCityListFault& outFault)
{
    outRecords.clear();
    SkipByteOrderMark(text);
    LString255 line;
    for (SInt32 number = 1;; ++number) {
        const bool ended = ReadTextLine(text, line);
        // LString255 holds at most 255 characters, so a full string with no line end seen may be
        // just the front of a longer line.
        if (!ended && line.Length() >= 255) {
            outFault = {number, "the line is longer than 254 characters"};
            return false;
        }
        const std::string bytes(reinterpret_cast<const char*>(line.ConstTextPtr()), line.Length());
        if (!IsBlankLine(line)) {
            TCityRecord record;
            if (!ParseCityLine(bytes, record, outFault.what)) {
                outFault.line = number;
                return false;
            }
            outRecords.push_back(record);
        }
        // Many editors leave the last line without its line end.
        if (!ended)
            return true;
    }
}

bool StoreEarthCityList(TKeyedDataFile& locations, const std::vector<TCityRecord>& records)
{
    TGrowableStream* datum = locations.OpenDatumForWrite(kLocationListDatumCode, kEarthLocationListID);
    if (datum == nullptr)
        return false;
    WriteCityList(*datum, records);
    // A failed write shows in the stream's state, so that is checked once the whole list is
    // written.
    return !datum->HasFailed();
}
