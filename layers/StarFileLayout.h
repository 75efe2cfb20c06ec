// The fixed numbers of the chunked star file and the packing of its index
// entries, shared by the writer and the reader.
//
// The sky is cut into R rows of declination (row 0 at the north pole) and C
// columns of right ascension; rows 0 and R - 1 are one polar chunk each.
// Neighbouring cells are grouped into meta chunks, the unit of loading:
// the rows of each polar cap make one meta chunk, the rows between them a
// grid of meta cells. Every integer in the file is big-endian.
#pragma once

#include "toolbox/ToolboxTypes.h"

// File type and creator of a chunked star file, and its name ending.
constexpr OSType kStarFileCreator = FourCharCode("dOZE");
constexpr OSType kStarFileType = FourCharCode("xDAT");
constexpr const char* kStarFileExtension = ".ssd";

// The version of the chunk index entries written; 1000 files (an older
// entry layout) are still read.
constexpr SInt32 kStarFileVersion = 2000;
constexpr SInt32 kOldStarFileVersion = 1000;

// Magnitude codes are hundredths of a magnitude; this one means none.
constexpr SInt16 kNoMagnitudeCode = 32767;

constexpr SInt32 kDataFileHeaderSize = 86;
constexpr SInt32 kStarFileHeaderSize = 104;
constexpr SInt32 kHeaderNameFieldSize = 64;
constexpr SInt32 kChunkIndexEntrySize = 8;
constexpr SInt32 kMetaIndexEntrySize = 16;

// A chunk's byte size has 22 bits of its index entry.
constexpr SInt32 kMostChunkBytes = (1 << 22) - 1;
// The brightness field has the 10 bits above it.
constexpr UInt32 kMostBrightnessField = 1023;

// Meta index entries 0 and 1 are the caps; the grid's follow.
constexpr SInt32 kNorthCapMetaEntry = 0;
constexpr SInt32 kSouthCapMetaEntry = 1;
constexpr SInt32 kFirstGridMetaEntry = 2;

// A cell of the grid, or of the meta grid: row v, column h.
struct TChunkCell {
    SInt16 v = 0;
    SInt16 h = 0;
    bool operator==(const TChunkCell&) const = default;
};

// The part of the sky one chunk covers, in radians.
struct TSkyRect {
    double decBottom = 0;
    double raStart = 0;
    double decTop = 0;
    double raEnd = 0;
};

// A chunk index entry as it stands in the file (host order in memory).
struct TChunkIndexEntry {
    UInt32 fBrightnessAndSize = 0;
    UInt32 fOffset = 0;
    bool operator==(const TChunkIndexEntry&) const = default;
};

// The brightness field of a magnitude code: 0.04 magnitude steps from -4.00,
// clamped to 0 and 1023 (so 32767, "nothing here", gives 1023).
UInt32 BrightnessFieldOfCode(SInt32 code);
// The brightest magnitude code a brightness field stands for.
SInt16 CodeOfBrightnessField(UInt32 field);

// The first word of an entry; size must be at most kMostChunkBytes.
UInt32 PackChunkWord(SInt32 code, SInt32 size);
inline UInt32 ChunkWordSize(UInt32 word) { return word & UInt32(kMostChunkBytes); }
inline UInt32 ChunkWordBrightness(UInt32 word) { return word >> 22; }

// The number of cell (v, h) in a chunk index of R rows: column-major.
inline SInt32 ChunkIndexNumber(TChunkCell cell, SInt32 rows)
{
    return SInt32(cell.h) * rows + cell.v;
}
