/*
 * Turns a raw star text into a star file: a header, the chunks of stars, then an index with one
 * entry per grid cell. SetChunkGrid must come before RunConversion, which sets up, writes chunks
 * until WriteNextChunk reports the end, then writes the index, the filled header and commits. The
 * output grows under a temporary path, behind a buffer, and takes its target name only at the
 * commit. Faults travel as thrown codes; RunConversion catches them, has Finish drop the output
 * and then shows the message.
 */
#include "datatools/TStarFileWriter.h"

#include "core/LBufferedWriteStream.h"
#include "core/LCommander.h"
#include "core/LFile.h"
#include "core/LFileStream.h"
#include "core/LStream.h"
#include "core/w_LFileDialog.h"
#include "core/w_UAtomicFile.h"
#include "datatools/CustomCatalogueFaults.h"
#include "datatools/TFeedbackWindow.h"
#include "toolkit/LModalDialogHandler.h"
#include "toolkit/LPane.h"
#include "toolkit/LWindow.h"
#include "toolkit/UModalDialogs.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <numbers>

namespace {

constexpr SInt16 kFallbackNameItem = 27;
// The output's writes are gathered into pieces of this size: a few hundred
// trips to the file system for a large catalogue instead of thousands.
constexpr SInt32 kOutputBufferBytes = 1 << 20;

// The item of the writer's fault list for a code; 0 for none of them.
SInt16 StarFileFaultItem(ExceptionCode code)
{
    // The fault codes of the writer must stay consecutive and in the order of the string list:
    // kChunkTooLargeFault is item 1, the next code item 2. Item 0 is thus free to mean none.
    if (code < kChunkTooLargeFault || code > kStarFileWriteFault)
        return 0;
    return SInt16(code - kChunkTooLargeFault + 1);
}

bool EndsWithStarFileExtension(const std::string& name)
{
    const std::string ending = kStarFileExtension;
    if (name.size() < ending.size())
        return false;
    // The size test above keeps the start of this comparison inside the name. The casts matter
    // because tolower is undefined for a negative char.
    return std::equal(ending.begin(), ending.end(), name.end() - ending.size(),
                      [](char a, char b) { return std::tolower(UInt8(a)) == std::tolower(UInt8(b)); });
}

// The name a star file is written under until it is complete. It must not
// contain the star file ending, or a copy left by a crash would be taken
// for a data file when the program next starts.
std::string WritingPathFor(const std::string& target)
{
    std::string base = target;
    // "Sky" with the star file ending becomes "Sky.stars-temp", in the same folder as the target.
    if (EndsWithStarFileExtension(base))
        base.resize(base.size() - std::char_traits<char>::length(kStarFileExtension));
    return base + ".stars-temp";
}

} // namespace

LString255 StarFileFaultMessage(ExceptionCode code, SInt32 line)
{
    const SInt16 item = StarFileFaultItem(code);
    // The empty message is a signal to ShowFaultDialog, which then falls back on the caption's own
    // text.
    if (item == 0)
        return LString255();
    LString255 message(kStarFileFaultStrings, item);
    ReplaceFirstStar(message, line);
    return message;
}

TStarFileWriter::TStarFileWriter(LStream* rawInput) : fRawStream(rawInput) {}

TStarFileWriter::~TStarFileWriter()
{
    // Removes what an abandoned run left. After a commit the temporary path is empty, so the
    // finished file is not touched.
    DiscardOutputFile();
}

void TStarFileWriter::SetChunkGrid(SInt32 columns, SInt32 rows, SInt32 faintLimit)
{
    fColumns = columns;
    fRows = rows;
    // With 10 columns and 5 rows a cell is 36 degrees wide and 36 high, held in radians. A count
    // of zero or less gives size 0, which RunConversion tests for.
    fColumnWidth = columns > 0 ? 2 * std::numbers::pi / columns : 0;
    fRowHeight = rows > 0 ? std::numbers::pi / rows : 0;
    // The product is taken in 64 bits and then limited, so a huge grid cannot wrap round to a
    // small or negative size.
    fChunkIndexSize = SInt32(std::clamp<SInt64>(SInt64(rows) * columns * kChunkIndexEntrySize, 0, 0x7FFFFFFF));
    fFaintLimit = SInt16(std::clamp<SInt32>(faintLimit, -32768, 32767));
}

