#include "datatools/CustomTextSorter.h"

#include "core/LStream.h"
#include "datatools/CatalogueEpoch.h"
#include "datatools/CustomCatalogueFaults.h"
#include "datatools/CustomRecord.h"
#include "datatools/TCustomTextHeader.h"
#include "datatools/TPageToucher.h"

#include <algorithm>
#include <array>
#include <new>
#include <system_error>
#include <thread>

namespace {

// A step costs the window a look at the clock, and now and then at its
// messages: a step every thousand records keeps it well ahead of the
// window's showings (a few a second) without costing the reading time.
constexpr SInt32 kRecordsPerReadingStep = 1000;
// Fewer records than this are sorted by one thread: starting another would
// cost more than it saves.
constexpr ptrdiff_t kLeastRecordsPerSortThread = 65536;
// The candidates of a split's pivot, taken across the range.
constexpr ptrdiff_t kPivotSamples = 31;

using TRecordIterator = std::vector<TSortedCustomRecord>::iterator;

// South first; equal declinations keep the order of the text. No two records
// start at the same place, so this orders any set of records one way only,
// however they are sorted.
bool SouthOf(const TSortedCustomRecord& a, const TSortedCustomRecord& b)
{
    const double first = a.fRecord.fDeclination, second = b.fRecord.fDeclination;
    return first < second || (first == second && a.fStart < b.fStart);
}

// The median of records sampled evenly across the range. Nothing is
// allocated: a helping thread must not meet a shortage it cannot report.
TSortedCustomRecord SampledPivot(TRecordIterator first, TRecordIterator last)
{
    std::array<TSortedCustomRecord, kPivotSamples> samples;
    const ptrdiff_t count = last - first;
    for (ptrdiff_t k = 0; k < kPivotSamples; ++k)
        samples[size_t(k)] = first[count * (2 * k + 1) / (2 * kPivotSamples)];
    std::nth_element(samples.begin(), samples.begin() + kPivotSamples / 2, samples.end(), SouthOf);
    return samples[kPivotSamples / 2];
}

// Splits the range around a sampled pivot and sorts the two parts at once,
// each with its share of the threads, and so on down: the records are
// sorted where they lie, with no second table the size of theirs.
void SortWithThreads(TRecordIterator first, TRecordIterator last, unsigned threads)
{
    if (threads < 2 || last - first < 2 * kLeastRecordsPerSortThread) {
        std::sort(first, last, SouthOf);
        return;
    }
    const TSortedCustomRecord pivot = SampledPivot(first, last);
    const TRecordIterator middle =
        std::partition(first, last, [&pivot](const TSortedCustomRecord& r) { return SouthOf(r, pivot); });
    const unsigned south = threads / 2;
    std::thread helper;
    try {
        helper = std::thread([=] { SortWithThreads(first, middle, south); });
    } catch (const std::system_error&) {
        SortWithThreads(first, middle, 1);
    }
    SortWithThreads(middle, last, threads - south);
    if (helper.joinable())
        helper.join();
}

void SortSouthToNorth(std::vector<TSortedCustomRecord>& records)
{
    SortWithThreads(records.begin(), records.end(), std::max(std::thread::hardware_concurrency(), 1u));
}

} // namespace

TCustomTextSorter::TCustomTextSorter(Progress progress, RecordCheck check)
    : fProgress(std::move(progress)), fCheck(std::move(check))
{
}

TCustomTextSorter::~TCustomTextSorter() = default;
TCustomTextSorter::TCustomTextSorter(TCustomTextSorter&&) noexcept = default;
TCustomTextSorter& TCustomTextSorter::operator=(TCustomTextSorter&&) noexcept = default;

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
        SortSouthToNorth(fRecords);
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
    try {
        ReadCustomRecordPlaces(text, header, parser, take);
    } catch (...) {
        StopTouchingPages();
        throw;
    }
    StopTouchingPages();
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
    StartTouchingPages();
}

void TCustomTextSorter::StartTouchingPages()
{
    fRecordPages = std::make_unique<TPageToucher>(fRecords.data(), fRecords.capacity() * sizeof(TSortedCustomRecord));
    fTextPages = std::make_unique<TPageToucher>(fExtraTexts.data(), fExtraTexts.capacity());
}

void TCustomTextSorter::StopTouchingPages()
{
    fRecordPages.reset();
    fTextPages.reset();
}

void TCustomTextSorter::AddRecord(const TCustomWorkRecord& record, const TCustomRecordPlace& place)
{
    const SInt32 index = GetRecordCount();
    if (index >= fMostRecords)
        throw SInt32(kTooManyRecordsFault);
    if (fRecords.size() == fRecords.capacity())
        fRecordPages.reset();
    else if (fRecordPages != nullptr)
        fRecordPages->Reach((fRecords.size() + 1) * sizeof(TSortedCustomRecord));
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
    const size_t end = fExtraTexts.size() + 1 + size_t(length);
    if (end > fExtraTexts.capacity())
        fTextPages.reset();
    else if (fTextPages != nullptr)
        fTextPages->Reach(end);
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
