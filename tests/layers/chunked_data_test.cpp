// The chunked data reader: header values and grid tables, chunk entries of
// both index layouts, walks over the chunks a picker marks (mapped and read
// on demand), memory released under the budget, and damaged files refused
// with their names.
#include "layers/TChunkedData.h"

#include "core/LBufferStream.h"
#include "core/LFileStream.h"
#include "core/UPascalString.h"
#include "datatools/TMetaChunker.h"
#include "layers/DamagedDataFiles.h"
#include "layers/TCustomLayerHandler.h"
#include "layers/TLayerHandlerList.h"
#include "layers/w_ChunkMemory.h"
#include "planet_data_fixture.h"
#include "renderer/TChunkPicker.h"
#include "toolkit/w_SystemFacts.h"
#include "support/assertion_capture.h"
#include "support/chunked_file_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using TestSupport::ChunkedFile;
using TestSupport::ChunkedFileBuilder;
using TestSupport::ChunkedLayout;
using TestSupport::FileBytes;

namespace {

using Cell = std::pair<SInt32, SInt32>;   // row, column

// Records that say which cell they belong to: row and column, then filler
// up to the size.
FileBytes CellRecords(SInt32 row, SInt32 column, size_t size = 24)
{
    // The row and column go into one byte each, so a cell must stay under 256 both ways, and size
    // must be at least 2 for the two writes to fit.
    FileBytes records(size, 0xA5);
    records[0] = UInt8(row);
    records[1] = UInt8(column);
    return records;
}

// A file whose every chunk holds records naming its cell. The custom
// converter's smallest grid: 20 rows and columns, 4 cap rows, meta chunks
// of 4 rows and 10 columns (3 by 2 of them).
ChunkedFile FullFile(ChunkedLayout layout = ChunkedLayout())
{
    ChunkedFileBuilder builder(layout);
    for (SInt32 row = 0; row < layout.rows; ++row) {
        for (SInt32 column = 0; column < layout.columns; ++column) {
            // The first and last rows are the poles and hold a single chunk, in column 0; their
            // other columns stay empty. The size steps through 24, 48 and 72 bytes with (row +
            // column) % 3, so neighbours in a row differ in size and a chunk read with its
            // neighbour's extent shows up. Cell (5, 3) gets 72 bytes and code 500 + 50 + 3 = 553.
            if (column == 0 || (row > 0 && row < layout.rows - 1))
                builder.AddRecords(row, column, CellRecords(row, column, 24 + 24 * ((row + column) % 3)),
                                   SInt16(500 + row * 10 + column));
        }
    }
    return builder.Build();
}

// The cells whose records a walk was given, and any record sizes that did
// not fit what the file holds.
struct VisitLog {
    std::vector<Cell> cells;
    bool sizesRight = true;