void TStarFileWriter::RunConversion()
{
    fCompleted = false;
    fLastFault = 0;
    if (fColumnWidth == 0 || fRowHeight == 0)
        SignalString_("(fChunkSize.v == 0) || (fChunkSize.h == 0)");
    ExceptionCode fault = 0;
    try {
        RunSteps();
    } catch (ExceptionCode code) {
        // Must be asked before Finish, which drops the buffer whose state tells an output failure
        // from other faults.
        fault = OutputFault(code);
    } catch (const std::bad_alloc&) {
        fault = kNoMemoryFault;
    }
    if (fault == 0)
        return;
    // The output is gone and the fault recorded before the dialog opens and waits for the user.
    Finish(fault);
    ReportError(fault);
}

void TStarFileWriter::RunSteps()
{
    SetUp();
    // SetUp returns without a throw when no text is chosen or loaded. Such a run ends here with
    // fCompleted still false and fLastFault 0.
    if (!fSetupForChunking) {
        SignalString_("!fSetupForChunking");
        DiscardOutputFile();
        return;
    }
    while (!WriteNextChunk()) {
    }
    ShowProgress("Clean up", 0);
    // The order counts: WriteIndexes notes where the index starts, FillHeader copies that offset,
    // and WriteHeader then goes back to the start of the file to write it.
    WriteIndexes();
    FillHeader();
    WriteHeader();
    CheckOutput();
    CommitOutputFile();
    fSetupForChunking = false;
    fCompleted = true;
}

// A failed run keeps nothing of what it wrote.
void TStarFileWriter::Finish(ExceptionCode fault)
{
    fLastFault = fault;
    fSetupForChunking = false;
    DiscardOutputFile();
}

void TStarFileWriter::SetUp()
{
    if (fRawStream == nullptr && !ChooseTextFile())
        return;
    if (!CreateOutputFile())
        return;
    if (TFeedbackWindow* progress = MakeProgressWindow()) {
        // The first and last rows count as one chunk each, the others as one per column: 10
        // columns and 5 rows give 10 * 3 + 2 = 32 steps.
        progress->Setup(Columns() * (Rows() - 2) + 2, true, false, fProgressHandler.get());
        progress->SetRedrawInterval(kFeedbackRedrawInterval);
        progress->SetTitle("Making Corvanel Data File");
    }
    ShowProgress("Set up", 0);
    CreateHeader();
    // This first header only holds the place, so that the chunks start behind it. The one written
    // at the end must have the same length, or it would run into the first chunk.
    WriteHeader();
    AllocateIndexes();
    if (!LoadRawInput()) {
        SignalString_("!(buffersAllocated)");
        return;
    }
    fSetupForChunking = true;
}

void TStarFileWriter::ReportError(ExceptionCode code)
{
    try {
        // A code thrown while showing the message stops here, so the caller still finds the
        // conversion's own fault in fLastFault.
        ShowFaultDialog(StarFileFaultMessage(code, fLineCount), fLineCount);
    } catch (ExceptionCode) {
        SignalString_("The conversion's fault could not be shown.");
    }
}

void TStarFileWriter::ShowFaultDialog(LString255 message, SInt32 lineNumber)
{
    LModalDialogHandler handler(kConversionFaultLayout, gTopCommander);
    LWindow* dialog = handler.GetDialog();
    if (dialog == nullptr)
        return;
    LPane* caption = dialog->FindPaneWithID(kDialogMessagePaneID);
    if (caption == nullptr) {
        SignalString_("messageCaption == NULL");
    } else {
        // With no message for the code, the caption's text from the layout serves as the pattern,
        // and its star is replaced by the line number.
        if (message.Length() == 0) {
            caption->GetDescriptor(message.AsStringPtr());
            ReplaceFirstStar(message, lineNumber);
        }
        caption->SetDescriptor(message.AsStringPtr());
    }
    dialog->ShowPane();
    while (handler.RunModalStep() == 0) {
    }
}

void TStarFileWriter::GetDefaultFileName(LString& outName)
{
    outName.Assign("Chunked Stars");
}

bool TStarFileWriter::CreateOutputFile()
{
    LString255 name;
    GetDefaultFileName(name);
    FileSpec probe;
    const OSErr err = TbMakeFileSpec(0, 0, name.AsStringPtr(), &probe);
    // fnfErr is welcome here: the name is usable and no such file exists yet. Any other error
    // means the default name cannot be used.
    if (err != noErr && err != fnfErr) {
        const LString255 fallback(kCustomFaultStrings, kFallbackNameItem);
        if (fallback.Length() > 0)
            name = fallback;
        else
            TStarFileWriter::GetDefaultFileName(name);
    }
    name.AppendText(kStarFileExtension, SInt32(std::char_traits<char>::length(kStarFileExtension)));
    LFileDialog dialog;
    dialog.SetDialogTitle(LString255("Enter file name:").AsStringPtr());
    dialog.SetFilterForType(kDataFileType);
    FileSpec target;
    LString255 title;
    if (!dialog.AskSaveFile(target, title, name.AsStringPtr()))
        Throw_(kCancelledFault);
    OpenOutputFile(target);
    return true;
}

