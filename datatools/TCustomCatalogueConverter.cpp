#include "datatools/TCustomCatalogueConverter.h"

#include "core/LCommander.h"
#include "core/UDebugging.h"
#include "datatools/CustomCatalogueFaults.h"
#include "datatools/TConverterCommander.h"
#include "layers/TCustomCatalogueHeader.h"
#include "datatools/TCustomTextHeader.h"
#include "datatools/TFeedbackWindow.h"
#include "datatools/TPageToucher.h"
#include "layers/TCustomLayerHandler.h"
#include "toolbox/TbByteOrder.h"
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
// The extra texts lie in the order of the text, the records that name them
// in the order of the sky: each text is asked for from memory this many
// records ahead, so that the wait for it overlaps the work on those before.
constexpr size_t kPrefetchDistance = 8;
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
// The extra text block goes to the file in pieces of about this size: one
// write a record would cost a trip to the file system each, and the whole
// block built in memory would stand there beside the records.
constexpr size_t kExtraTextPieceBytes = 1 << 20;

SInt32 EvenTextLength(SInt32 length)
{
    return (std::clamp<SInt32>(length, 0, 255) + 1) & ~1;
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
        const SInt32 row = TDecOrderedConverter::RowOfDeclination(record.fDeclination, fGrid.rows);
        const bool polar = row == 0 || row == fGrid.rows - 1;
        const SInt32 column =
            polar ? 0 : TDecOrderedConverter::ColumnOfRightAscension(record.fRightAscension, fGrid.columns);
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
    : TDecOrderedConverter(nullptr, SInt32(sizeof(TBandRecord)), kBandRecordOffset,
                           std::max<SInt32>(text.GetLength() / kBytesPerExpectedRecord, 1))
{
    SetShowProgress(showProgress);
    SortRecords(text);
}

TCustomCatalogueConverter::~TCustomCatalogueConverter()
{
    fRawStream = nullptr;
}

void TCustomCatalogueConverter::SortRecords(LStream& text)
{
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
        sorter.SortRecords(text);
    } catch (...) {
        CloseSortingProgress();
        throw;
    }
    // The writer shows its own progress from here on.
    CloseSortingProgress();
    fRecordCount = sorter.GetRecordCount();
    fObjectCount = sorter.GetObjectCount();
    fRecords = sorter.TakeRecords();
    fKeptTexts = sorter.TakeExtraTexts();
    fHeaderText = sorter.TakeHeaderText();
    fHeaderStream = std::make_unique<LBufferStream>(fHeaderText.data(), SInt32(fHeaderText.size()));
    fRawStream = fHeaderStream.get();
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
        // A run takes the records from the first again.
        fNextRecord = 0;
        fExtraTextBytes = 0;
        fTextPlacePages.reset();
        fTextPlaces.clear();
        fRowColumns.clear();
        SetUpGrid();
    } catch (ExceptionCode code) {
        ReportError(code);
        return;
    }
    TDecOrderedConverter::RunConversion();
    fTextPlacePages.reset();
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
    fBandCapacity = LargestBand(grid.rows);
    fTextPlaces.reserve(ExtraTextCount());
    fTextPlacePages = std::make_unique<TPageToucher>(fTextPlaces.data(), fTextPlaces.capacity() * sizeof(TTextPlace));
}

size_t TCustomCatalogueConverter::ExtraTextCount() const
{
    return size_t(std::count_if(fRecords.begin(), fRecords.end(), [](const TSortedCustomRecord& sorted) {
        return sorted.fRecord.fTextReference != kNoExtraText;
    }));
}

// The records are known: every band buffer can start at the largest band's
// size, where one sized from the average band needs room to spare.
SInt32 TCustomCatalogueConverter::LargestBand(SInt32 rows) const
{
    std::vector<SInt32> counts(static_cast<size_t>(std::max(rows, 1)), 0);
    for (const TSortedCustomRecord& sorted : fRecords)
        ++counts[size_t(RowOfDeclination(sorted.fRecord.fDeclination, rows))];
    return std::max(*std::max_element(counts.begin(), counts.end()), 1);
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
    FillCatalogueHeader(*fTextHeader, *header);
    header->fReservedFlag = 0;
    header->fCatalogueSerial = MakeCatalogueSerial();
    header->fAuxiliaryOffset = OutputPosition();
    header->fAuxiliaryLength = fExtraTextBytes;
    WriteExtraTexts();
}