    // The returned function writes into this log through its address, so the log must stay where
    // it is while the walk runs. It reads two bytes of the records before looking at the size, so
    // it fits only walks over chunks that hold records.
    ChunkVisitor Visitor()
    {
        return [this](const UInt8* records, SInt32 size) {
            const SInt32 row = records[0];
            const SInt32 column = records[1];
            cells.emplace_back(row, column);
            // The same formula as in FullFile and TCellWriter; all three must change together. One
            // wrong size leaves the flag false for the rest of the walk.
            sizesRight = sizesRight && size == SInt32(24 + 24 * ((row + column) % 3));
        };
    }
    std::set<Cell> Set() const { return std::set<Cell>(cells.begin(), cells.end()); }
};

// Mapped or read on demand, as the Windows family decides; the facts the
// reader reads are put back after each test.
class ChunkedDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The result is thrown away: notes left by an earlier test would upset the tests that
        // count exactly one note for their own file.
        TakeDamagedDataFiles();
        fSavedNT = gIsWindowsNT;
        fSavedMapping = gFileMappingWorks;
        fSavedKnown = gMemoryStatusKnown;
        fSavedPhysical = gPhysicalMemory;
        // Comes after the saves, so whatever it changes in these facts is undone by TearDown.
        ReadMemoryFacts();
    }
    void TearDown() override
    {
        // The reader goes first, while the facts it was opened under still hold and before the
        // folder with its file is destroyed.
        fData.reset();
        gIsWindowsNT = fSavedNT;
        gFileMappingWorks = fSavedMapping;
        gMemoryStatusKnown = fSavedKnown;
        gPhysicalMemory = fSavedPhysical;
    }

    // Replaces the reader of an earlier call, so a reference returned before is dead afterwards.
    // fPicker is left alone: a test that opens a second file after using Picker() must reset it
    // too. If the constructor throws, as for damaged files, fData keeps what it had.
    TChunkedData& Open(const FileBytes& bytes, bool mapped, UInt8 kind = 0, const char* name = "Stars.ssd")
    {
        // Set before the reader is built, because the reader chooses between mapping and reading
        // on demand from this fact.
        gIsWindowsNT = mapped;
        fFolder.Write(name, bytes);
        fData = std::make_unique<TChunkedData>(std::unique_ptr<LFileStream>(fFolder.Open(name)), kind);
        return *fData;
    }

    // Built on first use because it needs the grid of the open file, so Open must come first. It
    // is then kept, together with a raw pointer to that reader, until fPicker is reset.
    TChunkPicker& Picker()
    {
        if (!fPicker) {
            const TTrigGrid tables = fData->GetGridTables();
            fPicker = std::make_unique<TLookupChunkPicker>(4, fData->GetColumns(), fData->GetRows(), &tables,
                                                           fData.get());
        }
        return *fPicker;
    }

    // Takes cells as row, column like the rest of the tests, but the columns are positions in the
    // tripled row: {5, 22} means row 5, column 22 - 20 = 2. Earlier marks are cleared first, so an
    // empty list leaves nothing marked.
    void Mark(const std::vector<Cell>& positions)
    {
        Picker().ClearVisibility();
        // MarkChunk wants the column first, the reverse of a Cell.
        for (const Cell& cell : positions)
            Picker().MarkChunk(SInt16(cell.second), SInt16(cell.first));
    }

    // Walks through ResetChunkStates, which visits the marked chunks whether or not they are in
    // memory yet. Comparing the list with the set catches a chunk handed out twice, which the
    // returned set alone would hide.
    std::set<Cell> WalkAll(const std::vector<Cell>& positions)
    {
        Mark(positions);
        VisitLog log;
        fData->ResetChunkStates(nullptr, &Picker(), log.Visitor());
        EXPECT_TRUE(log.sizesRight);
        EXPECT_EQ(log.cells.size(), log.Set().size()) << "a chunk was visited twice";
        return log.Set();
    }

    // Counts the meta index entries, caps included, that own a block of memory. A mapped file
    // gives 0 even after a walk, as its chunks are not loaded into such blocks.
    SInt32 LoadedCount() const
    {
        SInt32 count = 0;
        for (SInt32 entry = 0; entry < fData->GetMetaCount(); ++entry)
            count += fData->GetMetaElementForTesting(entry).starDataRef != nullptr ? 1 : 0;
        return count;
    }

    PlanetDataTests::ScratchFolder fFolder;
    std::unique_ptr<TChunkedData> fData;
    std::unique_ptr<TLookupChunkPicker> fPicker;
    Boolean fSavedNT = false;
    Boolean fSavedMapping = true;
    Boolean fSavedKnown = false;
    SInt64 fSavedPhysical = 0;
};

// Each TEST_P of this class runs twice, with GetParam() true for the mapped path and false for
// reading on demand; both must give the same chunks.
class ChunkedDataBothPathsTest : public ChunkedDataTest, public ::testing::WithParamInterface<bool> {};

} // namespace

TEST_F(ChunkedDataTest, HeaderValuesAndGridTables)
{
    TChunkedData& data = Open(FullFile().bytes, false);
    EXPECT_EQ(data.GetVersionForTesting(), 2000);
    EXPECT_EQ(data.GetRows(), 20);
    EXPECT_EQ(data.GetColumns(), 20);
    EXPECT_EQ(data.GetCapRowsForTesting(), 4);
    EXPECT_EQ(data.GetMetaRowsForTesting(), 3);
    EXPECT_EQ(data.GetMetaColumnsForTesting(), 2);
    // The caps take 4 rows at each pole, leaving 20 - 8 = 12 rows, or 3 meta rows of 4. With 20 /
    // 10 = 2 meta columns that makes 6 grid entries, and one for each cap brings the count to 8.
    EXPECT_EQ(data.GetMetaCount(), 8);
    // The brightest code is the smallest one, that of cell (0, 0): 500 + 0 + 0.
    EXPECT_EQ(data.GetBrightestCode(), 500);
    EXPECT_EQ(data.GetFaintCodeForTesting(), 32767);
    EXPECT_EQ(LoadedCount(), 0) << "nothing is loaded before a view needs it";

    const TTrigGrid grid = data.GetGridTables();
    EXPECT_EQ(grid.columns, 20);
    EXPECT_EQ(grid.rows, 20);
    // The tables are fixed point, with the largest SInt32 standing for 1. A column is 360 / 20 =
    // 18 degrees, so index 5 is 90 degrees and index 10 is 180.
    EXPECT_EQ(grid.columnCosines[0], 2147483647);
    EXPECT_EQ(grid.columnSines[5], 2147483647);   // a quarter turn
    EXPECT_EQ(grid.columnCosines[10], -2147483647);
    EXPECT_EQ(grid.rowSines[0], 0);
    EXPECT_EQ(grid.rowCosines[0], 2147483647);    // the north pole
    EXPECT_EQ(grid.rowSines[10], 2147483647);     // the equator
    // Rows are counted from the north pole in steps of 180 / 20 = 9 degrees. Index 20 is the south
    // pole, so the row tables hold one entry more than there are rows.
    EXPECT_EQ(grid.rowCosines[20], -2147483647);
}