void TStarFileWriter::AllocateIndexes()
{
    // Sized before any chunk is written, since SetChunkIndexEntry fills entries in place. A cell
    // that gets no chunk keeps the default entry.
    fChunkIndex.assign(size_t(fChunkIndexSize / kChunkIndexEntrySize), TChunkIndexEntry());
}

void TStarFileWriter::WriteIndexes()
{
    // Taken from the current position, so the marker must stand behind the last chunk when this is
    // called.
    fChunkIndexOffset = OutputPosition();
    const SInt64 numberOfChunks = SInt64(Rows()) * Columns();
    if (numberOfChunks * kChunkIndexEntrySize != fChunkIndexSize)
        SignalString_("!(numberOfChunks*sizeof(ChunkIndexElement) == fChunkIndexSize)");
    std::vector<UInt8> bytes;
    bytes.reserve(fChunkIndex.size() * kChunkIndexEntrySize);
    for (const TChunkIndexEntry& entry : fChunkIndex)
        AppendIndexEntry(bytes, entry);
    WriteIndexBytes(bytes);
}

void TStarFileWriter::WriteHeader()
{
    // After the first call the marker is left just behind the header, where the next write goes.
    SetOutputPosition(0);
    fHeader->Write(OutputStream());
    CheckOutput();
}

void TStarFileWriter::CreateHeader()
{
    if (fHeader != nullptr)
        SignalString_("!(fHeader == 0)");
    fHeader = NewHeader();
    if (fHeader == nullptr)
        Throw_(kNoMemoryFault);
}

std::unique_ptr<TDataFileHeader> TStarFileWriter::NewHeader()
{
    return std::make_unique<TDataFileHeader>();
}

void TStarFileWriter::FillHeader()
{
    if (fHeader == nullptr) {
        SignalString_("Header not allocated before set up.");
        return;
    }
    fHeader->fDataKind = 0;
    fHeader->fVersion = kStarFileVersion;
    fHeader->fBrightestCode = fBrightestCode;
    fHeader->fFaintLimit = fFaintLimit;
    fHeader->fRows = SInt16(Rows());
    fHeader->fColumns = SInt16(Columns());
    fHeader->fChunkIndexOffset = fChunkIndexOffset;
    fHeader->fChunkIndexSize = fChunkIndexSize;
    fHeader->SetName("Data");
}

bool TStarFileWriter::LoadRawInput()
{
    if (fRawStream == nullptr)
        return false;
    // The caller's stream gets its marker back once the whole text has been read into the buffer.
    const SInt32 marker = fRawStream->GetMarker();
    fRawStream->MoveMarker(0, kStreamFromStart);
    fRawBuffer.resize(size_t(fRawStream->GetLength()));
    fRawStream->ReadExactly(fRawBuffer.data(), SInt32(fRawBuffer.size()));
    fRawStream->MoveMarker(marker, kStreamFromStart);
    return true;
}

void TStarFileWriter::WriteChunk(TChunkCell cell, SInt32 metaStart)
{
    const SInt32 start = OutputPosition();
    const SInt16 code = WriteChunkStars(cell, RectOfCell(cell));
    // The smallest code of all chunks is kept for the header.
    fBrightestCode = std::min(fBrightestCode, code);
    // A failed write throws here, before the index gets an entry for the chunk.
    CheckOutput();
    const SInt32 end = OutputPosition();
    // Offsets count from metaStart, not from the start of the file: with metaStart 1000, a chunk
    // from 1200 to 1500 gets offset 200 and size 300.
    SetChunkIndexEntry(cell, code, start - metaStart, end - start);
}

void TStarFileWriter::SetChunkIndexEntry(TChunkCell cell, SInt16 code, SInt32 offset, SInt32 size)
{
    // The size shares one packed word with the brightness code, so it has to be limited before
    // packing.
    if (size > kMostChunkBytes) {
        SignalString_(" chunk over 4 megs attempted ... bad news");
        Throw_(kChunkTooLargeFault);
    }
    TChunkIndexEntry& entry = IndexEntry(cell);
    entry.fOffset = UInt32(offset);
    entry.fBrightnessAndSize = PackChunkWord(code, size);
}

