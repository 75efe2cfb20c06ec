// The custom catalogue converter on its own: the grid it chooses, a written
// file's objects with their extra texts, and runs that are cancelled or
// fail, which leave no star file and keep an older one. The faults of the
// text, as the user sees them, are the window test's; the whole program's
// runs are the end-to-end tests, which check the files byte by byte.
#include "core/LHandleStream.h"
#include "datatools/CustomCatalogueFaults.h"
#include "datatools/TCustomCatalogueConverter.h"
#include "layers/TCustomCatalogueHeader.h"
#include "datatools/data_folder_strings.h"
#include "datatools/conversion_files.h"
#include "datatools/fault_keeping_converter.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Fails once the objects are written, before the file is finished.
class TFailingConverter : public TFaultKeepingConverter {
public:
    using TFaultKeepingConverter::TFaultKeepingConverter;
    void FillHeader() override { throw ExceptionCode(kNoMemoryFault); }
};

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

SInt32 BigEndian32(const std::string& bytes, size_t at)
{
    return SInt32(UInt32(UInt8(bytes[at])) << 24 | UInt32(UInt8(bytes[at + 1])) << 16 |
                  UInt32(UInt8(bytes[at + 2])) << 8 | UInt32(UInt8(bytes[at + 3])));
}

SInt16 BigEndian16(const std::string& bytes, size_t at)
{
    return SInt16(UInt16(UInt8(bytes[at])) << 8 | UInt8(bytes[at + 1]));
}

class CustomConverterTest : public TestSupport::DataFolderStringsTest {
protected:
    void SetUp() override
    {
        TestSupport::DataFolderStringsTest::SetUp();
        GetCurrentDirectoryA(MAX_PATH, fSavedFolder);
        // Anything a conversion leaves in the current folder shows here.
        SetCurrentDirectoryA(fScratch.Path().c_str());
    }
    void TearDown() override
    {
        SetCurrentDirectoryA(fSavedFolder);
        TestSupport::DataFolderStringsTest::TearDown();
    }

    LHandleStream& Text(const std::string& text)
    {
        fText = std::make_unique<LHandleStream>();
        fText->WriteExactly(text.data(), SInt32(text.size()));
        return *fText;
    }

    std::vector<std::string> FolderFiles() const { return TestSupport::FilesIn(fScratch.Path()); }

    TestSupport::ScratchDirectory fScratch{"custom-converter"};
    TestSupport::TSaveAnswer fAnswer;
    std::unique_ptr<LHandleStream> fText;
    char fSavedFolder[MAX_PATH] = {};
};

const std::string kGood = "1\t1\t5\t0\t10\t20\tGood\r\n";

// Every chunk's objects as "number mMAGNITUDE text", rows from south to
// north, each checked to be named by its extra text record's place.
std::vector<std::string> WrittenObjects(const std::string& file, const TCustomCatalogueHeader& header)
{
    std::vector<std::string> seen;
    for (SInt32 v = header.fRows - 1; v >= 0; --v) {
        for (SInt32 h = 0; h < header.fColumns; ++h) {
            const size_t entry = size_t(header.fChunkIndexOffset) + 8 * size_t(h * header.fRows + v);
            const UInt32 size = UInt32(BigEndian32(file, entry)) & 0x3FFFFF;
            if (size == 0)
                continue;
            const SInt32 meta = v < header.fCapRows ? 0
                              : v >= header.fRows - header.fCapRows
                                  ? 1
                                  : 2 + (v - header.fCapRows) / header.fMetaRowsPerCell * header.fMetaColumns +
                                        h / header.fMetaColumnsPerCell;
            const SInt32 metaOffset = BigEndian32(file, size_t(header.fMetaIndexOffset) + 16 * meta + 6);
            const size_t records = size_t(metaOffset) + size_t(BigEndian32(file, entry + 4));
            for (UInt32 k = 0; k < size / 24; ++k) {
                const size_t at = records + 24 * k;
                std::string object = std::to_string(BigEndian32(file, at + 16)) + " m" +
                                     std::to_string(BigEndian16(file, at + 22));
                const SInt32 reference = BigEndian32(file, at + 12);
                if (reference != kNoExtraText) {
                    const size_t text = size_t(header.fAuxiliaryOffset) + size_t(reference);
                    EXPECT_EQ(BigEndian16(file, text), SInt16(24 * k)) << object;
                    EXPECT_EQ(BigEndian16(file, text + 2), h) << object;
                    EXPECT_EQ(BigEndian16(file, text + 4), v) << object;
                    const SInt16 length = BigEndian16(file, text + 6);
                    object += " " + std::string(file, text + 8, size_t(length));
                }
                seen.push_back(object);
            }
        }
    }
    return seen;
}

} // namespace

TEST(CustomChunkParameters, GridFollowsTheObjectCountAndDividesIntoWholeMetaCells)
{
    const struct {
        SInt32 count;
        TCustomChunkParameters grid;
    } cases[] = {
        {5, {20, 20, 32767, 4, 10, 4}},
        {10000, {20, 20, 32767, 4, 10, 4}},
        {10001, {40, 35, 32767, 5, 10, 5}},
        {100000, {40, 35, 32767, 5, 10, 5}},
        {100001, {80, 50, 32767, 5, 5, 4}},
        {1000000, {80, 50, 32767, 5, 5, 4}},
        // Meta cells of five bands, so that the 50 bands between the caps
        // make whole meta rows.
        {1000001, {100, 60, 32767, 5, 5, 5}},
    };
    for (const auto& c : cases) {
        const TCustomChunkParameters grid = CustomChunkParameters(c.count);
        EXPECT_EQ(grid, c.grid) << c.count;
        EXPECT_EQ((grid.rows - 2 * grid.capRows) % grid.metaRows, 0) << c.count;
        EXPECT_EQ(grid.columns % grid.metaColumns, 0) << c.count;
    }
}

