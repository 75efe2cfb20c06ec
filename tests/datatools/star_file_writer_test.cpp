// Writing chunked star files: a small converter over a plain text of
// objects (declination, right ascension, magnitude code, number) writes
// files that a decoder here, written from the file layout alone, takes
// apart: the header field by field, every meta chunk and its sub-index,
// both indexes, and every object once, in the cell that holds its position.
// Faults end a run without leaving a file, and an older file survives.
#include "star_file_fixture.h"

#include "core/LBufferStream.h"
#include "core/LStream.h"
#include "core/LString.h"
#include "core/w_UAtomicFile.h"
#include "datatools/CustomCatalogueFaults.h"
#include "datatools/DataLines.h"
#include "layers/StarFileLayout.h"
#include "datatools/TDecOrderedConverter.h"
#include "support/assertion_capture.h"
#include "support/data_folder.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

using namespace StarFileTests;

namespace {

using Bytes = std::vector<UInt8>;

// File steps whose rename fails, as on a disk that was just removed.
class TFailingMove : public UFileSteps {
public:
    TFailingMove() : fPrevious(Install(this)) {}
    ~TFailingMove() override { Install(fPrevious); }
    OSErr Move(const std::string&, const std::string&, bool) override { return ioErr; }

private:
    UFileSteps* fPrevious;
};

// ---- The decoder ---------------------------------------------------------

UInt32 Word(const Bytes& bytes, size_t at)
{
    return UInt32(bytes[at]) << 24 | UInt32(bytes[at + 1]) << 16 | UInt32(bytes[at + 2]) << 8 | bytes[at + 3];
}

SInt16 Half(const Bytes& bytes, size_t at)
{
    return SInt16(UInt16(bytes[at] << 8 | bytes[at + 1]));
}

struct TGrid {
    SInt32 rows, columns, capRows, metaColumns, metaRows;
};

struct TDecodedObject {
    SInt32 number;
    SInt16 code;
    SInt32 row, column;
};

struct TDecodedFile {
    std::vector<TDecodedObject> objects;
    std::vector<std::string> faults;   // what the layout check found wrong
};

// The meta chunk's first cell, row count and column count, by entry number.
struct TMetaBlock {
    SInt32 firstRow, firstColumn, rows, columns;
};

TMetaBlock BlockOfEntry(const TGrid& grid, SInt32 entry, SInt32 metaColumnCount)
{
    if (entry == kNorthCapMetaEntry)
        return {0, 0, grid.capRows, grid.columns};
    if (entry == kSouthCapMetaEntry)
        return {grid.rows - grid.capRows, 0, grid.capRows, grid.columns};
    const SInt32 mv = (entry - 2) / metaColumnCount, mh = (entry - 2) % metaColumnCount;
    return {grid.capRows + mv * grid.metaRows, mh * grid.metaColumns, grid.metaRows, grid.metaColumns};
}

// Takes the file apart from its header and checks that every part lies
// where the header and the indexes say, with nothing between or after.
TDecodedFile DecodeStarFile(const Bytes& file, SInt32 objectBytes)
{
    TDecodedFile decoded;
    auto fault = [&](const std::string& text) { decoded.faults.push_back(text); };
    if (file.size() < size_t(kStarFileHeaderSize)) {
        fault("shorter than a header");
        return decoded;
    }
    const TGrid grid{Half(file, 10), Half(file, 12), Half(file, 90), Half(file, 88), Half(file, 86)};
    const SInt32 metaRowCount = Half(file, 92), metaColumnCount = Half(file, 94);
    const size_t chunkIndex = Word(file, 14), metaIndex = Word(file, 96);
    const SInt32 metaCount = metaRowCount * metaColumnCount + 2;
    if (Word(file, 18) != UInt32(grid.rows * grid.columns * 8))
        fault("chunk index size");
    if (Word(file, 100) != UInt32(metaCount * 16))
        fault("meta index size");
    if (metaIndex != chunkIndex + size_t(grid.rows * grid.columns * 8))
        fault("meta index does not follow the chunk index");
    if (file.size() != metaIndex + size_t(metaCount * 16)) {
        fault("file length");
        return decoded;
    }
    // Meta chunks in file order must tile the bytes from the header to the
    // chunk index.
    std::map<size_t, std::pair<SInt32, size_t>> metaByOffset;
    for (SInt32 entry = 0; entry < metaCount; ++entry) {
        const size_t at = metaIndex + size_t(entry) * 16;
        if (Word(file, at) != 0 || file[at + 4] != 1 || file[at + 5] != 0 || Half(file, at + 14) != 0)
            fault("meta entry fixed fields");
        metaByOffset[Word(file, at + 6)] = {entry, Word(file, at + 10)};
    }
    size_t expectedStart = kStarFileHeaderSize;
    for (const auto& [offset, entryAndSize] : metaByOffset) {
        if (offset != expectedStart)
            fault("gap or overlap before a meta chunk");
        expectedStart = offset + entryAndSize.second;
        const TMetaBlock block = BlockOfEntry(grid, entryAndSize.first, metaColumnCount);
        const size_t subIndexBytes = size_t(block.rows * block.columns * 8);
        size_t recordBytes = 0;
        for (SInt32 h = 0; h < block.columns; ++h) {
            for (SInt32 dv = 0; dv < block.rows; ++dv) {
                const size_t sub = offset + size_t(h * block.rows + dv) * 8;
                const SInt32 row = block.firstRow + dv, column = block.firstColumn + h;
                const size_t main = chunkIndex + size_t((column * grid.rows + row) * 8);
                if (std::memcmp(&file[sub], &file[main], 8) != 0)
                    fault("sub-index differs from the chunk index");
                const UInt32 size = ChunkWordSize(Word(file, sub));
                const size_t start = offset + Word(file, sub + 4);
                const bool holdsChunk = (row != 0 && row != grid.rows - 1) || column == 0;
                if (!holdsChunk) {
                    if (Word(file, sub) != 0 || Word(file, sub + 4) != 0)
                        fault("entry of a polar row's column other than 0");
                    continue;
                }
                SInt16 brightest = kNoMagnitudeCode;
                for (size_t at = start; at + objectBytes <= start + size; at += size_t(objectBytes)) {
                    const SInt16 code = Half(file, at + 4);
                    decoded.objects.push_back({SInt32(Word(file, at)), code, row, column});
                    brightest = std::min(brightest, code);
                }
                if (ChunkWordBrightness(Word(file, sub)) != BrightnessFieldOfCode(brightest))
                    fault("brightness field");
                if (start < offset + subIndexBytes || start + size > offset + entryAndSize.second)
                    fault("chunk outside its meta chunk");
                recordBytes += size;
            }
        }
        if (subIndexBytes + recordBytes != entryAndSize.second)
            fault("meta chunk size");
    }
    if (expectedStart != chunkIndex)
        fault("chunk index does not follow the last meta chunk");
    return decoded;
}

// The cell that holds a position on a grid of rows and columns.
std::pair<SInt32, SInt32> CellOf(double decDegrees, double raDegrees, const TGrid& grid)
{
    const double height = 180.0 / grid.rows, width = 360.0 / grid.columns;
    // An object on a row's northern edge belongs to that row, the one south
    // of the edge; the south pole to the last row.
    const SInt32 row = std::clamp<SInt32>(SInt32(std::floor((90.0 - decDegrees) / height)), 0, grid.rows - 1);
    const SInt32 column = (row == 0 || row == grid.rows - 1) ? 0 : SInt32(std::floor(raDegrees / width));
    return {row, column};
}

// ---- Fixture -------------------------------------------------------------

struct TObject {
    double dec, ra;
    SInt32 code, number;
};

std::string CatalogueText(const std::vector<TObject>& objects)
{
    std::vector<TObject> sorted = objects;
    std::stable_sort(sorted.begin(), sorted.end(), [](const TObject& a, const TObject& b) { return a.dec < b.dec; });
    std::ostringstream text;
    text << "// objects south to north\r\n";
    for (const TObject& object : sorted)
        text << object.dec << ' ' << object.ra << ' ' << object.code << ' ' << object.number << "\r\n";
    return text.str();
}

Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class StarFileWriterTest : public testing::Test {
protected:
    StarFileWriterTest() : fFolder("star-file-writer") { fChooser.fAnswer = Target(); }

    std::string Target() const { return fFolder.Path("Test Stars.ssd"); }

    // Converts the text on the grid; the converter is kept for questions.
    void Convert(const std::string& text, const TGrid& grid, SInt32 expected = 100, SInt32 padding = 0)
    {
        fText = text;
        fStream = std::make_unique<LBufferStream>(fText.data(), SInt32(fText.size()));
        fConverter = std::make_unique<TTestConverter>(fStream.get(), expected);
        fConverter->fPadding = padding;
        fConverter->SetChunkGrid(grid.columns, grid.rows, kNoMagnitudeCode);
        fConverter->SetMetaGrid(grid.capRows, grid.metaColumns, grid.metaRows);
        fConverter->RunConversion();
    }

    // Converts the objects and checks the file: every object once, in its cell.
    void ConvertAndCheck(const std::vector<TObject>& objects, const TGrid& grid)
    {
        Convert(CatalogueText(objects), grid);
        ASSERT_TRUE(fConverter->Completed()) << fConverter->LastFault();
        const TDecodedFile decoded = DecodeStarFile(ReadFile(Target()), kObjectBytes);
        EXPECT_TRUE(decoded.faults.empty()) << decoded.faults.front();
        ASSERT_EQ(decoded.objects.size(), objects.size());
        for (const TObject& object : objects) {
            const auto found = std::find_if(decoded.objects.begin(), decoded.objects.end(),
                                            [&](const TDecodedObject& o) { return o.number == object.number; });
            ASSERT_NE(found, decoded.objects.end()) << object.number;
            const auto [row, column] = CellOf(object.dec, object.ra, grid);
            EXPECT_EQ(found->row, row) << "object " << object.number;
            EXPECT_EQ(found->column, column) << "object " << object.number;
            EXPECT_EQ(found->code, object.code);
        }
        EXPECT_TRUE(NothingBeside());
    }

    // No temporary file is left in the folder.
    bool NothingBeside() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(fFolder.Path()))
            if (entry.path().string() != Target())
                return false;
        return true;
    }

    TestSupport::ScratchDirectory fFolder;
    TAnsweringChooser fChooser;
    AssertionCapture fAssertions;
    std::string fText;
    std::unique_ptr<LBufferStream> fStream;
    std::unique_ptr<TTestConverter> fConverter;
};

