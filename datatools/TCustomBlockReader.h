// The record lines of a custom catalogue text, read by several threads at
// once. A million records take seconds to read one after the other, and
// the costly part of each (its fields, numbers and position) does not
// depend on any other record.
//
// The text is cut into blocks of whole lines. Whichever thread is free
// reads a block's lines (TCustomRecordParser::ReadFields); the calling
// thread takes the blocks in the order of the text and finishes each record
// there (FinishRecord: the order check, the extra text's store), works out
// its place and line, and hands it on. So the records, their places and the
// faults come out as a reading from first line to last gives them: a fault
// of a line stops the reading at that line, after the records before it,
// any fault those raise coming first.
//
// The threads take blocks by atomic counters, and wait for work asleep: a
// reading whose calling thread is the slower one would otherwise keep every
// processor spinning, on a machine that has other work to do.
#pragma once

#include "datatools/CustomRecord.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

class LStream;

class TCustomBlockReader {
public:
    // Reads with parser, which stays the caller's.
    explicit TCustomBlockReader(TCustomRecordParser& parser);
    ~TCustomBlockReader();
    TCustomBlockReader(const TCustomBlockReader&) = delete;
    TCustomBlockReader& operator=(const TCustomBlockReader&) = delete;

    // Reads the records from the stream's marker to its end, the first line
    // there being line linesBefore + 1, and hands each to take with its
    // place. Every fault, of a line or of take, is thrown as a
    // TCustomTextFault naming its line.
    void ReadRecords(LStream& stream, SInt32 linesBefore, const TCustomRecordPlacer& take);

private:
    struct TReadLine;
    struct TBlock;
    class TWorkers;

    TBlock& BlockOf(SInt64 number) const;
    bool FillBlock(LStream& stream, SInt64 number);
    bool ReadNextBlock();
    void ReadBlockLines(TBlock& block) const;
    void WaitForBlock(SInt64 number);
    void Publish(SInt64 published);
    void Stop();
    void TakeBlock(const TBlock& block, const TCustomRecordPlacer& take);
    void Work();

    TCustomRecordParser& fParser;
    std::vector<std::unique_ptr<TBlock>> fBlocks;
    // Blocks filled and free to read, blocks some thread has started
    // reading; the threads stop when fStop is set.
    std::atomic<SInt64> fPublished{0};
    std::atomic<SInt64> fClaimed{0};
    std::atomic<bool> fStop{false};
    // Helping threads sleep on fWork until a block is published or the
    // reading stops; the calling thread sleeps on fBlockRead until the block
    // it needs has been read.
    std::mutex fWaitMutex;
    std::condition_variable fWork;
    std::condition_variable fBlockRead;
    // Kept by the calling thread: whether the stream has ended, where the
    // last record taken ended, the lines read since, and the line reached.
    bool fEnded = false;
    SInt32 fRecordEnd = 0;
    SInt32 fLinesSinceRecord = 0;
    SInt32 fLineNumber = 0;
};
