// Chunked star-data files laid out by hand, byte for byte, for tests of the
// reader: the header, the South cap, the grid meta chunks from the southern
// meta row up, the North cap, the chunk index and the meta index, each
// meta chunk starting with the index of its own chunks.
#pragma once

#include "support/big_endian_bytes.h"
#include "toolbox/ToolboxTypes.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace TestSupport {

using FileBytes = std::vector<UInt8>;

// The defaults give 20 rows less two caps of 4, so 12 grid rows in 3 meta rows of 4, and 20
// columns in 2 meta columns of 10: 6 grid meta chunks and 2 caps.
struct ChunkedLayout {
    UInt8 kind = 0;
    // Build zero-fills this many bytes and WriteHeader then writes up to byte 103, so it must be
    // at least 104.
    SInt32 headerSize = 104;
    SInt32 version = 2000;
    SInt16 rows = 20;
    SInt16 columns = 20;
    SInt16 capRows = 4;
    SInt16 metaRowHeight = 4;     // rows per meta chunk
    SInt16 metaColumnWidth = 10;  // columns per meta chunk
    SInt16 faintCode = 32767;
};

// Where the built file keeps its parts.
struct ChunkedFile {
    FileBytes bytes;
    SInt32 chunkIndexOffset = 0;
    SInt32 metaIndexOffset = 0;
    // Offsets count from the start of the file. Entry order differs from file order, since the
    // South cap is entry 1 but is written first.
    std::vector<SInt32> metaOffsets;   // by meta index entry
    std::vector<SInt32> metaSizes;
};

class ChunkedFileBuilder {
public:
    explicit ChunkedFileBuilder(const ChunkedLayout& layout) : fLayout(layout) {}

    // The records of the cell, with the magnitude code of its brightest.
    void AddRecords(SInt32 row, SInt32 column, const FileBytes& records, SInt16 code)
    {
        // A second call for the same cell replaces its records and code.
        fCells[{row, column}] = {records, code};
    }

    // The division drops a remainder, so the rows between the caps must be a multiple of
    // metaRowHeight, or the rows left over fall into no meta chunk. The columns follow the same
    // rule.
    SInt16 MetaRows() const { return SInt16((fLayout.rows - 2 * fLayout.capRows) / fLayout.metaRowHeight); }
    SInt16 MetaColumns() const { return SInt16(fLayout.columns / fLayout.metaColumnWidth); }

    ChunkedFile Build() const
    {
        ChunkedFile file;
        FileBytes& out = file.bytes;
        // The header's space is reserved first so that every later offset already counts from the
        // start of the file.
        out.assign(size_t(fLayout.headerSize), 0);
        const SInt32 metaCount = MetaRows() * MetaColumns() + 2;
        file.metaOffsets.assign(size_t(metaCount), 0);
        file.metaSizes.assign(size_t(metaCount), 0);
        std::vector<UInt8> chunkIndex(size_t(fLayout.rows) * fLayout.columns * 8, 0);
        const SInt32 k = fLayout.capRows;
        const SInt32 r = fLayout.rows;
        WriteMeta(file, chunkIndex, 1, r - k, 0, k, fLayout.columns);
        for (SInt32 mv = MetaRows() - 1; mv >= 0; --mv) {
            // Entries 0 and 1 are the North and South caps, so the grid starts at 2. By default mv
            // 2 and mh 1 give entry 2 + 2 * 2 + 1 = 7, whose block starts at row 12, column 10.
            for (SInt32 mh = 0; mh < MetaColumns(); ++mh)
                WriteMeta(file, chunkIndex, 2 + mv * MetaColumns() + mh, k + mv * fLayout.metaRowHeight,
                          mh * fLayout.metaColumnWidth, fLayout.metaRowHeight, fLayout.metaColumnWidth);
        }
        WriteMeta(file, chunkIndex, 0, 0, 0, k, fLayout.columns);
        file.chunkIndexOffset = SInt32(out.size());
        out.insert(out.end(), chunkIndex.begin(), chunkIndex.end());
        file.metaIndexOffset = SInt32(out.size());
        for (SInt32 entry = 0; entry < metaCount; ++entry) {
            const size_t at = out.size();
            out.resize(at + 16, 0);
            out[at + 4] = 1;
            Put32(out, at + 6, file.metaOffsets[size_t(entry)]);
            Put32(out, at + 10, file.metaSizes[size_t(entry)]);
        }
        // The header comes last because it holds the offsets of both indexes, known only now.
        WriteHeader(file, metaCount);
        return file;
    }

    static void Put16(FileBytes& bytes, size_t at, SInt32 value)
    {
        bytes[at] = UInt8(UInt32(value) >> 8);
        bytes[at + 1] = UInt8(value);
    }

