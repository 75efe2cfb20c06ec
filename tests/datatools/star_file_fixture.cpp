/*
 * Turns lines of text into band records and bands into the chunks of a star file. ParseRecord
 * fills a record in radians, SortBand orders a band by magnitude code, and WriteChunkStars picks
 * one cell's objects out of the band in that order, so a chunk is brightest first only if its band
 * was sorted before. The chooser stands in for the save dialog during its lifetime and then puts
 * the previous one back.
 */
#include "star_file_fixture.h"

#include "core/LStream.h"
#include "core/LString.h"
#include "datatools/CustomCatalogueFaults.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <numbers>

namespace StarFileTests {

TTestConverter::TTestConverter(LStream* text, SInt32 expected, bool realReports)
    : TDecOrderedConverter(text, SInt32(sizeof(TTestRecord)), 8, expected), fRealReports(realReports)
{
    SetShowProgress(realReports);
}

void TTestConverter::ReportError(ExceptionCode code)
{
    fReported.push_back(code);
    fReportedLines.push_back(fLineCount);
    if (fRealReports)
        TDecOrderedConverter::ReportError(code);
}

// The record is filled even when the result is false, which means the object lies north of the
// band's edge; one exactly on the edge still counts as inside.
bool TTestConverter::ParseRecord(double northEdge, const LString& line, void* record)
{
    constexpr double kDegree = std::numbers::pi / 180.0;
    const std::string text(reinterpret_cast<const char*>(line.ConstTextPtr()), line.Length());
    double dec = 0, ra = 0;
    int code = 0, number = 0;
    if (std::sscanf(text.c_str(), "%lf %lf %d %d", &dec, &ra, &code, &number) != 4)
        throw ExceptionCode(kShortRecordFault);
    const TTestRecord parsed{dec * kDegree, ra * kDegree, number, SInt16(code)};
    std::memcpy(record, &parsed, sizeof parsed);
    return parsed.dec <= northEdge;
}

void TTestConverter::SortBand(UInt8* band)
{
    auto* first = reinterpret_cast<TTestRecord*>(BandRecord(band, 0));
    // Stable, so objects of equal code keep their order in the band.
    std::stable_sort(first, first + BandRecordCount(band),
                     [](const TTestRecord& a, const TTestRecord& b) { return a.code < b.code; });
}

SInt16 TTestConverter::WriteChunkStars(TChunkCell cell, const TSkyRect& rect)
{
    UInt8* band = GetBand(cell);
    // A polar row is written as a single cell, so right ascension must not exclude anything there.
    const bool polar = cell.v == 0 || cell.v == Rows() - 1;
    SInt16 brightest = kNoMagnitudeCode;
    const std::vector<UInt8> padding(size_t(fPadding), 0);
    for (SInt32 i = 0; i < BandRecordCount(band); ++i) {
        TTestRecord record;
        std::memcpy(&record, BandRecord(band, i), sizeof record);
        // Half-open range: with cells 90 degrees wide, an object at 90 goes to the second cell
        // only, never to both.
        if (!polar && (record.ra < rect.raStart || record.ra >= rect.raEnd))
            continue;
        OutputStream().WriteInt32(record.number);
        OutputStream().WriteInt16(record.code);
        OutputStream().WriteExactly(padding.data(), fPadding);
        brightest = std::min(brightest, record.code);
    }
    return brightest;
}

TAnsweringChooser::TAnsweringChooser() : fPrevious(Install(this)) {}

TAnsweringChooser::~TAnsweringChooser()
{
    Install(fPrevious);
}

bool TAnsweringChooser::Choose(OPENFILENAMEA& block, bool, DWORD& outError)
{
    ++fAsked;
    // Noted before the answer overwrites the same buffer.
    fSuggested = block.lpstrFile;
    outError = 0;
    if (fAnswer.empty())
        return false;
    std::strncpy(block.lpstrFile, fAnswer.c_str(), block.nMaxFile);
    const std::string name = std::filesystem::path(fAnswer).filename().string();
    std::strncpy(block.lpstrFileTitle, name.c_str(), block.nMaxFileTitle);
    return true;
}

} // namespace StarFileTests
