// A stream over a relocatable Toolbox handle that it owns. Writing past the
// end grows the handle by exactly what is written; nothing shrinks it but
// ChangeLength.
#pragma once

#include "core/LStream.h"

class LHandleStream : public LStream {
public:
    // A new empty handle; its memory error is thrown when none is given.
    LHandleStream();
    // Takes over handle (nil allowed), reading from its start.
    explicit LHandleStream(Handle handle);
    ~LHandleStream() override;

    // Resizes the handle to exactly length bytes; a memory error is thrown
    // with the length unchanged. The marker stays.
    void ChangeLength(SInt32 length) override;

    // A write that cannot grow the handle stores what fits and answers the
    // memory error instead of throwing it.
    OSErr PutBytes(const void* buffer, SInt32& count) override;
    OSErr GetBytes(void* buffer, SInt32& count) override;

    // Disposes the current handle and streams over handle (nil allowed)
    // from its start.
    void AdoptHandle(Handle handle);
    // The caller takes the handle; the stream goes on empty with a new one.
    Handle GiveUpHandle();

private:
    Handle mDataH = nullptr;
};
