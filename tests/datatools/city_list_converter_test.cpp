// The city-list converter: fixed columns into the Earth's saved places,
// the folder rule and depths, the units of the stored numbers, and the
// lines that stop a conversion with the line named.
#include "core/LHandleStream.h"
#include "core/TKeyedDataFile.h"
#include "datatools/CityListConverter.h"

#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Lines of text laid out in the converter's columns go through ParseCityLine one at a time, or as
// a whole text through ConvertCityList, and the resulting records or fault messages are compared
// with hand-written values. Line pads the fields to their columns and Convert puts a text into a
// stream, so the cases need only list field texts. The last test carries converted records on
// through StoreEarthCityList into a keyed file and reads them back with ReadCityList. Expected
// angles are written in degrees and multiplied by this factor, since records hold radians.
constexpr double kDegree = std::numbers::pi / 180.0;

// A line in the converter's columns: name 1-32, latitude 35-44, longitude
// 50-61, zone 63-69, scenery 71-76.
std::string Line(const std::string& name, const std::string& latitude, const std::string& longitude,
                 const std::string& zone, const std::string& scenery = "0")
{
    // The widths add up to the columns: 34 for the name and two blanks, 10 more end the latitude
    // at 44, five blanks and 12 end the longitude at 61, then a blank before each of the last two
    // fields ends them at 69 and 76. Widths are minimums, so a name above 34 characters would push
    // every later field to the right.
    char text[128];
    std::snprintf(text, sizeof text, "%-34s%10s     %12s %7s %6s", name.c_str(), latitude.c_str(),
                  longitude.c_str(), zone.c_str(), scenery.c_str());
    return text;
}

bool Convert(const std::string& text, std::vector<TCityRecord>& records, TCityListFault& fault)
{
    LHandleStream stream;
    stream.WriteExactly(text.data(), SInt32(text.size()));
    // Writing leaves the marker at the end of the text; without this move the conversion would
    // start there and find no lines.
    stream.MoveMarker(0, kStreamFromStart);
    return ConvertCityList(stream, records, fault);
}

} // namespace

TEST(CityListConverter, EachLineGivesItsEntry)
{
    // Depth is the number of leading blanks divided by four, rounded down: 8 give 2, 6 give 1, 2
    // give 0. An entry is a folder when latitude, longitude and zone are all zero, "-0" included.
    // Zones are hours stored as seconds, so 12.75 becomes 45900 and -3.5 becomes -12600. The last
    // case sits on the limits 90, 180 and -14, which are still accepted.
    const struct {
        std::string line;
        std::string name;
        SInt16 depth;
        SInt16 isFolder;
        double latitudeDegrees;
        double longitudeDegrees;
        SInt32 zoneSeconds;
        SInt32 scenery;
    } cases[] = {
        {Line("Europe", "0", "0", "0"), "Europe", 0, 1, 0, 0, 0, 0},
        {Line("    France", "0.0", "-0", "0"), "France", 1, 1, 0, 0, 0, 0},
        // Six blanks are one level and two blanks too many.
        {Line("      Lyon", "45.75", "4.85", "1"), "Lyon", 1, 0, 45.75, 4.85, 3600, 0},
        {Line("        Paris", "48.866667", "2.333333", "+1", "12"), "Paris", 2, 0, 48.866667, 2.333333, 3600, 12},
        // On the prime meridian at the equator, but a zone: a place.
        {Line("Null Island", "0", "0", "1"), "Null Island", 0, 0, 0, 0, 3600, 0},
        {Line("Kolkata", "22.5667", "88.3667", "5.5"), "Kolkata", 0, 0, 22.5667, 88.3667, 19800, 0},
        {Line("St. John's", "47.5675", "-52.7072", "-3.5", "  3"), "St. John's", 0, 0, 47.5675, -52.7072, -12600, 3},
        {Line("Chatham", "-43.95", "-176.55", "12.75"), "Chatham", 0, 0, -43.95, -176.55, 45900, 0},
        // Blank number fields are 0; a bare name is a folder.
        {"Antarctica", "Antarctica", 0, 1, 0, 0, 0, 0},
        {Line("  Far North", "90", "180", "-14"), "Far North", 0, 0, 90, 180, -50400, 0},
    };
    for (const auto& c : cases) {
        TCityRecord record;
        std::string why;
        ASSERT_TRUE(ParseCityLine(c.line, record, why)) << c.line << ": " << why;
        EXPECT_EQ(record.name, c.name) << c.line;
        EXPECT_EQ(record.depth, c.depth) << c.line;
        EXPECT_EQ(record.isFolder, c.isFolder) << c.line;
        EXPECT_DOUBLE_EQ(record.latitude, c.latitudeDegrees * kDegree) << c.line;
        EXPECT_DOUBLE_EQ(record.longitude, c.longitudeDegrees * kDegree) << c.line;
        // The line has no column for elevation; folders and places alike get this fixed value.
        EXPECT_EQ(record.elevation, 3.0) << c.line;
        EXPECT_EQ(record.zoneSeconds, c.zoneSeconds) << c.line;
        EXPECT_EQ(record.sceneryID, c.scenery) << c.line;
    }
}

