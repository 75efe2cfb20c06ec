/*
 * Writes the chunks of a star file grouped into meta chunks: the south cap, then the grid of meta
 * cells from its southernmost row northwards, then the north cap. Each meta chunk begins with room
 * for a sub-index, which FinishMetaChunk fills in after the records, noting position and size in
 * the meta index. The chunk grid must be set before SetMetaGrid, and the meta index allocated
 * before SetUp writes the south cap. WriteNextChunk is then called until it returns true, and
 * WriteIndexes must precede FillHeader, which stores the index's offset.
 */
#include "datatools/TMetaChunker.h"

#include "core/LFileStream.h"

namespace {

constexpr SInt32 kMost16 = 32767;

bool Fits16(SInt32 value)
{
    return value >= 1 && value <= kMost16;
}

} // namespace

TMetaChunker::TMetaChunker(LStream* rawInput) : TStarFileWriter(rawInput) {}

void TMetaChunker::SetMetaGrid(SInt32 capRows, SInt32 metaColumns, SInt32 metaRows)
{
    // With 180 rows, 360 columns, caps of 10 rows and meta cells of 16 rows by 20 columns, there
    // are 160 / 16 = 10 meta rows and 360 / 20 = 18 meta columns, so 182 entries with the two
    // caps. An uneven division is rounded up but clears fMetaGridEven, which makes CheckGrid
    // throw.
    fCapRows = capRows;
    fMetaColumnsPerCell = metaColumns;
    fMetaRowsPerCell = metaRows;
    fMetaGridEven = metaColumns > 0 && metaRows > 0;
    if (!fMetaGridEven) {
        fMetaColumns = fMetaRows = 0;
    } else {
        fMetaColumns = Columns() / metaColumns;
        if (Columns() % metaColumns != 0) {
            SignalString_("Num ra meta not even!");
            ++fMetaColumns;
            fMetaGridEven = false;
        }
        fMetaRows = (Rows() - 2 * capRows) / metaRows;
        if ((Rows() - 2 * capRows) % metaRows != 0) {
            SignalString_("Num dec meta not even!");
            ++fMetaRows;
            fMetaGridEven = false;
        }
    }
    fMetaCount = fMetaRows * fMetaColumns + 2;
    fMetaIndexSize = fMetaCount * kMetaIndexEntrySize;
}

// Readers find a cell's meta chunk by division, so the meta cells must tile
// the rows between the caps and every column exactly; a cap must hold at
// least the polar row, whose chunk covers every column.
void TMetaChunker::CheckGrid() const
{
    // Cell rows and columns are stored in 16 bits, hence the limits. The index size is multiplied
    // in 64 bits, as a 32-bit product could overflow before the comparison.
    const bool fits = Fits16(Rows()) && Fits16(Columns()) && Rows() >= 3 && Fits16(fCapRows) &&
                      Fits16(fMetaRowsPerCell) && Fits16(fMetaColumnsPerCell) &&
                      Rows() - 2 * fCapRows >= fMetaRowsPerCell && fMetaGridEven &&
                      Fits16(fMetaRows) && Fits16(fMetaColumns) &&
                      SInt64(Rows()) * Columns() * kChunkIndexEntrySize <= 0x7FFFFFFF;
    if (!fits)
        Throw_(kGridLimitFault);
}

void TMetaChunker::SetUp()
{
    CheckGrid();
    TStarFileWriter::SetUp();
    if (!fSetupForChunking)
        return;
    WriteSouthCap();
    // Row 0 is the north, so the last meta row is the one next to the south cap.
    fCurrentMeta = TChunkCell{SInt16(fMetaRows - 1), 0};
    StartMetaChunk();
}

// The placeholder of the sub-index first; the records follow it.
void TMetaChunker::StartMetaChunk()
{
    fMetaStart = OutputPosition();
    WriteZeros(fMetaRowsPerCell * fMetaColumnsPerCell * kChunkIndexEntrySize);
    // The first cell is the northernmost row and lowest column of the meta cell, but writing
    // starts at its southernmost row. With caps of 10 and 16 rows per meta cell, meta row 9 covers
    // rows 154 to 169 and starts at 169.
    fMetaFirstCell = MetaToChunk(fCurrentMeta);
    fMetaLastCell = TChunkCell{SInt16(fMetaFirstCell.v + fMetaRowsPerCell - 1),
                               SInt16(fMetaFirstCell.h + fMetaColumnsPerCell - 1)};
    fMetaEntry = MetaIndexOfChunk(fMetaFirstCell);
    fCurrentCell = TChunkCell{fMetaLastCell.v, fMetaFirstCell.h};
}

