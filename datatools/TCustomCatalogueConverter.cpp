#include "datatools/TCustomCatalogueConverter.h"

#include "core/LCommander.h"
#include "core/LFileStream.h"
#include "core/LHandleStream.h"
#include "core/UDebugging.h"
#include "datatools/CatalogueEpoch.h"
#include "datatools/CustomCatalogueFaults.h"
#include "datatools/CustomTextSorter.h"
#include "datatools/TConverterCommander.h"
#include "datatools/TCustomCatalogueHeader.h"
#include "datatools/TCustomTextHeader.h"
#include "datatools/TFeedbackWindow.h"
#include "layers/TCustomLayerHandler.h"
#include "toolkit/LModalDialogHandler.h"
#include "toolkit/LWindow.h"
#include "toolkit/UModalDialogs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <numbers>

namespace {

constexpr SInt32 kObjectRecordSize = 24;
constexpr SInt32 kBandRecordOffset = 8;
// The text is about a hundred bytes a record; the real count replaces this
// before any band is read.
constexpr SInt32 kBytesPerExpectedRecord = 100;

enum : SInt16 {
    kConvertedTitleItem = 24,
    kConvertedMessageItem = 25,
    kCrowdedChunkItem = 1,
};

// Extra text records: the object's offset in its chunk, the chunk's column
// and row, and the text's even length, before the text.
constexpr SInt32 kExtraTextHeaderSize = 8;

void PutBigEndian32(UInt8* at, SInt32 value)
{
    const UInt32 bits = UInt32(value);
    at[0] = UInt8(bits >> 24);
    at[1] = UInt8(bits >> 16);
    at[2] = UInt8(bits >> 8);
    at[3] = UInt8(bits);
}

// The grid row a record of that declination is read into: the band rule of
// the declination-ordered base, where an object on a row's northern edge
// belongs to that row.
SInt32 RowOfDeclination(double declination, SInt32 rows)
{
    const double height = std::numbers::pi / rows;
    auto northEdge = [&](SInt32 row) { return std::numbers::pi / 2 - height * row; };
    SInt32 row = SInt32(std::clamp(std::floor((std::numbers::pi / 2 - declination) / height), 0.0,
                                   double(rows - 1)));
    while (row < rows - 1 && declination <= northEdge(row + 1))
        ++row;
    while (row > 0 && declination > northEdge(row))
        --row;
    return row;
}

SInt32 ColumnOfRightAscension(double rightAscension, SInt32 columns)
{
    const double width = 2 * std::numbers::pi / columns;
    return std::clamp(SInt32(std::floor(rightAscension / width)), 0, columns - 1);
}

} // namespace

TCustomChunkParameters CustomChunkParameters(SInt32 objectCount)
{
    if (objectCount <= 10000)
        return {20, 20, kNoMagnitudeCode, 4, 10, 4};
    if (objectCount <= 100000)
        return {40, 35, kNoMagnitudeCode, 5, 10, 5};
    if (objectCount <= 1000000)
        return {80, 50, kNoMagnitudeCode, 5, 5, 4};
    // Meta cells of five bands: the 50 bands between the caps then make
    // whole meta rows, which readers need.
    return {100, 60, kNoMagnitudeCode, 5, 5, 5};
}

// --- The chunk counts of the first pass ---------------------------------------

namespace {

// Counts the objects of each chunk as the text is first read, so that a
// catalogue whose objects crowd one chunk is refused before anything is
// written.
class TChunkCounter {
public:
    void Count(const TCustomWorkRecord& record, SInt32 objectCount)
    {
        if (fCounts.empty()) {
            fGrid = CustomChunkParameters(objectCount);
            fCounts.assign(size_t(fGrid.rows) * size_t(fGrid.columns), 0);
        }
        const SInt32 row = RowOfDeclination(record.fDeclination, fGrid.rows);
        const bool polar = row == 0 || row == fGrid.rows - 1;
        const SInt32 column =
            polar ? 0 : ColumnOfRightAscension(record.fRightAscension, fGrid.columns);
        if (++fCounts[size_t(column) * size_t(fGrid.rows) + size_t(row)] > kMostObjectsPerChunk)
            throw SInt32(kCrowdedChunkFault);
    }

private:
    TCustomChunkParameters fGrid{};
    std::vector<SInt32> fCounts;
};

} // namespace

// --- Construction: the sorting pass ----------------------------------------------

