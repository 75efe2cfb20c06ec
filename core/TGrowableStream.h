// A memory stream that grows its handle by whole increments, so that a datum
// written a few bytes at a time is resized only now and then.
#pragma once

#include "core/LStream.h"

constexpr SInt32 kMaxGrowIncrement = 1000000;
constexpr SInt32 kMinGrowIncrement = 20;

class TGrowableStream : public LStream {
public:
    // An increment outside 1 to kMaxGrowIncrement - 1 is reported; any
    // increment is then kept within kMinGrowIncrement to kMaxGrowIncrement.
    explicit TGrowableStream(SInt32 growIncrement);
    ~TGrowableStream() override;

    // The handle grows to the next whole increment above length (there is
    // always room for one more byte) and never shrinks.
    void ChangeLength(SInt32 length) override;
    // A write that cannot get the room it needs writes what fits and answers
    // the memory error.
    OSErr PutBytes(const void* buffer, SInt32& count) override;
    // A read past the end is cut there and answers err_StreamRead.
    OSErr GetBytes(void* buffer, SInt32& count) override;

protected:
    SInt32 fGrowIncrement;
    SInt32 fHandleSize = 0;
    Handle fHandle = nullptr;
};
