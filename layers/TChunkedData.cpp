/*
 * Opens a data file whose grid of chunks is grouped into larger meta chunks, and hands the records
 * of the chunks in view to a visitor. The constructor checks the header, the indexes and the
 * offsets against the file's length and throws on the first mismatch, so the later lookups can add
 * offsets to a base directly. A cell leads to its meta chunk, then to a slot in an index, then to
 * its records. Meta chunks come from a mapping of the whole file or are loaded singly when first
 * needed. Each one's state is shared by the walks, which set it, and by the freeing of memory,
 * which spares what the current drawing uses.
 */
#include "layers/TChunkedData.h"

#include "core/LFileStream.h"
#include "core/UDebugging.h"
#include "core/UProgramExit.h"
#include "core/w_TBusyCursor.h"
#include "layers/TDataFileHeader.h"
#include "layers/DamagedDataFiles.h"
#include "layers/TLayerHandlerList.h"
#include "layers/w_ChunkMemory.h"
#include "renderer/TChunkPicker.h"
#include "core/DataFolders.h"
#include "toolbox/TbByteOrder.h"
#include "toolkit/w_SystemFacts.h"
#include "toolkit/UModalDialogs.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

namespace {

// Without memory for the grid tables the program cannot go on: the
// start-up message that its data could not be set up (string list 10030).
constexpr SInt16 kNoTableMemoryItem = 7;

// 1.0 in the fixed-point tables: the largest SInt32, so that a cosine of exactly 1 still fits.
constexpr SInt32 kFixedOne = 2147483647;

// The C++ remainder takes the sign of the dividend, so a column of -1 in a grid of 360 would stay
// -1; here it becomes 359. The modulus must be positive.
SInt32 PositiveModulo(SInt32 value, SInt32 modulus)
{
    return ((value % modulus) + modulus) % modulus;
}

// The newer layout: a 10-bit brightness field over a 22-bit size, then the
// offset.
SChunkEntry DecodeEntry2(const UInt8* bytes)
{
    const UInt32 word = TbBigEndian::ReadU32(bytes);
    SChunkEntry entry;
    // A 22-bit size is at most 4194303, so it can't turn negative here; CheckSubIndex therefore
    // tests only the offset for that.
    entry.size = SInt32(ChunkWordSize(word));
    entry.brightestCode = CodeOfBrightnessField(ChunkWordBrightness(word));
    entry.offset = TbBigEndian::ReadS32((bytes + 4));
    return entry;
}

// The older layout: code, size, offset.
SChunkEntry DecodeEntry1(const UInt8* bytes)
{
    SChunkEntry entry;
    entry.brightestCode = TbBigEndian::ReadS16(bytes);
    // The size is a signed 16-bit number and can read as negative, which CheckOlderChunkIndex
    // refuses.
    entry.size = TbBigEndian::ReadS16(bytes + 2);
    entry.offset = TbBigEndian::ReadS32((bytes + 4));
    return entry;
}

// Equal or touching edges count as meeting.
Boolean CellRectsOverlap(const QDRect& a, const QDRect& b)
{
    // Counting a touching edge as a meeting costs at most a needless visit, since the picker still
    // decides cell by cell.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

std::string CellText(SInt32 column, SInt32 row)
{
    return "(row " + std::to_string(row) + ", column " + std::to_string(column) + ")";
}

} // namespace

// Leaves by the throw, and the checks rely on that: the code after a refusal takes the tested
// values as good. The damage is noted first, because nothing after the throw runs.
void RefuseChunkedFile(const LFile& file, const std::string& problem)
{
    const std::string name = FileNameOfPath(TbFileSpecPath(file.GetFileSpec()));
    SignalString_(("The data file \"" + name + "\" is damaged and was not loaded: " + problem).c_str());
    NoteDamagedDataFile(name, problem);
    Throw_(err_DamagedChunkedFile);
}

// ---------------------------------------------------------------------------
// TChunkGridIndex

TChunkGridIndex::TChunkGridIndex(std::unique_ptr<LFileStream> file) : fFile(std::move(file)) {}

TChunkGridIndex::~TChunkGridIndex() = default;

void TChunkGridIndex::TakeGridHeader(SInt32 version, SInt16 brightestCode, SInt16 faintCode,
                                     SInt16 rows, SInt16 columns, SInt32 indexOffset,
                                     SInt32 indexSize)
{
    fVersion = version;
    fRows = rows;
    fColumns = columns;
    if (version == kOldStarFileVersion) {
        // The older files keep no codes in their header: never skip them for
        // the sky's brightness.
        fBrightestCode = -9999;
        fFaintCode = 32767;
        // Only the older version fills fChunkIndex; the newer one keeps an index at the start of
        // each meta chunk. Without memory the block is null, which GetChunkIndex answers with
        // false.
        fChunkIndex = ReadChunkBlock(*fFile, indexSize, indexOffset);
    } else {
        fBrightestCode = brightestCode;
        fFaintCode = faintCode;
    }
}

// Tables the pickers project grid nodes from without floating point.
void TChunkGridIndex::BuildGridTables()
{
    try {
        // One more entry than there are columns or rows, because the tables hold the grid's nodes,
        // the edges of cells, and the last cell needs its far edge too.
        fColumnCosines.resize(size_t(fColumns) + 1);
        fColumnSines.resize(size_t(fColumns) + 1);
        fRowSines.resize(size_t(fRows) + 1);
        fRowCosines.resize(size_t(fRows) + 1);
    } catch (const std::bad_alloc&) {
        UModalDialogs::ShowMessageDialog(kStartupMessageStrings, kNoTableMemoryItem, kStartupTitleItem);
        ExitProgram(1);
    }
    for (SInt32 h = 0; h <= fColumns; ++h) {
        // Columns go once round the circle: of 36 columns, node 9 lies at 90 degrees and node 36
        // repeats node 0. Rows below span only half a circle, from pole to pole.
        const double angle = h * 2.0 * std::numbers::pi / fColumns;
        fColumnCosines[size_t(h)] = SInt32(std::cos(angle) * kFixedOne);
        fColumnSines[size_t(h)] = SInt32(std::sin(angle) * kFixedOne);
    }
    for (SInt32 v = 0; v <= fRows; ++v) {
        const double angle = v * std::numbers::pi / fRows;
        fRowSines[size_t(v)] = SInt32(std::sin(angle) * kFixedOne);
        fRowCosines[size_t(v)] = SInt32(std::cos(angle) * kFixedOne);
    }
}

// The grid only borrows the tables: its pointers hold while this object lives and its tables are
// not built again.
TTrigGrid TChunkGridIndex::GetGridTables() const
{
    TTrigGrid grid;
    grid.columnCosines = fColumnCosines.data();
    grid.columnSines = fColumnSines.data();
    grid.rowSines = fRowSines.data();
    grid.rowCosines = fRowCosines.data();
    grid.columns = fColumns;
    grid.rows = fRows;
    return grid;
}

// Nothing held at this level can be given back, so the excess stays as it was.
void TChunkGridIndex::ReleaseChunks(SInt64& /*ioExcess*/, Boolean /*freeAll*/) {}

std::unique_ptr<UInt8[]> TChunkGridIndex::ReadChunkBlock(LStream& stream, SInt32 size, SInt32 offset)
{
    // At least one byte is asked for, so that an empty block still gives a pointer and null means
    // only that memory ran out.
    std::unique_ptr<UInt8[]> block(new (std::nothrow) UInt8[size_t(std::max<SInt32>(size, 1))]);
    if (!block)
        return nullptr;
    stream.MoveMarker(offset, kStreamFromStart);
    stream.ReadExactly(block.get(), size);
    return block;
}

Boolean TChunkGridIndex::GetChunkIndex(SInt32 column, SInt32 row, SChunkEntry& outEntry)
{
    if (!fChunkIndex) {
        SignalString_("fChunkIndex == NULL");
        return false;
    }
    if (row < 0 || row >= fRows || fColumns <= 0)
        return false;
    // Entries run down the rows of one column before the next column begins. With 180 rows, column
    // 2, row 5 is entry 2 * 180 + 5 = 365.
    const SInt32 number = PositiveModulo(column, fColumns) * fRows + row;
    outEntry = DecodeEntry1(fChunkIndex.get() + size_t(number) * kChunkIndexEntrySize);
    return true;
}

// ---------------------------------------------------------------------------
// TChunkedData: opening and checking

TChunkedData::TChunkedData(std::unique_ptr<LFileStream> file, UInt8 kind, SInt32 headerSize)
    : TChunkGridIndex(std::move(file))
{
    // The order matters: the length must be known before any range check, the grid before the meta
    // grid that divides it, and the meta index before the chunks are tested against it. Mapping
    // comes last, so a refused file is never mapped. No meta chunk is loaded for keeping before
    // that point, so a throw leaves none behind.
    ReadMemoryFacts();
    fFileLength = fFile->GetLength();
    if (fFileLength < headerSize)
        Refuse("only " + std::to_string(fFileLength) + " bytes, shorter than its header of " +
               std::to_string(headerSize) + " bytes");
    TStarFileHeader header;
    fFile->MoveMarker(0, kStreamFromStart);
    header.Read(*fFile);
    CheckHeader(header, kind, headerSize);
    TakeGrid(header, headerSize);
    BuildGridTables();
    TakeMetaGrid(header, headerSize);
    CheckMetaChunks();
    if (fVersion == kOldStarFileVersion)
        CheckOlderChunkIndex();
    MapWholeFile();
}

TChunkedData::~TChunkedData()
{
    // With a mapping there are no blocks of its own to dispose of, and FreeMeta would only signal
    // an error.
    if (!fUsingFileMapping) {
        for (SInt32 entry = 0; entry < GetMetaCount(); ++entry)
            FreeMeta(entry);
    }
}

void TChunkedData::Refuse(const std::string& problem) const
{
    RefuseChunkedFile(*fFile, problem);
}

void TChunkedData::CheckHeader(const TStarFileHeader& header, UInt8 kind, SInt32 headerSize)
{
    if (header.fDataKind != kind)
        Refuse("its kind byte is " + std::to_string(header.fDataKind) + ", not " + std::to_string(kind));
    if (header.fVersion != kOldStarFileVersion && header.fVersion != kStarFileVersion)
        Refuse("its version is " + std::to_string(header.fVersion) + "; only " +
               std::to_string(kOldStarFileVersion) + " and " + std::to_string(kStarFileVersion) +
               " can be read");
    // Later code divides by both numbers and takes remainders by the column count, so neither may
    // be zero.
    if (header.fRows < 1 || header.fColumns < 1)
        Refuse("its grid of " + std::to_string(header.fRows) + " rows and " +
               std::to_string(header.fColumns) + " columns is empty");
}

// The block lies after the header and ends within the file.
void TChunkedData::CheckRange(const std::string& what, SInt64 offset, SInt64 size,
                              SInt32 headerSize) const
{
    // The sum is formed in 64 bits, where two large 32-bit values can't overflow. In a file of
    // 1000 bytes, 100 bytes at offset 900 just fit and 101 are refused.
    if (offset < headerSize || size < 0 || offset + size > fFileLength)
        Refuse(what + " (offset " + std::to_string(offset) + ", " + std::to_string(size) +
               " bytes) lies outside the file of " + std::to_string(fFileLength) + " bytes");
}

void TChunkedData::TakeGrid(const TStarFileHeader& header, SInt32 headerSize)
{
    // An exact match is required, so that no cell number below rows times columns can point past
    // the index. This has to be settled before TakeGridHeader, which may read the index at once.
    const SInt64 expected = SInt64(header.fRows) * header.fColumns * kChunkIndexEntrySize;
    if (header.fChunkIndexSize != expected)
        Refuse("its chunk index of " + std::to_string(header.fChunkIndexSize) +
               " bytes does not hold the " + std::to_string(SInt64(header.fRows) * header.fColumns) +
               " chunks of its grid");
    CheckRange("its chunk index", header.fChunkIndexOffset, header.fChunkIndexSize, headerSize);
    TakeGridHeader(header.fVersion, header.fBrightestCode, header.fFaintLimit, header.fRows,
                   header.fColumns, header.fChunkIndexOffset, header.fChunkIndexSize);
}

// The meta grid must cut the rows between the caps and the columns exactly:
// a meta chunk that reached into a cap or past the last column would hand
// out records that belong to another meta chunk.
void TChunkedData::TakeMetaGrid(const TStarFileHeader& header, SInt32 headerSize)
{
    fMetaRowHeight = header.fMetaRowsPerCell;
    fMetaColumnWidth = header.fMetaColumnsPerCell;
    fCapRows = header.fCapRows;
    fMetaRows = header.fMetaRows;
    fMetaColumns = header.fMetaColumns;
    // What the two caps leave over. With 180 rows and caps of 10, 160 remain, which meta chunks 20
    // rows high must fill with exactly 8 meta rows.
    const SInt32 gridRows = fRows - 2 * SInt32(fCapRows);
    if (fCapRows < 0 || gridRows < 0 || fMetaRowHeight < 1 || fMetaColumnWidth < 1 ||
        fMetaRows < 0 || SInt32(fMetaRows) * fMetaRowHeight != gridRows ||
        SInt32(fMetaColumns) * fMetaColumnWidth != fColumns)
        Refuse("its meta grid (" + std::to_string(fCapRows) + " cap rows, " +
               std::to_string(fMetaRows) + " by " + std::to_string(fMetaColumns) +
               " meta chunks of " + std::to_string(fMetaRowHeight) + " rows and " +
               std::to_string(fMetaColumnWidth) + " columns) does not fit its grid of " +
               std::to_string(fRows) + " rows and " + std::to_string(fColumns) + " columns");
    // The two extra entries are the caps, which have places in the index even when they have no
    // rows. A grid of 8 by 12 meta chunks thus needs 98 entries.
    const SInt64 count = SInt64(fMetaRows) * fMetaColumns + 2;
    if (header.fMetaIndexSize != count * kMetaIndexEntrySize)
        Refuse("its meta index of " + std::to_string(header.fMetaIndexSize) +
               " bytes does not hold its " + std::to_string(count) + " meta chunks");
    CheckRange("its meta index", header.fMetaIndexOffset, header.fMetaIndexSize, headerSize);
    ReadMetaIndex(header.fMetaIndexOffset, header.fMetaIndexSize);
}

void TChunkedData::ReadMetaIndex(SInt32 offset, SInt32 size)
{
    std::unique_ptr<UInt8[]> index = ReadChunkBlock(*fFile, size, offset);
    if (!index)
        Throw_(err_NoMemory);
    fMetaIndex.resize(size_t(size / kMetaIndexEntrySize));
    for (size_t entry = 0; entry < fMetaIndex.size(); ++entry) {
        const UInt8* bytes = index.get() + entry * kMetaIndexEntrySize;
        // The file's slot for the loaded block's address is never taken as
        // one: blocks are kept in memory only.
        if (TbBigEndian::ReadU32(bytes) != 0)
            SignalString_("!(metaIndexElementPtr->starDataRef == 0)");
        // The offset and size stand at bytes 6 and 10 of the entry, after the address slot and two
        // bytes that are not read here.
        fMetaIndex[entry].offset = TbBigEndian::ReadS32((bytes + 6));
        fMetaIndex[entry].size = TbBigEndian::ReadS32((bytes + 10));
        fMetaIndex[entry].state = metaState_Unvisited;
    }
}

void TChunkedData::CheckMetaChunks()
{
    for (SInt32 entry = 0; entry < GetMetaCount(); ++entry) {
        const MetaIndexElement& element = fMetaIndex[size_t(entry)];
        // The header size is given as 0, so here an offset need only be non-negative and the block
        // end within the file.
        CheckRange("meta chunk " + std::to_string(entry), element.offset, element.size, 0);
        // An older meta chunk has no index of its own; CheckOlderChunkIndex tests its chunks
        // through the full index instead.
        if (fVersion == kStarFileVersion)
            CheckSubIndex(entry, SubIndexCells(entry));
    }
}

// Every chunk of the meta chunk's own index must lie inside the meta chunk.
void TChunkedData::CheckSubIndex(SInt32 entry, SInt32 cells)
{
    const MetaIndexElement& element = fMetaIndex[size_t(entry)];
    const SInt64 indexSize = SInt64(cells) * kChunkIndexEntrySize;
    // This must come before the read: once the index is known to be no larger than the meta chunk,
    // its size also fits the SInt32 passed on.
    if (indexSize > element.size)
        Refuse("meta chunk " + std::to_string(entry) + " of " + std::to_string(element.size) +
               " bytes is too small for the index of its " + std::to_string(cells) + " chunks");
    std::unique_ptr<UInt8[]> index = ReadChunkBlock(*fFile, SInt32(indexSize), element.offset);
    if (!index)
        Throw_(err_NoMemory);
    for (SInt32 slot = 0; slot < cells; ++slot) {
        const SChunkEntry chunk = DecodeEntry2(index.get() + size_t(slot) * kChunkIndexEntrySize);
        // Offsets count from the start of the meta chunk, its index included, and the end may
        // coincide with the end of the meta chunk.
        if (chunk.offset < 0 || SInt64(chunk.offset) + chunk.size > element.size)
            Refuse("chunk " + std::to_string(slot) + " of meta chunk " + std::to_string(entry) +
                   " (offset " + std::to_string(chunk.offset) + ", " + std::to_string(chunk.size) +
                   " bytes) lies outside its meta chunk of " + std::to_string(element.size) + " bytes");
    }
}

// Older files find their chunks through the full chunk index; each chunk
// must lie inside the meta chunk that holds its cell.
void TChunkedData::CheckOlderChunkIndex()
{
    for (SInt32 column = 0; column < fColumns; ++column) {
        for (SInt32 row = 0; row < fRows; ++row) {
            SChunkEntry chunk;
            TChunkGridIndex::GetChunkIndex(column, row, chunk);
            const SInt32 size = fMetaIndex[size_t(MetaEntryOfCell(column, row))].size;
            if (chunk.offset < 0 || chunk.size < 0 || SInt64(chunk.offset) + chunk.size > size)
                Refuse("chunk " + CellText(column, row) + " (offset " + std::to_string(chunk.offset) +
                       ", " + std::to_string(chunk.size) + " bytes) lies outside its meta chunk of " +
                       std::to_string(size) + " bytes");
        }
    }
}

void TChunkedData::MapWholeFile()
{
    // Only Windows NT tries the mapping. Elsewhere, or when mapping fails, meta chunks are loaded
    // on demand and the global flag records that mapping is not in use.
    if (gIsWindowsNT) {
        MakeProgramFolderCurrent();
        auto mapping = std::make_unique<TWholeFileMapping>();
        if (mapping->Map(TbFileSpecPath(fFile->GetFileSpec()))) {
            fMapping = std::move(mapping);
            fUsingFileMapping = true;
            return;
        }
        SignalString_("!(baseAddress != 0)");
        SignalString_("Could not get file mapping to work on NT!");
    }
    fUsingFileMapping = false;
    gFileMappingWorks = false;
}

// ---------------------------------------------------------------------------
// Cells, meta chunks and their indexes

Boolean TChunkedData::HasSingleMeta() const
{
    // The cap entries are still counted in this case, but they hold no rows.
    return fCapRows == 0 && SInt32(fMetaRows) * fMetaColumns == 1;
}

// The number of chunks indexed in a meta chunk. A cap is one meta chunk right round the sky, so it
// takes every column.
SInt32 TChunkedData::SubIndexCells(SInt32 entry) const
{
    if (entry == kNorthCapMetaEntry || entry == kSouthCapMetaEntry)
        return SInt32(fCapRows) * fColumns;
    return SInt32(fMetaRowHeight) * fMetaColumnWidth;
}

SInt32 TChunkedData::MetaEntryOfCell(SInt32 column, SInt32 row) const
{
    if (row < fCapRows)
        return kNorthCapMetaEntry;
    if (row >= fRows - fCapRows)
        return kSouthCapMetaEntry;
    // Meta chunks are numbered along a meta row first. With caps of 10 rows and 12 meta columns of
    // 20 by 30 cells, row 55, column 100 gives (45 / 20) * 12 + 100 / 30 = 27 after the first grid
    // entry. The row must lie within the grid, since it is not checked here.
    return kFirstGridMetaEntry + ((row - fCapRows) / fMetaRowHeight) * fMetaColumns +
           PositiveModulo(column, fColumns) / fMetaColumnWidth;
}

SInt32 TChunkedData::SubIndexSlot(SInt32 entry, SInt32 column, SInt32 row) const
{
    const SInt32 local = PositiveModulo(column, fColumns);
    if (entry == kNorthCapMetaEntry)
        return local * fCapRows + row;
    // Rows are counted from the cap's first row: of 180 rows with caps of 10, row 170 becomes 0.
    if (entry == kSouthCapMetaEntry)
        return local * fCapRows + (row - fRows + fCapRows);
    // Within a meta chunk the slots run down the rows first, unlike the numbering of the meta
    // chunks themselves. With 20 rows by 30 columns and caps of 10, row 55, column 100 gives 10 *
    // 20 + 5 = 205.
    return (local % fMetaColumnWidth) * fMetaRowHeight + (row - fCapRows) % fMetaRowHeight;
}

Boolean TChunkedData::GetChunkIndex(SInt32 column, SInt32 row, SChunkEntry& outEntry)
{
    if (fVersion == kOldStarFileVersion)
        return TChunkGridIndex::GetChunkIndex(column, row, outEntry);
    if (fVersion != kStarFileVersion || row < 0 || row >= fRows)
        return false;
    const SInt32 entry = MetaEntryOfCell(column, row);
    // The index lies inside the meta chunk, so merely asking for an entry can load the whole meta
    // chunk, and fails when that load fails.
    const UInt8* meta = LoadMeta(entry);
    if (meta == nullptr)
        return false;
    const SInt32 slot = SubIndexSlot(entry, column, row);
    outEntry = DecodeEntry2(meta + size_t(slot) * kChunkIndexEntrySize);
    return true;
}

// The pointer returned belongs to the mapping or to the loaded block, so it holds only until that
// meta chunk is freed. Unlike the lookups, this does not wrap the column: one outside the grid
// gives null.
const UInt8* TChunkedData::LoadCellRecords(SInt32 column, SInt32 row, SInt32& outSize)
{
    outSize = 0;
    SChunkEntry cell;
    // Both versions give a chunk's offset within its meta chunk, checked
    // against it when the file was opened.
    if (column < 0 || column >= fColumns || !GetChunkIndex(column, row, cell))
        return nullptr;
    // For the newer version this finds the block GetChunkIndex has just used; for the older one it
    // may be the first load.
    const UInt8* meta = LoadMeta(MetaEntryOfCell(column, row));
    if (meta == nullptr || cell.size <= 0)
        return nullptr;
    outSize = cell.size;
    return meta + cell.offset;
}

// ---------------------------------------------------------------------------
// Loading and freeing meta chunks

const UInt8* TChunkedData::LoadMeta(SInt32 entry)
{
    if (entry < 0 || entry >= GetMetaCount())
        return nullptr;
    MetaIndexElement& element = fMetaIndex[size_t(entry)];
    // A mapped file needs no load and no block: the address is the base plus the offset checked at
    // opening.
    if (fUsingFileMapping) {
        if (element.starDataRef != nullptr)
            SignalString_("!(fMetaIndex[inMetaOffset].starDataRef == 0)");
        return fMapping->GetBase() + element.offset;
    }
    if (gBusyCursor != nullptr)
        gBusyCursor->CheckBusy();
    if (element.starDataRef != nullptr)
        return element.starDataRef;
    element.starDataRef = NewChunkBlock(element.size);
    if (element.starDataRef == nullptr)
        return nullptr;
    // GetBytes takes the count by reference and leaves in it the number of bytes it read, which is
    // compared with the size below.
    SInt32 count = element.size;
    try {
        fFile->MoveMarker(element.offset, kStreamFromStart);
        fFile->GetBytes(element.starDataRef, count);
    } catch (ExceptionCode) {
        // No size is negative, so -1 can't match and a thrown error takes the same way out as a
        // short read.
        count = -1;
    }
    if (count != element.size) {
        // Part of the block would hold no records: drop it and try again in
        // the next drawing.
        SignalString_("!(bytesRead == fMetaIndex[inMetaOffset].size)");
        FreeMeta(entry);
        return nullptr;
    }
    return element.starDataRef;
}

// Answers the bytes given up, 0 when nothing was loaded. Pointers that LoadMeta or LoadCellRecords
// gave for this meta chunk are dead afterwards.
SInt64 TChunkedData::FreeMeta(SInt32 entry)
{
    if (fUsingFileMapping) {
        SignalString_("!(!fUsingFileMapping)");
        return 0;
    }
    MetaIndexElement& element = fMetaIndex[size_t(entry)];
    if (element.starDataRef == nullptr)
        return 0;
    if (!DisposeChunkBlock(element.starDataRef))
        SignalString_("!(returnVal == 0)");
    // Clearing the pointer makes the next LoadMeta read the block again.
    element.starDataRef = nullptr;
    return element.size;
}

Boolean TChunkedData::IsPresent(const MetaIndexElement& element) const
{
    // Under a mapping every meta chunk counts as present, so HandleDrawn puts nothing off.
    return fUsingFileMapping || element.starDataRef != nullptr;
}

// Loaded and not needed by the drawing in progress.
Boolean TChunkedData::IsIdle(const MetaIndexElement& element) const
{
    // Meta chunks marked visible or waiting are spared; a mapped one has no block and is never
    // idle.
    return element.starDataRef != nullptr &&
           (element.state == metaState_NoneVisible || element.state == metaState_Unvisited);
}

void TChunkedData::ReleaseChunks(SInt64& ioExcess, Boolean freeAll)
{
    if (fUsingFileMapping) {
        ioExcess = -1;
        return;
    }
    if (ioExcess > 0) {
        // Freeing goes on until the excess falls below zero. With an excess of 100 and blocks of
        // 60, the first leaves 40, the second -20, and the loop ends. Even with freeAll it stops
        // there; that flag only lifts the idle test.
        for (SInt32 entry = 0; entry < GetMetaCount() && ioExcess >= 0; ++entry) {
            if (freeAll || IsIdle(fMetaIndex[size_t(entry)]))
                ioExcess -= FreeMeta(entry);
        }
    }
    TrimChunkMemory(freeAll);
}

void TChunkedData::TrimChunkMemory(Boolean forced)
{
    if (!gMemoryStatusKnown || fUsingFileMapping)
        return;
    SInt64 idle = 0;
    for (const MetaIndexElement& element : fMetaIndex) {
        if (IsIdle(element))
            idle += element.size;
    }
    // Idle blocks may hold a fifteenth of physical memory, or a twenty-fifth when forced: with
    // 1500 MB, 100 MB or 60 MB. Past the limit all idle blocks go, not just the surplus.
    if ((forced && idle > gPhysicalMemory / 25) || idle > gPhysicalMemory / 15) {
        for (SInt32 entry = 0; entry < GetMetaCount(); ++entry) {
            if (IsIdle(fMetaIndex[size_t(entry)]))
                FreeMeta(entry);
        }
    }
}

SInt64 TChunkedData::MemoryBudget(SInt32 loadPercent, SInt64 available, SInt64 physical)
{
    // Aims at a memory load of 92 percent. Of 1000 MB at 50 percent load, 420 MB may still be
    // used; at 95 percent the result is -30, an excess.
    SInt64 budget = (92 - SInt64(loadPercent)) * physical / 100;
    // Limits the excess to a fifteenth of memory: at full load, 1000 MB would give -80 but is held
    // to -66. A positive budget is then raised to the available memory if that is larger.
    budget = std::max(budget, -(physical / 15));
    if (budget > 0)
        budget = std::max(available, budget);
    return budget;
}

SInt64 TChunkedData::MemoryBudget()
{
    SInt32 load = 0;
    SInt64 available = 0;
    // With the memory status unknown the answer is 0, neither room nor excess.
    if (!ReadMemoryStatus(load, available))
        return 0;
    return MemoryBudget(load, available, gPhysicalMemory);
}

// ---------------------------------------------------------------------------
// Walks

void TChunkedData::SetAllStates(SInt16 state)
{
    for (MetaIndexElement& element : fMetaIndex)
        element.state = state;
}

// The handlers receive only an entry and its cells, so the rest of the walk is kept in members.
// The picker is held by plain pointer and must outlive the walk.
void TChunkedData::StartWalk(TLayer* layer, TChunkPicker* picker, const ChunkVisitor& visitor)
{
    fWalkBounds = picker->GetBounds();
    fWalkPicker = picker;
    fWalkLayer = layer;
    fWalkVisitor = visitor;
}

void TChunkedData::ResetChunkStates(TLayer* layer, TChunkPicker* picker, const ChunkVisitor& visitor)
{
    // Clearing the states makes the walk visit every meta chunk in reach again; ForEachChunkInView
    // alone passes over those already visited.
    SetAllStates(metaState_Unvisited);
    ForEachChunkInView(layer, picker, visitor);
}

// The quick first pass: it visits what is in memory and answers how many bytes the meta chunks put
// off would take. ForEachChunkInView can then load and visit those.
SInt64 TChunkedData::ForEachDrawnChunk(TLayer* layer, TChunkPicker* picker, const ChunkVisitor& visitor)
{
    StartWalk(layer, picker, visitor);
    SetAllStates(metaState_Unvisited);
    fBytesToLoad = 0;
    WalkMetaRange(&TChunkedData::HandleDrawn);
    return fBytesToLoad;
}

void TChunkedData::ForEachChunkInView(TLayer* layer, TChunkPicker* picker, const ChunkVisitor& visitor)
{
    // The states are left as they are on purpose: after ForEachDrawnChunk, resetting them would
    // hand the chunks already visited to the visitor a second time.
    StartWalk(layer, picker, visitor);
    WalkMetaRange(&TChunkedData::HandleInView);
}

// The caps first, then the grid meta chunks the walk bounds reach, columns
// outer and rows inner. Bounds are positions of the tripled row, so a range
// that runs past the last column wraps round to the first meta columns.
void TChunkedData::WalkMetaRange(MetaHandler handler)
{
    // With a single meta chunk the walk bounds are not consulted, and the handler is given the one
    // cell at row 0, column 0.
    if (HasSingleMeta()) {
        (this->*handler)(kFirstGridMetaEntry, QDRect{0, 0, 1, 1});
        return;
    }
    // Indexed by meta entry below, so the north cap must stand first.
    const QDRect caps[2] = {QDRect{0, 0, fCapRows, fColumns},
                            QDRect{SInt16(fRows - fCapRows), 0, fRows, fColumns}};
    for (SInt32 entry : {kNorthCapMetaEntry, kSouthCapMetaEntry}) {
        // The bounds may lie in any of three turns of the columns: with 360 columns, the copies
        // begin at 0, 360 and 720. The break lets a cap be handled once, with its unshifted cells.
        for (SInt32 shift = 0; shift < 3; ++shift) {
            QDRect shifted = caps[entry];
            shifted.left = SInt16(shifted.left + shift * fColumns);
            shifted.right = SInt16(shifted.right + shift * fColumns);
            if (CellRectsOverlap(shifted, fWalkBounds)) {
                (this->*handler)(entry, caps[entry]);
                break;
            }
        }
    }
    // Rows are counted from the first one below the north cap, as the meta rows are.
    const SInt32 top = std::max<SInt32>(fCapRows, fWalkBounds.top) - fCapRows;
    const SInt32 bottom = std::min<SInt32>(fRows - fCapRows, fWalkBounds.bottom) - fCapRows;
    const SInt32 left = std::max<SInt32>(0, fWalkBounds.left);
    const SInt32 right = std::min<SInt32>(3 * fColumns, fWalkBounds.right);
    if (top >= bottom || left >= right)
        return;
    // Rounded up, so that a meta chunk reached only in part is included: a right edge of 95 with
    // meta chunks 30 wide gives 4, covering columns 0 to 119.
    const SInt32 metaRight = (right + fMetaColumnWidth - 1) / fMetaColumnWidth;
    const SInt32 metaBottom = (bottom + fMetaRowHeight - 1) / fMetaRowHeight;
    for (SInt32 mh = left / fMetaColumnWidth; mh < metaRight; ++mh) {
        for (SInt32 mv = top / fMetaRowHeight; mv < metaBottom; ++mv) {
            const SInt32 firstRow = fCapRows + mv * fMetaRowHeight;
            const SInt32 firstColumn = mh * fMetaColumnWidth;
            // The cells keep their unwrapped columns for the picker, while the entry number wraps:
            // with 12 meta columns 30 wide, mh = 13 gives cells from column 390 but the entry of
            // meta column 1.
            const QDRect cells{SInt16(firstRow), SInt16(firstColumn),
                               SInt16(firstRow + fMetaRowHeight), SInt16(firstColumn + fMetaColumnWidth)};
            (this->*handler)(kFirstGridMetaEntry + mv * fMetaColumns + mh % fMetaColumns, cells);
        }
    }
}

void TChunkedData::HandleInView(SInt32 entry, const QDRect& cells)
{
    MetaIndexElement& element = fMetaIndex[size_t(entry)];
    // A meta chunk already visited is skipped, so one reached twice in a walk is handed out only
    // the first time.
    if (element.state == metaState_Unvisited || element.state == metaState_Waiting)
        element.state = VisitMeta(entry, cells) ? metaState_Visible : metaState_NoneVisible;
}

void TChunkedData::HandleDrawn(SInt32 entry, const QDRect& cells)
{
    MetaIndexElement& element = fMetaIndex[size_t(entry)];
    if (element.state != metaState_Unvisited)
        return;
    if (IsPresent(element)) {
        element.state = VisitMeta(entry, cells) ? metaState_Visible : metaState_NoneVisible;
    } else {
        // The picker is not asked here, so the bytes count even if none of the cells proves
        // visible. The waiting state also keeps the meta chunk from counting as idle.
        fBytesToLoad += element.size;
        element.state = metaState_Waiting;
    }
}

// Answers whether the picker gave any cell, whether or not the meta chunk
// could be loaded for it.
Boolean TChunkedData::VisitMeta(SInt32 entry, const QDRect& cells)
{
    Boolean taken = false;
    const UInt8* meta = nullptr;
    for (SInt32 column = cells.left; column < cells.right; ++column) {
        for (SInt32 row = cells.top; row < cells.bottom; ++row) {
            if (!fWalkPicker->TakeVisibleChunk(SInt16(column), SInt16(row)))
                continue;
            // Loading waits for the first cell the picker accepts, so a meta chunk with none is
            // not read. Testing taken rather than meta means a failed load is not tried again for
            // every further cell.
            if (!taken)
                meta = LoadMeta(entry);
            taken = true;
            if (meta != nullptr)
                VisitChunk(meta, entry, column, row);
        }
    }
    return taken;
}

void TChunkedData::VisitChunk(const UInt8* meta, SInt32 entry, SInt32 column, SInt32 row)
{
    SChunkEntry chunk;
    // The column may run past the grid's last one, and the lookup wraps it. For the newer version
    // the lookup uses the block already loaded for this entry.
    if (!GetChunkIndex(column, row, chunk))
        return;
    // Checked when the file was opened; checked again so that no chunk of
    // another meta chunk is ever handed out as this one's.
    if (chunk.offset < 0 || SInt64(chunk.offset) + chunk.size > fMetaIndex[size_t(entry)].size)
        return;
    // An empty chunk reaches the visitor too, with a size of 0, and the pointer need only hold
    // during the call.
    fWalkVisitor(meta + chunk.offset, chunk.size);
}