TEST_F(ChunkedDataTest, ChunkEntriesDecodeBrightnessSizeAndOffset)
{
    // Code 550 is stored as field 237 and read back as 548; a brightness of
    // 3692 or more as field 1023; an empty chunk has size 0 and field 1023.
    ChunkedFileBuilder builder{ChunkedLayout()};
    builder.AddRecords(5, 3, CellRecords(5, 3, 48), 550);
    builder.AddRecords(5, 4, CellRecords(5, 4, 24), 5000);
    builder.AddRecords(0, 0, CellRecords(0, 0, 24), -700);
    TChunkedData& data = Open(builder.Build().bytes, false);
    struct Case {
        SInt32 row, column;
        SInt16 code;
        SInt32 size;
    } cases[] = {{5, 3, 548, 48}, {5, 4, 3692, 24}, {0, 0, -400, 24}, {6, 3, 3692, 0}, {19, 0, 3692, 0}};
    // Stored codes are steps of 4 from -400: (550 + 400) / 4 is cut to 237, and 237 * 4 - 400
    // gives 548. The top field 1023 gives 3692. A code of -700 lies below the range and is held at
    // field 0, which reads back as -400.
    for (const Case& c : cases) {
        SChunkEntry entry;
        // The column comes before the row here, although the cases and the messages name the row
        // first.
        ASSERT_TRUE(data.GetChunkIndex(c.column, c.row, entry)) << c.row << "," << c.column;
        EXPECT_EQ(entry.brightestCode, c.code) << c.row << "," << c.column;
        EXPECT_EQ(entry.size, c.size) << c.row << "," << c.column;
        EXPECT_GE(entry.offset, 8) << "records follow the meta chunk's own index";
    }
    SChunkEntry entry;
    // Valid rows are 0 to 19. One step outside on either side must return false instead of reading
    // a neighbouring entry.
    EXPECT_FALSE(data.GetChunkIndex(0, 20, entry));
    EXPECT_FALSE(data.GetChunkIndex(0, -1, entry));
}

TEST_P(ChunkedDataBothPathsTest, WalksVisitExactlyTheMarkedChunks)
{
    // Both paths start from the same bytes. The check after this makes sure the wanted path was
    // really taken, since otherwise one of the two runs would test nothing new.
    TChunkedData& data = Open(FullFile().bytes, GetParam());
    EXPECT_EQ(data.IsUsingFileMappingForTesting(), GetParam());
    // Positions are of the tripled row: 20 + c stands for column c.
    struct Case {
        const char* what;
        std::vector<Cell> marked;
        std::set<Cell> visited;
    } cases[] = {
        {"one row inside one meta chunk", {{5, 22}, {5, 23}}, {{5, 2}, {5, 3}}},
        {"two rows across two meta rows", {{7, 28}, {7, 29}, {8, 28}, {8, 29}},
         {{7, 8}, {7, 9}, {8, 8}, {8, 9}}},
        {"across the last column, wrapping to the first meta column", {{10, 19}, {10, 20}},
         {{10, 19}, {10, 0}}},
        {"a cap row", {{2, 25}}, {{2, 5}}},
        {"the north polar row: its one chunk only", {{0, 25}, {0, 26}, {1, 26}}, {{0, 0}, {1, 6}}},
        {"the south polar row", {{19, 31}, {18, 31}}, {{19, 0}, {18, 11}}},
    };
    // Rows 4 to 7 form the first meta row and 8 to 11 the second, which is why the cells of rows 7
    // and 8 straddle two. Positions 19 and 20 lie side by side although they are columns 19 and 0.
    // In a polar row each position leads to column 0, so two marks there must still give one
    // visit.
    for (const Case& c : cases)
        EXPECT_EQ(WalkAll(c.marked), c.visited) << c.what;
}

TEST_P(ChunkedDataBothPathsTest, AFileOfOneMetaChunkIsWalkedAsItsOneCell)
{
    ChunkedLayout layout;
    layout.rows = 1;
    layout.columns = 1;
    // With no cap rows and a grid of one cell, the same cell is both poles and the first and last
    // column, so the rules for caps and wrapping all meet on it.
    layout.capRows = 0;
    layout.metaRowHeight = 1;
    layout.metaColumnWidth = 1;
    ChunkedFileBuilder builder(layout);
    builder.AddRecords(0, 0, CellRecords(0, 0), 100);
    TChunkedData& data = Open(builder.Build().bytes, GetParam());
    Picker().MarkAllVisible();
    VisitLog log;
    data.ResetChunkStates(nullptr, &Picker(), log.Visitor());
    // Compared as a list, not as a set: with everything marked, each repeat of the single column
    // in the tripled row could bring a second visit, and that would fail here.
    EXPECT_EQ(log.cells, (std::vector<Cell>{{0, 0}}));
}