// The name's field holds 26 bytes, the last one its end.
TEST(CityListConverter, ALongNameKeepsWhatItsFieldHolds)
{
    TCityRecord record;
    std::string why;
    // Four blanks and 28 letters fill the name's 32 columns. The blanks are taken off as depth
    // before the name is cut, so 25 letters remain beside the end byte.
    const std::string name = "    Villa Santa Cruz de la Sierr";
    ASSERT_EQ(name.size(), 32u);
    ASSERT_TRUE(ParseCityLine(Line(name, "1", "2", "3"), record, why)) << why;
    EXPECT_EQ(record.name, "Villa Santa Cruz de la Si");
    EXPECT_EQ(record.depth, 1);
}

TEST(CityListConverter, ABadFieldIsNamedWithItsText)
{
    // Each line has a single bad field, so the message can only be about that one. Trailing
    // letters and hexadecimal are refused as well as numbers out of range.
    const struct {
        std::string line;
        const char* named;
    } cases[] = {
        {Line("Nowhere", "abc", "2", "1"), "the latitude \"abc\""},
        {Line("Nowhere", "12.5x", "2", "1"), "the latitude \"12.5x\""},
        {Line("Nowhere", "90.5", "2", "1"), "the latitude \"90.5\""},
        {Line("Nowhere", "1", "180.01", "1"), "the longitude \"180.01\""},
        {Line("Nowhere", "1", "0x10", "1"), "the longitude \"0x10\""},
        {Line("Nowhere", "1", "2", "14.5"), "the time-zone offset \"14.5\""},
        {Line("Nowhere", "1", "2", "1", "x7"), "the scenery number \"x7\""},
        {Line("Nowhere", "1", "2", "1", "-1"), "the scenery number \"-1\""},
    };
    for (const auto& c : cases) {
        TCityRecord record;
        std::string why;
        EXPECT_FALSE(ParseCityLine(c.line, record, why)) << c.line;
        EXPECT_NE(why.find(c.named), std::string::npos) << why;
    }
}

TEST(CityListConverter, EveryLineEndCountsAndTheLastLineNeedsNone)
{
    const std::string a = Line("Europe", "0", "0", "0");
    const std::string b = Line("    Lisbon", "38.716667", "-9.133333", "0");
    // These cover CR LF, CR alone, LF alone, an empty line and a line of blanks only; the last two
    // add no record.
    for (const std::string& text : {a + "\r\n" + b + "\r\n", a + "\r" + b, a + "\n\n" + b + "\n", a + "\r\n   \r\n" + b}) {
        std::vector<TCityRecord> records;
        TCityListFault fault;
        ASSERT_TRUE(Convert(text, records, fault)) << fault.line << ": " << fault.what;
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].name, "Europe");
        EXPECT_EQ(records[1].name, "Lisbon");
        EXPECT_EQ(records[1].depth, 1);
    }
    std::vector<TCityRecord> records;
    TCityListFault fault;
    EXPECT_TRUE(Convert("", records, fault));
    EXPECT_TRUE(records.empty());
}

TEST(CityListConverter, TheFirstBadLineStopsTheConversionAndIsNamed)
{
    const std::string good = Line("Lisbon", "38.7", "-9.1", "0");
    const struct {
        std::string text;
        SInt32 line;
        const char* what;
    } cases[] = {
        {good + "\r\n\r\n" + Line("Porto", "north", "-8.6", "0") + "\r\n" + good, 3, "latitude"},
        {good + "\r\n" + good + "\r\n" + std::string(300, 'x'), 3, "longer than 254"},
        {Line("Faro", "37", "-7.9", "zero"), 1, "time-zone offset"},
    };
    for (const auto& c : cases) {
        std::vector<TCityRecord> records;
        TCityListFault fault;
        EXPECT_FALSE(Convert(c.text, records, fault)) << c.line;
        EXPECT_EQ(fault.line, c.line);
        EXPECT_NE(fault.what.find(c.what), std::string::npos) << fault.what;
    }
}

// The list replaces the Earth's datum of the locations file, and the file
// keeps it once saved.
TEST(CityListConverter, TheListBecomesTheEarthsDatumOfTheLocationsFile)
{
    // Declared before the files opened in it, so it is destroyed after they are.
    TestSupport::ScratchDirectory folder("city-list");
    const FileSpec spec = folder.Spec("Corvanel Locations");
    std::vector<TCityRecord> records;
    TCityListFault fault;
    ASSERT_TRUE(Convert(Line("Asia", "0", "0", "0") + "\r\n" + Line("    Tokyo", "35.6895", "139.6917", "9"),
                        records, fault));
    // The second round finds the datum stored by the first and has to replace it; appending would
    // make the length checked below too large.
    for (int round = 0; round < 2; ++round) {
        TKeyedDataFile file(spec);
        ASSERT_TRUE(StoreEarthCityList(file, records));
    }
    // A fresh object, so the datum comes from the saved file and not from records still in memory.
    TKeyedDataFile file(spec);
    SInt32 offset = 0, length = 0;
    LStream* stream = file.FindDatum(kLocationListDatumCode, kEarthLocationListID, offset, length);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(length, kLocationListHeaderSize + 2 * kCityRecordSize);
    // The datum lies somewhere inside the file's stream, and ReadCityList reads from the marker,
    // so the marker must first be put at the datum's offset.
    stream->MoveMarker(offset, kStreamFromStart);
    std::vector<TCityRecord> read;
    std::string why;
    ASSERT_TRUE(ReadCityList(*stream, length, read, why)) << why;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].name, "Tokyo");
    EXPECT_EQ(read[1].zoneSeconds, 32400);
}