// The real sub-index goes over the placeholder once the records are known.
void TMetaChunker::FinishMetaChunk(TChunkCell first, SInt32 rows, SInt32 columns, SInt32 entry)
{
    // The end is kept so that output resumes after the records. The rows and columns passed in
    // must be those the placeholder was sized for, and the recorded size includes the sub-index.
    const SInt32 end = OutputPosition();
    SetOutputPosition(fMetaStart);
    WriteSubIndex(first, rows, columns);
    SetOutputPosition(end);
    SetMetaIndexEntry(entry, fMetaStart, end - fMetaStart);
}

bool TMetaChunker::WriteNextChunk()
{
    // The meta row falls to -1 once the north cap is written, so a further call writes nothing and
    // still reports the end.
    if (fCurrentMeta.v < 0) {
        SignalString_("!(fCurrentMeta.v >= 0)");
        return true;
    }
    WriteChunk(fCurrentCell, fMetaStart);
    if (fPerChunkProgress)
        ShowProgress("Chunking", 1);
    // Cells go along a row, then one row north. The next meta cell of the same meta row starts
    // again at the southernmost row, so a converter must keep the whole group of rows at hand.
    if (++fCurrentCell.h <= fMetaLastCell.h)
        return false;
    if (!fPerChunkProgress)
        ShowProgress("Chunking", fMetaColumnsPerCell);
    fCurrentCell.h = fMetaFirstCell.h;
    if (--fCurrentCell.v >= fMetaFirstCell.v)
        return false;
    FinishMetaChunk(fMetaFirstCell, fMetaRowsPerCell, fMetaColumnsPerCell, fMetaEntry);
    if (++fCurrentMeta.h == fMetaColumns) {
        fCurrentMeta.h = 0;
        if (--fCurrentMeta.v < 0) {
            WriteNorthCap();
            return true;
        }
    }
    StartMetaChunk();
    return false;
}

void TMetaChunker::AllocateIndexes()
{
    TStarFileWriter::AllocateIndexes();
    // One entry per meta chunk, so SetMetaGrid must have set the count already.
    fMetaIndex.assign(size_t(fMetaCount), TMetaIndexEntry());
}

void TMetaChunker::WriteIndexes()
{
    TStarFileWriter::WriteIndexes();
    fMetaIndexOffset = OutputPosition();
    LStream& out = OutputStream();
    // Each entry takes 4 + 1 + 1 + 4 + 4 + 2 = 16 bytes. fMetaIndexSize is reckoned from
    // kMetaIndexEntrySize, so the two must change together.
    for (const TMetaIndexEntry& entry : fMetaIndex) {
        out.WriteUInt32(0);   // where a reader keeps the loaded block
        out.WriteUInt8(1);
        out.WriteUInt8(0);
        out.WriteInt32(entry.fOffset);
        out.WriteInt32(entry.fSize);
        out.WriteInt16(0);    // where a reader keeps the load state
    }
    CheckOutput();
}

std::unique_ptr<TDataFileHeader> TMetaChunker::NewHeader()
{
    return std::make_unique<TStarFileHeader>();
}

void TMetaChunker::FillHeader()
{
    TStarFileWriter::FillHeader();
    TStarFileHeader& header = StarHeader();
    header.SetName("Meta Data");
    // The casts lose nothing while the grid is the one CheckGrid passed, with each of these counts
    // from 1 to 32767.
    header.fMetaRowsPerCell = SInt16(fMetaRowsPerCell);
    header.fMetaColumnsPerCell = SInt16(fMetaColumnsPerCell);
    header.fCapRows = SInt16(fCapRows);
    header.fMetaRows = SInt16(fMetaRows);
    header.fMetaColumns = SInt16(fMetaColumns);
    header.fMetaIndexOffset = fMetaIndexOffset;
    header.fMetaIndexSize = fMetaIndexSize;
}

