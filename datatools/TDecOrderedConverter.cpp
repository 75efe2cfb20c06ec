/*
 * Turns a text catalogue sorted by declination into bands, one buffer of records per row of cells.
 * When GetBand is asked for a row outside the group in memory, it has ReadBand fill each buffer
 * through TakeRecord until a line lies too far north, then lets SortBand order them. The text is
 * read forward, so groups must be asked for from the south pole northwards, each by its
 * southernmost row first. SetChunkGrid must come before LoadRawInput, which sizes the buffers from
 * the grid.
 */
#include "datatools/TDecOrderedConverter.h"

#include "core/LStream.h"
#include "core/LString.h"
#include "datatools/DataLines.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// Above any row number, so the range test in GetBand fails until a first group has been read.
constexpr SInt32 kNothingLoaded = 2147483647;
constexpr SInt32 kCountBytes = 4;
// Past every declination: the northernmost band takes whatever is left, so
// an object on the pole is kept however its declination was rounded.
constexpr double kBeyondNorthPole = 99.0;

} // namespace

TDecOrderedConverter::TDecOrderedConverter(LStream* rawInput, SInt32 recordSize, SInt32 firstRecordOffset,
                                           SInt32 expectedRecords)
    : TMetaChunker(rawInput), fExpectedRecords(expectedRecords), fFirstLoadedBand(kNothingLoaded),
      fLastLoadedBand(kNothingLoaded), fRecordSize(recordSize), fFirstRecordOffset(firstRecordOffset)
{
    // A smaller offset would let the first record overwrite the band's count.
    SignalIf_(firstRecordOffset < kCountBytes || recordSize < 1);
}

TDecOrderedConverter::~TDecOrderedConverter() = default;

void TDecOrderedConverter::SetChunkGrid(SInt32 columns, SInt32 rows, SInt32 faintLimit)
{
    TMetaChunker::SetChunkGrid(columns, rows, faintLimit);
    // Five times a row's even share, plus 400: 180000 records over 180 rows give 5400. A later
    // SetExpectedRecords leaves it as it is.
    fBandCapacity = (rows > 0 ? fExpectedRecords / rows : 0) * 5 + 400;
}

// Enough buffers for the larger of a cap and a meta row, each sized for the
// expected band; a band holding more grows its own buffer.
bool TDecOrderedConverter::LoadRawInput()
{
    const SInt32 buffers = std::max(fCapRows, fMetaRowsPerCell);
    fBands.assign(size_t(std::max(buffers, 1)), std::vector<UInt8>());
    for (std::vector<UInt8>& band : fBands)
        band.resize(size_t(fFirstRecordOffset) + size_t(fBandCapacity) * size_t(fRecordSize));
    fFirstLoadedBand = fLastLoadedBand = kNothingLoaded;
    return true;
}

SInt32 TDecOrderedConverter::GroupSize(SInt32 row) const
{
    if (row < fCapRows || row >= Rows() - fCapRows)
        return fCapRows;
    return fMetaRowsPerCell;
}

UInt8* TDecOrderedConverter::GetBand(TChunkCell cell)
{
    const SInt32 row = cell.v;
    // Buffers run northwards: with rows 154 to 169 loaded, row 169 is in buffer 0 and row 154 in
    // buffer 15.
    if (row >= fFirstLoadedBand && row <= fLastLoadedBand)
        return fBands[size_t(fLastLoadedBand - row)].data();
    const SInt32 count = std::min(GroupSize(row), row + 1);
    ShowProgress("Reading", 0);
    for (SInt32 k = 0; k < count; ++k)
        ReadBand(k, row - k);
    ShowProgress("Sorting", 0);
    for (SInt32 k = 0; k < count; ++k)
        SortBand(fBands[size_t(k)].data());
    fFirstLoadedBand = row - (count - 1);
    fLastLoadedBand = row;
    return fBands[0].data();
}

SInt32 TDecOrderedConverter::BandRecordCount(const UInt8* band)
{
    SInt32 count = 0;
    std::memcpy(&count, band, kCountBytes);
    return count;
}

