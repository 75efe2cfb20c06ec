// The Earth's saved places as the locations file keeps them: the bytes of
// a 'City' list, byte for byte, and lists that must be refused whole.
#include "astronomy/SavedLocationList.h"
#include "core/LHandleStream.h"

#include "support/stream_bytes.h"

#include <gtest/gtest.h>

#include <cstdio>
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