    static void Put32(FileBytes& bytes, size_t at, SInt32 value) { PutInt32(bytes, at, value); }

private:
    struct Cell {
        FileBytes records;
        SInt16 code = 32767;
    };

    bool HoldsChunk(SInt32 row, SInt32 column) const
    {
        // The first and last rows have a single chunk each, at column 0; the index entries of
        // their other columns stay zero.
        return column == 0 || (row > 0 && row < fLayout.rows - 1);
    }

    // The entry of a chunk in the layout of the file's version.
    void PutEntry(FileBytes& bytes, size_t at, SInt16 code, SInt32 offset, SInt32 size) const
    {
        if (fLayout.version == 1000) {
            Put16(bytes, at, code);
            Put16(bytes, at + 2, size);
        } else {
            // The code shares a word with the size: 10 bits above 22. Code 0 gives 400 / 4 = 100,
            // and 32767 is clamped to 1023. A size of 4194304 or more would run into the code's
            // bits.
            const SInt32 field = std::clamp((SInt32(code) + 400) / 4, 0, 1023);
            Put32(bytes, at, SInt32((UInt32(field) << 22) | UInt32(size)));
        }
        Put32(bytes, at + 4, offset);
    }

    // One meta chunk of the block of cells: its own index, then the records
    // of its chunks column by column.
    void WriteMeta(ChunkedFile& file, FileBytes& chunkIndex, SInt32 entry, SInt32 firstRow,
                   SInt32 firstColumn, SInt32 rowCount, SInt32 columnCount) const
    {
        FileBytes& out = file.bytes;
        const size_t start = out.size();
        // The meta chunk's own index is reserved before any records, so the first records of a
        // default grid block start at offset 4 * 10 * 8 = 320.
        out.resize(start + size_t(rowCount) * columnCount * 8, 0);
        for (SInt32 c = 0; c < columnCount; ++c) {
            for (SInt32 v = 0; v < rowCount; ++v) {
                const SInt32 row = firstRow + v;
                const SInt32 column = firstColumn + c;
                if (!HoldsChunk(row, column))
                    continue;
                // A cell without records still gets an entry, with size 0, code 32767 and the
                // current offset.
                Cell cell;
                if (auto found = fCells.find({row, column}); found != fCells.end())
                    cell = found->second;
                const SInt32 offset = SInt32(out.size() - start);
                out.insert(out.end(), cell.records.begin(), cell.records.end());
                const SInt32 size = SInt32(cell.records.size());
                PutEntry(out, start + size_t(c * rowCount + v) * 8, cell.code, offset, size);
                // Both indexes run down the rows of one column before the next, and both hold the
                // offset from the start of the meta chunk. Row 12, column 10 lies at (10 * 20 +
                // 12) * 8 = 1696 here, but at 0 in its own meta chunk.
                PutEntry(chunkIndex, size_t(column * fLayout.rows + row) * 8, cell.code, offset, size);
            }
        }
        file.metaOffsets[size_t(entry)] = SInt32(start);
        file.metaSizes[size_t(entry)] = SInt32(out.size() - start);
    }

    void WriteHeader(ChunkedFile& file, SInt32 metaCount) const
    {
        FileBytes& out = file.bytes;
        // The smallest code counts as the brightest; with no cells added it stays 32767.
        SInt16 brightest = 32767;
        for (const auto& cell : fCells)
            brightest = std::min(brightest, cell.second.code);
        out[0] = fLayout.kind;
        Put32(out, 2, fLayout.version);
        Put16(out, 6, brightest);
        Put16(out, 8, fLayout.faintCode);
        Put16(out, 10, fLayout.rows);
        Put16(out, 12, fLayout.columns);
        Put32(out, 14, file.chunkIndexOffset);
        Put32(out, 18, fLayout.rows * fLayout.columns * 8);
        const char name[] = "Meta Data";
        // The name is stored as a length byte, here 9, and its characters without the closing
        // zero.
        out[22] = UInt8(sizeof(name) - 1);
        std::copy(name, name + sizeof(name) - 1, out.begin() + 23);
        Put16(out, 86, fLayout.metaRowHeight);
        Put16(out, 88, fLayout.metaColumnWidth);
        Put16(out, 90, fLayout.capRows);
        Put16(out, 92, MetaRows());
        Put16(out, 94, MetaColumns());
        Put32(out, 96, file.metaIndexOffset);
        Put32(out, 100, metaCount * 16);
    }

    ChunkedLayout fLayout;
    std::map<std::pair<SInt32, SInt32>, Cell> fCells;
};

} // namespace TestSupport
