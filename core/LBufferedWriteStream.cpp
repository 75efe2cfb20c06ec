/*
 * Collects consecutive small writes in fGathered and sends them to the target as one block.
 * PutBytes appends while a write begins at the end of the gathered run and fits; otherwise Flush
 * empties the run first, and a write of at least fCapacity bytes bypasses it through WriteThrough.
 * Each transfer moves the target's marker beforehand, because mMarker and mLength here run ahead
 * of the target while bytes are waiting.
 */
#include "core/LBufferedWriteStream.h"

#include "core/UDebugging.h"

#include <algorithm>
#include <cstring>

namespace {

// The furthest a stream's 32-bit marker reaches.
constexpr SInt64 kLastPosition = 0x7FFFFFFF;

// Moves the target's marker; a target that throws its position error has
// the error answered instead.
OSErr MoveTarget(LStream& target, SInt32 position)
{
    try {
        target.MoveMarker(position, kStreamFromStart);
    } catch (ExceptionCode code) {
        return OSErr(code);
    }
    return noErr;
}

} // namespace

LBufferedWriteStream::LBufferedWriteStream(LStream& target, SInt32 bufferBytes)
    : fTarget(target), fCapacity(size_t(std::max<SInt32>(bufferBytes, 1)))
{
    fGathered.reserve(fCapacity);
    mLength = target.GetLength();
    mMarker = target.GetMarker();
}

void LBufferedWriteStream::ChangeLength(SInt32 length)
{
    // Waiting bytes must land before the length changes; flushed after a cut, they could make the
    // target longer again.
    ThrowIfOSErr_(Flush());
    fTarget.ChangeLength(length);
    mLength = fTarget.GetLength();
    mMarker = std::min(mMarker, mLength);
}

OSErr LBufferedWriteStream::PutBytes(const void* buffer, SInt32& count)
{
    const SInt32 wanted = count;
    // Zero from the start, so the early returns below report that nothing was taken.
    count = 0;
    if (wanted < 0 || (wanted > 0 && buffer == nullptr))
        return paramErr;
    // As a file refuses it: nothing of a write that would pass the last
    // position is written.
    if (SInt64(mMarker) + wanted > kLastPosition)
        return fsDataTooBigErr;
    // A run starting at 100 with 20 bytes is continued only by a write at 120; a jump in either
    // direction forces a flush.
    const bool follows = mMarker == fGatheredStart + SInt32(fGathered.size());
    if (!fGathered.empty() && (!follows || fGathered.size() + size_t(wanted) > fCapacity)) {
        if (OSErr err = Flush())
            return err;
    }
    if (size_t(wanted) >= fCapacity) {
        count = wanted;
        return WriteThrough(buffer, count);
    }
    if (fGathered.empty())
        fGatheredStart = mMarker;
    fGathered.insert(fGathered.end(), static_cast<const char*>(buffer),
                     static_cast<const char*>(buffer) + wanted);
    count = wanted;
    mMarker += wanted;
    mLength = std::max(mLength, mMarker);
    return noErr;
}

// A piece as large as the buffer goes straight on.
OSErr LBufferedWriteStream::WriteThrough(const void* buffer, SInt32& count)
{
    const SInt32 wanted = count;
    count = 0;
    if (OSErr err = MoveTarget(fTarget, mMarker))
        return err;
    count = wanted;
    const OSErr err = fTarget.PutBytes(buffer, count);
    // The target's count moves the marker even when it answers an error, so a partial write of 30
    // out of 50 advances 30.
    mMarker += std::clamp(count, 0, wanted);
    mLength = std::max(mLength, mMarker);
    return err;
}

OSErr LBufferedWriteStream::GetBytes(void* buffer, SInt32& count)
{
    const SInt32 wanted = count;
    count = 0;
    // Without this flush a read could miss bytes that exist only in memory.
    OSErr err = Flush();
    if (err == noErr)
        err = MoveTarget(fTarget, mMarker);
    if (err != noErr)
        return err;
    count = wanted;
    err = fTarget.GetBytes(buffer, count);
    mMarker += std::max<SInt32>(count, 0);
    return err;
}

OSErr LBufferedWriteStream::Flush()
{
    if (fGathered.empty())
        return noErr;
    const SInt32 wanted = SInt32(fGathered.size());
    SInt32 count = wanted;
    OSErr err = MoveTarget(fTarget, fGatheredStart);
    if (err == noErr)
        err = fTarget.PutBytes(fGathered.data(), count);
    if (err == noErr && count != wanted)
        err = err_StreamWrite;
    fGathered.clear();
    return err;
}
