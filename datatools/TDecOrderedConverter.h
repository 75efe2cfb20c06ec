// The base of the converters whose input is a text catalogue sorted by
// declination from south to north. The meta chunker asks for the cells of
// one group of rows at a time, from the south pole northwards; this class
// reads each group's rows (bands) from the text into buffers of fixed-size
// records, lets the converter sort them, and serves every cell of the group
// from memory. Band buffers grow with their band, so a catalogue crowded
// into a few rows converts as well as an even one.
#pragma once

#include "datatools/TMetaChunker.h"

class LString;

class TDecOrderedConverter : public TMetaChunker {
public:
    // Records of recordSize bytes, the first firstRecordOffset bytes into a
    // band (after its 4-byte count); expectedRecords sizes the first buffers.
    TDecOrderedConverter(LStream* rawInput, SInt32 recordSize, SInt32 firstRecordOffset,
                         SInt32 expectedRecords);
    ~TDecOrderedConverter() override;

    void SetChunkGrid(SInt32 columns, SInt32 rows, SInt32 faintLimit) override;
    bool LoadRawInput() override;

    // The band buffer of the cell's row: its record count (host order) in
    // the first 4 bytes, record i at BandRecord(band, i). Valid until the
    // next GetBand.
    UInt8* GetBand(TChunkCell cell);
    static SInt32 BandRecordCount(const UInt8* band);
    UInt8* BandRecord(UInt8* band, SInt32 index) const;

    // The row whose band takes an object of that declination from a text
    // sorted south to north (an object on a row's northern edge belongs to
    // that row), and the column of a right ascension. Each is worked out
    // once per object, so that an object on an edge lands in one cell.
    static SInt32 RowOfDeclination(double declination, SInt32 rows);
    static SInt32 ColumnOfRightAscension(double rightAscension, SInt32 columns);

    static double SexagesimalToValue(SInt32 whole, SInt32 minutes, SInt32 seconds, char sign);
    static double SexagesimalTenthsToValue(SInt32 whole, SInt32 minutes, SInt32 tenths, char sign);

    void SetExpectedRecords(SInt32 count) { fExpectedRecords = count; }
    SInt32 BandCapacity() const { return fBandCapacity; }

protected:
    // Reads the row's records into band bandIndex; the number read.
    virtual SInt32 ReadBand(SInt32 bandIndex, SInt32 row);
    // Reads the next record of the input into record when the object lies
    // at or south of northEdge (radians); otherwise (or at the end of the
    // input) false, and the record is left to the band that takes it. The
    // base reads a line of the raw input and counts its lines.
    virtual bool TakeRecord(double northEdge, void* record);

    // --- Supplied by each converter ---
    // Orders the records of one band.
    virtual void SortBand(UInt8* band) = 0;
    // Fills record from line; true when the object lies at or south of
    // northEdge (radians), so that it belongs to the band being read.
    virtual bool ParseRecord(double northEdge, const LString& line, void* record) = 0;

    SInt32 fExpectedRecords;
    SInt32 fFirstLoadedBand;
    SInt32 fLastLoadedBand;
    SInt32 fBandCapacity = 0;
    SInt32 fRecordSize;
    SInt32 fFirstRecordOffset;

private:
    // Room for one more record after count records, growing the buffer.
    UInt8* RecordSlot(SInt32 bandIndex, SInt32 count);
    SInt32 GroupSize(SInt32 row) const;

    std::vector<std::vector<UInt8>> fBands;
};
