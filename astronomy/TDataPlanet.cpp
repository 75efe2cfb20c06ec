/*
 * Reads, checks, writes and clones the records of bodies whose positions come from periodic
 * series, and hands out their coefficients ready for use. The reading constructor takes in the
 * tables and tests them against the size of the data block, so a bad range is refused before it
 * can serve as an index. GetPlanetData later loads the block through fDatum and has
 * ReadPlanetTerms convert it once per load. HasTermTables decides which of the two table layouts
 * is read, checked and written.
 */
#include "astronomy/TDataPlanet.h"

#include "core/LFileStream.h"
#include "core/TLazyDatum.h"
#include "core/UDebugging.h"
#include "toolbox/TbMemory.h"

#include <algorithm>
#include <string>

namespace {

constexpr SInt32 kPlanetTermSize = 24;   // three doubles
// Four int16 multipliers take 8 bytes and two doubles 16. A latitude term has one double, hence 16
// in all, and the block comes to 60 * 24 + 60 * 16 = 2400 bytes.
constexpr SInt32 kLunarLongitudeTermSize = 24;
constexpr SInt32 kLunarLatitudeTermSize = 16;
// 43 * 3 * 2 = 258 bytes, after which the doubles begin.
constexpr SInt32 kNinthMultiplierBytes = kPlutoTermCount * 3 * 2;

// Reverses without asking for the host's byte order, which suits a little-endian host. A second
// pass over the same value would undo the first.
void SwapInPlace(UInt8* bytes, SInt32 width)
{
    std::reverse(bytes, bytes + width);
}

void SwapRun(UInt8* bytes, SInt32 count, SInt32 width)
{
    for (SInt32 i = 0; i < count; ++i)
        SwapInPlace(bytes + i * width, width);
}

} // namespace

TDataPlanet::TDataPlanet(PlanetKind kind, SInt32 id, SInt32 parentID)
    : TStaticPlanet(kind, id, parentID)
{
}

TDataPlanet::TDataPlanet(PlanetKind kind, LStream& stream, LFileStream* file, SInt16 pictureFile)
    : TStaticPlanet(kind, stream, pictureFile)
{
    // The order matters: the checks need the fields that ReadExtension fills, and the term checks
    // rely on a data length that CheckDataBlock has accepted. The datum is made last, from an
    // offset and length known to lie in the file.
    ReadExtension(stream);
    CheckRecordComplete(stream);
    CheckDataBlock(file);
    if (HasTermTables())
        CheckTermTables();
    else
        CheckTermCounts(kind == kLunarPlanetKind ? SInt32(kLunarTermCount) : SInt32(kPlutoTermCount));
    fDataFile = file;
    fDatum = std::make_unique<TLazyDatum>(file, fDataOffset, fDataLength);
}

TDataPlanet::TDataPlanet(const TDataPlanet& other)
    : TStaticPlanet(other), fDataOffset(other.fDataOffset), fDataLength(other.fDataLength),
      fDataFile(other.fDataFile)
{
    // Both tables are copied as one flat run from their first element: 3 * 6 = 18 ranges, then all
    // the counts.
    std::copy_n(&other.fTermRanges[0][0], kTermCoordinates * kTermPowers, &fTermRanges[0][0]);
    std::copy_n(&other.fCountTables[0][0][0][0], sizeof(fCountTables) / sizeof(SInt32),
                &fCountTables[0][0][0][0]);
    std::copy_n(other.fTermCounts, kSeriesLevels, fTermCounts);
    // Each description loads (and converts) its own copy of the block.
    if (other.fDatum != nullptr)
        fDatum = std::make_unique<TLazyDatum>(fDataFile, fDataOffset, fDataLength);
}

TDataPlanet::~TDataPlanet() = default;

// The caller owns the result. A TBodyTexture cannot be copied, so the new body reloads its own.
TStaticPlanet* TDataPlanet::ClonePlanet() const
{
    auto* copy = new TDataPlanet(*this);
    copy->ReloadTextures();
    return copy;
}

// Depends on fKind alone, which the base constructor has set by the time the record is read.
Boolean TDataPlanet::HasTermTables() const
{
    return fKind != kLunarPlanetKind && fKind != kNinthPlanetKind;
}

