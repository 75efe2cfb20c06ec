#include "datatools/CustomTextSorter.h"

#include "core/LBufferStream.h"
#include "core/LStream.h"
#include "datatools/CatalogueEpoch.h"
#include "datatools/CustomCatalogueFaults.h"
#include "datatools/CustomRecord.h"
#include "datatools/TCustomTextHeader.h"

#include <algorithm>
#include <new>

namespace {

constexpr SInt32 kRecordsPerReadingStep = 100;
constexpr SInt32 kRecordsPerWritingStep = 50;
constexpr size_t kWriteBlockBytes = 1 << 20;

} // namespace

TCustomTextSorter::TCustomTextSorter(Progress progress, RecordCheck check)
    : fProgress(std::move(progress)), fCheck(std::move(check))
{
}

void TCustomTextSorter::SortText(LStream& text, LStream& sorted)
{
    std::vector<char> bytes;
    if (!LoadStreamBytes(text, bytes)) {
        SortFrom(text, nullptr, &sorted);
        return;
    }
    LBufferStream memory(bytes.data(), SInt32(bytes.size()));
    SortFrom(memory, bytes.data(), &sorted);
}

// The text is read once, in blocks: nothing of it is needed again.
void TCustomTextSorter::SortRecords(LStream& text)
{
    SortFrom(text, nullptr, nullptr);
}

// bytes, when not nil, are the whole text that the stream reads.
void TCustomTextSorter::SortFrom(LStream& text, const char* bytes, LStream* sorted)
{
    text.MoveMarker(0, kStreamFromStart);
    TCustomTextHeader header(text);
    ReadCustomHeader(header);
    const SInt32 headerEnd = text.GetMarker();
    fObjectCount = header.fObjectCount;
    // The table may hold twice the objects the header announces, less two.
    fMostRecords = 2 * SInt64(fObjectCount) - 2;
    const SInt64 stepsPerObject = sorted != nullptr ? 2 : 1;
    try {
        if (sorted != nullptr) {
            text.MoveMarker(0, kStreamFromStart);
            CopyStreamBytes(text, *sorted, headerEnd);
        } else {
            KeepHeaderText(text, headerEnd);
        }
        if (fProgress.start)
            fProgress.start(SInt32(std::clamp<SInt64>(stepsPerObject * fObjectCount, 0, 0x7FFFFFFF)));
        Advance("Ordering the data", 0);
    } catch (SInt32 code) {
        throw TCustomTextFault{code, header.LinesRead()};
    } catch (const std::bad_alloc&) {
        throw TCustomTextFault{kNoMemoryFault, header.LinesRead()};
    }
    fExtraTexts.clear();
    ReadRecords(text, bytes, header, sorted == nullptr);
    try {
        Advance("Sorting", 1);
        // Equal declinations keep the order of the text.
        std::sort(fRecords.begin(), fRecords.end(),
                  [](const TSortedCustomRecord& a, const TSortedCustomRecord& b) {
                      const double first = a.fRecord.fDeclination, second = b.fRecord.fDeclination;
                      return first < second || (first == second && a.fPlace.fStart < b.fPlace.fStart);
                  });
        if (sorted != nullptr)
            CopyRecords(text, *sorted);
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
void TCustomTextSorter::ReadRecords(LStream& text, const char* bytes, TCustomTextHeader& header,
                                    bool keepTexts)
{
    const TCatalogueEpoch epoch(header.fEpoch);
    TCustomRecordParser parser;
    if (keepTexts) {
        parser.SetTextBytesStore(
            [this](const unsigned char* extra, SInt32 length) { return KeepExtraText(extra, length); });
    }
    parser.SetEpoch(&epoch);
    fRecords.clear();
    const auto take = [this](const TCustomWorkRecord& record, const TCustomRecordPlace& place) {
        if (fCheck)
            fCheck(record, fObjectCount);
        AddRecord(record, place);
    };
    const SInt32 start = text.GetMarker();
    const SInt32 length = text.GetLength();
    ReserveRecords(length - start);
    if (bytes == nullptr)
        ReadCustomRecordPlaces(text, header, parser, take);
    else
        ReadCustomRecordPlaces(bytes, length, start, header, parser, take);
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
        fRecords.push_back(TSortedCustomRecord{record, place});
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

void TCustomTextSorter::CopyRecords(LStream& text, LStream& sorted)
{
    const SInt32 count = GetRecordCount();
    std::vector<unsigned char> block;
    block.reserve(kWriteBlockBytes);
    for (SInt32 j = 0; j < count; ++j) {
        const TCustomRecordPlace& place = fRecords[size_t(j)].fPlace;
        const size_t at = block.size();
        block.resize(at + size_t(place.fLength));
        text.MoveMarker(place.fStart, kStreamFromStart);
        text.ReadExactly(block.data() + at, place.fLength);
        if (block.size() >= kWriteBlockBytes) {
            sorted.WriteExactly(block.data(), SInt32(block.size()));
            block.clear();
        }
        if (j % kRecordsPerWritingStep == 0)
            Step("Writing", count + j);
    }
    if (!block.empty())
        sorted.WriteExactly(block.data(), SInt32(block.size()));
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

void CopyStreamBytes(LStream& from, LStream& to, SInt32 count)
{
    constexpr SInt32 kChunk = 16384;
    unsigned char buffer[kChunk];
    while (count > 0) {
        const SInt32 part = std::min(count, kChunk);
        from.ReadExactly(buffer, part);
        to.WriteExactly(buffer, part);
        count -= part;
    }
}

bool LoadStreamBytes(LStream& stream, std::vector<char>& bytes)
{
    bytes.clear();
    try {
        const SInt32 length = stream.GetLength();
        bytes.resize(size_t(std::max<SInt32>(length, 0)));
        stream.MoveMarker(0, kStreamFromStart);
        SInt32 count = length;
        if (length > 0 && (stream.GetBytes(bytes.data(), count) != noErr || count != length))
            bytes.clear();
    } catch (...) {
        // Whatever stops the read in one go is met again by the reading
        // line by line, which names it.
        bytes.clear();
    }
    if (bytes.empty()) {
        bytes.shrink_to_fit();
        return false;
    }
    return true;
}
