// The Earth's saved places as the locations file keeps them: the bytes of
// a 'City' list, byte for byte, and lists that must be refused whole.
#include "astronomy/SavedLocationList.h"
#include "core/LHandleStream.h"

#include "support/stream_bytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<UInt8> FromHex(const std::string& hex)
{
    std::vector<UInt8> bytes;
    for (size_t at = 0; at < hex.size();) {
        if (hex[at] == ' ') {
            ++at;
            continue;
        }
        unsigned value = 0;
        std::sscanf(hex.c_str() + at, "%2x", &value);
        bytes.push_back(UInt8(value));
        at += 2;
    }
    return bytes;
}

std::string Zeros(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += " 00";
    return text;
}

// A folder and a place in it, written by hand from the layout: the name
// ends with zeros in its 26 bytes, then depth, folder flag, reserved,
// longitude, latitude, elevation (doubles), zone and scenery.
const std::string kTwoRecordHex =
    "43 69 74 79  00 00 00 02"
    " 45 75 72 6F 70 65" + Zeros(20) + " 00 00 00 01 00 00" + Zeros(16) +
    " 40 08 00 00 00 00 00 00" + Zeros(8) +
    " 50 61 72 69 73" + Zeros(21) + " 00 01 00 00 00 00"
    " 3F E0 00 00 00 00 00 00  BF F8 00 00 00 00 00 00  40 08 00 00 00 00 00 00"
    " 00 00 0E 10  00 00 00 07";

std::vector<TCityRecord> TwoRecords()
{
    TCityRecord europe;
    europe.name = "Europe";
    europe.isFolder = 1;
    europe.elevation = 3.0;
    TCityRecord paris;
    paris.name = "Paris";
    paris.depth = 1;
    paris.longitude = 0.5;
    paris.latitude = -1.5;
    paris.elevation = 3.0;
    paris.zoneSeconds = 3600;
    paris.sceneryID = 7;
    return {europe, paris};
}

LHandleStream* StreamOf(const std::vector<UInt8>& bytes)
{
    auto* stream = new LHandleStream;
    stream->WriteExactly(bytes.data(), SInt32(bytes.size()));
    stream->MoveMarker(0, kStreamFromStart);
    return stream;
}

} // namespace

TEST(CityList, TwoRecordsAreWrittenAsTheLayoutSaysAndReadBack)
{
    const std::vector<UInt8> expected = FromHex(kTwoRecordHex);
    ASSERT_EQ(expected.size(), size_t(kLocationListHeaderSize + 2 * kCityRecordSize));
    LHandleStream stream;
    WriteCityList(stream, TwoRecords());
    EXPECT_EQ(TestSupport::StreamBytes(stream), expected);

    stream.MoveMarker(0, kStreamFromStart);
    std::vector<TCityRecord> read;
    std::string why;
    ASSERT_TRUE(ReadCityList(stream, stream.GetLength(), read, why)) << why;
    ASSERT_EQ(read.size(), 2u);
    const std::vector<TCityRecord> written = TwoRecords();
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(read[i].name, written[i].name);
        EXPECT_EQ(read[i].depth, written[i].depth);
        EXPECT_EQ(read[i].isFolder, written[i].isFolder);
        EXPECT_EQ(read[i].longitude, written[i].longitude);
        EXPECT_EQ(read[i].latitude, written[i].latitude);
        EXPECT_EQ(read[i].elevation, written[i].elevation);
        EXPECT_EQ(read[i].zoneSeconds, written[i].zoneSeconds);
        EXPECT_EQ(read[i].sceneryID, written[i].sceneryID);
    }
}

// The location dialogs read a name up to its zero byte: a longer name
// keeps 25 characters and the zero, and a field that lacks the zero is
// read as its first 25 characters, never past its end.
TEST(CityList, ANameKeepsItsZeroByteInsideTheField)
{
    TCityRecord record;
    record.name = "Llanfairpwllgwyngyllgogerychwyrn";
    LHandleStream stream;
    record.WriteRecord(stream);
    const std::vector<UInt8> bytes = TestSupport::StreamBytes(stream);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 25), "Llanfairpwllgwyngyllgoger");
    EXPECT_EQ(bytes[25], 0);

    std::vector<UInt8> unended = bytes;
    unended[25] = 'y';
    std::unique_ptr<LHandleStream> in(StreamOf(unended));
    TCityRecord read;
    read.ReadRecord(*in);
    EXPECT_EQ(read.name, "Llanfairpwllgwyngyllgoger");
}