TCustomCatalogueConverter::TCustomCatalogueConverter(LStream& text, bool showProgress)
    : TDecOrderedConverter(nullptr, SInt32(sizeof(TCustomWorkRecord)), kBandRecordOffset,
                           std::max<SInt32>(text.GetLength() / kBytesPerExpectedRecord, 1)),
      fParser([this](const LString& extra) { return StoreExtraText(extra); })
{
    SetShowProgress(showProgress);
    try {
        PrepareSortedText(text);
    } catch (...) {
        RemoveTempTextFile();
        throw;
    }
    fParser.SetOrderChecking(true);
    fAuxillaryStream = std::make_unique<LHandleStream>();
}

TCustomCatalogueConverter::~TCustomCatalogueConverter()
{
    fRawStream = nullptr;
    RemoveTempTextFile();
}

void TCustomCatalogueConverter::PrepareSortedText(LStream& text)
{
    CreateTempTextFile();
    TCustomTextSorter::Progress progress;
    if (fShowProgress) {
        progress.start = [this](SInt32 total) { StartSortingProgress(total); };
        progress.advance = [this](const char* activity, SInt32 step) {
            if (fSortingWindow != nullptr)
                fSortingWindow->AdvanceProgress(activity, step);
        };
        progress.step = [this](const char* activity, SInt32 step) {
            if (fSortingWindow != nullptr)
                fSortingWindow->Progress(activity, step);
        };
    }
    TChunkCounter counter;
    TCustomTextSorter sorter(progress, [&counter](const TCustomWorkRecord& record, SInt32 count) {
        counter.Count(record, count);
    });
    try {
        sorter.SortText(text, *fSortedText);
    } catch (...) {
        CloseSortingProgress();
        throw;
    }
    // The writer shows its own progress from here on.
    CloseSortingProgress();
    fRecordCount = sorter.GetRecordCount();
    fObjectCount = sorter.GetObjectCount();
    fSortedText->MoveMarker(0, kStreamFromStart);
    fRawStream = fSortedText.get();
    // The conversion reads the text line by line: from memory, not through
    // a system call or three a line.
    if (LoadStreamBytes(*fSortedText, fSortedBytes)) {
        fSortedMemory = std::make_unique<LBufferStream>(fSortedBytes.data(), SInt32(fSortedBytes.size()));
        fRawStream = fSortedMemory.get();
    }
    fRawStream->MoveMarker(0, kStreamFromStart);
}

// An earlier conversion's scratch text is replaced; any failure to make the
// file stops the conversion as the user's cancel does.
void TCustomCatalogueConverter::CreateTempTextFile()
{
    try {
        FileSpec spec;
        Str255 name;
        name[0] = UInt8(std::strlen(kSortedTextName));
        std::memcpy(name + 1, kSortedTextName, name[0]);
        const OSErr err = TbMakeFileSpec(0, 0, name, &spec);
        if (err != noErr && err != fnfErr)
            throw SInt32(kCancelledFault);
        if (err == noErr && TbDeleteFile(&spec) != noErr)
            throw SInt32(kCancelledFault);
        if (TbCreateFile(&spec, kStarFileCreator, FourCharCode("TEXT"), 0) != noErr)
            throw SInt32(kCancelledFault);
        fSortedText = std::make_unique<LFileStream>(spec);
        fSortedText->OpenDataFile(kFileReadWritePermission);
        fSortedText->MoveMarker(0, kStreamFromStart);
    } catch (ExceptionCode) {
        throw TCustomTextFault{kCancelledFault, 0};
    }
}

// The scratch text goes with the converter: it holds nothing the user needs.
void TCustomCatalogueConverter::RemoveTempTextFile()
{
    if (fSortedText == nullptr)
        return;
    FileSpec spec = fSortedText->GetFileSpec();
    fSortedText.reset();
    TbDeleteFile(&spec);
}

void TCustomCatalogueConverter::StartSortingProgress(SInt32 totalSteps)
{
    if (fSortingWindow == nullptr) {
        LModalDialogHandler* handler = nullptr;
        fSortingWindow = TFeedbackWindow::MakeWithHandler(gTopCommander, handler);
        fSortingDialog.reset(handler);
    }
    if (fSortingWindow == nullptr)
        return;
    fSortingWindow->Setup(totalSteps, true, false, fSortingDialog.get());
    fSortingWindow->SetRedrawInterval(kFeedbackRedrawInterval);
    fSortingWindow->SetTitle("Sorting Data");
}

void TCustomCatalogueConverter::CloseSortingProgress()
{
    fSortingWindow = nullptr;
    fSortingDialog.reset();
}