void TStarFileWriter::AdoptRawStream(std::unique_ptr<LStream> stream)
{
    fOwnedRawStream = std::move(stream);
    fRawStream = fOwnedRawStream.get();
}

void TStarFileWriter::OpenOutputFile(const FileSpec& target)
{
    DiscardOutputFile();
    fTargetPath = TbFileSpecPath(target);
    fTemporaryPath = WritingPathFor(fTargetPath);
    FileSpec writing;
    const OSErr err = MakeFileSpecFromPath(fTemporaryPath, writing);
    // fnfErr is the usual answer, as the temporary file normally does not exist yet.
    if (err != noErr && err != fnfErr)
        Throw_(kStarFileWriteFault);
    // Clears away a leftover of an earlier run; the result is ignored because there is mostly
    // nothing to delete.
    TbDeleteFile(&writing);
    auto stream = std::make_unique<LFileStream>(writing);
    try {
        stream->CreateDataFile(kStarFileCreator, kStarFileType, 0);
        stream->OpenDataFile(kFileReadWritePermission);
    } catch (ExceptionCode) {
        Throw_(kStarFileWriteFault);
    }
    fOutputStream = std::move(stream);
    // The buffer refers to the file stream, so the stream must outlive it. Commit and discard both
    // reset the buffer first.
    fBufferedOutput = std::make_unique<LBufferedWriteStream>(*fOutputStream, kOutputBufferBytes);
    SetOutputPosition(0);
}

void TStarFileWriter::CommitOutputFile()
{
    // Flush returns its error instead of throwing it. Until the move succeeds the temporary path
    // stays set, so a throw from here on still lets Finish delete the file.
    if (const OSErr err = fBufferedOutput->Flush())
        Throw_(err == fsDataTooBigErr ? kStarFileTooLargeFault : kStarFileWriteFault);
    fBufferedOutput.reset();
    try {
        fOutputStream->CloseDataFile();
    } catch (ExceptionCode) {
        Throw_(kStarFileWriteFault);
    }
    fOutputStream.reset();
    if (UFileSteps::Current().Move(fTemporaryPath, fTargetPath, true) != noErr)
        Throw_(kStarFileWriteFault);
    // Tells DiscardOutputFile, which the destructor calls, that nothing is left to delete.
    fTemporaryPath.clear();
}

void TStarFileWriter::DiscardOutputFile()
{
    // What was gathered for a file that goes is dropped.
    fBufferedOutput.reset();
    if (fOutputStream != nullptr) {
        // A failed close does not matter for a file about to be deleted, and a fault let out of
        // the destructor would end the program.
        try {
            fOutputStream->CloseDataFile();
        } catch (ExceptionCode) {
        }
        fOutputStream.reset();
    }
    if (!fTemporaryPath.empty())
        UFileSteps::Current().Delete(fTemporaryPath);
    fTemporaryPath.clear();
}

LStream& TStarFileWriter::OutputStream()
{
    if (fBufferedOutput == nullptr)
        Throw_(kStarFileWriteFault);
    return *fBufferedOutput;
}

SInt32 TStarFileWriter::OutputPosition()
{
    return OutputStream().GetMarker();
}

void TStarFileWriter::SetOutputPosition(SInt32 position)
{
    OutputStream().MoveMarker(position, kStreamFromStart);
}

void TStarFileWriter::WriteZeros(SInt32 count)
{
    // A negative count is taken as 0 and writes no bytes.
    const std::vector<UInt8> zeros(size_t(std::max<SInt32>(count, 0)), 0);
    OutputStream().WriteExactly(zeros.data(), SInt32(zeros.size()));
}

// A run that a failed write of the output ended is the writer's write fault,
// whichever write met it, and not the file system's bare code.
ExceptionCode TStarFileWriter::OutputFault(ExceptionCode code) const
{
    // Without a failure marked on the output the code came from elsewhere, such as the input or a
    // cancelled dialog, or was already translated, and passes unchanged.
    if (fBufferedOutput == nullptr || !fBufferedOutput->HasFailed())
        return code;
    return code == fsDataTooBigErr ? kStarFileTooLargeFault : kStarFileWriteFault;
}

