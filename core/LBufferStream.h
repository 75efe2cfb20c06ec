// A stream over a block of memory that the caller owns and frees. It never
// grows: a write past the end stores what fits and answers -20.
#pragma once

#include "core/LStream.h"

class LBufferStream : public LStream {
public:
    LBufferStream(void* buffer, SInt32 length);

    OSErr PutBytes(const void* buffer, SInt32& count) override;
    OSErr GetBytes(void* buffer, SInt32& count) override;

    // Another block; the marker stays where it is.
    virtual void SetBuffer(void* buffer, SInt32 length);
    virtual void* GetBuffer() const;

private:
    char* mBuffer = nullptr;
};
