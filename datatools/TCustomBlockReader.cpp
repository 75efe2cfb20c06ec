#include "datatools/TCustomBlockReader.h"

#include "core/LStream.h"
#include "datatools/CustomCatalogueFaults.h"
#include "datatools/DataLines.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <thread>

namespace {

// Small enough that every thread gets blocks of a short text, large enough
// that a block's reading dwarfs handing it over.
constexpr SInt32 kBlockBytes = 128 * 1024;
// Blocks in hand per thread: the filling thread reads the text ahead while
// the others read lines.
constexpr SInt32 kBlocksPerThread = 3;
// Every object's record is south of it: the reading keeps them all.
constexpr double kBeyondEveryEdge = 99.0;

constexpr unsigned char kReturn = 13;
constexpr unsigned char kLineFeed = 10;

// Where a block of a text that goes on is cut: just past its last line end,
// so that its lines are whole and a line's fault is seen as it would be in
// the whole text. A carriage return at the very end may be the first half
// of a CR LF pair and does not count. Without a line end the block is one
// line far too long, refused as it is.
SInt32 CutAfterLastLineEnd(const unsigned char* text, SInt32 length)
{
    for (SInt32 i = length - 1; i >= 0; --i) {
        if (text[i] == kLineFeed || (text[i] == kReturn && i < length - 1))
            return i + 1;
    }
    return length;
}

// The filling thread goes back to the stream once this share of the blocks
// in hand has been taken: each return wakes it, and each batch of blocks
// wakes the readers of lines, once.
constexpr SInt64 kRefillShare = 3;

SInt32 ThreadCount()
{
    return SInt32(std::clamp(std::thread::hardware_concurrency(), 1u, 64u));
}

} // namespace

// A record line as a thread read it: the record without its extra text, where
// its line ends in the block (just past its line end), the lines it took
// since the record before it in the block (or the block's start), and where
// its extra text lies in the block.
struct TCustomBlockReader::TReadLine {
    TCustomWorkRecord fRecord;
    SInt32 fEnd;
    SInt32 fLines;
    SInt32 fRest;
    SInt32 fRestLength;
};

// A block of the text and what a thread read of it. The calling thread fills
// it and publishes it (fPublished); one thread reads it and says so in
// fReadNumber; the calling thread takes it and only then fills it again.
struct TCustomBlockReader::TBlock {
    // Left as it comes: a short text fills few blocks, and the pages of the
    // others are never met.
    std::unique_ptr<unsigned char[]> fText{new unsigned char[size_t(kBlockBytes)]};
    // The bytes held; the lines to read are those before fCut, the rest
    // begins the next block. fStart is fText[0]'s place in the stream.
    SInt32 fLength = 0;
    SInt32 fCut = 0;
    SInt32 fStart = 0;
    std::vector<TReadLine> fLines;
    // The lines after the last record read, the line at fault included; the
    // fault's code, or 0.
    SInt32 fLinesAfter = 0;
    SInt32 fFault = 0;
    std::atomic<SInt64> fReadNumber{-1};
};

// The filling thread and the helping threads of one reading, stopped and
// joined however it ends.
class TCustomBlockReader::TWorkers {
public:
    // Starting a thread holds up its starter for a while: the calling thread
    // starts the filling thread, which starts the first helping thread
    // before it reads, and that one starts the others.
    TWorkers(TCustomBlockReader& reader, LStream& stream) : fReader(reader), fThreads(size_t(ThreadCount() - 1))
    {
        try {
            fFiller = std::thread([this, &stream] {
                StartFirst();
                fReader.Fill(stream, true);
            });
        } catch (...) {
            // The calling thread fills the blocks itself.
            StartFirst();
        }
    }
    // The first helping thread has started the others once it ends, and the
    // filling thread the first.
    ~TWorkers()
    {
        fReader.Stop();
        if (fFiller.joinable())
            fFiller.join();
        for (std::thread& thread : fThreads) {
            if (thread.joinable())
                thread.join();
        }
    }

    TWorkers(const TWorkers&) = delete;
    TWorkers& operator=(const TWorkers&) = delete;

    bool Filling() const { return fFiller.joinable(); }

private:
    void StartFirst()
    {
        if (fThreads.empty())
            return;
        try {
            fThreads[0] = std::thread([this] {
                StartOthers();
                fReader.Work();
            });
        } catch (...) {
            // The calling thread reads every block itself.
        }
    }

    void StartOthers()
    {
        // A short text may be read before they would start.
        for (size_t i = 1; i < fThreads.size() && !fReader.fStop.load(); ++i) {
            try {
                fThreads[i] = std::thread([this] { fReader.Work(); });
            } catch (...) {
                return;   // fewer threads read the same lines
            }
        }
    }