TEST(CityList, ListsThatDoNotHoldWhatTheyClaimAreRefusedWhole)
{
    const std::vector<UInt8> good = FromHex(kTwoRecordHex);
    auto withCount = [&good](UInt8 high, UInt8 low) {
        std::vector<UInt8> bytes = good;
        bytes[4] = high;
        bytes[7] = low;
        return bytes;
    };
    std::vector<UInt8> fixedKind = good;
    fixedKind[0] = 'F';
    fixedKind[1] = 'i';
    fixedKind[2] = 'x';
    fixedKind[3] = 'e';
    const struct {
        const char* what;
        std::vector<UInt8> bytes;
        SInt32 length;
    } cases[] = {
        {"another kind of list", fixedKind, SInt32(good.size())},
        {"a huge count", withCount(0x7F, 0x02), SInt32(good.size())},
        {"a negative count", withCount(0xFF, 0xFF), SInt32(good.size())},
        {"one record more than the bytes", withCount(0, 3), SInt32(good.size())},
        {"cut inside a record", good, SInt32(good.size()) - 10},
        {"shorter than the header", good, 5},
    };
    for (const auto& c : cases) {
        std::vector<UInt8> bytes(c.bytes.begin(), c.bytes.begin() + c.length);
        std::unique_ptr<LHandleStream> stream(StreamOf(bytes));
        std::vector<TCityRecord> read(3);
        std::string why;
        EXPECT_FALSE(ReadCityList(*stream, c.length, read, why)) << c.what;
        EXPECT_TRUE(read.empty()) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

// The points fixed in space: a folder and a point in it, written by hand
// from the layout (name, depth, folder flag, then x, y, z as doubles).
const std::string kFixedHex =
    "46 69 78 65  00 00 00 02"
    " 4E 65 61 72" + Zeros(22) + " 00 00 00 01" + Zeros(24) +
    " 4D 61 72 73 20 76 69 65 77" + Zeros(17) + " 00 01 00 00"
    " 3F F0 00 00 00 00 00 00  C0 00 00 00 00 00 00 00  40 59 00 00 00 00 00 00";

TEST(FixedList, AFolderAndAPointAreWrittenAsTheLayoutSaysAndReadBack)
{
    TFixedRecord folder;
    folder.name = "Near";
    folder.isFolder = 1;
    TFixedRecord point;
    point.name = "Mars view";
    point.depth = 1;
    point.x = 1.0;
    point.y = -2.0;
    point.z = 100.0;
    const std::vector<UInt8> expected = FromHex(kFixedHex);
    ASSERT_EQ(expected.size(), size_t(kLocationListHeaderSize + 2 * kFixedRecordSize));
    LHandleStream stream;
    WriteFixedList(stream, {folder, point});
    EXPECT_EQ(TestSupport::StreamBytes(stream), expected);

    stream.MoveMarker(0, kStreamFromStart);
    std::vector<TFixedRecord> read;
    std::string why;
    ASSERT_TRUE(ReadFixedList(stream, stream.GetLength(), read, why)) << why;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].name, "Near");
    EXPECT_EQ(read[0].isFolder, 1);
    EXPECT_EQ(read[1].name, "Mars view");
    EXPECT_EQ(read[1].depth, 1);
    EXPECT_EQ(read[1].x, 1.0);
    EXPECT_EQ(read[1].y, -2.0);
    EXPECT_EQ(read[1].z, 100.0);
}

// A list of places offered as the points' list, a huge count or a datum
// cut short: nothing is made and the list stays empty.
TEST(FixedList, HostileListsLoadAsEmpty)
{
    const std::vector<UInt8> good = FromHex(kFixedHex);
    std::vector<UInt8> huge = good;
    huge[4] = 0x7F;
    huge[5] = 0xFF;
    const struct {
        const char* what;
        std::vector<UInt8> bytes;
        SInt32 length;
    } cases[] = {
        {"a list of places", FromHex(kTwoRecordHex), SInt32(FromHex(kTwoRecordHex).size())},
        {"a huge count", huge, SInt32(good.size())},
        {"cut inside a record", good, SInt32(good.size()) - 1},
        {"the header only, claiming two", good, kLocationListHeaderSize},
    };
    for (const auto& c : cases) {
        std::vector<UInt8> bytes(c.bytes.begin(), c.bytes.begin() + c.length);
        std::unique_ptr<LHandleStream> stream(StreamOf(bytes));
        std::vector<TFixedRecord> read(2);
        std::string why;
        EXPECT_FALSE(ReadFixedList(*stream, c.length, read, why)) << c.what;
        EXPECT_TRUE(read.empty()) << c.what;
    }
}

// New places go in alphabetical order ignoring case, among the records of
// their own depth, inside their folder and never into a folder nested in
// it or past its end.
TEST(SavedPlaces, NewPlacesAreInsertedInOrderIgnoringCase)
{
    auto place = [](const char* name, SInt16 depth, SInt16 isFolder = 0) {
        TCityRecord record;
        record.name = name;
        record.depth = depth;
        record.isFolder = isFolder;
        return record;
    };
    // 0 France, 1 Lyon, 2 paris, 3 Toulouse, 4 Germany, 5 Berlin
    const std::vector<TCityRecord> earth = {place("France", 0, 1), place("Lyon", 1), place("paris", 1),
                                            place("Toulouse", 1), place("Germany", 0, 1), place("Berlin", 1)};
    // 0 Alps, 1 Zermatt (inside), 2 Bern, 3 zurich
    const std::vector<TCityRecord> mixed = {place("Alps", 0, 1), place("Zermatt", 1), place("Bern", 0),
                                            place("zurich", 0)};
    const struct {
        const char* what;
        const std::vector<TCityRecord>& records;
        size_t first;
        SInt16 depth;
        const char* name;
        size_t expected;
    } cases[] = {
        {"first in the folder", earth, 1, 1, "Albi", 1},
        {"between, lower case before upper", earth, 1, 1, "Nice", 2},
        {"upper case after lower case", earth, 1, 1, "PAU", 3},
        {"last in the folder, before the next folder", earth, 1, 1, "Vichy", 4},
        {"first in the second folder", earth, 5, 1, "Aachen", 5},
        {"a prefix of a name goes after it", earth, 1, 1, "Par", 3},
        {"the end of the list", earth, 5, 1, "Zwickau", 6},
        {"top level steps over a folder's contents", mixed, 0, 0, "Basel", 2},
        {"top level, lower case among upper", mixed, 0, 0, "berlin", 2},
        {"top level at the end", mixed, 0, 0, "Zweisimmen", 4},
        {"top level at the start", mixed, 0, 0, "Aarau", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SortedInsertPosition(c.records, c.first, c.depth, c.name), c.expected) << c.what;
}
