/*
 * Checks the bytes of resource files built in memory, then checks that damaged ones are refused.
 * Image turns records into a file image, and the layout tests read its fields at offsets worked
 * out by hand. The refusal tests start from a good image, change or shorten it, write it to a
 * scratch folder and open it through the resource calls. Numbers in the format are stored high
 * byte first, which Get32, Put16 and Put32 take care of.
 */
#include "toolbox/TbMemory.h"
#include "toolbox/TbResourceFormat.h"
#include "toolbox/TbResources.h"

#include "scratch_folder_fixture.h"

#include <gtest/gtest.h>

namespace {

constexpr ResType kTest = FourCharCode("TEST");

// The caller must make sure that four bytes exist from at onward; the index is not checked.
UInt32 Get32(const std::vector<UInt8>& bytes, size_t at)
{
    return (UInt32(bytes[at]) << 24) | (UInt32(bytes[at + 1]) << 16) | (UInt32(bytes[at + 2]) << 8) |
           bytes[at + 3];
}

void Put16(std::vector<UInt8>& bytes, size_t at, UInt16 value)
{
    bytes[at] = UInt8(value >> 8);
    bytes[at + 1] = UInt8(value);
}

void Put32(std::vector<UInt8>& bytes, size_t at, UInt32 value)
{
    Put16(bytes, at, UInt16(value >> 16));
    Put16(bytes, at + 2, UInt16(value));
}

std::vector<UInt8> Image(const std::vector<TbResourceRecord>& records)
{
    // The pointers refer to the caller's records, which must stay in place until the image is
    // built.
    std::vector<const TbResourceRecord*> pointers;
    for (const auto& record : records)
        pointers.push_back(&record);
    std::vector<UInt8> image;
    std::string problem;
    // A failed build is reported but does not stop the test, so the image returned may then be
    // unusable.
    EXPECT_TRUE(TbBuildResourceImage(0, pointers, &image, &problem)) << problem;
    return image;
}

// The empty resource file of the classic layout (Inside Macintosh: More
// Macintosh Toolbox, "Resource Manager"): data and map at 256, a 30-byte map
// whose type list says "-1 + 1 = no types".
TEST(ResourceFormat, EmptyFileIsTheClassicEmptyFork)
{
    std::vector<UInt8> image = Image({});
    ASSERT_EQ(image.size(), 286u);
    const UInt8 header[16] = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 30};
    EXPECT_TRUE(std::equal(header, header + 16, image.begin()));
    EXPECT_TRUE(std::equal(header, header + 16, image.begin() + 256)) << "the map's copy";
    const UInt8 tail[] = {0, 28, 0, 30, 0xFF, 0xFF};   // type list, name list, type count - 1
    EXPECT_TRUE(std::equal(tail, tail + 6, image.begin() + 280));
}

TEST(ResourceFormat, LayoutOfOneNamedResource)
{
    std::vector<UInt8> image = Image({{kTest, -2, true, "Nm", 0x20 | kResourceChanged, {'a', 'b', 'c'}}});
    // Data: 4-byte length, then the bytes.
    EXPECT_EQ(Get32(image, 256), 3u);
    EXPECT_EQ(image[260], 'a');
    const size_t map = Get32(image, 4);
    // The data starts at 256 and takes a 4-byte length and 3 bytes, so the map follows at 263.
    EXPECT_EQ(map, 256u + 7);
    // Type list at 28: count - 1 = 0, 'TEST', count - 1 = 0, references at 10.
    EXPECT_EQ(Get32(image, map + 30), kTest);
    EXPECT_EQ(image[map + 35], 0);
    // The offset counts from the start of the type list: a 2-byte count and one 8-byte type entry
    // make 10.
    EXPECT_EQ(image[map + 37], 10);
    // Reference: id -2, name offset 0, attributes without "changed", data offset 0.
    const size_t reference = map + 28 + 10;
    // The id -2 is stored as 0xFFFE, high byte first.
    EXPECT_EQ(image[reference], 0xFF);
    EXPECT_EQ(image[reference + 1], 0xFE);
    EXPECT_EQ(image[reference + 3], 0);
    EXPECT_EQ(image[reference + 4], 0x20);
    // The attributes share this word with the 3-byte data offset, so the mask removes them.
    EXPECT_EQ(Get32(image, reference + 4) & 0xFFFFFF, 0u);
    // Names: a Pascal string at the name list.
    EXPECT_EQ(image[map + 26] * 256 + image[map + 27], 50);
    EXPECT_EQ(image[map + 50], 2);
    EXPECT_EQ(image[map + 51], 'N');
    // The one 12-byte reference at 38 ends at 50, where the names start; a length byte and two
    // letters bring the end to 53.
    EXPECT_EQ(image.size(), map + 53);
}

class RefusedFilesTest : public testing::Test {
protected:
    void TearDown() override { TbCloseAllResourceFiles(); }