    TCustomBlockReader& fReader;
    std::thread fFiller;
    std::vector<std::thread> fThreads;
};

TCustomBlockReader::TCustomBlockReader(TCustomRecordParser& parser) : fParser(parser)
{
}

TCustomBlockReader::~TCustomBlockReader() = default;

TCustomBlockReader::TBlock& TCustomBlockReader::BlockOf(SInt64 number) const
{
    return *fBlocks[size_t(number % SInt64(fBlocks.size()))];
}

void TCustomBlockReader::ReadRecords(LStream& stream, SInt32 linesBefore, const TCustomRecordPlacer& take)
{
    fBlocks.clear();
    for (SInt32 i = 0; i < kBlocksPerThread * ThreadCount(); ++i)
        fBlocks.push_back(std::make_unique<TBlock>());
    fPublished = 0;
    fClaimed = 0;
    fTaken = 0;
    fStop = false;
    fFillEnded = false;
    fFillFault = 0;
    fEnded = false;
    fRecordEnd = stream.GetMarker();
    fLinesSinceRecord = 0;
    fLineNumber = linesBefore;
    const TWorkers workers(*this, stream);
    try {
        for (SInt64 taken = 0;; NoteTaken(++taken)) {
            if (!workers.Filling() && !fFillEnded.load() && HasRoom())
                Fill(stream, false);
            if (!WaitForBlock(taken))
                break;
            TakeBlock(BlockOf(taken), take);
        }
    } catch (SInt32 code) {
        throw TCustomTextFault{code, fLineNumber};
    }
    // The blocks read before a fault of the stream are taken first.
    if (fFillFault != 0)
        throw TCustomTextFault{fFillFault, fLineNumber};
}

SInt64 TCustomBlockReader::RefillBlocks() const
{
    return std::max<SInt64>(SInt64(fBlocks.size()) / kRefillShare, 1);
}

// The filling thread's work, to the stream's end unless the reading stops;
// or the calling thread's, a batch at a time, when there is no such thread.
void TCustomBlockReader::Fill(LStream& stream, bool toTheEnd)
{
    SInt32 fault = 0;
    try {
        bool more = FillAhead(stream);
        while (more && toTheEnd && WaitForRoom())
            more = FillAhead(stream);
        if (more)
            return;
    } catch (SInt32 code) {
        fault = code;
    } catch (const std::bad_alloc&) {
        fault = kNoMemoryFault;
    }
    EndFilling(fault);
}

bool TCustomBlockReader::HasRoom() const
{
    return fTaken.load() + SInt64(fBlocks.size()) - fPublished.load() >= RefillBlocks();
}

// Waits until a batch of blocks is free to fill; false when the reading
// stops.
bool TCustomBlockReader::WaitForRoom()
{
    if (HasRoom())
        return !fStop.load();
    std::unique_lock lock(fWaitMutex);
    fFillerWaiting.store(true);
    fRoom.wait(lock, [this] { return fStop.load() || HasRoom(); });
    fFillerWaiting.store(false);
    return !fStop.load();
}

// Fills every free block and publishes them at once; false once the
// stream has ended.
bool TCustomBlockReader::FillAhead(LStream& stream)
{
    const SInt64 published = fPublished.load();
    const SInt64 end = fTaken.load() + SInt64(fBlocks.size());
    SInt64 filled = published;
    bool more = true;
    while (filled < end && (more = FillBlock(stream, filled)))
        ++filled;
    if (filled > published)
        Publish(filled);
    return more && !fEnded;
}

// Fills the block of that number with the bytes its predecessor did not
// read and as many more of the stream as fit; false when none are left.
bool TCustomBlockReader::FillBlock(LStream& stream, SInt64 number)
{
    TBlock& block = BlockOf(number);
    SInt32 kept = 0;
    if (number == 0) {
        block.fStart = stream.GetMarker();
    } else {
        const TBlock& previous = BlockOf(number - 1);
        kept = previous.fLength - previous.fCut;
        std::memcpy(block.fText.get(), previous.fText.get() + previous.fCut, size_t(kept));
        block.fStart = previous.fStart + previous.fCut;
    }
    SInt32 count = 0;
    const SInt32 wanted = kBlockBytes - kept;
    if (!fEnded)
        count = std::max(stream.ReadSome(block.fText.get() + kept, wanted), 0);
    // A read that falls short is the end of the text.
    fEnded = count < wanted;
    block.fLength = kept + count;
    block.fCut = fEnded ? block.fLength : CutAfterLastLineEnd(block.fText.get(), block.fLength);
    return block.fLength > 0;
}