// The extra text records in the order their objects were taken, each with
// the place its object was written to (zeros for an object not written).
void TCustomCatalogueConverter::WriteExtraTexts()
{
    std::vector<UInt8> piece;
    piece.reserve(kExtraTextPieceBytes + kExtraTextHeaderSize + 256);
    size_t textNumber = 0;
    for (size_t k = 0; k < fNextRecord; ++k) {
        if (k + kPrefetchDistance < fNextRecord) {
            const SInt32 ahead = fRecords[k + kPrefetchDistance].fRecord.fTextReference;
            if (ahead != kNoExtraText)
                __builtin_prefetch(fKeptTexts.data() + ahead);
        }
        const SInt32 reference = fRecords[k].fRecord.fTextReference;
        if (reference == kNoExtraText)
            continue;
        const unsigned char* kept = fKeptTexts.data() + reference;
        const SInt32 length = kept[0];
        const TTextPlace place = textNumber < fTextPlaces.size() ? fTextPlaces[textNumber] : TTextPlace{};
        ++textNumber;
        const size_t at = piece.size();
        piece.resize(at + size_t(kExtraTextHeaderSize + EvenTextLength(length)));
        UInt8* record = piece.data() + at;
        TbBigEndian::WriteU16(record, place.fOffset);
        TbBigEndian::WriteU16(record + 2, place.fColumn);
        TbBigEndian::WriteU16(record + 4, place.fRow);
        TbBigEndian::WriteU16(record + 6, UInt16(EvenTextLength(length)));
        std::memcpy(record + kExtraTextHeaderSize, kept + 1, size_t(length));
        if (piece.size() >= kExtraTextPieceBytes) {
            OutputStream().WriteExactly(piece.data(), SInt32(piece.size()));
            piece.clear();
        }
    }
    if (!piece.empty())
        OutputStream().WriteExactly(piece.data(), SInt32(piece.size()));
}

// --- Records ------------------------------------------------------------------

// The bands take the records the sorting pass read and checked (TakeRecord):
// no line of the text is read, or parsed, a second time.
bool TCustomCatalogueConverter::ParseRecord(double, const LString&, void*)
{
    return false;
}

// The records were read and checked, and are sorted: each band takes them
// in turn, giving the extra texts their places in the file's block in that
// order, and counts the lines they took in the text.
bool TCustomCatalogueConverter::TakeRecord(double northEdge, void* record)
{
    if (fNextRecord >= fRecords.size() || !(fRecords[fNextRecord].fRecord.fDeclination <= northEdge))
        return false;
    TBandRecord taken{SInt32(fNextRecord), kNoExtraText, kNoExtraText};
    const TSortedCustomRecord& sorted = fRecords[fNextRecord++];
    if (sorted.fRecord.fTextReference != kNoExtraText) {
        const SInt32 length = fKeptTexts[size_t(sorted.fRecord.fTextReference)];
        taken.fTextReference = fExtraTextBytes;
        fExtraTextBytes += kExtraTextHeaderSize + EvenTextLength(length);
        taken.fTextNumber = SInt32(fTextPlaces.size());
        if (fTextPlaces.size() == fTextPlaces.capacity())
            fTextPlacePages.reset();
        else if (fTextPlacePages != nullptr)
            fTextPlacePages->Reach((fTextPlaces.size() + 1) * sizeof(TTextPlace));
        fTextPlaces.emplace_back();
    }
    std::memcpy(record, &taken, sizeof taken);
    fLineCount += sorted.fLines;
    return true;
}

// The records are ordered chunk by chunk as the chunks are written (see
// RowColumns), which spares moving them in the band.
void TCustomCatalogueConverter::SortBand(UInt8*)
{
}