void TDataPlanet::ReadExtension(LStream& stream)
{
    fDataOffset = stream.ReadInt32();
    fDataLength = stream.ReadInt32();
    if (!HasTermTables()) {
        for (SInt32& count : fTermCounts)
            count = stream.ReadInt32();
        return;
    }
    for (auto& coordinate : fTermRanges) {
        for (TPlanetTermRange& range : coordinate) {
            range.first = stream.ReadInt32();
            range.count = stream.ReadInt32();
        }
    }
    // The file varies the coordinate fastest while the array has it as first index, so the table
    // cannot be read in one run. The first three numbers go to [0][0][0][0], [1][0][0][0] and
    // [2][0][0][0]. WritePlanetRecord keeps the same order.
    for (SInt32 span = 0; span < kTermSpans; ++span)
        for (SInt32 level = 0; level < kTermLevels; ++level)
            for (SInt32 power = 0; power < kTermPowers; ++power)
                for (auto& table : fCountTables)
                    table[span][level][power] = stream.ReadInt32();
}

void TDataPlanet::CheckDataBlock(const LFileStream* file) const
{
    if (file == nullptr)
        RefuseRecord("there is no planet data file to hold its data block");
    const SInt64 fileLength = file->GetLength();
    const std::string block = "data block of " + std::to_string(fDataLength) +
                              " bytes at offset " + std::to_string(fDataOffset);
    // The sum is taken in 64 bits: offset 2147483000 and length 1000 would overflow 32 bits and
    // could pass for a small number.
    if (fDataOffset < 0 || fDataLength <= 0 || SInt64(fDataOffset) + fDataLength > fileLength)
        RefuseRecord((block + " does not lie inside the file of " +
                      std::to_string(fileLength) + " bytes").c_str());
    // Kinds with term tables need room for one term at least; CheckTermTables holds their ranges
    // to the real length. A longer block is accepted.
    const SInt32 needed = fKind == kLunarPlanetKind   ? kLunarBlockSize
                          : fKind == kNinthPlanetKind ? kNinthPlanetBlockSize
                                                      : kPlanetTermSize;
    if (fDataLength < needed)
        RefuseRecord((block + " is shorter than the " + std::to_string(needed) +
                      " bytes its kind needs").c_str());
}

void TDataPlanet::CheckTermTables() const
{
    static const char* const kCoordinateNames[kTermCoordinates] = {"longitude", "latitude",
                                                                      "radius"};
    // The division drops a partial term at the end: 100 bytes hold 4 terms, so range 2 + 2 passes
    // and range 3 + 2 is refused.
    const SInt64 termsInBlock = fDataLength / kPlanetTermSize;
    for (SInt32 c = 0; c < kTermCoordinates; ++c) {
        for (SInt32 power = 0; power < kTermPowers; ++power) {
            const TPlanetTermRange& range = fTermRanges[c][power];
            const std::string where = std::string(kCoordinateNames[c]) + " power " +
                                      std::to_string(power);
            if (range.first < 0 || range.count < 0 ||
                SInt64(range.first) + range.count > termsInBlock)
                RefuseRecord(("term range " + std::to_string(range.first) + " + " +
                              std::to_string(range.count) + " of " + where +
                              " lies outside the " + std::to_string(termsInBlock) +
                              " terms of its data block").c_str());
            // A count is how many terms of the range a level sums, so it
            // may not run past the range.
            for (const auto& spanTable : fCountTables[c])
                for (const auto& levelTable : spanTable) {
                    const SInt32 count = levelTable[power];
                    if (count < 0 || count > range.count)
                        RefuseRecord(("term count " + std::to_string(count) + " of " + where +
                                      " lies outside its range of " +
                                      std::to_string(range.count) + " terms").c_str());
                }
        }
    }
}

// The bound is the fixed number of terms of the kind, not one derived from fDataLength, because
// CheckDataBlock has already made sure that the block holds them all.
void TDataPlanet::CheckTermCounts(SInt32 termsInBlock) const
{
    for (SInt32 level = 0; level < kSeriesLevels; ++level) {
        if (fTermCounts[level] < 0 || fTermCounts[level] > termsInBlock)
            RefuseRecord(("term count " + std::to_string(fTermCounts[level]) + " of level " +
                          std::to_string(level) + " lies outside the " +
                          std::to_string(termsInBlock) + " terms of its data block").c_str());
    }
}

