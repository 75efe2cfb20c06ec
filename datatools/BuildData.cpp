/*
 * Builds the planet data file in memory from a term index and a terms file, then writes it out in
 * one replacement. BuildPlanetFile reads both inputs; WritePlanetFile checks them before the first
 * byte goes out, then lays down a header, the terms, the Pluto and lunar series and one record per
 * built-in body. The stream positions noted on the way are handed to the records, so the series
 * have to come first. Refused input is signalled as text and then thrown as an error code.
 */
#include "datatools/BuildData.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/PlanetRecordReader.h"
#include "astronomy/TDataPlanet.h"
#include "core/LFile.h"
#include "core/LHandleStream.h"
#include "core/w_UAtomicFile.h"
#include "datatools/BuiltInBodies.h"
#include "datatools/BuiltInRecords.h"
#include "datatools/BuiltInSeries.h"
#include "toolbox/TbByteOrder.h"
#include "toolbox/TbMemory.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr SInt32 kIndexEntries = kTermCoordinates * kTermPowers;
constexpr SInt32 kRadiusCoordinate = 2;
// Levels below the finest are cut where the error falls below their
// threshold; the finest sums every term.
constexpr SInt32 kCutLevels = kTermLevels - 1;
// The section length and every offset are longs.
constexpr size_t kMostTermsBytes = size_t(INT32_MAX) - 65536;

struct IndexEntry {
    SInt32 first;
    SInt32 count;
};

// Each entry is two signed 16-bit values, first then count: entry 2 starts 8 bytes into its slot,
// with its count at byte 10. There is no bounds check, so the index must have passed the size
// check in CheckPlanetInputs.
IndexEntry ReadIndexEntry(std::span<const UInt8> termIndex, SInt16 slot, SInt32 entry)
{
    const UInt8* bytes = termIndex.data() + slot * kTermIndexSlotBytes + entry * 4;
    // The term index is the one little-endian input.
    return {TbLittleEndian::ReadS16(bytes), TbLittleEndian::ReadS16(bytes + 2)};
}

[[noreturn]] void RefuseInput(const std::string& problem)
{
    SignalString_(problem.c_str());
    Throw_(err_BadPlanetInput);
}

std::string EntryName(SInt16 slot, SInt32 entry)
{
    static const char* const kCoordinateNames[kTermCoordinates] = {"longitude", "latitude",
                                                                      "radius"};
    return "Term index slot " + std::to_string(slot) + " entry " + std::to_string(entry) + " (" +
           kCoordinateNames[entry / kTermPowers] + " power " +
           std::to_string(entry % kTermPowers) + ")";
}

void CheckSlot(std::span<const UInt8> termIndex, SInt16 slot, SInt32 termCount)
{
    const SInt32 base = ReadIndexEntry(termIndex, slot, 0).first;
    SInt32 total = 0;
    // Negative counts are left out, so that they cannot shrink the run before the loop below
    // refuses them.
    for (SInt32 e = 0; e < kIndexEntries; ++e)
        total += std::max<SInt32>(ReadIndexEntry(termIndex, slot, e).count, 0);
    for (SInt32 e = 0; e < kIndexEntries; ++e) {
        // Entries of 30 terms from term 100 and 20 from term 140 give a total of 50; the second
        // ends 60 terms past the base and is refused.
        const IndexEntry entry = ReadIndexEntry(termIndex, slot, e);
        const std::string series = EntryName(slot, e) + ": " + std::to_string(entry.count) +
                                   " terms from term " + std::to_string(entry.first);
        if (entry.first < 0 || entry.count < 0 || entry.first + entry.count > termCount)
            RefuseInput(series + " do not lie inside the " + std::to_string(termCount) +
                        " terms of the terms file");
        // The record keeps one data range per body: its series must follow
        // one another from its first.
        if (entry.first < base || entry.first - base + entry.count > total)
            RefuseInput(series + " lie outside the body's run of " + std::to_string(total) +
                        " terms from term " + std::to_string(base));
    }
    if (total == 0)
        RefuseInput("Term index slot " + std::to_string(slot) + " gives its body no terms");
}