TEST_P(ChunkedDataBothPathsTest, AnEmptyChunkIsVisitedWithNoBytes)
{
    ChunkedFileBuilder builder{ChunkedLayout()};
    builder.AddRecords(6, 1, CellRecords(6, 1), 100);
    TChunkedData& data = Open(builder.Build().bytes, GetParam());
    Mark({{6, 21}, {6, 22}});
    std::vector<SInt32> sizes;
    // A visitor of its own, because VisitLog reads the two cell bytes and an empty chunk has none.
    data.ResetChunkStates(nullptr, &Picker(), [&](const UInt8*, SInt32 size) { sizes.push_back(size); });
    // The order counts too: column 1 with its 24 bytes comes before the empty column 2.
    EXPECT_EQ(sizes, (std::vector<SInt32>{24, 0}));
}

// The lambda names the runs, so a failure says which path broke instead of giving a bare number.
INSTANTIATE_TEST_SUITE_P(MappedAndRead, ChunkedDataBothPathsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Mapped" : "ReadOnDemand"; });

TEST_F(ChunkedDataTest, OlderFilesReadTheirChunksThroughTheFullIndex)
{
    ChunkedLayout layout;
    layout.version = 1000;
    TChunkedData& data = Open(FullFile(layout).bytes, false);
    // They keep no codes in the header: never skipped for the sky.
    EXPECT_EQ(data.GetBrightestCode(), -9999);
    EXPECT_EQ(data.GetFaintCodeForTesting(), 32767);
    SChunkEntry entry;
    ASSERT_TRUE(data.GetChunkIndex(3, 5, entry));
    // The code comes back exact, 500 + 50 + 3. The packed entries of the newer layout would give
    // 552, because they keep only steps of 4.
    EXPECT_EQ(entry.brightestCode, 553);
    // (5 + 3) % 3 is 2, so the chunk holds 24 + 48 = 72 bytes.
    EXPECT_EQ(entry.size, 72);
    EXPECT_EQ(WalkAll({{5, 23}, {9, 23}}), (std::set<Cell>{{5, 3}, {9, 3}}));
}

TEST_F(ChunkedDataTest, MetaChunksAreLoadedWhenFirstNeededAndDrawnFromMemoryAfter)
{
    const ChunkedFile file = FullFile();
    TChunkedData& data = Open(file.bytes, false);
    // Cells of the grid meta chunks (mv 0, mh 0) and (mv 0, mh 1).
    const std::vector<Cell> marked{{5, 22}, {5, 33}};

    Mark(marked);
    VisitLog first;
    // This walk visits only chunks already in memory and loads nothing. It returns the bytes of
    // the meta chunks it had to leave, counted whole: one marked cell in each of entries 2 and 3
    // costs the full size of both.
    const SInt64 toLoad = data.ForEachDrawnChunk(nullptr, &Picker(), first.Visitor());
    EXPECT_TRUE(first.cells.empty()) << "nothing is in memory yet";
    EXPECT_EQ(toLoad, file.metaSizes[2] + file.metaSizes[3]);
    // The walk that loads: it reads the missing meta chunks and visits what the first walk left.
    // The same log serves both walks, so its set would also show a chunk given by the first.
    data.ForEachChunkInView(nullptr, &Picker(), first.Visitor());
    EXPECT_EQ(first.Set(), (std::set<Cell>{{5, 2}, {5, 13}}));
    EXPECT_EQ(LoadedCount(), 2);
    // Grid entries follow the two cap entries: 2 + mv * 2 + mh, so (0, 0) is entry 2 and (0, 1) is
    // entry 3.
    EXPECT_NE(data.GetMetaElementForTesting(2).starDataRef, nullptr);
    EXPECT_NE(data.GetMetaElementForTesting(3).starDataRef, nullptr);

    Mark(marked);
    VisitLog second;
    // The same cells are marked anew, as for the next drawing. Now the first walk visits them all
    // and returns 0 bytes still to load.
    EXPECT_EQ(data.ForEachDrawnChunk(nullptr, &Picker(), second.Visitor()), 0);
    EXPECT_EQ(second.Set(), (std::set<Cell>{{5, 2}, {5, 13}}));
}

TEST_F(ChunkedDataTest, AMetaChunkThatCannotBeReadWholeIsSkippedAndTriedAgainLater)
{
    const ChunkedFile file = FullFile();
    Open(file.bytes, false);
    // The file is cut behind the reader's back: the meta chunk reads short.
    std::filesystem::resize_file(fFolder.Path("Stars.ssd"), size_t(file.metaOffsets[2]) + 40);
    {
        TestSupport::AssertionCollector reports(true);
        EXPECT_TRUE(WalkAll({{5, 22}}).empty()) << "no record of a half-read block is handed out";
        // The short read is reported once, not once for each chunk of the block.
        EXPECT_EQ(reports.Count("!(bytesRead == fMetaIndex[inMetaOffset].size)"), 1u);
    }
    // The half-read block must not stay in its entry, or the next walk would take it for loaded
    // and hand out its contents.
    EXPECT_EQ(LoadedCount(), 0);
    fFolder.Write("Stars.ssd", file.bytes);
    // The same reader finds the cell once the bytes are back: a failed load is not remembered
    // against the entry.
    EXPECT_EQ(WalkAll({{5, 22}}), (std::set<Cell>{{5, 2}}));
}

TEST_F(ChunkedDataTest, ReleasingFreesIdleMetaChunksUntilTheExcessIsMet)
{
    const ChunkedFile file = FullFile();
    TChunkedData& data = Open(file.bytes, false);
    WalkAll({{5, 22}, {5, 32}, {9, 22}});   // loads grid entries 2, 3 and 4
    ASSERT_EQ(LoadedCount(), 3);
    // With the status unknown, trimming frees nothing, so the counts below change only through the
    // explicit calls to ReleaseChunks.
    gMemoryStatusKnown = false;

    // The walk found chunks in all three: none is idle, nothing goes.
    SInt64 excess = 1;
    data.ReleaseChunks(excess, false);
    EXPECT_EQ(LoadedCount(), 3);

    // Next drawing needs only entry 4: the other two are idle; one of them
    // is enough for an excess of one byte.
    Mark({{9, 22}});
    VisitLog log;
    // A walk also settles which meta chunks are in use. Those in which it finds no marked chunk,
    // here entries 2 and 3, become idle and may be released.
    data.ForEachDrawnChunk(nullptr, &Picker(), log.Visitor());
    excess = 1;
    data.ReleaseChunks(excess, false);
    EXPECT_EQ(LoadedCount(), 2);
    // The excess is passed by reference and goes down by the size of each block freed, so it may
    // end below zero. Entries are tried in order: entry 2 goes first and already covers the one
    // byte, so entry 3 stays.
    EXPECT_EQ(excess, 1 - file.metaSizes[2]);
    EXPECT_NE(data.GetMetaElementForTesting(4).starDataRef, nullptr);

    // Free-all takes what is in use too; no excess frees nothing.
    excess = 0;
    data.ReleaseChunks(excess, true);
    EXPECT_EQ(LoadedCount(), 2);
    // One mebibyte is more than the two remaining blocks hold, so the release runs through all of
    // them and also takes entry 4, which the last walk used.
    excess = 1 << 20;
    data.ReleaseChunks(excess, true);
    EXPECT_EQ(LoadedCount(), 0);
}

TEST_F(ChunkedDataTest, TrimmingFreesIdleMemoryOnlyOverItsShareAndWhenTheStatusIsKnown)
{
    const ChunkedFile file = FullFile();
    TChunkedData& data = Open(file.bytes, false);
    WalkAll({{5, 22}, {5, 32}});
    // With nothing marked, the next walk finds no chunk in either block and leaves both idle.
    Mark({});
    VisitLog log;
    data.ForEachDrawnChunk(nullptr, &Picker(), log.Visitor());   // both idle now
    const SInt64 idle = file.metaSizes[2] + file.metaSizes[3];

    gMemoryStatusKnown = false;
    // Against a single byte of physical memory any idle block is far over its share, so the
    // unknown status alone keeps the two here.
    gPhysicalMemory = 1;
    data.TrimChunkMemory(true);
    EXPECT_EQ(LoadedCount(), 2) << "without the memory status nothing is trimmed";

    gMemoryStatusKnown = true;
    gPhysicalMemory = idle * 25;   // exactly 1/25: not over it
    data.TrimChunkMemory(true);
    EXPECT_EQ(LoadedCount(), 2);
    // The idle blocks are now 1/20 of the memory. Passing false allows them 1/15 and keeps them;
    // passing true allows only 1/25 and frees both.
    gPhysicalMemory = idle * 20;   // over 1/25, under 1/15
    data.TrimChunkMemory(false);
    EXPECT_EQ(LoadedCount(), 2);
    data.TrimChunkMemory(true);
    EXPECT_EQ(LoadedCount(), 0);
}

TEST_F(ChunkedDataTest, AMappedFileHasNothingToRelease)
{
    TChunkedData& data = Open(FullFile().bytes, true);
    ASSERT_TRUE(data.IsUsingFileMappingForTesting());
    WalkAll({{5, 22}});
    SInt64 excess = 5000;
    data.ReleaseChunks(excess, true);
    // Nothing can be freed, yet the excess comes back as -1 whatever was asked, which a caller
    // reads as met, so it does not go on looking for more.
    EXPECT_EQ(excess, -1);
    EXPECT_EQ(LoadedCount(), 0);
}

namespace {

// The star file writer with records naming their cells in every chunk,
// saving where it is told without asking.
class TCellWriter : public TMetaChunker {
public:
    TCellWriter(LStream* raw, FileSpec target) : TMetaChunker(raw), fTarget(target)
    {
        SetShowProgress(false);
    }

    std::vector<ExceptionCode> fFaults;

protected:
    // Opens the target given to the constructor and answers true, so the conversion goes on
    // without a file dialog.
    bool CreateOutputFile() override
    {
        OpenOutputFile(fTarget);
        return true;
    }
    // There is nothing to load: the stars come from WriteChunkStars, and the raw stream handed to
    // the base is empty.
    bool LoadRawInput() override { return true; }
    void ReportError(ExceptionCode code) override { fFaults.push_back(code); }
    // Writes the chunk's records and returns the code of its brightest star, with the sizes and
    // codes of FullFile. VisitLog can therefore check both kinds of file with one formula.
    SInt16 WriteChunkStars(TChunkCell cell, const TSkyRect&) override
    {
        const FileBytes records = CellRecords(cell.v, cell.h, 24 + 24 * ((cell.v + cell.h) % 3));
        OutputStream().WriteExactly(records.data(), SInt32(records.size()));
        return SInt16(500 + cell.v * 10 + cell.h);
    }

private:
    FileSpec fTarget;
};

} // namespace

TEST_P(ChunkedDataBothPathsTest, FilesOfTheWriterAreReadChunkForChunk)
{
    struct Grid {
        // In each grid the rows between the caps divide evenly by metaRows and the columns by
        // metaColumns. The second has 12 - 4 = 8 rows, 2 meta rows of 4; the third has 10 - 2 = 8,
        // a single meta chunk of 8 rows and 6 columns between its caps.
        SInt32 rows, columns, capRows, metaColumns, metaRows;
    } grids[] = {{20, 20, 4, 10, 4}, {12, 8, 2, 4, 4}, {10, 6, 1, 6, 8}};
    for (const Grid& g : grids) {
        // Closes the file of the previous grid before the writer replaces it under the same name.
        // The picker goes as well, so that Picker() builds one for the new rows and columns.
        fData.reset();
        fPicker.reset();
        Str255 path;
        CToPascalString(path, fFolder.Path("Written.ssd").c_str());
        FileSpec target{};
        TbMakeFileSpec(0, 0, path, &target);
        LBufferStream raw(nullptr, 0);
        TCellWriter writer(&raw, target);
        writer.SetChunkGrid(g.columns, g.rows, 32767);
        writer.SetMetaGrid(g.capRows, g.metaColumns, g.metaRows);
        writer.RunConversion();
        ASSERT_TRUE(writer.Completed()) << g.rows << "x" << g.columns << " fault " << writer.LastFault();
        ASSERT_TRUE(writer.fFaults.empty());

        // Set just before the reader is built, as in Open, which is not used here because the
        // writer has already put the file in the folder.
        gIsWindowsNT = GetParam();
        fData = std::make_unique<TChunkedData>(std::unique_ptr<LFileStream>(fFolder.Open("Written.ssd")), 0);
        EXPECT_EQ(fData->GetBrightestCode(), 500);
        Picker().MarkAllVisible();
        VisitLog log;
        fData->ResetChunkStates(nullptr, &Picker(), log.Visitor());
        EXPECT_TRUE(log.sizesRight);
        std::set<Cell> every;
        for (SInt32 row = 0; row < g.rows; ++row) {
            for (SInt32 column = 0; column < g.columns; ++column) {
                // The polar rows have a chunk in column 0 only, so the first grid expects 18 * 20
                // + 2 = 362 cells, the second 82 and the third 50.
                if (column == 0 || (row > 0 && row < g.rows - 1))
                    every.insert({row, column});
            }
        }
        EXPECT_EQ(log.Set(), every) << g.rows << "x" << g.columns;
        // The set ignores repeats; the equal count proves that no cell was visited twice.
        EXPECT_EQ(log.cells.size(), every.size());
    }
}

TEST(ChunkMemoryBudget, FromTheMemoryStatus)
{
    constexpr SInt64 kGiB = SInt64(1) << 30;
    struct Case {
        SInt32 load;
        SInt64 available, physical, budget;
    } cases[] = {
        {42, 100, 1000, 500},      // half the memory is free to use
        {42, 900, 1000, 900},      // the larger of the available memory and that
        {92, 900, 1000, 0},
        {95, 900, 1500, -45},      // over the mark: a negative budget
        {100, 900, 1500, -100},    // never below -1/15 of the memory
        {50, kGiB, 64 * kGiB, 42 * 64 * kGiB / 100},   // sizes beyond 32 bits
    };
    // The budget is the part of the memory between the present load and 92 percent. At 42 that is
    // 50 percent of 1000, or 500, raised to the available memory if that is larger. At 95 it is -3
    // percent of 1500, or -45. At 100, -8 percent would be -120, but -1500 / 15 = -100 is the
    // floor.
    for (const Case& c : cases)
        EXPECT_EQ(TChunkedData::MemoryBudget(c.load, c.available, c.physical), c.budget)
            << c.load << "% of " << c.physical;
}

// ---------------------------------------------------------------------------
// Damaged files

namespace {

struct DamageCase {
    const char* what;
    // Changes a whole, valid file in place, so each case differs from a readable file only in the
    // damage it names.
    std::function<void(ChunkedFile&)> damage;
    const char* problem;   // part of the note naming the file
    ChunkedLayout layout = ChunkedLayout();
};

void Cut(ChunkedFile& file, size_t length)
{
    file.bytes.resize(length);
}

void Put16(ChunkedFile& file, size_t at, SInt32 value)
{
    ChunkedFileBuilder::Put16(file.bytes, at, value);
}

void Put32(ChunkedFile& file, size_t at, SInt32 value)
{
    ChunkedFileBuilder::Put32(file.bytes, at, value);
}

// The meta index entry's offset and size fields.
size_t MetaField(const ChunkedFile& file, SInt32 entry, size_t field)
{
    return size_t(file.metaIndexOffset) + size_t(entry) * 16 + field;
}

ChunkedLayout OlderLayout()
{
    ChunkedLayout layout;
    layout.version = 1000;
    return layout;
}

// Each case breaks one rule of the layout. The sizes miss by one entry: 20 * 20 * 8 is 3200 bytes,
// not 3208, and 8 * 16 is 128, not 144. Caps of 11 rows need 22 of the 20. Values near 0x7FFFFFFF
// would overflow a 32-bit sum of offset and size. The older index runs column by column, so row 5
// of column 3 is entry 3 * 20 + 5 = 65.
const DamageCase kDamageCases[] = {
    {"shorter than the header", [](ChunkedFile& f) { Cut(f, 50); }, "shorter than its header"},
    {"cut in the meta index", [](ChunkedFile& f) { Cut(f, size_t(f.metaIndexOffset) + 40); }, "its meta index"},
    {"cut in the chunk index", [](ChunkedFile& f) { Cut(f, size_t(f.chunkIndexOffset) + 8); }, "its chunk index"},
    {"cut in a meta chunk", [](ChunkedFile& f) { Cut(f, size_t(f.metaOffsets[2]) + 10); }, "its chunk index"},
    {"another kind", [](ChunkedFile& f) { f.bytes[0] = 5; }, "its kind byte is 5, not 0"},
    {"an unknown version", [](ChunkedFile& f) { Put32(f, 2, 1999); }, "its version is 1999"},
    {"no rows", [](ChunkedFile& f) { Put16(f, 10, 0); }, "is empty"},
    {"negative columns", [](ChunkedFile& f) { Put16(f, 12, -20); }, "is empty"},
    {"a chunk index size that is not the grid's", [](ChunkedFile& f) { Put32(f, 18, 3208); },
     "its chunk index of 3208 bytes"},
    {"a chunk index beyond the end", [](ChunkedFile& f) { Put32(f, 14, 0x7FFFFFF0); }, "its chunk index (offset"},
    {"a chunk index inside the header", [](ChunkedFile& f) { Put32(f, 14, -8); }, "its chunk index (offset -8"},
    {"a meta index beyond the end", [](ChunkedFile& f) { Put32(f, 96, f.metaIndexOffset + 8); },
     "its meta index (offset"},
    {"a meta index size that is not the meta grid's", [](ChunkedFile& f) { Put32(f, 100, 144); },
     "its meta index of 144 bytes"},
    {"caps wider than the grid", [](ChunkedFile& f) { Put16(f, 90, 11); }, "does not fit its grid"},
    {"meta rows that do not divide the grid", [](ChunkedFile& f) { Put16(f, 86, 5); }, "does not fit its grid"},
    {"meta columns that do not divide the grid", [](ChunkedFile& f) { Put16(f, 94, 3); }, "does not fit its grid"},
    {"no columns per meta chunk", [](ChunkedFile& f) { Put16(f, 88, 0); }, "does not fit its grid"},
    {"a meta chunk beyond the end", [](ChunkedFile& f) { Put32(f, MetaField(f, 3, 6), SInt32(f.bytes.size())); },
     "meta chunk 3 (offset"},
    {"a meta chunk of negative size", [](ChunkedFile& f) { Put32(f, MetaField(f, 4, 10), -16); },
     "meta chunk 4 (offset"},
    {"a meta chunk of a size past the end", [](ChunkedFile& f) { Put32(f, MetaField(f, 0, 10), 0x7FFFFFFF); },
     "meta chunk 0 (offset"},
    {"a meta chunk too small for its own index", [](ChunkedFile& f) { Put32(f, MetaField(f, 5, 10), 100); },
     "too small for the index of its 40 chunks"},
    {"a chunk past the end of its meta chunk",
     [](ChunkedFile& f) { Put32(f, size_t(f.metaOffsets[2]) + 4, f.metaSizes[2] - 10); },
     "lies outside its meta chunk"},
    {"a chunk at a negative offset", [](ChunkedFile& f) { Put32(f, size_t(f.metaOffsets[1]) + 4, -24); },
     "of meta chunk 1 (offset -24"},
    {"an older file's chunk of negative size",
     [](ChunkedFile& f) { Put16(f, size_t(f.chunkIndexOffset) + (3 * 20 + 5) * 8 + 2, -24); },
     "chunk (row 5, column 3)", OlderLayout()},
};

} // namespace

class ChunkedDataDamageTest : public ChunkedDataTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(ChunkedDataDamageTest, IsRefusedWithTheFileNamed)
{
    const DamageCase& c = GetParam();
    ChunkedFile file = FullFile(c.layout);
    c.damage(file);
    TestSupport::AssertionCollector reports(true);
    // The damage must be found while the file is opened: no walk is made, and the constructor
    // itself throws.
    EXPECT_EQ(ThrownCode([&] { Open(file.bytes, false, 0, "Damaged Stars.ssd"); }), err_DamagedChunkedFile);
    const std::vector<std::string> notes = TakeDamagedDataFiles();
    ASSERT_EQ(notes.size(), 1u);
    // The note has to start with the quoted name; rfind from position 0 tests just that. The
    // problem may stand anywhere behind it.
    EXPECT_EQ(notes[0].rfind("\"Damaged Stars.ssd\": ", 0), 0u) << notes[0];
    EXPECT_NE(notes[0].find(c.problem), std::string::npos) << notes[0];
}

// The cases go by index because test names may hold only letters, digits and underscores, while
// the descriptions contain spaces.
INSTANTIATE_TEST_SUITE_P(Cases, ChunkedDataDamageTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ChunkedDataTest, CustomCataloguesKeepTheirExtraTextsInsideTheFile)
{
    ChunkedLayout layout;
    layout.kind = dataKind_CustomCatalogue;
    layout.headerSize = kCustomHeaderSize;
    const FileBytes good = FullFile(layout).bytes;
    // Only the extent is tested: the 24 bytes accepted in the second case are the file's own last
    // bytes, ending exactly at its end. Starting one byte later runs past it. A length of 0 at
    // offset 0 means no extra texts and is accepted.
    struct Case {
        SInt32 length, offset;
        bool refused;
    } cases[] = {
        {0, 0, false},
        {24, SInt32(good.size()) - 24, false},
        {24, SInt32(good.size()) - 23, true},
        {-1, 3000, true},
        {8, -8, true},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so the fields of the case before do not carry over.
        FileBytes bytes = good;
        ChunkedFileBuilder::Put32(bytes, kCustomAuxLengthOffset, c.length);
        ChunkedFileBuilder::Put32(bytes, kCustomAuxOffsetOffset, c.offset);
        fFolder.Write("Catalogue.ssd", bytes);
        TestSupport::AssertionCollector reports(true);
        bool refused = false;
        try {
            OpenCustomCatalogue(std::unique_ptr<LFileStream>(fFolder.Open("Catalogue.ssd")));
        } catch (ExceptionCode code) {
            // Another exception code leaves refused false, so a refusal for the wrong reason fails
            // the comparison.
            refused = code == err_DamagedChunkedFile;
        }
        EXPECT_EQ(refused, c.refused) << c.length << " at " << c.offset;
        const std::vector<std::string> notes = TakeDamagedDataFiles();
        EXPECT_EQ(notes.size(), c.refused ? 1u : 0u);
        if (c.refused && !notes.empty()) {
            EXPECT_EQ(notes[0].rfind("\"Catalogue.ssd\": its extra texts", 0), 0u) << notes[0];
        }
    }
}
