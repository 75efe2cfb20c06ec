/*
 * Holds a stream's bytes in one relocatable handle whose size runs ahead of the stream's length.
 * PutBytes grows the handle through ChangeLength when a write would run past it, and GetBytes
 * copies from the same block. Both set count to the bytes really moved and advance the marker by
 * it.
 */
#include "core/TGrowableStream.h"

#include "core/UDebugging.h"
#include "toolbox/Toolbox.h"

#include <algorithm>
#include <cstring>

TGrowableStream::TGrowableStream(SInt32 inGrowIncrement) : fGrowIncrement(inGrowIncrement)
{
    SignalIfNot_(inGrowIncrement > 0 && inGrowIncrement < kMaxGrowIncrement);
    // The lower bound also keeps ChangeLength from dividing by zero; an increment of 5 becomes 20.
    fGrowIncrement = std::clamp(inGrowIncrement, kMinGrowIncrement, kMaxGrowIncrement);
    fHandle = TbNewHandle(0);
    ThrowIfMemFail_(fHandle);
    fHandleSize = TbGetHandleSize(fHandle);
}

TGrowableStream::~TGrowableStream()
{
    TbDisposeHandle(fHandle);
}

void TGrowableStream::ChangeLength(SInt32 length)
{
    if (length < 0)
        Throw_(paramErr);
    // With an increment of 20, a length of 100 or of 119 needs 120.
    const SInt64 needed = (SInt64(length) / fGrowIncrement + 1) * fGrowIncrement;
    if (needed > 0x7FFFFFFF)
        Throw_(memFullErr);
    if (needed > fHandleSize) {
        TbSetHandleSize(fHandle, SInt32(needed));
        const OSErr err = TbMemError();
        // Read back before the error is thrown, because PutBytes works out from it what still
        // fits.
        fHandleSize = TbGetHandleSize(fHandle);
        ThrowIfOSErr_(err);
        SignalIfNot_(fHandleSize == needed);
    }
    mLength = length;
}

OSErr TGrowableStream::PutBytes(const void* buffer, SInt32& count)
{
    if (count <= 0) {
        count = 0;
        return noErr;
    }
    OSErr result = noErr;
    const SInt64 end = SInt64(mMarker) + count;
    if (end > fHandleSize) {
        try {
            // An end past the 32-bit limit is passed on as that limit, which ChangeLength refuses
            // with memFullErr.
            ChangeLength(end > 0x7FFFFFFF ? SInt32(0x7FFFFFFF) : SInt32(end));
        } catch (ExceptionCode code) {
            count = std::max<SInt32>(fHandleSize - mMarker, 0);
            SignalIfNot_(count > 0);
            SignalString_("!(false)");
            result = OSErr(code);
        }
    }
    // What was written is part of the stream, even after a failed growth.
    mLength = std::max(mLength, mMarker + count);
    if (count == 0)
        return result;
    // The handle is dereferenced only here, as growing it may have moved the block.
    std::memcpy(*fHandle + mMarker, buffer, size_t(count));
    mMarker += count;
    return result;
}

OSErr TGrowableStream::GetBytes(void* buffer, SInt32& count)
{
    OSErr result = noErr;
    const SInt32 available = BytesAfterMarker();
    if (count > available) {
        count = available;
        result = err_StreamRead;
    }
    if (count <= 0) {
        count = 0;
        return result;
    }
    std::memcpy(buffer, *fHandle + mMarker, size_t(count));
    mMarker += count;
    return result;
}
