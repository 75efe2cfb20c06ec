// A stream that gathers the writes meant for another stream in memory and
// hands them on in large pieces. A file written in thousands of small
// writes, each with its questions about the marker, pays a trip to the file
// system for every one; through this stream it pays one a piece.
//
// The marker and the length are kept here. The gathered bytes go to the
// target when they fill the buffer, before a write anywhere but just after
// them, before a read or a change of length, and on Flush. A failed hand-on
// is the error of the write (or read) that caused it, or Flush's. Bytes not
// flushed when the stream is deleted are dropped: its owner flushes what it
// means to keep.
#pragma once

#include "core/LStream.h"

#include <vector>

class LBufferedWriteStream : public LStream {
public:
    // The target stays the caller's and must outlive this stream; the
    // marker starts at the target's.
    LBufferedWriteStream(LStream& target, SInt32 bufferBytes);

    void ChangeLength(SInt32 length) override;
    OSErr PutBytes(const void* buffer, SInt32& count) override;
    OSErr GetBytes(void* buffer, SInt32& count) override;

    // Hands the gathered bytes to the target; the target's error, if any.
    // The bytes are let go either way.
    OSErr Flush();

private:
    OSErr WriteThrough(const void* buffer, SInt32& count);

    LStream& fTarget;
    std::vector<char> fGathered;
    size_t fCapacity;
    // Where the first gathered byte goes in the target.
    SInt32 fGatheredStart = 0;
};
