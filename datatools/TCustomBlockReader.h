// The record lines of a custom catalogue text, read by several threads at
// once. A million records take seconds to read one after the other, and
// the costly part of each (its fields, numbers and position) does not
// depend on any other record.
//
// The text is cut into blocks of whole lines by a filling thread, which
// reads the stream. Whichever thread is free reads a block's lines
// (TCustomRecordParser::ReadFields); the calling thread takes the blocks in
// the order of the text and finishes each record there (FinishRecord: the
// order check, the extra text's store), works out its place and line, and
// hands it on. The calling thread is the one no other can stand in for, so
// it neither reads the stream nor wakes the readers of lines. So the
// records, their places and the faults come out as a reading from first
// line to last gives them: a fault of a line stops the reading at that
// line, after the records before it, any fault those raise coming first.
//
// The threads take blocks by atomic counters, and wait for work asleep: a
// reading whose calling thread is the slower one would otherwise keep every
// processor spinning, on a machine that has other work to do. Blocks are
// handed over several at a time, and a thread is woken only when it
// sleeps, since each wake costs the waker a trip to the system.
#pragma once

#include "core/w_TSystemCondition.h"
#include "datatools/CustomRecord.h"

#include <atomic>
#include <memory>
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
    SInt64 RefillBlocks() const;
    void Fill(LStream& stream, bool toTheEnd);
    bool HasRoom() const;
    bool WaitForRoom();
    bool FillAhead(LStream& stream);
    bool FillBlock(LStream& stream, SInt64 number);
    bool ReadNextBlock();
    void ReadBlockLines(TBlock& block) const;
    bool WaitForBlock(SInt64 number);
    void Publish(SInt64 published);
    void EndFilling(SInt32 fault);
    void Stop();
    void NoteTaken(SInt64 taken);
    void TakeBlock(const TBlock& block, const TCustomRecordPlacer& take);
    void Work();

    TCustomRecordParser& fParser;
    std::vector<std::unique_ptr<TBlock>> fBlocks;
    // Blocks filled and free to read, blocks some thread has started
    // reading, blocks taken; the threads stop when fStop is set.
    std::atomic<SInt64> fPublished{0};
    std::atomic<SInt64> fClaimed{0};
    std::atomic<SInt64> fTaken{0};
    std::atomic<bool> fStop{false};
    // Set once every block has been published, with the code of a fault of
    // the stream's reading (or 0) in fFillFault.
    std::atomic<bool> fFillEnded{false};
    SInt32 fFillFault = 0;
    // Helping threads sleep on fWork until a block is published or the
    // reading stops; the calling thread sleeps on fBlockRead until the block
    // it needs has been read or the filling has ended, the filling thread on
    // fRoom until blocks enough have been taken. The flags tell who sleeps.
    TSystemMutex fWaitMutex;
    TSystemCondition fWork;
    TSystemCondition fBlockRead;
    TSystemCondition fRoom;
    std::atomic<bool> fTakerWaiting{false};
    std::atomic<bool> fFillerWaiting{false};
    // Kept by the filling thread: whether the stream has ended.
    bool fEnded = false;
    // Kept by the calling thread: where the last record taken ended, the
    // lines read since, and the line reached.
    SInt32 fRecordEnd = 0;
    SInt32 fLinesSinceRecord = 0;
    SInt32 fLineNumber = 0;
};
