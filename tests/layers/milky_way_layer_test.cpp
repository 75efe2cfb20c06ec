// The Milky Way's chunk records, read in place with their counts checked
// against the chunk's bytes, and its option records at each stored version.
#include "layers/MilkyWayChunk.h"
#include "layers/TMilkyWayOptions.h"

#include "astronomy/TSituationModel.h"
#include "core/LHandleStream.h"
#include "core/ULightness.h"
#include "toolbox/TbByteOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A chunk of polygons of the point counts given, each point numbered in
// its x; past 8 points only the count is written, so a count can claim far
// more than the chunk holds.
std::vector<UInt8> Chunk(std::vector<SInt32> counts, SInt32 polygonCount)
{
    std::vector<UInt8> bytes;
    auto put = [&](SInt32 value) {
        UInt8 word[4];
        TbBigEndian::WriteS32(word, value);
        bytes.insert(bytes.end(), word, word + 4);
    };
    put(polygonCount);
    SInt32 number = 0;
    for (SInt32 count : counts) {
        put(0);
        put(count);
        for (SInt32 i = 0; i < std::min<SInt32>(count, 8); ++i) {
            put(++number);
            put(0);
            put(kUnitFixed);
            put(0);
        }
    }
    return bytes;
}

struct Visited {
    std::vector<SInt32> counts;
    std::vector<SInt32> firstX;
    SInt32 passedOver = 0;
};

Visited Visit(const std::vector<UInt8>& bytes, SInt32 size)
{
    Visited visited;
    visited.passedOver = ForEachMilkyWayPolygon(bytes.data(), size, [&](const TMilkyWayPolygon& polygon) {
        visited.counts.push_back(polygon.Count());
        visited.firstX.push_back(polygon.Point(0).x);
    });
    return visited;
}

} // namespace

TEST(MilkyWayChunk, PolygonsAreReadWithinTheChunksBytes)
{
    const std::vector<UInt8> two = Chunk({3, 2}, 2);
    const SInt32 whole = SInt32(two.size());
    constexpr SInt32 kOwnSize = -1;
    const struct {
        const char* what;
        std::vector<UInt8> bytes;
        SInt32 size;
        std::vector<SInt32> counts;
        SInt32 passedOver;
    } cases[] = {
        {"two whole polygons", two, whole, {3, 2}, 0},
        {"an empty chunk", two, 0, {}, 0},
        {"no whole count", two, 3, {}, 1},
        {"the last point cut off", two, whole - 1, {3}, 1},
        {"the second polygon's head cut off", two, 4 + 8 + 3 * 16 + 4, {3}, 1},
        {"more polygons counted than there are", Chunk({3, 2}, 5), kOwnSize, {3, 2}, 3},
        {"a point count past the bytes", Chunk({3, 1000000}, 2), kOwnSize, {3}, 1},
        {"a point count that overflows", Chunk({3, 0x7FFFFFFF}, 2), kOwnSize, {3}, 1},
        {"no points", Chunk({0, 2}, 2), kOwnSize, {}, 2},
        {"a negative polygon count", Chunk({3}, -1), kOwnSize, {}, 1},
    };
    for (const auto& c : cases) {
        const Visited visited = Visit(c.bytes, c.size == kOwnSize ? SInt32(c.bytes.size()) : c.size);
        EXPECT_EQ(visited.counts, c.counts) << c.what;
        EXPECT_EQ(visited.passedOver, c.passedOver) << c.what;
    }
    const Visited visited = Visit(two, whole);
    EXPECT_EQ(visited.firstX, (std::vector<SInt32>{1, 4}));
}