void TStarFileWriter::CheckOutput()
{
    LStream& out = OutputStream();
    if (!out.HasFailed())
        return;
    try {
        out.ThrowIfFailed();
    } catch (ExceptionCode code) {
        // Cleared before the throw so that OutputFault leaves the new code alone; otherwise it
        // would turn the too-large fault into the plain write fault.
        out.ClearFailure();
        Throw_(code == fsDataTooBigErr ? kStarFileTooLargeFault : kStarFileWriteFault);
    }
}

void TStarFileWriter::WriteSubIndex(TChunkCell first, SInt32 rows, SInt32 columns)
{
    std::vector<UInt8> bytes;
    bytes.reserve(size_t(std::max<SInt32>(rows * columns, 0)) * kChunkIndexEntrySize);
    // Runs down each column before the next: from v 1, h 2 with 2 rows and 2 columns the cells (v,
    // h) are (1,2), (2,2), (1,3), (2,3).
    for (SInt32 h = first.h; h < first.h + columns; ++h) {
        for (SInt32 v = first.v; v < first.v + rows; ++v)
            AppendIndexEntry(bytes, IndexEntry(TChunkCell{SInt16(v), SInt16(h)}));
    }
    WriteIndexBytes(bytes);
}

void TStarFileWriter::AppendIndexEntry(std::vector<UInt8>& bytes, const TChunkIndexEntry& entry)
{
    // The packed word goes before the offset, each with its highest byte first: 0x01020304 is
    // stored as 01 02 03 04.
    for (const UInt32 value : {entry.fBrightnessAndSize, entry.fOffset}) {
        for (SInt32 shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(UInt8(value >> shift));
    }
}

// An index goes out in one write, not a write a field: each costs a trip to
// the file system. A failed write is the writer's write fault, as a failed
// field is.
void TStarFileWriter::WriteIndexBytes(const std::vector<UInt8>& bytes)
{
    LStream& out = OutputStream();
    try {
        if (!bytes.empty())
            out.WriteExactly(bytes.data(), SInt32(bytes.size()));
    } catch (ExceptionCode) {
        out.ClearFailure();
        Throw_(kStarFileWriteFault);
    }
    // Catches a failure that the stream recorded without throwing.
    CheckOutput();
}

bool TStarFileWriter::ChooseTextFile()
{
    LFileDialog dialog;
    dialog.SetFilterForType(FourCharCode("TEXT"));
    FileSpec spec;
    LString255 title;
    // SetUp then returns before any output file is made.
    if (!dialog.AskOpenFile(spec, title))
        return false;
    auto stream = std::make_unique<LFileStream>(spec);
    stream->OpenDataFile(kFileReadPermission);
    stream->MoveMarker(0, kStreamFromStart);
    AdoptRawStream(std::move(stream));
    return true;
}

TFeedbackWindow* TStarFileWriter::MakeProgressWindow()
{
    if (fShowProgress && !fProgressTried) {
        // Set before the attempt, so a window that could not be made is not tried again. Callers
        // must allow for a null result.
        fProgressTried = true;
        LModalDialogHandler* handler = nullptr;
        fProgress = TFeedbackWindow::MakeWithHandler(gTopCommander, handler);
        fProgressHandler.reset(handler);
    }
    return fProgress;
}

void TStarFileWriter::ShowProgress(const char* activity, SInt32 advance)
{
    if (fProgress != nullptr)
        fProgress->AdvanceProgress(activity, advance);
}

TSkyRect TStarFileWriter::RectOfCell(TChunkCell cell) const
{
    // Row 0 touches the north pole and v grows southward. With 5 rows and 10 columns, the cell v
    // 1, h 2 spans declination 18 to 54 degrees and right ascension 72 to 108.
    const double north = std::numbers::pi / 2 - cell.v * fRowHeight;
    TSkyRect rect{north - fRowHeight, cell.h * fColumnWidth, north, cell.h * fColumnWidth + fColumnWidth};
    // A polar row is a single cell round the whole circle, whatever its h.
    if (cell.v == 0 || cell.v == Rows() - 1) {
        rect.raStart = 0;
        rect.raEnd = 2 * std::numbers::pi;
    }
    return rect;
}

TChunkIndexEntry& TStarFileWriter::IndexEntry(TChunkCell cell)
{
    const SInt32 number = ChunkIndexNumber(cell, Rows());
    // Both axes are tested as well as the number, since a cell off the grid on one axis might
    // still give a number inside the table. A negative number turns huge as size_t and fails too.
    if (cell.v < 0 || cell.v >= Rows() || cell.h < 0 || cell.h >= Columns() ||
        size_t(number) >= fChunkIndex.size())
        Throw_(kGridLimitFault);
    return fChunkIndex[size_t(number)];
}