// Writes the description only, not the data block. The fields must follow the order in which
// ReadExtension takes them.
void TDataPlanet::WritePlanetRecord(LStream& stream, SInt32 a, SInt32 b)
{
    TStaticPlanet::WritePlanetRecord(stream, a, b);
    stream.WriteInt32(fDataOffset);
    stream.WriteInt32(fDataLength);
    if (fDataLength == 0)
        SignalString_("Data planet has no data!");
    // From here on the block is read from this file, which is not owned and must stay open. A new
    // datum replaces the old one, so the next GetPlanetData loads anew. With a stream that is no
    // file, the former source stays.
    if (auto* file = dynamic_cast<LFile*>(&stream)) {
        fDataFile = file;
        fDatum = std::make_unique<TLazyDatum>(file, fDataOffset, fDataLength);
    }
    if (!HasTermTables()) {
        for (SInt32 count : fTermCounts)
            stream.WriteInt32(count);
        return;
    }
    for (const auto& coordinate : fTermRanges) {
        for (const TPlanetTermRange& range : coordinate) {
            stream.WriteInt32(range.first);
            stream.WriteInt32(range.count);
        }
    }
    for (SInt32 span = 0; span < kTermSpans; ++span)
        for (SInt32 level = 0; level < kTermLevels; ++level)
            for (SInt32 power = 0; power < kTermPowers; ++power)
                for (const auto& table : fCountTables)
                    stream.WriteInt32(table[span][level][power]);
}

// The block may be purged between calls, so callers should ask again for each use and lock the
// handle before they keep a pointer into it.
Handle TDataPlanet::GetPlanetData()
{
    ThrowIfNil_(fDatum.get());
    Boolean loadedAfresh = false;
    fDatum->LoadLazyDatum(loadedAfresh);
    Handle data = fDatum->GetDatumHandle();
    // The conversion must run exactly once per load. Clearing the flag afterwards keeps the next
    // call from swapping the same bytes back.
    if (loadedAfresh) {
        ReadPlanetTerms(data);
        fDatum->ClearLoadedFlag();
    }
    return data;
}

void TDataPlanet::ReadPlanetTerms(Handle data) const
{
    // The handle is locked so that the pointer taken from it stays valid, and its former state is
    // put back at the end.
    const UInt8 savedState = TbGetHandleState(data);
    TbLockHandle(data);
    UInt8* bytes = reinterpret_cast<UInt8*>(*data);
    const SInt32 numBytes = TbGetHandleSize(data);
    if (HasTermTables()) {
        const SInt32 numTerms = numBytes / kPlanetTermSize;
        if (numBytes != numTerms * kPlanetTermSize)
            SignalString_("!(numBytes == numTerms*sizeof(PlanetTerm))");
        // Each term is three doubles, so 48 bytes make 2 terms and 6 swaps.
        SwapRun(bytes, numTerms * 3, 8);
    } else if (fKind == kLunarPlanetKind && numBytes >= kLunarBlockSize) {
        // The int16 multipliers and the doubles are swapped by their own widths; the doubles start
        // 8 bytes into the term.
        for (SInt32 i = 0; i < kLunarTermCount; ++i) {
            UInt8* term = bytes + i * kLunarLongitudeTermSize;
            SwapRun(term, 4, 2);
            SwapRun(term + 8, 2, 8);
        }
        // The latitude terms start at byte 60 * 24 = 1440.
        UInt8* latitude = bytes + kLunarTermCount * kLunarLongitudeTermSize;
        for (SInt32 i = 0; i < kLunarTermCount; ++i) {
            UInt8* term = latitude + i * kLunarLatitudeTermSize;
            SwapRun(term, 4, 2);
            SwapInPlace(term + 8, 8);
        }
    } else if (fKind == kNinthPlanetKind && numBytes >= kNinthPlanetBlockSize) {
        // 129 multipliers, then 258 doubles from byte 258. Swapping byte by byte needs no
        // alignment.
        SwapRun(bytes, kPlutoTermCount * 3, 2);
        SwapRun(bytes + kNinthMultiplierBytes, kPlutoTermCount * 6, 8);
    }
    TbSetHandleState(data, savedState);
}
