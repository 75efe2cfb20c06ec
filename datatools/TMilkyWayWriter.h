// The writer of a Milky Way data file (kind 4, or 5 for the second Milky
// Way): the outline's loops, laid out on the plane of right ascension and
// declination, cut along the chunk grid's cells, each cell's pieces written
// as one polygon of its chunk (see layers/MilkyWayChunk.h).
#pragma once

#include "datatools/MilkyWayCutting.h"
#include "datatools/TMetaChunker.h"
#include "layers/MilkyWayChunk.h"

#include <vector>

// The grid of the files the build writes: 10-degree cells, cap rows of one
// cell, meta cells of 4 rows and 6 columns.
constexpr SInt32 kMilkyWayRows = 18;
constexpr SInt32 kMilkyWayColumns = 36;
constexpr SInt32 kMilkyWayCapRows = 1;
constexpr SInt32 kMilkyWayMetaColumns = 6;
constexpr SInt32 kMilkyWayMetaRows = 4;

// The brightness code of a chunk holding part of the outline: the outline
// has no magnitude, and its layer decides against the sky itself.
constexpr SInt16 kMilkyWayChunkCode = 0;

class TMilkyWayWriter : public TMetaChunker {
public:
    // Writes to target without asking, showing no progress and no dialog.
    TMilkyWayWriter(std::vector<TPlaneLoop> loops, UInt8 kind, const FileSpec& target);

    // The chunk's bytes for the cell's pieces: nothing for none.
    static std::vector<UInt8> EncodeCell(const std::vector<TPlaneLoop>& pieces);

protected:
    bool CreateOutputFile() override;
    bool LoadRawInput() override;
    void ReportError(ExceptionCode code) override;
    void SetUp() override;
    void FillHeader() override;
    SInt16 WriteChunkStars(TChunkCell cell, const TSkyRect& rect) override;

private:
    std::vector<TPlaneLoop> fLoops;
    TOutlineGrid fGrid{kMilkyWayRows, kMilkyWayColumns};
    std::vector<TPlaneLoop> fSplit;
    TOutlineGrid::TLinePoints fLines;
    FileSpec fTarget;
    UInt8 fKind;
};

// The unit vector of a point of the plane, as the file stores it.
TFixedVector FixedVectorOfPlanePoint(const TPlanePoint& point);