SInt16 TCustomCatalogueConverter::WriteChunkStars(TChunkCell cell, const TSkyRect&)
{
    UInt8* band = GetBand(cell);
    const TRowColumns& columns = RowColumns(cell.v, band);
    // A polar chunk holds its whole row.
    const bool polar = cell.v == 0 || cell.v == Rows() - 1;
    const SInt32 first = columns.fStarts[polar ? 0 : size_t(cell.h)];
    const SInt32 end = columns.fStarts[polar ? size_t(Columns()) : size_t(cell.h) + 1];
    SInt16 brightest = kNoMagnitudeCode;
    // The chunk is made in one buffer, kept from chunk to chunk, and goes
    // out in one write.
    const size_t most = size_t(end - first) * kObjectRecordSize;
    if (fChunkBytes.size() < most)
        fChunkBytes.resize(most);
    SInt32 offset = 0;
    for (SInt32 k = first; k < end; ++k) {
        TBandRecord taken;
        std::memcpy(&taken, BandRecord(band, columns.fOrder[size_t(k)]), sizeof taken);
        const TCustomWorkRecord& record = fRecords[size_t(taken.fIndex)].fRecord;
        if (record.fMagnitude > fFaintLimit)
            continue;
        if (offset > 32767)
            Throw_(kCrowdedChunkFault);
        UInt8* at = fChunkBytes.data() + offset;
        TbBigEndian::WriteS32(at, record.fPosition.x);
        TbBigEndian::WriteS32(at + 4, record.fPosition.y);
        TbBigEndian::WriteS32(at + 8, record.fPosition.z);
        TbBigEndian::WriteS32(at + 12, taken.fTextReference);
        TbBigEndian::WriteS32(at + 16, record.fNumber);
        at[20] = record.fKind;
        at[21] = record.fSymbol;
        TbBigEndian::WriteS16(at + 22, record.fMagnitude);
        FixExtraTextRecord(taken.fTextNumber, offset, cell);
        brightest = std::min(brightest, record.fMagnitude);
        offset += kObjectRecordSize;
    }
    if (offset > 0)
        OutputStream().WriteExactly(fChunkBytes.data(), offset);
    return brightest;
}

// Every chunk of a row reads the row's band: ordering its records once by
// column (a polar row has one), then brightest first (objects without a magnitude, -9999, before
// all), then as the band holds them, spares each chunk a pass over the
// whole band. Each object's column is worked out once, so an object on a
// column edge lands in exactly one chunk. Rows of an earlier group of bands
// are not read again and are let go.
const TCustomCatalogueConverter::TRowColumns& TCustomCatalogueConverter::RowColumns(SInt32 row, UInt8* band)
{
    for (const TRowColumns& columns : fRowColumns) {
        if (columns.fRow == row)
            return columns;
    }
    std::erase_if(fRowColumns, [this](const TRowColumns& columns) {
        return columns.fRow < fFirstLoadedBand || columns.fRow > fLastLoadedBand;
    });
    TRowColumns& columns = fRowColumns.emplace_back();
    columns.fRow = row;
    const SInt32 count = BandRecordCount(band);
    const bool polar = row == 0 || row == Rows() - 1;
    std::vector<UInt64>& keys = fRowKeys;
    keys.resize(size_t(count));
    columns.fStarts.assign(size_t(Columns()) + 1, 0);
    for (SInt32 i = 0; i < count; ++i) {
        TBandRecord taken;
        std::memcpy(&taken, BandRecord(band, i), sizeof taken);
        const TCustomWorkRecord& record = fRecords[size_t(taken.fIndex)].fRecord;
        const UInt64 column = polar ? 0 : UInt64(ColumnOfRightAscension(record.fRightAscension, Columns()));
        keys[size_t(i)] = column << 48 | UInt64(UInt16(record.fMagnitude + 32768)) << 32 | UInt32(i);
        ++columns.fStarts[size_t(column) + 1];
    }
    for (SInt32 c = 0; c < Columns(); ++c)
        columns.fStarts[size_t(c) + 1] += columns.fStarts[size_t(c)];
    // The keys are dealt to their columns first, and each column sorted on
    // its own: the same order as sorting the whole row, in less time.
    std::vector<UInt64>& dealt = fColumnKeys;
    dealt.resize(size_t(count));
    std::vector<SInt32>& next = fColumnNext;
    next.assign(columns.fStarts.begin(), columns.fStarts.end() - 1);
    for (const UInt64 key : keys)
        dealt[size_t(next[size_t(key >> 48)]++)] = key;
    columns.fOrder.resize(size_t(count));
    for (SInt32 c = 0; c < Columns(); ++c) {
        const auto first = dealt.begin() + columns.fStarts[size_t(c)];
        const auto last = dealt.begin() + columns.fStarts[size_t(c) + 1];
        std::sort(first, last);
    }
    for (SInt32 k = 0; k < count; ++k)
        columns.fOrder[size_t(k)] = SInt32(UInt32(dealt[size_t(k)]));
    return columns;
}

// --- Extra texts ------------------------------------------------------------------

void TCustomCatalogueConverter::FixExtraTextRecord(SInt32 textNumber, SInt32 offsetInChunk,
                                                   TChunkCell cell)
{
    if (textNumber == kNoExtraText)
        return;
    if (textNumber < 0 || size_t(textNumber) >= fTextPlaces.size()) {
        SignalString_("(inLocatorStart < 0) || (inLocatorStart >= fAuxillaryStream->GetLength())");
        return;
    }
    fTextPlaces[size_t(textNumber)] = TTextPlace{UInt16(offsetInChunk), UInt16(cell.h), UInt16(cell.v)};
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