// --- The conversion pass -------------------------------------------------------------

void TCustomCatalogueConverter::RunConversion()
{
    SignalIf_(fRawStream == nullptr);
    if (fRawStream == nullptr)
        return;
    try {
        fRawStream->MoveMarker(0, kStreamFromStart);
        ReadTextHeader();
        fEpoch = std::make_unique<TCatalogueEpoch>(fTextHeader->fEpoch);
        fParser.SetEpoch(fEpoch.get());
        SetUpGrid();
    } catch (ExceptionCode code) {
        ReportError(code);
        return;
    }
    TDecOrderedConverter::RunConversion();
}

void TCustomCatalogueConverter::ReadTextHeader()
{
    fTextHeader = std::make_unique<TCustomTextHeader>(*fRawStream);
    fTextHeader->ReadTextHeader();
    fLineCount += fTextHeader->LinesRead();
}

void TCustomCatalogueConverter::SetUpGrid()
{
    const TCustomChunkParameters grid = CustomChunkParameters(fObjectCount);
    // The bands are sized from the records there are, not from a count the
    // text may set far above them; they grow if one band needs more.
    SetExpectedRecords(std::clamp(fRecordCount, 1, std::max(fObjectCount, 1)));
    SetChunkGrid(grid.columns, grid.rows, grid.faintLimit);
    SetMetaGrid(grid.capRows, grid.metaColumns, grid.metaRows);
}

void TCustomCatalogueConverter::ReportError(ExceptionCode code)
{
    const SInt32 headerLines = fTextHeader != nullptr ? fTextHeader->LinesRead() : 0;
    ShowConversionError(code, fLineCount != 0 ? fLineCount : headerLines);
}

void TCustomCatalogueConverter::GetDefaultFileName(LString& outName)
{
    if (fTextHeader != nullptr)
        outName = fTextHeader->fName;
    else
        TDecOrderedConverter::GetDefaultFileName(outName);
}

std::unique_ptr<TDataFileHeader> TCustomCatalogueConverter::NewHeader()
{
    return std::make_unique<TCustomCatalogueHeader>();
}

void TCustomCatalogueConverter::FillHeader()
{
    TDecOrderedConverter::FillHeader();
    auto* header = dynamic_cast<TCustomCatalogueHeader*>(fHeader.get());
    SignalIf_(header == nullptr);
    if (header == nullptr)
        return;
    header->TakeTextHeader(*fTextHeader);
    header->fReservedFlag = 0;
    header->fCatalogueSerial = MakeCatalogueSerial();
    header->fAuxiliaryOffset = OutputPosition();
    header->fAuxiliaryLength = 0;
    if (fAuxillaryStream != nullptr) {
        header->fAuxiliaryLength = fAuxillaryStream->GetLength();
        fAuxillaryStream->MoveMarker(0, kStreamFromStart);
        CopyStreamBytes(*fAuxillaryStream, OutputStream(), header->fAuxiliaryLength);
    }
}

// --- Records ------------------------------------------------------------------

bool TCustomCatalogueConverter::ParseRecord(double northEdge, const LString& line, void* record)
{
    return fParser.ParseCustomRecord(northEdge, line, *static_cast<TCustomWorkRecord*>(record));
}

// Brightest first; objects without a magnitude (-9999) come before all.
void TCustomCatalogueConverter::SortBand(UInt8* band)
{
    const SInt32 count = BandRecordCount(band);
    auto* first = reinterpret_cast<TCustomWorkRecord*>(BandRecord(band, 0));
    std::stable_sort(first, first + count, [](const TCustomWorkRecord& a, const TCustomWorkRecord& b) {
        return a.fMagnitude < b.fMagnitude;
    });
}