TStarFileHeader& TMetaChunker::StarHeader()
{
    // A converter's own header must derive from the star file header.
    auto* header = dynamic_cast<TStarFileHeader*>(fHeader.get());
    ThrowIfNil_(header);
    return *header;
}

TChunkCell TMetaChunker::ChunkToMeta(TChunkCell cell)
{
    if (cell.v < fCapRows || cell.v >= Rows() - fCapRows) {
        SignalString_("Requested Meta for chunk in cap");
        return TChunkCell();
    }
    // Columns wrap round the circle: of 360 columns, column 365 counts as 5.
    return TChunkCell{SInt16((cell.v - fCapRows) / fMetaRowsPerCell),
                      SInt16((cell.h % Columns()) / fMetaColumnsPerCell)};
}

TChunkCell TMetaChunker::MetaToChunk(TChunkCell meta)
{
    return TChunkCell{SInt16(meta.v * fMetaRowsPerCell + fCapRows), SInt16(meta.h * fMetaColumnsPerCell)};
}

SInt32 TMetaChunker::MetaIndexOfChunk(TChunkCell cell)
{
    if (cell.v < fCapRows)
        return kNorthCapMetaEntry;
    if (cell.v >= Rows() - fCapRows)
        return kSouthCapMetaEntry;
    const TChunkCell meta = ChunkToMeta(cell);
    // Grid entries run along each meta row, the northernmost first: with 18 meta columns, meta
    // cell (9, 3) is 9 * 18 + 3 = 165 places after the first.
    const SInt32 entry = kFirstGridMetaEntry + meta.v * fMetaColumns + meta.h;
    if (entry >= fMetaCount)
        SignalString_("Array offset too large.");
    return entry;
}

void TMetaChunker::SetMetaIndexEntry(SInt32 entry, SInt32 fileOffset, SInt32 size)
{
    // Before AllocateIndexes the index is empty, so any entry throws here.
    if (entry < 0 || entry >= SInt32(fMetaIndex.size()))
        Throw_(kGridLimitFault);
    fMetaIndex[size_t(entry)] = TMetaIndexEntry{fileOffset, size, true};
}

void TMetaChunker::WriteSouthCap()
{
    fMetaStart = OutputPosition();
    WriteZeros(Columns() * fCapRows * kChunkIndexEntrySize);
    ShowProgress("South Cap", 0);
    // The polar row is a single chunk, written under column 0, though the placeholder has room for
    // a full row of entries. With 180 rows and caps of 10, row 179 comes first, then 178 up to
    // 170; a cap of one row skips the loop.
    WritePolarChunk(Rows() - 1);
    for (SInt32 row = Rows() - 2; row >= Rows() - fCapRows; --row)
        WriteCapRow(row);
    FinishMetaChunk(TChunkCell{SInt16(Rows() - fCapRows), 0}, fCapRows, Columns(), kSouthCapMetaEntry);
}

void TMetaChunker::WriteNorthCap()
{
    fMetaStart = OutputPosition();
    WriteZeros(Columns() * fCapRows * kChunkIndexEntrySize);
    ShowProgress("North Cap", 0);
    // The pole comes last here, which keeps the rows going northwards to the end of the file's
    // records.
    for (SInt32 row = fCapRows - 1; row >= 1; --row)
        WriteCapRow(row);
    WritePolarChunk(0);
    FinishMetaChunk(TChunkCell{0, 0}, fCapRows, Columns(), kNorthCapMetaEntry);
}

void TMetaChunker::WritePolarChunk(SInt32 row)
{
    WriteChunk(TChunkCell{SInt16(row), 0}, fMetaStart);
    ShowProgress(nullptr, 1);
}

void TMetaChunker::WriteCapRow(SInt32 row)
{
    for (SInt32 h = 0; h < Columns(); ++h) {
        WriteChunk(TChunkCell{SInt16(row), SInt16(h)}, fMetaStart);
        if (fPerChunkProgress)
            ShowProgress(nullptr, 1);
    }
    // Reports the same number of steps as chunk by chunk, in a single call.
    if (!fPerChunkProgress)
        ShowProgress(nullptr, Columns());
}