    // Opening bytes as a resource file: the reference or -1, and the error.
    SInt16 OpenBytes(const std::vector<UInt8>& bytes, OSErr* err)
    {
        fFolder.WriteBytes("refused.qtr", bytes);
        FileSpec spec = fFolder.Spec("refused.qtr");
        SInt16 ref = TbOpenResourceFile(&spec, 1);
        *err = TbResError();
        // The error has been read by now, so closing the file cannot change what is reported.
        if (ref != -1)
            TbCloseResourceFile(ref);
        // The file is already closed; callers may use the number only to tell success from
        // failure.
        return ref;
    }

    ScratchFolder fFolder;
};

TEST_F(RefusedFilesTest, DamagedOrForeignFiles)
{
    const std::vector<UInt8> good = Image({{kTest, 1, true, "name", 0, {'x', 'y'}}});
    const size_t map = Get32(good, 4);
    // The type list starts at 28 in the map, and its count and single type entry take 10 bytes, so
    // the only reference is at 38.
    const size_t reference = map + 38;

    std::vector<UInt8> executable(1024, 0);
    executable[0] = 'M';
    executable[1] = 'Z';
    // A Windows program keeps the offset of its PE header at 0x3C, here 0x80, where the letters P
    // and E are put.
    executable[0x3C] = 0x80;
    executable[0x80] = 'P';
    executable[0x81] = 'E';

    struct Case {
        const char* what;
        std::vector<UInt8> bytes;
    };
    std::vector<Case> cases = {
        {"empty file", {}},
        {"shorter than the header", std::vector<UInt8>(good.begin(), good.begin() + 10)},
        {"program file", executable},
        {"text file", std::vector<UInt8>(300, 'a')},
    };
    auto corrupt = [&](const char* what, auto change) {
        // Each case changes its own copy of the good image, so a refusal can be traced to that one
        // change.
        std::vector<UInt8> bytes = good;
        change(bytes);
        cases.push_back({what, bytes});
    };
    corrupt("map beyond the end", [&](auto& b) { Put32(b, 4, UInt32(b.size())); });
    corrupt("map length beyond the end", [&](auto& b) { Put32(b, 12, 0x7FFFFFF0); });
    corrupt("data beyond the end", [&](auto& b) { Put32(b, 8, 0xFFFFFF00); });
    // Even the map of an empty file takes 30 bytes, so 20 cannot hold one.
    corrupt("map too short", [&](auto& b) { Put32(b, 12, 20); });
    corrupt("type list beyond the map", [&](auto& b) { Put16(b, map + 24, 0xFFF0); });
    // The field holds the count less one, so 0x0100 claims 257 types where the map has one.
    corrupt("too many types", [&](auto& b) { Put16(b, map + 28, 0x0100); });
    corrupt("references beyond the map", [&](auto& b) { Put16(b, map + 36, 0x1000); });
    corrupt("too many references", [&](auto& b) { Put16(b, map + 34, 0x0040); });
    // This is the low byte of the data offset: 0x50 points 80 bytes in, while the data is only 4 +
    // 2 bytes long.
    corrupt("data offset beyond the data", [&](auto& b) { b[reference + 7] = 0x50; });
    corrupt("data length beyond the data", [&](auto& b) { Put32(b, 256, 0x00FFFFFF); });
    corrupt("name beyond the map", [&](auto& b) { Put16(b, reference + 2, 0x0200); });
    corrupt("name list beyond the map", [&](auto& b) { Put16(b, map + 26, 0xFF00); });
    // The image ends with the name, a length byte and four letters, so the fifth byte from the end
    // is the length; 200 runs far past the map.
    corrupt("name runs past the map", [&](auto& b) { b[b.size() - 5] = 200; });

    for (const Case& c : cases) {
        OSErr err = noErr;
        EXPECT_EQ(OpenBytes(c.bytes, &err), -1) << c.what;
        EXPECT_EQ(err, mapReadErr) << c.what;
    }
    OSErr err = noErr;
    // Shows that the refusals above come from the damage and not from the way the files are
    // written or opened.
    EXPECT_GT(OpenBytes(good, &err), 0) << "the undamaged file opens";
}

TEST_F(RefusedFilesTest, EveryTruncationIsRefused)
{
    const std::vector<UInt8> good = Image({{kTest, 1, true, "a", 0, {'x'}}, {kTest, 2, false, "", 0, {}}});
    // The lengths run from 0 to one byte short of the whole image, so losing just the last byte
    // must be noticed too.
    for (size_t length = 0; length < good.size(); ++length) {
        OSErr err = noErr;
        ASSERT_EQ(OpenBytes(std::vector<UInt8>(good.begin(), good.begin() + long(length)), &err), -1)
            << length;
        EXPECT_NE(err, noErr);
    }
}

TEST_F(RefusedFilesTest, MissingFile)
{
    FileSpec spec = fFolder.Spec("absent.qtr");
    EXPECT_EQ(TbOpenResourceFile(&spec, 1), -1);
    EXPECT_EQ(TbResError(), fnfErr);
    // The file is still absent, yet the error is now paramErr: the unsupported second argument is
    // reported ahead of the missing file.
    EXPECT_EQ(TbOpenResourceFile(&spec, 2), -1);
    EXPECT_EQ(TbResError(), paramErr);
}

} // namespace
