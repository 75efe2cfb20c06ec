// The SAO catalogue converter: the program's SAO text in (109 columns a
// line, sorted from south to north), a chunked star file of data kind 0
// out, which the star layer reads. Each chunk holds 36-byte star records,
// brightest first; a block after the indexes holds the names and
// designations of the named stars, each pointing back at its star's record.
//
// As made, it writes the stars fainter than 7.70 and no fainter than 12.00
// (the bright stars come from another file); a converter given another
// window writes those stars instead.
#pragma once

#include "datatools/TDecOrderedConverter.h"

#include <string>
#include <vector>

class TSAOFileHeader;

// A cell's named stars lie further into its chunk than the 16-bit offsets
// of their name records can say.
constexpr ExceptionCode kCrowdedNamesFault = 523;

// The options dialog of the conversion: its fields, OK 900, Cancel 901.
constexpr SInt16 kSAOOptionsLayout = 128;

// The grid of the file: columns and rows of SetChunkGrid, then the cap
// rows, meta columns and meta rows of SetMetaGrid.
struct TSAOGrid {
    SInt32 columns = 72;
    SInt32 rows = 36;
    SInt32 capRows = 3;
    SInt32 metaColumns = 6;
    SInt32 metaRows = 3;
};

class TSAOConverter : public TDecOrderedConverter {
public:
    static constexpr SInt16 kBrightCut = 770;
    static constexpr SInt16 kFaintLimit = 1200;
    // How many records a text usually holds, which sizes the first bands.
    static constexpr SInt32 kExpectedRecords = 350000;

    // The caller keeps the text.
    explicit TSAOConverter(LStream* text, SInt32 expectedRecords = kExpectedRecords);
    ~TSAOConverter() override;

    // Asks for the grid, then converts; Cancel converts nothing and asks
    // for no file.
    void RunConversion() override;
    // Converts on the grid given, without the options dialog.
    void ConvertWithGrid(const TSAOGrid& grid);
    // The options dialog; false when it was cancelled.
    static bool AskGrid(TSAOGrid& grid);

    // Stars whose magnitude code lies above brightCut and at most at
    // faintLimit are written.
    void SetMagnitudeWindow(SInt16 brightCut, SInt16 faintLimit);
    // The name in the file's header, and the file's proposed name.
    void SetFileName(const std::string& name) { fFileName = name; }
    // Writes the file at path without any dialog: no save dialog, no
    // progress, and a fault is kept (LastFault, FaultLine) instead of shown.
    void SetUnattendedOutput(const std::string& path);
    SInt32 FaultLine() const { return fLineCount; }

    void SetUp() override;
    void ReportError(ExceptionCode code) override;
    void GetDefaultFileName(LString& outName) override;
    bool CreateOutputFile() override;
    std::unique_ptr<TDataFileHeader> NewHeader() override;
    void FillHeader() override;
    SInt16 WriteChunkStars(TChunkCell cell, const TSkyRect& rect) override;

    // The message of a fault of the conversion; empty for none of them.
    static LString255 ConversionFaultMessage(ExceptionCode code, SInt32 lineNumber);

protected:
    void SortBand(UInt8* band) override;
    bool ParseRecord(double northEdge, const LString& line, void* record) override;

private:
    bool InWindow(SInt32 code) const { return code > fBrightCut && code <= fFaintLimitCode; }
    // Reads the whole text once before anything is written: a star of the
    // window beyond a pole throws 504 with its line, and one lying south of
    // a band already read (the text is not sorted from south to north) 512,
    // since it would be written into the cells of another band; a cell whose
    // named stars would lie beyond the reach of their name records' offsets
    // throws 523 with the line of the first such star.
    void CheckTextBeforeWriting();
    SInt32 AppendAuxRecord(const std::string& text);
    void WriteAuxLocator(SInt32 locator, SInt32 offset, TChunkCell cell);

    std::vector<UInt8> fAuxiliary;
    std::vector<UInt8> fChunkBytes;
    std::vector<UInt8> fSortScratch;
    std::string fFileName = "SAO Stars";
    std::string fUnattendedPath;
    SInt16 fBrightCut = kBrightCut;
    SInt16 fFaintLimitCode = kFaintLimit;
};
