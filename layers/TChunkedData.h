// The reader of chunked star-data files. A file is opened once, at
// data-folder loading; its header values, grid tables and meta index stay in
// memory, and the layers are handed the chunks a view needs: the whole file
// mapped read-only where the system allows, otherwise single meta chunks read
// into memory blocks when first needed and freed again under a memory budget.
//
// Every offset, size and count the file gives is checked against the file's
// length before it is used; a file that fails any check is refused, named in
// the list of damaged data files, and never read out of bounds.
#pragma once

#include "astronomy/UTrigTables.h"
#include "core/UDebugging.h"
#include "layers/StarFileLayout.h"
#include "toolbox/TbGeometry.h"
#include "toolbox/ToolboxTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class LFile;
class LFileStream;
class LStream;
class TChunkPicker;
class TLayer;
class TStarFileHeader;
class TWholeFileMapping;

// Thrown, after the file has been named in the damaged-files list, for a
// file whose layout does not hold together.
constexpr ExceptionCode err_DamagedChunkedFile = 0x6368466C;   // 'chFl'

// Reports the damage, names the file in the damaged-files list with the
// problem and throws err_DamagedChunkedFile.
[[noreturn]] void RefuseChunkedFile(const LFile& file, const std::string& problem);

// Called once per visited chunk with its records, read in place, and their
// size in bytes.
using ChunkVisitor = std::function<void(const UInt8* records, SInt32 size)>;

// One chunk's index entry, decoded.
struct SChunkEntry {
    SInt32 offset = 0;   // from the first byte of its meta chunk
    SInt32 size = 0;
    SInt16 brightestCode = 32767;
};

// One meta chunk. The loaded block lives here in memory only: the file's
// 4-byte slot for it is never used to hold an address.
struct MetaIndexElement {
    UInt8* starDataRef = nullptr;
    SInt32 offset = 0;
    SInt32 size = 0;
    SInt16 state = 0;
};

// Walk states of a meta chunk within one drawing.
enum : SInt16 {
    metaState_Visible = 0,      // visited, a visible chunk found
    metaState_NoneVisible = 1,  // visited, nothing of it in view
    metaState_Unvisited = 2,
    metaState_Waiting = 3,      // needed but not in memory
};

// The grid part of a chunked file: sizes, codes and the tables of sines and
// cosines of the grid lines.
class TChunkGridIndex {
public:
    virtual ~TChunkGridIndex();
    TChunkGridIndex(const TChunkGridIndex&) = delete;
    TChunkGridIndex& operator=(const TChunkGridIndex&) = delete;

    // Every meta chunk starts the walk afresh, then the visible chunks are
    // visited.
    virtual void ResetChunkStates(TLayer* layer, TChunkPicker* picker, const ChunkVisitor& visitor) = 0;
    // Frees loaded meta chunks while excess bytes remain (see TChunkedData).
    virtual void ReleaseChunks(SInt64& ioExcess, Boolean freeAll);
    // size bytes read from offset into a new block; a failed read is
    // reported and thrown again.
    virtual std::unique_ptr<UInt8[]> ReadChunkBlock(LStream& stream, SInt32 size, SInt32 offset);
    // The entry of cell (row, column); false when there is none.
    virtual Boolean GetChunkIndex(SInt32 column, SInt32 row, SChunkEntry& outEntry);

    // Column cosines and sines, row sines and cosines, with the grid's size.
    TTrigGrid GetGridTables() const;

    SInt16 GetBrightestCode() const { return fBrightestCode; }
    SInt16 GetFaintCodeForTesting() const { return fFaintCode; }
    SInt32 GetVersionForTesting() const { return fVersion; }
    SInt16 GetRows() const { return fRows; }
    SInt16 GetColumns() const { return fColumns; }
    LFileStream& GetFile() const { return *fFile; }

protected:
    // Takes the file; the header is read by the derived reader, which checks
    // it first.
    explicit TChunkGridIndex(std::unique_ptr<LFileStream> file);
    // The grid part of the header: the file's version, its brightest and
    // faint codes, the grid's size; older files also give their chunk index
    // (offset, size), read here.
    void TakeGridHeader(SInt32 version, SInt16 brightestCode, SInt16 faintCode, SInt16 rows,
                        SInt16 columns, SInt32 indexOffset, SInt32 indexSize);
    void BuildGridTables();

    QDRect fWalkBounds{0, 0, 0, 0};
    TChunkPicker* fWalkPicker = nullptr;
    TLayer* fWalkLayer = nullptr;
    std::vector<SInt32> fColumnCosines;
    std::vector<SInt32> fColumnSines;
    std::vector<SInt32> fRowSines;
    std::vector<SInt32> fRowCosines;
    SInt16 fBrightestCode = 32767;
    SInt16 fFaintCode = 32767;
    std::unique_ptr<UInt8[]> fChunkIndex;   // older files only
    ChunkVisitor fWalkVisitor;
    std::unique_ptr<LFileStream> fFile;
    SInt32 fVersion = 0;
    SInt16 fRows = 0;
    SInt16 fColumns = 0;
};