// R 6, C 4, one cap row, meta cells of 2 rows by 2 columns: 2 meta rows.
constexpr TGrid kSmallGrid{6, 4, 1, 2, 2};
// The smallest grid of the custom converter.
constexpr TGrid kCustomGrid{20, 20, 4, 10, 4};

// ---- Tests ---------------------------------------------------------------

// The header of the custom converter's smallest grid with no objects at
// all, byte for byte, and where the first meta chunk begins.
TEST_F(StarFileWriterTest, HeaderOfAnEmptyFileOnTheSmallestCustomGrid)
{
    Convert("// nothing but a comment\r\n\r\n", kCustomGrid);
    ASSERT_TRUE(fConverter->Completed());
    const Bytes file = ReadFile(Target());
    ASSERT_GE(file.size(), 104u);
    EXPECT_EQ(file[0], 0);                    // kind: the writer base's
    EXPECT_EQ(file[1], 0);
    EXPECT_EQ(Word(file, 2), 2000u);          // version
    EXPECT_EQ(Half(file, 6), 32767);          // nothing, so no brightest code
    EXPECT_EQ(Half(file, 8), 32767);          // faint limit
    EXPECT_EQ(Half(file, 10), 20);
    EXPECT_EQ(Half(file, 12), 20);
    EXPECT_EQ(Word(file, 18), 3200u);         // chunk index size
    const std::string name(reinterpret_cast<const char*>(&file[23]), file[22]);
    EXPECT_EQ(name, "Meta Data");
    EXPECT_TRUE(std::all_of(file.begin() + 23 + 9, file.begin() + 86, [](UInt8 b) { return b == 0; }));
    EXPECT_EQ(Half(file, 86), 4);             // P
    EXPECT_EQ(Half(file, 88), 10);            // Q
    EXPECT_EQ(Half(file, 90), 4);             // K
    EXPECT_EQ(Half(file, 92), 3);             // MR
    EXPECT_EQ(Half(file, 94), 2);             // MC
    EXPECT_EQ(Word(file, 100), 128u);         // 8 meta chunks
    // The South cap comes first, right after the header: its 640-byte
    // sub-index and no records.
    const size_t southEntry = Word(file, 96) + 16;
    EXPECT_EQ(Word(file, southEntry + 6), 104u);
    EXPECT_EQ(Word(file, southEntry + 10), 640u);
    // Every chunk is empty: brightness field 1023 and size 0.
    const size_t entry = Word(file, 14) + size_t(3 * 20 + 7) * 8;   // cell (7, 3)
    EXPECT_EQ(Word(file, entry), 1023u << 22);
    EXPECT_TRUE(DecodeStarFile(file, kObjectBytes).faults.empty());
    EXPECT_EQ(fChooser.fSuggested, "Chunked Stars.ssd");
}

