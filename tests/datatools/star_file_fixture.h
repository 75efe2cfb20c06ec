// A small star file converter for the writer's tests, over a plain text of
// objects, one a line: declination and right ascension in degrees, a
// magnitude code and a number. It writes each object as its number and
// code (6 bytes), with optional padding to make chunks grow.
#pragma once

#include "core/w_UFileChooser.h"
#include "datatools/TDecOrderedConverter.h"

#include <string>
#include <vector>

namespace StarFileTests {

constexpr SInt32 kObjectBytes = 6;

// A band record: where the object is, how bright, and its number.
struct TTestRecord {
    double dec;    // radians
    double ra;     // radians
    SInt32 number;
    SInt16 code;
};

class TTestConverter : public TDecOrderedConverter {
public:
    // Without realReports, faults are noted instead of shown.
    TTestConverter(LStream* text, SInt32 expected, bool realReports = false);

    std::vector<ExceptionCode> fReported;
    std::vector<SInt32> fReportedLines;
    SInt32 fPadding = 0;   // extra bytes after each object record

    SInt32 LineCount() const { return fLineCount; }
    using TStarFileWriter::ProgressWindow;

protected:
    void ReportError(ExceptionCode code) override;
    bool ParseRecord(double northEdge, const LString& line, void* record) override;
    void SortBand(UInt8* band) override;
    SInt16 WriteChunkStars(TChunkCell cell, const TSkyRect& rect) override;

private:
    bool fRealReports;
};

// Answers the save dialog with a path, or cancels when it is empty.
class TAnsweringChooser : public UFileChooser {
public:
    TAnsweringChooser();
    ~TAnsweringChooser() override;

    bool Choose(OPENFILENAMEA& block, bool open, DWORD& outError) override;
    void TellUser(const char*) override {}

    std::string fAnswer;
    std::string fSuggested;
    int fAsked = 0;

private:
    UFileChooser* fPrevious;
};

} // namespace StarFileTests
