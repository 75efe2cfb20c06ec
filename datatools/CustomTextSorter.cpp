#include "datatools/CustomTextSorter.h"

#include "core/LStream.h"
#include "datatools/CatalogueEpoch.h"
#include "datatools/CustomCatalogueFaults.h"
#include "datatools/CustomRecord.h"
#include "datatools/TCustomTextHeader.h"

#include <algorithm>
#include <new>

namespace {

constexpr SInt32 kRecordsPerReadingStep = 100;

} // namespace

TCustomTextSorter::TCustomTextSorter(Progress progress, RecordCheck check)
    : fProgress(std::move(progress)), fCheck(std::move(check))
{
}

// The text is read once, in blocks: nothing of it is needed again.
void TCustomTextSorter::SortRecords(LStream& text)
{
    text.MoveMarker(0, kStreamFromStart);
    TCustomTextHeader header(text);
    ReadCustomHeader(header);
    const SInt32 headerEnd = text.GetMarker();
    fObjectCount = header.fObjectCount;
    // The table may hold twice the objects the header announces, less two.
    fMostRecords = 2 * SInt64(fObjectCount) - 2;
    try {
        KeepHeaderText(text, headerEnd);
        if (fProgress.start)
            fProgress.start(SInt32(std::clamp<SInt64>(fObjectCount, 0, 0x7FFFFFFF)));
        Advance("Ordering the data", 0);
    } catch (SInt32 code) {
        throw TCustomTextFault{code, header.LinesRead()};
    } catch (const std::bad_alloc&) {
        throw TCustomTextFault{kNoMemoryFault, header.LinesRead()};
    }
    fExtraTexts.clear();
    ReadRecords(text, header);
    try {
        Advance("Sorting", 1);
        // Equal declinations keep the order of the text.
        std::sort(fRecords.begin(), fRecords.end(),
                  [](const TSortedCustomRecord& a, const TSortedCustomRecord& b) {
                      const double first = a.fRecord.fDeclination, second = b.fRecord.fDeclination;
                      return first < second || (first == second && a.fStart < b.fStart);
                  });
    } catch (SInt32 code) {
        throw TCustomTextFault{code, 0};
    } catch (const std::bad_alloc&) {
        throw TCustomTextFault{kNoMemoryFault, 0};
    }
}

void TCustomTextSorter::KeepHeaderText(LStream& text, SInt32 headerEnd)
{
    fHeaderText.resize(size_t(headerEnd));
    text.MoveMarker(0, kStreamFromStart);
    text.ReadExactly(fHeaderText.data(), headerEnd);
}

// The records are read from the marker, where the header ended.
void TCustomTextSorter::ReadRecords(LStream& text, TCustomTextHeader& header)
{
    const TCatalogueEpoch epoch(header.fEpoch);
    TCustomRecordParser parser;
    parser.SetTextBytesStore(
        [this](const unsigned char* extra, SInt32 length) { return KeepExtraText(extra, length); });
    parser.SetEpoch(&epoch);
    fRecords.clear();
    const auto take = [this](const TCustomWorkRecord& record, const TCustomRecordPlace& place) {
        if (fCheck)
            fCheck(record, fObjectCount);
        AddRecord(record, place);
    };
    ReserveRecords(text.GetLength() - text.GetMarker());
    ReadCustomRecordPlaces(text, header, parser, take);
}

// Room for the objects the header announces at once, so that the table
// does not stand twice in memory while it grows; but not for more than
// records of a few fields each would fill the text with, whatever the
// header says.
void TCustomTextSorter::ReserveRecords(SInt32 recordBytes)
{
    constexpr SInt64 kShortRecordBytes = 16;
    const SInt64 most = std::min({SInt64(fObjectCount), fMostRecords, recordBytes / kShortRecordBytes + 1});
    try {
        fRecords.reserve(size_t(std::clamp<SInt64>(most, 0, 0x7FFFFFFF)));
        // The extra texts, each a length byte and part of its line, never
        // take more than the text: room for that at once spares copying
        // them over and over as they grow, and costs only the pages they
        // fill.
        fExtraTexts.reserve(size_t(std::max(recordBytes, 0)));
    } catch (const std::bad_alloc&) {
        // The table then grows as it is read, and meets the shortage there.
    }
}

void TCustomTextSorter::AddRecord(const TCustomWorkRecord& record, const TCustomRecordPlace& place)
{
    const SInt32 index = GetRecordCount();
    if (index >= fMostRecords)
        throw SInt32(kTooManyRecordsFault);
    try {
        fRecords.push_back(TSortedCustomRecord{record, place.fStart, place.fLines});
    } catch (const std::bad_alloc&) {
        throw SInt32(kNoMemoryFault);
    }
    if (index % kRecordsPerReadingStep == 0)
        Step("Reading", index);
}

SInt32 TCustomTextSorter::KeepExtraText(const unsigned char* text, SInt32 length)
{
    const SInt32 reference = SInt32(fExtraTexts.size());
    try {
        fExtraTexts.push_back(UInt8(length));
        fExtraTexts.insert(fExtraTexts.end(), text, text + length);
    } catch (const std::bad_alloc&) {
        throw SInt32(kNoMemoryFault);
    }
    return reference;
}

void TCustomTextSorter::Advance(const char* activity, SInt32 step) const
{
    if (fProgress.advance)
        fProgress.advance(activity, step);
}

void TCustomTextSorter::Step(const char* activity, SInt32 step) const
{
    if (fProgress.step)
        fProgress.step(activity, step);
}