// A handful of objects over one row, over two rows, on both poles, on
// band edges, and in numbers that do not fill the grid evenly.
TEST_F(StarFileWriterTest, EveryObjectLandsOnceInTheCellThatHoldsIt)
{
    struct TCase {
        const char* what;
        TGrid grid;
        std::vector<TObject> objects;
    };
    const std::vector<TCase> cases = {
        {"one row", kSmallGrid, {{10, 5, 500, 1}, {20, 100, 300, 2}, {5, 200, 700, 3}, {25, 359, 100, 4}}},
        {"two rows", kSmallGrid, {{10, 5, 500, 1}, {-20, 100, 300, 2}, {-5, 200, 700, 3}, {25, 300, 100, 4}}},
        {"poles", kSmallGrid, {{90, 0, 200, 1}, {-90, 0, 400, 2}, {89.9, 270, 100, 3}, {-89.9, 10, 900, 4}}},
        // 30 and 0 degrees are northern edges of rows 2 and 3 on 6 rows.
        {"band edges", kSmallGrid, {{30, 45, 100, 1}, {0, 135, 200, 2}, {-60, 10, 300, 3}, {60, 0, 400, 4}}},
        {"seven objects", kCustomGrid,
         {{-80, 1, 10, 1}, {-33, 33, 20, 2}, {0.5, 359.9, 30, 3}, {12, 180, 40, 4}, {45, 90, 50, 5},
          {77, 271, 60, 6}, {-1, 0, 70, 7}}},
        {"bright and faint codes", kCustomGrid, {{1, 1, -500, 1}, {2, 2, 3700, 2}, {3, 3, -9999, 3}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConvertAndCheck(c.objects, c.grid);
    }
}

// Many objects crowded into one cell, far more than the bands were sized
// for from the expected count, all reach the file in magnitude order.
TEST_F(StarFileWriterTest, ClusteredObjectsOverflowNoBand)
{
    std::vector<TObject> objects;
    for (SInt32 i = 0; i < 3000; ++i)
        objects.push_back({10.0 + (i % 100) * 0.001, 20.0 + (i / 100) * 0.01, 1000 - i % 997, i + 1});
    Convert(CatalogueText(objects), kCustomGrid, 10);
    ASSERT_TRUE(fConverter->Completed());
    EXPECT_LT(fConverter->BandCapacity(), 3000);
    const TDecodedFile decoded = DecodeStarFile(ReadFile(Target()), kObjectBytes);
    EXPECT_TRUE(decoded.faults.empty());
    ASSERT_EQ(decoded.objects.size(), objects.size());
    EXPECT_TRUE(std::is_sorted(decoded.objects.begin(), decoded.objects.end(),
                               [](const TDecodedObject& a, const TDecodedObject& b) { return a.code < b.code; }));
}

// Meta cells of 30 rows and more are written like smaller ones.
TEST_F(StarFileWriterTest, TallMetaCellsAreWritten)
{
    ConvertAndCheck({{-70, 10, 100, 1}, {0, 200, 200, 2}, {70, 300, 300, 3}}, TGrid{62, 2, 1, 1, 30});
}

// Comment lines before the first object of the next band are read by both
// bands but counted once: the line count at a fault is the line's number.
TEST_F(StarFileWriterTest, LineCountAtAFaultNamesTheLine)
{
    const std::string text = "// header\r\n-80 1 100 1\r\n// between\r\n\r\n10 1 100 2\r\n" + std::string(300, 'x') + "\r\n";
    Convert(text, kSmallGrid);
    EXPECT_FALSE(fConverter->Completed());
    ASSERT_EQ(fConverter->fReported.size(), 1u);
    EXPECT_EQ(fConverter->fReported[0], kLineTooLongFault);
    EXPECT_EQ(fConverter->fReportedLines[0], 6);
}

// Every fault ends the run with one report, writes no file (not even a
// temporary one) and leaves an older file of the same name as it was.
TEST_F(StarFileWriterTest, AFailedRunLeavesTheOlderFileAsItWas)
{
    struct TCase {
        const char* what;
        TGrid grid;
        std::string text;
        SInt32 padding;
        bool cancel;
        bool failMove;
        ExceptionCode fault;
    };
    const std::string oneObject = "10 10 100 1\r\n";
    std::string crowd;
    for (SInt32 i = 0; i < 70; ++i)
        crowd += "10 10 100 " + std::to_string(i) + "\r\n";
    const std::vector<TCase> cases = {
        {"cancelled save dialog", kSmallGrid, oneObject, 0, true, false, kCancelledFault},
        {"bad record", kSmallGrid, oneObject + "12 x\r\n", 0, false, false, kShortRecordFault},
        {"chunk over 4 MB", kSmallGrid, crowd, 64 * 1024, false, false, kChunkTooLargeFault},
        {"rename refused", kSmallGrid, oneObject, 0, false, true, kStarFileWriteFault},
        {"meta rows uneven", TGrid{7, 4, 1, 2, 2}, oneObject, 0, false, false, kGridLimitFault},
        {"meta columns uneven", TGrid{6, 5, 1, 2, 2}, oneObject, 0, false, false, kGridLimitFault},
        {"no cap rows", TGrid{6, 4, 0, 2, 2}, oneObject, 0, false, false, kGridLimitFault},
        {"rows beyond 16 bits", TGrid{40002, 2, 1, 1, 40000}, oneObject, 0, false, false, kGridLimitFault},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        fFolder.WriteText("Test Stars.ssd", "older");
        fChooser.fAnswer = c.cancel ? std::string() : Target();
        std::unique_ptr<TFailingMove> failing = c.failMove ? std::make_unique<TFailingMove>() : nullptr;
        Convert(c.text, c.grid, 100, c.padding);
        EXPECT_FALSE(fConverter->Completed());
        EXPECT_EQ(fConverter->LastFault(), c.fault);
        EXPECT_EQ(fConverter->fReported, std::vector<ExceptionCode>{c.fault});
        const Bytes older = ReadFile(Target());
        EXPECT_EQ(std::string(older.begin(), older.end()), "older");
        EXPECT_TRUE(NothingBeside());
    }
}

// A grid the file cannot describe is refused before anyone is asked where
// to save.
TEST_F(StarFileWriterTest, AnUnevenGridIsRefusedBeforeTheSaveDialog)
{
    Convert("10 10 100 1\r\n", TGrid{60, 100, 5, 5, 4});
    EXPECT_EQ(fConverter->LastFault(), kGridLimitFault);
    EXPECT_EQ(fChooser.fAsked, 0);
    EXPECT_FALSE(std::filesystem::exists(Target()));
}

// The brightness field keeps codes in 0.04 magnitude steps from -4.00 to
// 36.92; anything outside is clamped.
TEST(StarFileLayout, BrightnessFieldOfCodes)
{
    struct TCase {
        SInt32 code;
        UInt32 field;
        SInt16 readBack;
    };
    const TCase cases[] = {
        {-500, 0, -400}, {-400, 0, -400}, {550, 237, 548}, {3692, 1023, 3692},
        {5000, 1023, 3692}, {32767, 1023, 3692}, {0, 100, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(BrightnessFieldOfCode(c.code), c.field);
        EXPECT_EQ(CodeOfBrightnessField(c.field), c.readBack);
        EXPECT_EQ(PackChunkWord(c.code, 4194303), c.field << 22 | 4194303u);
    }
}

// A header read back gives what was written; a name longer than the field
// is cut to 63 characters, and the field is zero after it.
TEST(StarFileLayout, HeaderRoundTrip)
{
    TStarFileHeader written;
    written.fDataKind = 8;
    written.fBrightestCode = -120;
    written.fFaintLimit = 1200;
    written.fRows = 35;
    written.fColumns = 40;
    written.fChunkIndexOffset = 123456;
    written.fChunkIndexSize = 35 * 40 * 8;
    written.fMetaRowsPerCell = 5;
    written.fMetaColumnsPerCell = 10;
    written.fCapRows = 5;
    written.fMetaRows = 5;
    written.fMetaColumns = 4;
    written.fMetaIndexOffset = 234567;
    written.fMetaIndexSize = 22 * 16;
    written.SetName(std::string(70, 'n').c_str());
    char bytes[104] = {};
    LBufferStream out(bytes, sizeof bytes);
    written.Write(out);
    EXPECT_EQ(out.GetMarker(), 104);
    EXPECT_EQ(UInt8(bytes[22]), 63);
    EXPECT_EQ(bytes[85], 'n');

    LBufferStream in(bytes, sizeof bytes);
    TStarFileHeader read;
    read.Read(in);
    EXPECT_EQ(read.fDataKind, 8);
    EXPECT_EQ(read.fBrightestCode, -120);
    EXPECT_EQ(read.fFaintLimit, 1200);
    EXPECT_EQ(read.fRows, 35);
    EXPECT_EQ(read.fColumns, 40);
    EXPECT_EQ(read.fChunkIndexOffset, 123456);
    EXPECT_EQ(read.fMetaRowsPerCell, 5);
    EXPECT_EQ(read.fMetaColumnsPerCell, 10);
    EXPECT_EQ(read.fMetaColumns, 4);
    EXPECT_EQ(read.fMetaIndexOffset, 234567);
    EXPECT_EQ(read.fMetaIndexSize, 352);
    EXPECT_EQ(std::memcmp(read.Name(), written.Name(), 64), 0);

    LBufferStream shortStream(bytes, 50);
    TStarFileHeader cut;
    EXPECT_NE(ThrownCode([&] { cut.Read(shortStream); }), 0);
}

// Degrees, minutes and seconds, and hours, minutes and tenths of seconds;
// the sign belongs to the whole value.
TEST(DecOrderedConverter, SexagesimalValues)
{
    EXPECT_DOUBLE_EQ(TDecOrderedConverter::SexagesimalToValue(0, 30, 0, '-'), -0.5);
    EXPECT_DOUBLE_EQ(TDecOrderedConverter::SexagesimalToValue(0, 30, 0, '+'), 0.5);
    EXPECT_DOUBLE_EQ(TDecOrderedConverter::SexagesimalToValue(0, 30, 0, ' '), 0.5);
    EXPECT_DOUBLE_EQ(TDecOrderedConverter::SexagesimalToValue(12, 3, 36, '-'), -12.06);
    EXPECT_DOUBLE_EQ(TDecOrderedConverter::SexagesimalTenthsToValue(12, 30, 300, ' '), 12 + 30.5 / 60);
    EXPECT_DOUBLE_EQ(TDecOrderedConverter::SexagesimalTenthsToValue(1, 0, 6, '-'), -(1 + 0.01 / 60));
}

// The writer's faults have messages of their own in the data folder's
// resources, with the line number in place of the "*".
TEST(StarFileFaults, MessagesNameTheFault)
{
    FileSpec spec;
    ASSERT_EQ(TestSupport::MakeDataFolderResourceSpec(&spec), noErr);
    const SInt16 file = TbOpenResourceFile(&spec, 1);
    ASSERT_GT(file, 0);
    for (ExceptionCode code : {kChunkTooLargeFault, kGridLimitFault, kStarFileTooLargeFault, kStarFileWriteFault}) {
        const LString255 message = StarFileFaultMessage(code, 17);
        const std::string text(reinterpret_cast<const char*>(message.ConstTextPtr()), message.Length());
        EXPECT_GT(text.size(), 20u) << code;
        EXPECT_EQ(text.find('*'), std::string::npos) << text;
    }
    const LString255 first = StarFileFaultMessage(kChunkTooLargeFault, 17);
    EXPECT_NE(std::string(reinterpret_cast<const char*>(first.ConstTextPtr()), first.Length()).find("17"),
              std::string::npos);
    EXPECT_EQ(StarFileFaultMessage(kCancelledFault, 17).Length(), 0);
    TbCloseResourceFile(file);
}

} // namespace