class TChunkedData : public TChunkGridIndex {
public:
    // Opens the chunked file of the data kind whose header (headerSize bytes,
    // at least the star header) the file starts with. A file of another
    // kind or version, or whose layout does not fit its length, is refused
    // (err_DamagedChunkedFile).
    TChunkedData(std::unique_ptr<LFileStream> file, UInt8 kind, SInt32 headerSize = kStarFileHeaderSize);
    ~TChunkedData() override;

    void ResetChunkStates(TLayer* layer, TChunkPicker* picker, const ChunkVisitor& visitor) override;
    // Mapped: excess becomes -1 and nothing is freed. Otherwise, while excess
    // is above 0, idle meta chunks (all loaded ones with freeAll) are freed
    // and their sizes taken off it; then the memory is trimmed.
    void ReleaseChunks(SInt64& ioExcess, Boolean freeAll) override;
    Boolean GetChunkIndex(SInt32 column, SInt32 row, SChunkEntry& outEntry) override;
    // The first walk of a drawing: visits the visible chunks of the meta
    // chunks already in memory, and answers the bytes of those still to load.
    virtual SInt64 ForEachDrawnChunk(TLayer* layer, TChunkPicker* picker, const ChunkVisitor& visitor);
    // Visits the visible chunks of every meta chunk not yet visited in this
    // drawing, loading it when needed.
    virtual void ForEachChunkInView(TLayer* layer, TChunkPicker* picker, const ChunkVisitor& visitor);
    // Frees every idle meta chunk when together they take more than 1/15 of
    // physical memory (1/25 when forced).
    virtual void TrimChunkMemory(Boolean forced);

    // The first byte of meta chunk entry, loading it when needed; nil when
    // it cannot be loaded.
    const UInt8* LoadMeta(SInt32 entry);
    // Frees the loaded block of the entry; answers its size (0 when none).
    SInt64 FreeMeta(SInt32 entry);
    // The records of cell (column, row) and their size in bytes, loading
    // its meta chunk when needed; nil when there are none or they cannot be
    // loaded.
    const UInt8* LoadCellRecords(SInt32 column, SInt32 row, SInt32& outSize);

    Boolean IsUsingFileMappingForTesting() const { return fUsingFileMapping; }
    SInt32 GetMetaCount() const { return SInt32(fMetaIndex.size()); }
    const MetaIndexElement& GetMetaElementForTesting(SInt32 entry) const { return fMetaIndex[size_t(entry)]; }
    SInt16 GetMetaRowsForTesting() const { return fMetaRows; }
    SInt16 GetMetaColumnsForTesting() const { return fMetaColumns; }
    SInt16 GetCapRowsForTesting() const { return fCapRows; }
    SInt32 GetFileLength() const { return fFileLength; }

    // The budget of loaded chunk memory for the memory status: the
    // percentage in use, the available and the physical memory in bytes.
    static SInt64 MemoryBudget(SInt32 loadPercent, SInt64 available, SInt64 physical);
    // The same for the system's status now; 0 when it gives none.
    static SInt64 MemoryBudget();

private:
    [[noreturn]] void Refuse(const std::string& problem) const;
    void CheckHeader(const TStarFileHeader& header, UInt8 kind, SInt32 headerSize);
    void TakeGrid(const TStarFileHeader& header, SInt32 headerSize);
    void CheckRange(const std::string& what, SInt64 offset, SInt64 size, SInt32 headerSize) const;
    void TakeMetaGrid(const TStarFileHeader& header, SInt32 headerSize);
    void ReadMetaIndex(SInt32 offset, SInt32 size);
    void CheckMetaChunks();
    void CheckSubIndex(SInt32 entry, SInt32 cells);
    void CheckOlderChunkIndex();
    void MapWholeFile();

    SInt32 MetaEntryOfCell(SInt32 column, SInt32 row) const;
    SInt32 SubIndexSlot(SInt32 entry, SInt32 column, SInt32 row) const;
    SInt32 SubIndexCells(SInt32 entry) const;
    Boolean HasSingleMeta() const;
    Boolean IsIdle(const MetaIndexElement& element) const;
    Boolean IsPresent(const MetaIndexElement& element) const;

    using MetaHandler = void (TChunkedData::*)(SInt32 entry, const QDRect& cells);
    void StartWalk(TLayer* layer, TChunkPicker* picker, const ChunkVisitor& visitor);
    void WalkMetaRange(MetaHandler handler);
    void HandleInView(SInt32 entry, const QDRect& cells);
    void HandleDrawn(SInt32 entry, const QDRect& cells);
    Boolean VisitMeta(SInt32 entry, const QDRect& cells);
    void VisitChunk(const UInt8* meta, SInt32 entry, SInt32 column, SInt32 row);
    void SetAllStates(SInt16 state);

    std::vector<MetaIndexElement> fMetaIndex;
    SInt16 fMetaRows = 0;
    SInt16 fMetaColumns = 0;
    SInt16 fCapRows = 0;
    SInt16 fMetaRowHeight = 0;
    SInt16 fMetaColumnWidth = 0;
    SInt32 fFileLength = 0;
    SInt64 fBytesToLoad = 0;
    Boolean fUsingFileMapping = false;
    std::unique_ptr<TWholeFileMapping> fMapping;
};