UInt8* TDecOrderedConverter::BandRecord(UInt8* band, SInt32 index) const
{
    return band + fFirstRecordOffset + size_t(index) * size_t(fRecordSize);
}

UInt8* TDecOrderedConverter::RecordSlot(SInt32 bandIndex, SInt32 count)
{
    if (size_t(bandIndex) >= fBands.size())
        fBands.resize(size_t(bandIndex) + 1);
    std::vector<UInt8>& band = fBands[size_t(bandIndex)];
    const size_t needed = size_t(fFirstRecordOffset) + (size_t(count) + 1) * size_t(fRecordSize);
    // Growing can move the buffer, so an earlier slot address may no longer hold; ReadBand asks
    // for a new one before each record.
    if (band.size() < needed)
        band.resize(std::max(needed, band.size() * 2));
    return band.data() + needed - size_t(fRecordSize);
}

SInt32 TDecOrderedConverter::ReadBand(SInt32 bandIndex, SInt32 row)
{
    // Row 0 is the northernmost. The southern edge is not tested: the bands read before have
    // already taken what lies beyond it.
    const double northEdge = row == 0 ? kBeyondNorthPole : std::numbers::pi / 2 - (std::numbers::pi / Rows()) * row;
    SInt32 count = 0;
    while (TakeRecord(northEdge, RecordSlot(bandIndex, count)))
        ++count;
    std::memcpy(fBands[size_t(bandIndex)].data(), &count, kCountBytes);
    return count;
}

bool TDecOrderedConverter::TakeRecord(double northEdge, void* record)
{
    LString255 line;
    line.SetCompareFunc(LString::CompareBytes);
    const SInt32 marker = fRawStream->GetMarker();
    SInt32 linesRead = 0;
    bool found = false;
    try {
        found = ReadDataLine(*fRawStream, line, &linesRead);
    } catch (...) {
        fLineCount += linesRead;
        throw;
    }
    // Counted before ParseRecord runs, so that when it throws, fLineCount already includes its
    // line.
    fLineCount += linesRead;
    if (found && ParseRecord(northEdge, line, record))
        return true;
    // The line belongs to a band further north (with any comment lines
    // before it): it is read again, and counted, there.
    if (found)
        fLineCount -= linesRead;
    fRawStream->MoveMarker(marker, kStreamFromStart);
    return false;
}

SInt32 TDecOrderedConverter::RowOfDeclination(double declination, SInt32 rows)
{
    const double height = std::numbers::pi / rows;
    auto northEdge = [&](SInt32 row) { return std::numbers::pi / 2 - height * row; };
    // The division may round an object near an edge into the neighbouring row, so the loops settle
    // it with the same edge formula as ReadBand. With 4 rows, declination 0 is the northern edge
    // of row 2 and gives 2.
    SInt32 row = SInt32(std::clamp(std::floor((std::numbers::pi / 2 - declination) / height), 0.0,
                                   double(rows - 1)));
    while (row < rows - 1 && declination <= northEdge(row + 1))
        ++row;
    while (row > 0 && declination > northEdge(row))
        --row;
    return row;
}

SInt32 TDecOrderedConverter::ColumnOfRightAscension(double rightAscension, SInt32 columns)
{
    const double width = 2 * std::numbers::pi / columns;
    // Nothing wraps round: with 360 columns, a right ascension of 2 pi gives column 359, not 0.
    return std::clamp(SInt32(std::floor(rightAscension / width)), 0, columns - 1);
}

double TDecOrderedConverter::SexagesimalToValue(SInt32 whole, SInt32 minutes, SInt32 seconds, char sign)
{
    // The sign comes apart from the whole part because a whole part of 0 cannot carry it: 0, 30, 0
    // with '-' gives -0.5.
    const double value = whole + (minutes + seconds / 60.0) / 60.0;
    return sign == '-' ? -value : value;
}

double TDecOrderedConverter::SexagesimalTenthsToValue(SInt32 whole, SInt32 minutes, SInt32 tenths, char sign)
{
    // A minute has 600 tenths of a second: 5, 30, 300 gives 5 + 30.5 / 60, about 5.508.
    const double value = whole + (minutes + tenths / 600.0) / 60.0;
    return sign == '-' ? -value : value;
}
