#include "datatools/CustomRecordBatch.h"

#include "datatools/CustomCatalogueFaults.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>

namespace {

// Fewer lines than this are read on the calling thread alone: a thread
// costs more to start than they take to read.
constexpr size_t kLinesWorthAThread = 4096;
// Every object's record is south of it: the first pass keeps them all.
constexpr double kBeyondEveryEdge = 99.0;
constexpr size_t kLineBytesReserved = 64;

} // namespace

TCustomRecordBatch::TCustomRecordBatch()
{
    fLines.reserve(kMostLines);
    fBytes.reserve(kMostLines * kLineBytesReserved);
}

void TCustomRecordBatch::Add(const unsigned char* line, SInt32 length, const TCustomRecordPlace& place,
                             SInt32 lineNumber)
{
    TLine& added = fLines.emplace_back();
    added.fOffset = SInt32(fBytes.size());
    added.fLength = length;
    added.fLineNumber = lineNumber;
    added.fPlace = place;
    fBytes.insert(fBytes.end(), line, line + length);
}

void TCustomRecordBatch::TakeAll(TCustomRecordParser& parser, const TCustomRecordPlacer& take)
{
    ReadFields(parser);
    Take(parser, take);
    fLines.clear();
    fBytes.clear();
}

// The lines are shared out in equal runs, one to each core; the calling
// thread reads the first. A thread that cannot be started leaves its run
// to the calling thread.
void TCustomRecordBatch::ReadFields(const TCustomRecordParser& parser)
{
    const size_t count = fLines.size();
    const size_t cores = std::max<size_t>(std::thread::hardware_concurrency(), 1);
    const size_t runs = std::clamp<size_t>(count / kLinesWorthAThread, 1, cores);
    const size_t share = (count + runs - 1) / std::max<size_t>(runs, 1);
    std::vector<std::thread> threads;
    size_t first = share;
    try {
        threads.reserve(runs);
        for (; first < count; first += share) {
            const size_t end = std::min(count, first + share);
            threads.emplace_back([this, &parser, first, end] { ReadLines(parser, first, end); });
        }
    } catch (const std::exception&) {
        // Read on this thread instead, below.
    }
    ReadLines(parser, 0, std::min(count, share));
    if (first < count)
        ReadLines(parser, first, count);
    for (std::thread& thread : threads)
        thread.join();
}

// Runs on several threads at once: each writes only its own lines.
void TCustomRecordBatch::ReadLines(const TCustomRecordParser& parser, size_t first, size_t end)
{
    for (size_t i = first; i < end; ++i) {
        TLine& line = fLines[i];
        line.fFault = 0;
        line.fRestStart = line.fLength;
        try {
            parser.ReadFields(fBytes.data() + line.fOffset, line.fLength, line.fRecord, line.fRestStart);
        } catch (SInt32 code) {
            line.fFault = code;
        } catch (...) {
            line.fFault = kNoMemoryFault;
        }
    }
}

void TCustomRecordBatch::Take(TCustomRecordParser& parser, const TCustomRecordPlacer& take)
{
    for (TLine& line : fLines) {
        if (line.fFault != 0)
            throw TCustomTextFault{line.fFault, line.fLineNumber};
        try {
            const unsigned char* bytes = fBytes.data() + line.fOffset;
            parser.FinishRecord(kBeyondEveryEdge, bytes + line.fRestStart, line.fLength - line.fRestStart,
                                line.fRecord);
            take(line.fRecord, line.fPlace);
        } catch (SInt32 code) {
            throw TCustomTextFault{code, line.fLineNumber};
        }
    }
}
