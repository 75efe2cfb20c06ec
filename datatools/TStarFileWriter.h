// The writer of chunked star files: the grid, the chunk index, the header
// and the output file. A converter derives from it (through TMetaChunker),
// sets the grid and runs the conversion; it supplies the records of each
// cell in WriteChunkStars.
//
// The file is written under a temporary name beside the file chosen and
// moved over it only when it is complete, so a failed or cancelled run
// leaves no half-written star file and an older file of that name as it was.
#pragma once

#include "core/LString.h"
#include "core/UDebugging.h"
#include "layers/StarFileLayout.h"
#include "layers/TDataFileHeader.h"
#include "toolbox/TbFiles.h"
#include "toolbox/ToolboxTypes.h"

#include <memory>
#include <string>
#include <vector>

class LBufferedWriteStream;
class LFileStream;
class LModalDialogHandler;
class LStream;
class TFeedbackWindow;

// Faults of the writer itself; the thrown code ends the run and is reported.
enum : ExceptionCode {
    kChunkTooLargeFault = 530,    // a cell's records do not fit an index entry
    kGridLimitFault = 531,        // a grid the file cannot describe
    kStarFileTooLargeFault = 532, // a file position beyond a 32-bit offset
    kStarFileWriteFault = 533,    // the output file could not be made or written
};

constexpr SInt16 kStarFileFaultStrings = 10057;
// The layout of the fault dialog; its pane 'MSG ' shows the text.
constexpr SInt16 kConversionFaultLayout = 3070;

// The message for a fault of the writer or of the output file, with the
// line number in place of its first "*"; empty for any other code.
LString255 StarFileFaultMessage(ExceptionCode code, SInt32 line);

class TStarFileWriter {
public:
    // The raw input may be none: SetUp then asks for a text file. The
    // writer does not own a stream given here (see AdoptRawStream).
    explicit TStarFileWriter(LStream* rawInput);
    TStarFileWriter(const TStarFileWriter&) = delete;
    TStarFileWriter& operator=(const TStarFileWriter&) = delete;

    // C columns of right ascension, R rows of declination, and the faintest
    // magnitude code the converter admits (32767: no limit).
    virtual void SetChunkGrid(SInt32 columns, SInt32 rows, SInt32 faintLimit);
    virtual ~TStarFileWriter();

    // The whole conversion. A fault is reported (ReportError) and ends it;
    // Completed tells afterwards whether the file was written.
    virtual void RunConversion();
    virtual void SetUp();
    // Writes one chunk; true once the file's last chunk is written.
    virtual bool WriteNextChunk() = 0;
    virtual void ReportError(ExceptionCode code);
    // The conversion fault dialog: the message, or when it is empty the
    // dialog's own text with its "*" replaced by the line number.
    static void ShowFaultDialog(LString255 message, SInt32 lineNumber);
    virtual void GetDefaultFileName(LString& outName);
    // Asks where to save and opens the output; throws 520 on cancel.
    virtual bool CreateOutputFile();
    virtual void AllocateIndexes();
    virtual void WriteIndexes();
    virtual void WriteHeader();
    virtual void CreateHeader();
    virtual std::unique_ptr<TDataFileHeader> NewHeader();
    virtual void FillHeader();
    virtual bool LoadRawInput();
    virtual void WriteChunk(TChunkCell cell, SInt32 metaStart);

    // --- Supplied by each converter ---
    // Writes the records of the cell's objects that lie inside rect at the
    // output's position; answers the brightest code written, 32767 for none.
    virtual SInt16 WriteChunkStars(TChunkCell cell, const TSkyRect& rect) = 0;

    virtual void SetChunkIndexEntry(TChunkCell cell, SInt16 code, SInt32 offset, SInt32 size);

    // Hands the writer a raw input that it then owns.
    void AdoptRawStream(std::unique_ptr<LStream> stream);
    // Whether the last RunConversion wrote the file and moved it into place,
    // and the code of the fault that ended it otherwise.
    bool Completed() const { return fCompleted; }
    ExceptionCode LastFault() const { return fLastFault; }
    // The file chosen for the output (empty before CreateOutputFile).

    void SetShowProgress(bool show) { fShowProgress = show; }

protected:
    // Opens a new output for target: a temporary file beside it, created
    // with the star file's type and creator.
    void OpenOutputFile(const FileSpec& target);
    // The finished file replaces the target; a failed one is removed.
    void CommitOutputFile();
    void DiscardOutputFile();
    // The output file, to write at its marker. Its writes are gathered in
    // memory and reach the file in large pieces, the last ones when the file
    // is committed; a write that fails there fails the run.
    LStream& OutputStream();
    SInt32 OutputPosition();
    void SetOutputPosition(SInt32 position);
    // Writes count placeholder zeros at the output's position.
    void WriteZeros(SInt32 count);
    // Throws the output's first write error, if any write fell short.
    void CheckOutput();

    // Writes the entries of a block of cells from the chunk index, columns
    // outer and rows inner, big-endian, at the output's position.
    void WriteSubIndex(TChunkCell first, SInt32 rows, SInt32 columns);
    // Asks for a text file and opens it as the raw input; false on cancel.
    bool ChooseTextFile();
    // Builds the progress window when progress is to be shown and there is
    // none yet; the window, or nil when there is none (a run goes on
    // without it). The writer keeps the window until it is deleted.
    TFeedbackWindow* MakeProgressWindow();
    TFeedbackWindow* ProgressWindow() const { return fProgress; }
    // Shows an activity in the progress window (if any; none keeps the one
    // shown) and advances it by advance steps. A click on its Cancel button
    // throws 520 out of here.
    void ShowProgress(const char* activity, SInt32 advance);

    SInt32 Rows() const { return fRows; }
    SInt32 Columns() const { return fColumns; }
    TSkyRect RectOfCell(TChunkCell cell) const;
    TChunkIndexEntry& IndexEntry(TChunkCell cell);

    TChunkCell fCurrentCell;
    bool fSetupForChunking = false;
    SInt32 fLineCount = 0;
    std::vector<UInt8> fRawBuffer;
    LStream* fRawStream = nullptr;
    SInt32 fChunkIndexSize = 0;
    SInt32 fChunkIndexOffset = 0;
    std::vector<TChunkIndexEntry> fChunkIndex;
    TFeedbackWindow* fProgress = nullptr;
    double fColumnWidth = 0;
    double fRowHeight = 0;
    SInt32 fRows = 0;        // R, checked to fit the file's 16 bits
    SInt32 fColumns = 0;     // C
    bool fPerChunkProgress = false;
    bool fShowProgress = true;
    SInt16 fBrightestCode = kNoMagnitudeCode;
    SInt16 fFaintLimit = kNoMagnitudeCode;
    std::unique_ptr<TDataFileHeader> fHeader;

private:
    void RunSteps();
    void Finish(ExceptionCode fault);
    static void AppendIndexEntry(std::vector<UInt8>& bytes, const TChunkIndexEntry& entry);
    void WriteIndexBytes(const std::vector<UInt8>& bytes);
    ExceptionCode OutputFault(ExceptionCode code) const;

    std::unique_ptr<LStream> fOwnedRawStream;
    std::unique_ptr<LFileStream> fOutputStream;
    // The writes to the output go through here (see OutputStream).
    std::unique_ptr<LBufferedWriteStream> fBufferedOutput;
    std::unique_ptr<LModalDialogHandler> fProgressHandler;   // owns the window
    bool fProgressTried = false;
    std::string fTargetPath;
    std::string fTemporaryPath;
    bool fCompleted = false;
    ExceptionCode fLastFault = 0;
};
