// The star file writer that groups cells into meta chunks: the North and
// South caps, each one meta chunk of the whole width, and a grid of meta
// cells between them. Each meta chunk starts with the index entries of its
// own cells, so a reader loads one block and finds every chunk in it.
//
// Chunks are written from the south pole northwards: the South cap (its
// polar chunk first), the meta rows from south to north, each meta row west
// to east, then the North cap (its polar chunk last).
#pragma once

#include "datatools/TStarFileWriter.h"

class TMetaChunker : public TStarFileWriter {
public:
    explicit TMetaChunker(LStream* rawInput);

    void SetUp() override;
    bool WriteNextChunk() override;
    void AllocateIndexes() override;
    void WriteIndexes() override;
    std::unique_ptr<TDataFileHeader> NewHeader() override;
    void FillHeader() override;

    // K cap rows at each pole, and meta cells of Q columns and P rows. The
    // grid must divide evenly and every count fit the file's 16-bit fields;
    // a grid that does not is refused when the conversion starts (fault
    // 531), before any file is written.
    virtual void SetMetaGrid(SInt32 capRows, SInt32 metaColumns, SInt32 metaRows);
    virtual TChunkCell ChunkToMeta(TChunkCell cell);
    virtual TChunkCell MetaToChunk(TChunkCell meta);
    virtual SInt32 MetaIndexOfChunk(TChunkCell cell);
    virtual void SetMetaIndexEntry(SInt32 entry, SInt32 fileOffset, SInt32 size);
    virtual void WriteSouthCap();
    virtual void WriteNorthCap();

    SInt32 MetaRows() const { return fMetaRows; }
    SInt32 MetaColumns() const { return fMetaColumns; }

protected:
    // Throws 531 when the grid and meta grid cannot make a readable file.
    void CheckGrid() const;

    // A meta index entry as it stands in memory before it is written.
    struct TMetaIndexEntry {
        SInt32 fOffset = 0;
        SInt32 fSize = 0;
        bool fPresent = false;
    };

    TChunkCell fCurrentMeta;
    SInt32 fMetaStart = 0;
    TChunkCell fMetaFirstCell;
    TChunkCell fMetaLastCell;
    SInt32 fMetaEntry = 0;
    SInt32 fMetaIndexSize = 0;
    SInt32 fMetaIndexOffset = 0;
    std::vector<TMetaIndexEntry> fMetaIndex;
    SInt32 fCapRows = 0;
    SInt32 fMetaRowsPerCell = 0;     // P
    SInt32 fMetaColumnsPerCell = 0;  // Q
    SInt32 fMetaRows = 0;            // MR
    SInt32 fMetaColumns = 0;         // MC
    SInt32 fMetaCount = 0;
    bool fMetaGridEven = true;

private:
    void StartMetaChunk();
    void FinishMetaChunk(TChunkCell first, SInt32 rows, SInt32 columns, SInt32 entry);
    void WriteCapRow(SInt32 row);
    void WritePolarChunk(SInt32 row);
    TStarFileHeader& StarHeader();
};