TEST_F(CustomConverterTest, WrittenFileHoldsEveryObjectWithItsTextInItsChunk)
{
    // Two objects share a chunk, the fainter listed first; one has no text.
    const std::string text = "#Header\tName\tPair\r\n"
                             "7\t2\t6.5\t3\t10\t20\tFaint\tfield 2\r\n"
                             "8\t1\t\t0\t200\t-90\r\n"
                             "9\t1\t1.25\t4\t11\t21\tBright\r\n";
    fAnswer.fPath = fScratch.Path("Pair.ssd");
    {
        TFaultKeepingConverter converter(Text(text));
        converter.RunConversion();
        EXPECT_TRUE(converter.Completed());
        EXPECT_EQ(converter.fReported, std::vector<ExceptionCode>{});
    }
    EXPECT_EQ(fAnswer.fSuggested, "Pair.ssd");
    // Only the star file is left: no scratch file of any kind.
    EXPECT_EQ(FolderFiles(), std::vector<std::string>{"Pair.ssd"});

    const std::string file = Bytes(fScratch.Path("Pair.ssd"));
    LHandleStream stream;
    stream.WriteExactly(file.data(), SInt32(file.size()));
    stream.MoveMarker(0, kStreamFromStart);
    TCustomCatalogueHeader header;
    header.Read(stream);
    EXPECT_EQ(header.fDataKind, kCustomCatalogueKind);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(header.Name() + 1), header.Name()[0]), "Pair");
    EXPECT_EQ(header.fDefaultMagnitude, 1200);
    EXPECT_EQ(header.fBrightestCode, -9999);
    EXPECT_EQ(header.fAuxiliaryOffset + header.fAuxiliaryLength, SInt32(file.size()));

    const std::vector<std::string> seen = WrittenObjects(file, header);
    // The south pole's object first (rows are read south to north), then
    // the shared chunk brightest first; odd texts carry a zero pad byte.
    EXPECT_EQ(seen, (std::vector<std::string>{"8 m-9999", "9 m125 Bright",
                                              std::string("7 m650 Faint\tfield 2\0", 21)}));
}

// The extra text block goes to the file in pieces: texts of a megabyte and
// more keep every record, and each its place, across the pieces' edges.
TEST_F(CustomConverterTest, ExtraTextsLongerThanOneWriteAreWrittenWhole)
{
    constexpr int kObjects = 7000;
    std::string text = "#Header\tName\tLong\r\n#Header\tCount\t" + std::to_string(kObjects) + "\r\n";
    std::vector<std::string> expected;
    for (int n = 1; n <= kObjects; ++n) {
        // Odd and even lengths, so that pad bytes fall on both sides of
        // a piece's edge.
        const std::string name = std::to_string(n) + std::string(size_t(150 + n % 51), char('a' + n % 26));
        text += std::to_string(n) + "\t1\t5\t0\t" + std::to_string(n % 360) + "\t" +
                std::to_string(n % 170 - 85) + "\t" + name + "\r\n";
        expected.push_back(std::to_string(n) + " m500 " + name + (name.size() % 2 != 0 ? std::string(1, '\0') : ""));
    }
    fAnswer.fPath = fScratch.Path("Long.ssd");
    {
        TFaultKeepingConverter converter(Text(text));
        converter.RunConversion();
        ASSERT_TRUE(converter.Completed());
    }
    const std::string file = Bytes(fScratch.Path("Long.ssd"));
    LHandleStream stream;
    stream.WriteExactly(file.data(), SInt32(file.size()));
    stream.MoveMarker(0, kStreamFromStart);
    TCustomCatalogueHeader header;
    header.Read(stream);
    ASSERT_GT(header.fAuxiliaryLength, 1 << 20);
    EXPECT_EQ(header.fAuxiliaryOffset + header.fAuxiliaryLength, SInt32(file.size()));
    std::vector<std::string> seen = WrittenObjects(file, header);
    std::sort(seen.begin(), seen.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(seen, expected);
}

TEST_F(CustomConverterTest, CancelledOrFailedRunsLeaveNoFileAndKeepAnOlderOne)
{
    {
        TFaultKeepingConverter converter(Text(kGood));
        converter.RunConversion();
        EXPECT_FALSE(converter.Completed());
        EXPECT_EQ(converter.fReported, std::vector<ExceptionCode>{kCancelledFault});
    }
    EXPECT_EQ(fAnswer.fAsked, 1);
    EXPECT_TRUE(FolderFiles().empty());

    fScratch.WriteText("Kept.ssd", "an older star file");
    fAnswer.fPath = fScratch.Path("Kept.ssd");
    {
        TFailingConverter converter(Text(kGood));
        converter.RunConversion();
        EXPECT_FALSE(converter.Completed());
        EXPECT_EQ(converter.fReported, std::vector<ExceptionCode>{kNoMemoryFault});
    }
    EXPECT_EQ(FolderFiles(), std::vector<std::string>{"Kept.ssd"});
    EXPECT_EQ(Bytes(fScratch.Path("Kept.ssd")), "an older star file");
}