// The whole data part of an input file.
std::vector<UInt8> ReadInput(const FileSpec& spec, const char* what)
{
    const std::string where = std::string(what) + " \"" + TbFileSpecPath(spec) + "\"";
    SInt16 ref = -1;
    OSErr err = TbOpenDataFile(&spec, kFileReadPermission, &ref);
    if (err != noErr) {
        SignalString_(("Cannot open the " + where + " (error " + std::to_string(err) + ")").c_str());
        Throw_(err);
    }
    std::vector<UInt8> bytes;
    SInt32 length = 0;
    // An error here skips the read but not the close, and is reported below like one of the read.
    err = TbGetFileLength(ref, &length);
    try {
        bytes.resize(size_t(std::max<SInt32>(length, 0)));
    } catch (const std::bad_alloc&) {
        TbCloseFile(ref);
        SignalString_("Not enough memory. Increase partition size for building.");
        Throw_(err_NoMemory);
    }
    SInt32 count = length;
    if (err == noErr)
        err = TbReadFile(ref, &count, bytes.data());
    TbCloseFile(ref);
    if (err != noErr) {
        SignalString_(("Cannot read the " + where + " (error " + std::to_string(err) + ")").c_str());
        Throw_(err);
    }
    return bytes;
}

// The amplitudes of a body's terms, from its data range in the file.
std::vector<double> BodyAmplitudes(const TDataPlanet& body, std::span<const UInt8> terms)
{
    // fDataOffset counts from the start of the data file; taking off kPlanetSectionStart, where
    // the terms must begin, gives the place in terms. The amplitude is the leading double of each
    // term.
    const UInt8* first = terms.data() + (body.fDataOffset - kPlanetSectionStart);
    std::vector<double> amplitudes(size_t(body.fDataLength / kPlanetTermBytes));
    for (size_t i = 0; i < amplitudes.size(); ++i)
        amplitudes[i] = TbBigEndian::ReadDouble(first + i * kPlanetTermBytes);
    return amplitudes;
}

void WriteRecord(LStream& stream, int index, const SeriesPlaces& places,
                 std::span<const UInt8> terms, SInt32 recordsOffset)
{
    std::unique_ptr<TStaticPlanet> record(NewBuiltInRecord(index, places));
    auto* series = dynamic_cast<TDataPlanet*>(record.get());
    if (series != nullptr && kBuiltInBodies[index].termSlot > 0)
        FillTruncationTables(*series, BodyAmplitudes(*series, terms),
                             BuiltInSemiMajorAxis(index));
    const SInt32 id = kBuiltInBodies[index].id;
    WritePlanetRecordWithHeader(stream, *record, CarriesRecordsOffset(id) ? recordsOffset : 0, 0);
}

} // namespace

void CheckPlanetInputs(std::span<const UInt8> termIndex, SInt32 termCount)
{
    // Comes first because the slots are read without a bounds check.
    if (termIndex.size() < size_t(kTermIndexMinimumBytes))
        RefuseInput("The term index holds " + std::to_string(termIndex.size()) +
                    " bytes; its eight body slots need " +
                    std::to_string(kTermIndexMinimumBytes));
    for (SInt16 slot = 1; slot <= kMajorPlanetCount; ++slot)
        CheckSlot(termIndex, slot, termCount);
}

// Turns file-wide term numbers into ones relative to the body's first: with base 100, an entry of
// 20 terms from term 130 is stored as {30, 20}, and fDataOffset points 100 terms past termsStart.
// The index must have passed CheckPlanetInputs.
void SetTermRanges(TDataPlanet& body, SInt16 slot, SInt32 termsStart,
                   std::span<const UInt8> termIndex)
{
    const SInt32 base = ReadIndexEntry(termIndex, slot, 0).first;
    SInt32 total = 0;
    for (SInt32 e = 0; e < kIndexEntries; ++e) {
        const IndexEntry entry = ReadIndexEntry(termIndex, slot, e);
        body.fTermRanges[e / kTermPowers][e % kTermPowers] = {entry.first - base, entry.count};
        total += entry.count;
    }
    body.fDataOffset = termsStart + kPlanetTermBytes * base;
    body.fDataLength = kPlanetTermBytes * total;
}