// Any thread: reads the next published block that no thread has started.
bool TCustomBlockReader::ReadNextBlock()
{
    SInt64 number = fClaimed.load();
    while (number < fPublished.load(std::memory_order_acquire)) {
        if (fClaimed.compare_exchange_weak(number, number + 1)) {
            TBlock& block = BlockOf(number);
            ReadBlockLines(block);
            block.fReadNumber.store(number);
            if (fTakerWaiting.load()) {
                { const std::lock_guard lock(fWaitMutex); }
                fBlockRead.notify_one();
            }
            return true;
        }
    }
    return false;
}

void TCustomBlockReader::ReadBlockLines(TBlock& block) const
{
    block.fLines.clear();
    block.fFault = 0;
    TDataLineReader lines(block.fText.get(), block.fCut);
    SInt32 count = 0;
    try {
        // The block ends with a line end: the empty rest after it is no line.
        while (lines.Position() < block.fCut && lines.NextDataLine(&count)) {
            TReadLine read;
            fParser.ReadFields(lines.Line(), lines.LineLength(), read.fRecord, read.fRest);
            read.fRestLength = lines.LineLength() - read.fRest;
            read.fRest += SInt32(lines.Line() - block.fText.get());
            read.fEnd = lines.Position();
            read.fLines = count;
            block.fLines.push_back(read);
            count = 0;
        }
    } catch (SInt32 code) {
        block.fFault = code;
    } catch (const std::bad_alloc&) {
        block.fFault = kNoMemoryFault;
    }
    block.fLinesAfter = count;
}

// The calling thread reads blocks itself while the one it needs is not read,
// and sleeps once every published block is taken; false when the text has
// no block of that number.
bool TCustomBlockReader::WaitForBlock(SInt64 number)
{
    const TBlock& block = BlockOf(number);
    const auto read = [&] { return block.fReadNumber.load() == number; };
    const auto over = [&] { return fFillEnded.load() && fPublished.load() <= number; };
    while (!read()) {
        if (over())
            return false;
        if (ReadNextBlock())
            continue;
        std::unique_lock lock(fWaitMutex);
        fTakerWaiting.store(true);
        fBlockRead.wait(lock, [&] { return read() || over() || fClaimed.load() < fPublished.load(); });
        fTakerWaiting.store(false);
    }
    return true;
}

// The lock is taken between the count's change and the call, so that a
// thread that has just found no work is asleep, and woken, by then. The
// calling thread reads a block itself when no helping thread does.
void TCustomBlockReader::Publish(SInt64 published)
{
    fPublished.store(published);
    { const std::lock_guard lock(fWaitMutex); }
    fWork.notify_all();
    if (fTakerWaiting.load())
        fBlockRead.notify_one();
}

void TCustomBlockReader::EndFilling(SInt32 fault)
{
    fFillFault = fault;
    fFillEnded.store(true);
    if (fTakerWaiting.load()) {
        { const std::lock_guard lock(fWaitMutex); }
        fBlockRead.notify_one();
    }
}

void TCustomBlockReader::Stop()
{
    fStop.store(true);
    { const std::lock_guard lock(fWaitMutex); }
    fWork.notify_all();
    fRoom.notify_all();
}

// The filling thread is woken once a batch of blocks is free, if it sleeps.
void TCustomBlockReader::NoteTaken(SInt64 taken)
{
    fTaken.store(taken);
    if (fFillerWaiting.load() && HasRoom()) {
        { const std::lock_guard lock(fWaitMutex); }
        fRoom.notify_one();
    }
}

void TCustomBlockReader::TakeBlock(const TBlock& block, const TCustomRecordPlacer& take)
{
    for (const TReadLine& read : block.fLines) {
        TCustomWorkRecord record = read.fRecord;
        fLineNumber += read.fLines;
        const SInt32 end = block.fStart + read.fEnd;
        const TCustomRecordPlace place{fRecordEnd, end - fRecordEnd, fLinesSinceRecord + read.fLines};
        fParser.FinishRecord(kBeyondEveryEdge, block.fText.get() + read.fRest, read.fRestLength, record);
        take(record, place);
        fRecordEnd = end;
        fLinesSinceRecord = 0;
    }
    fLineNumber += block.fLinesAfter;
    fLinesSinceRecord += block.fLinesAfter;
    if (block.fFault != 0)
        throw SInt32(block.fFault);
}

void TCustomBlockReader::Work()
{
    while (!fStop.load()) {
        if (ReadNextBlock())
            continue;
        std::unique_lock lock(fWaitMutex);
        fWork.wait(lock, [this] { return fStop.load() || fClaimed.load() < fPublished.load(); });
    }
}
