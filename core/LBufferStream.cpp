/*
 * Copies bytes between callers and a fixed memory block at the marker; writes are bounded here,
 * while reads go through CopyOutOfMemory.
 */
#include "core/LBufferStream.h"

#include <algorithm>
#include <cstring>

LBufferStream::LBufferStream(void* buffer, SInt32 length)
{
    SetBuffer(buffer, length);
}

void LBufferStream::SetBuffer(void* buffer, SInt32 length)
{
    mBuffer = static_cast<char*>(buffer);
    ChangeLength(length);
}

void* LBufferStream::GetBuffer() const
{
    return mBuffer;
}

OSErr LBufferStream::PutBytes(const void* buffer, SInt32& count)
{
    OSErr err = noErr;
    SInt32 room = BytesAfterMarker();
    if (count < 0 || count > room) {
        // With 10 bytes left, a count of 16 becomes 10: those are stored, the marker moves 10, and
        // the error still returns.
        count = std::clamp(count, 0, room);
        err = err_StreamWrite;
    }
    if (count > 0)
        std::memcpy(mBuffer + mMarker, buffer, size_t(count));
    mMarker += count;
    return err;
}

OSErr LBufferStream::GetBytes(void* buffer, SInt32& count)
{
    return CopyOutOfMemory(mBuffer, buffer, count);
}