// Finds how many terms each accuracy level has to sum, for each coordinate, time span and power.
// One walk over a series serves all levels, as the level only moves up. This relies on amplitudes
// that fall from term to term and on thresholds that tighten from level to level.
void FillTruncationTables(TDataPlanet& body, std::span<const double> amplitudes,
                          double radiusScale)
{
    for (SInt32 span = 0; span < kTermSpans; ++span) {
        // Power p of time is weighed by the span's length in millennia to
        // the power p.
        const double spanFactor = gTermSpanYears[span] / 1000.0;
        for (SInt32 c = 0; c < kTermCoordinates; ++c) {
            double weight = 1;
            for (SInt32 power = 0; power < kTermPowers; ++power) {
                const TPlanetTermRange& range = body.fTermRanges[c][power];
                // The range has to lie inside the amplitudes, or the loop below would read past
                // their end.
                ThrowIf_(range.first < 0 || size_t(range.first) + range.count > amplitudes.size());
                auto& counts = body.fCountTables[c][span];
                SInt32 level = 0;
                // Term 3 counts with 2 * sqrt(4) = 4 times its own size. If that is the first
                // error below a level's threshold, the level keeps terms 0 to 2, a count of 3.
                for (SInt32 t = 0; t < range.count && level < kCutLevels; ++t) {
                    // The terms left out from t on are taken to add up like
                    // random errors of term t's size.
                    double error = 2 * std::sqrt(t + 1.0) * std::fabs(amplitudes[range.first + t]) *
                                   kArcsecondsPerRadian * weight;
                    // Unlike the two angles, the radius is a length; dividing by the scale makes
                    // its error a relative one.
                    if (c == kRadiusCoordinate)
                        error /= radiusScale;
                    while (level < kCutLevels && error < gTermAccuracyLevels[level])
                        counts[level++][power] = t;
                }
                // A level whose threshold no term's error came below needs
                // the whole series, like the finest.
                while (level < kTermLevels)
                    counts[level++][power] = range.count;
                // For a span of 2000 years the weights of powers 0, 1 and 2 are 1, 2 and 4.
                weight *= spanFactor;
            }
        }
    }
}

void WritePlanetFile(LStream& stream, std::span<const UInt8> termIndex,
                     std::span<const UInt8> terms)
{
    if (terms.size() > kMostTermsBytes)
        RefuseInput("The terms file of " + std::to_string(terms.size()) +
                    " bytes is too large for the planet data file");
    CheckPlanetInputs(termIndex, SInt32(terms.size() / kPlanetTermBytes));
    stream.WriteUInt8(kPlanetDataKind);
    stream.WriteInt32(kBuiltInPlanetFileClass);
    const SInt32 sectionLengthAt = stream.GetMarker();
    // A placeholder until BackpatchLength fills in the section's length, once the last series is
    // written.
    stream.WriteInt32(0);
    SeriesPlaces places;
    places.termsStart = stream.GetMarker();
    places.termIndex = termIndex;
    stream.WriteExactly(terms.data(), SInt32(terms.size()));
    places.plutoSeries = stream.GetMarker();
    WritePlutoSeries(stream);
    places.lunarSeries = stream.GetMarker();
    WriteLunarSeries(stream);
    // The records begin here, so the position is taken after the lunar series and before the body
    // count.
    const SInt32 recordsOffset = stream.GetMarker();
    BackpatchLength(stream, sectionLengthAt);
    stream.WriteInt32(kBuiltInBodyCount);
    for (int index = 0; index < kBuiltInBodyCount; ++index)
        WriteRecord(stream, index, places, terms, recordsOffset);
    stream.ThrowIfFailed();
}

void BuildPlanetFile(const FileSpec& termIndex, const FileSpec& terms, const FileSpec& output)
{
    const std::vector<UInt8> index = ReadInput(termIndex, "term index");
    const std::vector<UInt8> termBytes = ReadInput(terms, "terms file");
    LHandleStream image;
    WritePlanetFile(image, index, termBytes);
    Handle data = image.GiveUpHandle();
    // The span points into the handle's block, so the handle is disposed of only after the write,
    // but before the throw, which would leak it.
    const std::span<const UInt8> bytes(reinterpret_cast<const UInt8*>(*data),
                                       size_t(TbGetHandleSize(data)));
    const std::span<const UInt8> pieces[] = {bytes};
    // The output is touched only now that the whole image exists, so refused input leaves an old
    // file as it was.
    const OSErr err = ReplaceFileContents(TbFileSpecPath(output), pieces);
    TbDisposeHandle(data);
    if (err != noErr) {
        SignalString_(("Cannot write the planet data file \"" + TbFileSpecPath(output) +
                       "\" (error " + std::to_string(err) + ")")
                          .c_str());
        Throw_(err);
    }
}
