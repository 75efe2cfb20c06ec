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
        SortFrom(text, sorted);
        return;
    }
    LBufferStream memory(bytes.data(), SInt32(bytes.size()));
    SortFrom(memory, sorted);
}

void TCustomTextSorter::SortFrom(LStream& text, LStream& sorted)
{
    text.MoveMarker(0, kStreamFromStart);
    TCustomTextHeader header(text);
    ReadCustomHeader(header);
    const SInt32 headerEnd = text.GetMarker();
    fObjectCount = header.fObjectCount;
    // The table may hold twice the objects the header announces, less two.
    fMostRecords = 2 * SInt64(fObjectCount) - 2;
    try {
        text.MoveMarker(0, kStreamFromStart);
        CopyStreamBytes(text, sorted, headerEnd);
        if (fProgress.start)
            fProgress.start(SInt32(std::clamp<SInt64>(2 * SInt64(fObjectCount), 0, 0x7FFFFFFF)));
        Advance("Ordering the data", 0);
    } catch (SInt32 code) {
        throw TCustomTextFault{code, header.LinesRead()};
    }
    ReadEntries(text, header);
    try {
        Advance("Sorting", 1);
        // Equal declinations keep the order of the text.
        std::stable_sort(fEntries.begin(), fEntries.end(), [](const TEntry& a, const TEntry& b) {
            return a.fDeclination < b.fDeclination;
        });
        CopyRecords(text, sorted);
    } catch (SInt32 code) {
        throw TCustomTextFault{code, 0};
    } catch (const std::bad_alloc&) {
        throw TCustomTextFault{kNoMemoryFault, 0};
    }
}

void TCustomTextSorter::ReadEntries(LStream& text, TCustomTextHeader& header)
{
    const TCatalogueEpoch epoch(header.fEpoch);
    TCustomRecordParser parser;
    parser.SetEpoch(&epoch);
    fEntries.clear();
    ReadCustomRecords(text, header, parser,
                      [this](const TCustomWorkRecord& record, SInt32 start, SInt32 length) {
                          if (fCheck)
                              fCheck(record, fObjectCount);
                          AddEntry(record.fDeclination, start, length);
                      });
}

void TCustomTextSorter::AddEntry(double declination, SInt32 start, SInt32 length)
{
    const SInt32 index = GetRecordCount();
    if (index >= fMostRecords)
        throw SInt32(kTooManyRecordsFault);
    try {
        fEntries.push_back(TEntry{declination, start, length});
    } catch (const std::bad_alloc&) {
        throw SInt32(kNoMemoryFault);
    }
    fLongestRecord = std::max(fLongestRecord, length);
    if (index % kRecordsPerReadingStep == 0)
        Step("Reading", index);
}

void TCustomTextSorter::CopyRecords(LStream& text, LStream& sorted)
{
    const SInt32 count = GetRecordCount();
    std::vector<unsigned char> block;
    block.reserve(kWriteBlockBytes);
    for (SInt32 j = 0; j < count; ++j) {
        const size_t at = block.size();
        block.resize(at + size_t(fEntries[j].fLength));
        text.MoveMarker(fEntries[j].fStart, kStreamFromStart);
        text.ReadExactly(block.data() + at, fEntries[j].fLength);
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