SInt16 TCustomCatalogueConverter::WriteChunkStars(TChunkCell cell, const TSkyRect&)
{
    UInt8* band = GetBand(cell);
    const bool polar = cell.v == 0 || cell.v == Rows() - 1;
    SInt16 brightest = kNoMagnitudeCode;
    std::vector<UInt8> records;
    for (SInt32 i = 0; i < BandRecordCount(band); ++i) {
        TCustomWorkRecord record;
        std::memcpy(&record, BandRecord(band, i), sizeof record);
        // Each object's column is worked out once, so an object on a column
        // edge lands in exactly one chunk.
        if (!polar && ColumnOfRightAscension(record.fRightAscension, Columns()) != cell.h)
            continue;
        if (record.fMagnitude > fFaintLimit)
            continue;
        const SInt32 offset = SInt32(records.size());
        if (offset > 32767)
            Throw_(kCrowdedChunkFault);
        records.resize(records.size() + kObjectRecordSize);
        UInt8* at = records.data() + offset;
        PutBigEndian32(at, record.fPosition.x);
        PutBigEndian32(at + 4, record.fPosition.y);
        PutBigEndian32(at + 8, record.fPosition.z);
        PutBigEndian32(at + 12, record.fTextReference);
        PutBigEndian32(at + 16, record.fNumber);
        at[20] = record.fKind;
        at[21] = record.fSymbol;
        at[22] = UInt8(UInt16(record.fMagnitude) >> 8);
        at[23] = UInt8(record.fMagnitude);
        FixExtraTextRecord(record.fTextReference, offset, cell);
        brightest = std::min(brightest, record.fMagnitude);
    }
    if (!records.empty())
        OutputStream().WriteExactly(records.data(), SInt32(records.size()));
    return brightest;
}

// --- Extra texts ------------------------------------------------------------------

SInt32 TCustomCatalogueConverter::StoreExtraText(const LString& text)
{
    SignalIf_(fAuxillaryStream == nullptr);
    if (fAuxillaryStream == nullptr)
        return kNoExtraText;
    const SInt32 reference = fAuxillaryStream->GetLength();
    const SInt16 length = SInt16(text.Length());
    const SInt16 evenLength = SInt16((length + 1) & ~1);
    UInt8 record[kExtraTextHeaderSize + 256] = {};
    record[6] = UInt8(evenLength >> 8);
    record[7] = UInt8(evenLength);
    std::memcpy(record + kExtraTextHeaderSize, text.ConstTextPtr(), size_t(length));
    fAuxillaryStream->MoveMarker(reference, kStreamFromStart);
    fAuxillaryStream->WriteExactly(record, kExtraTextHeaderSize + evenLength);
    return reference;
}

void TCustomCatalogueConverter::FixExtraTextRecord(SInt32 reference, SInt32 offsetInChunk,
                                                   TChunkCell cell)
{
    if (reference == kNoExtraText)
        return;
    if (fAuxillaryStream == nullptr || reference < 0 ||
        reference >= fAuxillaryStream->GetLength()) {
        SignalString_("(inLocatorStart < 0) || (inLocatorStart >= fAuxillaryStream->GetLength())");
        return;
    }
    const SInt32 marker = fAuxillaryStream->GetMarker();
    fAuxillaryStream->MoveMarker(reference, kStreamFromStart);
    fAuxillaryStream->WriteInt16(SInt16(offsetInChunk));
    fAuxillaryStream->WriteInt16(cell.h);
    fAuxillaryStream->WriteInt16(cell.v);
    fAuxillaryStream->MoveMarker(marker, kStreamFromStart);
}

// --- Telling the user ---------------------------------------------------------------

LString255 TCustomCatalogueConverter::ConversionFaultMessage(ExceptionCode code, SInt32 lineNumber)
{
    if (CustomFaultMessageItem(code) != 0)
        return CustomFaultMessage(TCustomTextFault{code, lineNumber});
    if (code == kCrowdedChunkFault) {
        LString255 message(kConverterFaultStrings, kCrowdedChunkItem);
        ReplaceFirstStar(message, lineNumber);
        return message;
    }
    return StarFileFaultMessage(code, lineNumber);
}

void TCustomCatalogueConverter::ShowConversionError(ExceptionCode code, SInt32 lineNumber)
{
    ShowFaultDialog(ConversionFaultMessage(code, lineNumber), lineNumber);
}

void ConvertCustomCatalogue(LStream& stream)
{
    std::unique_ptr<TCustomCatalogueConverter> converter;
    try {
        converter = std::make_unique<TCustomCatalogueConverter>(stream);
    } catch (const TCustomTextFault& fault) {
        TCustomCatalogueConverter::ShowConversionError(fault.fCode, fault.fLine);
        return;
    } catch (const std::bad_alloc&) {
        TCustomCatalogueConverter::ShowConversionError(kNoMemoryFault, 0);
        return;
    } catch (ExceptionCode code) {
        TCustomCatalogueConverter::ShowConversionError(code, 0);
        return;
    }
    // A fault of this pass is told by the converter itself; only a file
    // that was written in full is reported as converted.
    converter->RunConversion();
    if (converter->Completed())
        UModalDialogs::ShowMessageDialog(kCustomFaultStrings, kConvertedMessageItem,
                                         kConvertedTitleItem);
}