// Points read a block at a time are the points read one by one, whatever
// the start and however many are left over past the last four.
TEST(MilkyWayChunk, PointsReadAsABlockAreThePointsReadOneByOne)
{
    std::vector<UInt8> bytes;
    constexpr SInt32 kPoints = 13;
    for (SInt32 i = 0; i < kPoints * 4; ++i) {
        // Every byte of every word different, signs of both kinds.
        UInt8 word[4];
        TbBigEndian::WriteS32(word, SInt32(0x01020304u * UInt32(i + 1) ^ (i % 3 == 0 ? 0x80000000u : 0)));
        bytes.insert(bytes.end(), word, word + 4);
    }
    const TMilkyWayPolygon polygon(bytes.data(), kPoints);
    for (const auto& [start, count] : {std::pair{0, 13}, {0, 4}, {1, 3}, {2, 8}, {5, 7}, {12, 1}, {0, 0}}) {
        UDirectionBlock block;
        block.count = 99;
        polygon.ReadPoints(start, count, block);
        ASSERT_EQ(block.count, size_t(count)) << start << " " << count;
        for (SInt32 i = 0; i < count; ++i) {
            const TFixedVector point = polygon.Point(start + i);
            EXPECT_EQ(block.x[size_t(i)], point.x) << start << " " << count << " " << i;
            EXPECT_EQ(block.y[size_t(i)], point.y) << start << " " << count << " " << i;
            EXPECT_EQ(block.z[size_t(i)], point.z) << start << " " << count << " " << i;
        }
    }
}

class MilkyWayOptionRecords : public testing::Test {
protected:
    void SetUp() override { fSavedVersion = gDocumentVersion; }
    void TearDown() override { gDocumentVersion = fSavedVersion; }

    // Writes the record at the version and reads it back as a list reader
    // does, behind its class ID.
    static std::unique_ptr<TMilkyWayOptions> RoundTrip(const TMilkyWayOptions& record, SInt32 version)
    {
        LHandleStream stream;
        record.WriteOptions(&stream, version);
        stream.MoveMarker(0, kStreamFromStart);
        EXPECT_EQ(stream.ReadInt32(), SInt32(kMilkyWayOptionsID));
        gDocumentVersion = SInt16(version);
        auto read = std::make_unique<TMilkyWayOptions>(&stream);
        EXPECT_FALSE(stream.HasFailed());
        EXPECT_EQ(stream.GetMarker(), stream.GetLength()) << "version " << version;
        return read;
    }

    SInt16 fSavedVersion = 0;
};

TEST_F(MilkyWayOptionRecords, TheHideFlagIsStoredFromVersion3)
{
    TMilkyWayOptions record;
    record.fHideWhenNarrow = false;
    record.fColour = RGBColor{0x1000, 0x2000, 0x3000};
    for (SInt32 version : {2, 3, 20}) {
        const std::unique_ptr<TMilkyWayOptions> read = RoundTrip(record, version);
        EXPECT_EQ(read->fHideWhenNarrow, version < kMilkyWayHideVersion) << "version " << version;
        EXPECT_EQ(read->fColour.blue, 0x3000);
        RGBColor chart = record.fColour;
        InvertLightness(chart);
        EXPECT_EQ(read->fChartColour.red, chart.red) << "the chart colour is derived, not stored";
        EXPECT_EQ(read->fOptionClassID, kMilkyWayOptionsID);
    }
}

TEST_F(MilkyWayOptionRecords, DefaultsAndTheSecondMilkyWaysRecord)
{
    TMilkyWayOptions first;
    EXPECT_TRUE(first.fShown);
    EXPECT_TRUE(first.fHideWhenNarrow);
    EXPECT_EQ(first.fColour.blue, 4638);

    TSecondMilkyWayOptions second;
    EXPECT_EQ(second.fColour.red, 4369);
    EXPECT_EQ(second.fOptionClassID, kSecondMilkyWayOptionsID);
    second.fHideWhenNarrow = false;
    second.SetDefaults();
    EXPECT_FALSE(second.fHideWhenNarrow) << "its defaults leave the hide flag alone";
    // Option files keep nothing of it but its class ID.
    LHandleStream stream;
    second.WriteOptions(&stream, 20);
    EXPECT_EQ(stream.GetLength(), 4);

    // An edited colour makes the other one its lightness-inverted twin.
    first.SetFillColour(RGBColor{0xFFFF, 0xFFFF, 0xFFFF}, true);
    EXPECT_EQ(first.fChartColour.red, 0xFFFF);
    RGBColor twin{0xFFFF, 0xFFFF, 0xFFFF};
    InvertLightness(twin);
    EXPECT_EQ(first.fColour.red, twin.red);
}
