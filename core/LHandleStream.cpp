/*
 * Keeps a stream's bytes in a handle, with the base's marker and length describing them. Writes
 * copy in at the marker after growing the handle through ChangeLength; reads go through the base's
 * bounded copy. The handle and mLength change together, so every bounds check can rely on mLength
 * alone.
 */
#include "core/LHandleStream.h"

#include "core/UDebugging.h"
#include "core/w_MacToolbox.h"
#include "toolbox/Toolbox.h"

#include <algorithm>
#include <cstring>

namespace {

Handle NewEmptyHandle()
{
    Handle handle = TbNewHandle(0);
    ThrowIfMemFail_(handle);
    return handle;
}

} // namespace

LHandleStream::LHandleStream()
{
    mDataH = NewEmptyHandle();
}

LHandleStream::LHandleStream(Handle handle)
{
    AdoptHandle(handle);
}

LHandleStream::~LHandleStream()
{
    if (mDataH != nullptr && gToolboxRunning == 1)
        TbDisposeHandle(mDataH);
}

void LHandleStream::ChangeLength(SInt32 length)
{
    if (mDataH == nullptr) {
        // After adopting nil the stream still grows like any other.
        Handle handle = TbNewHandle(length);
        ThrowIfMemFail_(handle);
        mDataH = handle;
    } else {
        TbSetHandleSize(mDataH, length);
        ThrowIfOSErr_(TbMemError());
    }
    // Reached only once the resize has succeeded, so a thrown memory error leaves mLength matching
    // the old handle.
    LStream::ChangeLength(length);
}

OSErr LHandleStream::PutBytes(const void* buffer, SInt32& count)
{
    if (count < 0) {
        count = 0;
        return err_StreamWrite;
    }
    OSErr err = noErr;
    // Summed in 64 bits, since marker plus count can pass the SInt32 limit; such an end becomes
    // memFullErr below.
    SInt64 end = SInt64(mMarker) + count;
    if (end > mLength) {
        try {
            if (end > 0x7FFFFFFF)
                Throw_(memFullErr);
            ChangeLength(SInt32(end));
        } catch (ExceptionCode code) {
            // Keeps what still fits: with length 10, marker 8 and count 5, failed growth to 13
            // stores 2 bytes.
            count = std::min(count, BytesAfterMarker());
            err = OSErr(code);
        }
    }
    if (count > 0)
        std::memcpy(*mDataH + mMarker, buffer, size_t(count));
    mMarker += count;
    return err;
}

OSErr LHandleStream::GetBytes(void* buffer, SInt32& count)
{
    return CopyOutOfMemory(mDataH != nullptr ? *mDataH : nullptr, buffer, count);
}

void LHandleStream::AdoptHandle(Handle handle)
{
    // Adopting the handle already held only rewinds; disposing it would leave mDataH dangling.
    if (mDataH != nullptr && mDataH != handle)
        TbDisposeHandle(mDataH);
    mDataH = handle;
    mMarker = 0;
    LStream::ChangeLength(handle != nullptr ? TbGetHandleSize(handle) : 0);
}

Handle LHandleStream::GiveUpHandle()
{
    // The replacement is made first, so a failure leaves the stream as it was
    // and the handle with its owner.
    Handle replacement = NewEmptyHandle();
    Handle given = mDataH;
    mDataH = replacement;
    mMarker = 0;
    LStream::ChangeLength(0);
    return given;
}
