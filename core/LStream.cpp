/*
 * Turns typed values into big-endian bytes and back on top of two virtual transfers, PutBytes and
 * GetBytes, which derived streams supply; the base versions only report and fail. Numbers pass
 * through WriteBigEndian and ReadBigEndian, which note a short transfer and carry on.
 * WriteExactly, ReadExactly and the Pascal string calls note it and throw. Both routes record into
 * mFailure, so one check after a run of fields covers them all.
 */
#include "core/LStream.h"

#include "core/UDebugging.h"
#include "toolbox/TbByteOrder.h"

#include <algorithm>
#include <cstring>

namespace {

// The assertion text of a typed transfer that fell short, by its width.
const char* ShortCountText(SInt32 width)
{
    switch (width) {
    case 1:
        return "!(byteCount == 1)";
    case 2:
        return "!(byteCount == 2)";
    case 4:
        return "!(byteCount == 4)";
    default:
        return "!(byteCount == 8)";
    }
}

} // namespace

LStream::~LStream() = default;

void LStream::MoveMarker(SInt32 offset, UInt8 origin)
{
    // 64 bits, so that no offset can wrap around before the clamp.
    SInt64 target = mMarker;
    switch (origin) {
    case kStreamFromStart:
        target = offset;
        break;
    case kStreamFromEnd:
        // With length 100, offset 10 gives 90, while offset -5 gives 105 and is clamped to 100.
        target = SInt64(mLength) - offset;
        break;
    case kStreamFromMarker:
        target = SInt64(mMarker) + offset;
        break;
    default:
        break;
    }
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    mMarker = SInt32(std::clamp<SInt64>(target, 0, std::max<SInt32>(mLength, 0)));
}

SInt32 LStream::GetMarker() const
{
    return mMarker;
}

void LStream::ChangeLength(SInt32 length)
{
    mLength = length;
}

SInt32 LStream::GetLength() const
{
    return mLength;
}

OSErr LStream::PutBytes(const void*, SInt32& count)
{
    SignalString_("PutBytes() not overridden");
    count = 0;
    return err_StreamWrite;
}

OSErr LStream::GetBytes(void*, SInt32& count)
{
    SignalString_("GetBytes() not overridden");
    count = 0;
    return err_StreamRead;
}

SInt32 LStream::ReadSome(void* buffer, SInt32 count)
{
    // The error code is dropped; callers judge by count, so an override of GetBytes must cut it to
    // the bytes really moved.
    GetBytes(buffer, count);
    return count;
}

SInt32 LStream::BytesAfterMarker() const
{
    return SInt32(std::max<SInt64>(SInt64(mLength) - mMarker, 0));
}

OSErr LStream::CopyOutOfMemory(const char* bytes, void* buffer, SInt32& count)
{
    OSErr err = noErr;
    SInt32 left = BytesAfterMarker();
    // A negative count becomes 0 and an excessive one is cut, both with an error: asking for 16
    // with 10 left copies 10 and answers err_StreamRead.
    if (count < 0 || count > left) {
        count = std::clamp(count, 0, left);
        err = err_StreamRead;
    }
    // Skipping empty copies also keeps a null bytes pointer, as from a stream without memory, away
    // from memcpy.
    if (count > 0)
        std::memcpy(buffer, bytes + mMarker, size_t(count));
    mMarker += count;
    return err;
}

void LStream::NoteFailure(OSErr err)
{
    // Later errors usually follow from the first, so only the first is kept until ClearFailure.
    if (mFailure == noErr)
        mFailure = err;
}

void LStream::ThrowIfFailed() const
{
    if (mFailure != noErr)
        Throw_(mFailure);
}

void LStream::WriteExactly(const void* buffer, SInt32 count)
{
    SInt32 written = count;
    OSErr err = PutBytes(buffer, written);
    // A stream that stops short without saying why still lost bytes.
    if (err == noErr && written != count)
        err = err_StreamWrite;
    if (err != noErr) {
        // Noted before the throw, so HasFailed stays true even when a caller catches the
        // exception.
        NoteFailure(err);
        ThrowIfOSErr_(err);
    }
}

void LStream::ReadExactly(void* buffer, SInt32 count)
{
    SInt32 read = count;
    OSErr err = GetBytes(buffer, read);
    if (err == noErr && read != count)
        err = err_StreamRead;
    if (err != noErr) {
        NoteFailure(err);
        ThrowIfOSErr_(err);
    }
}

void LStream::WriteBigEndian(UInt64 value, SInt32 width)
{
    // The number's last width bytes of eight.
    unsigned char bytes[8];
    TbBigEndian::WriteU64(bytes, value);
    SInt32 byteCount = width;
    // Big-endian order puts the low bytes last: 0x1234 with width 2 sits in bytes 6 and 7 as 12
    // 34, so writing starts at offset 6. The returned error is not used; the count alone decides
    // failure.
    PutBytes(bytes + 8 - width, byteCount);
    if (byteCount != width) {
        SignalString_(ShortCountText(width));
        NoteFailure(err_StreamWrite);
    }
}

// A short read answers 0 rather than a partial value: a truncated file must
// not hand its reader counts and sizes made of stray bytes.
UInt64 LStream::ReadBigEndian(SInt32 width)
{
    // Read into the last width bytes of eight zeros.
    unsigned char bytes[8] = {};
    // The leading zeros supply the missing high bytes, so two bytes 12 34 read back as 0x1234.
    SInt32 byteCount = ReadSome(bytes + 8 - width, width);
    if (byteCount != width) {
        if (mShortReadsReported)
            SignalString_(ShortCountText(width));
        NoteFailure(err_StreamRead);
        return 0;
    }
    return TbBigEndian::ReadU64(bytes);
}

void LStream::WriteInt8(SInt8 value)
{
    WriteBigEndian(UInt8(value), 1);
}

void LStream::WriteUInt8(UInt8 value)
{
    WriteBigEndian(value, 1);
}

void LStream::WriteBoolean(Boolean value)
{
    if (value != 0 && value != 1)
        SignalString_("!((UInt8) inBoolean == 1 || (UInt8) inBoolean == 0)");
    WriteBigEndian(value != 0 ? 1 : 0, 1);
}

void LStream::WriteInt16(SInt16 value)
{
    WriteBigEndian(UInt16(value), 2);
}

void LStream::WriteUInt16(UInt16 value)
{
    WriteBigEndian(value, 2);
}

void LStream::WriteInt32(SInt32 value)
{
    WriteBigEndian(UInt32(value), 4);
}

void LStream::WriteUInt32(UInt32 value)
{
    WriteBigEndian(value, 4);
}

void LStream::WriteFloat32(float value)
{
    // The bit pattern is stored, not a converted number: 1.0f is 0x3F800000 and goes out as 3F 80
    // 00 00.
    WriteBigEndian(std::bit_cast<UInt32>(value), 4);
}

void LStream::WriteFloat64(double value)
{
    WriteBigEndian(std::bit_cast<UInt64>(value), 8);
}

SInt8 LStream::ReadInt8()
{
    return SInt8(UInt8(ReadBigEndian(1)));
}

UInt8 LStream::ReadUInt8()
{
    return UInt8(ReadBigEndian(1));
}

Boolean LStream::ReadBoolean()
{
    return Boolean(ReadBigEndian(1));
}

SInt16 LStream::ReadInt16()
{
    // Narrowed as unsigned first, then reinterpreted as signed: FF FE arrives as 65534 and becomes
    // -2.
    return SInt16(UInt16(ReadBigEndian(2)));
}

UInt16 LStream::ReadUInt16()
{
    return UInt16(ReadBigEndian(2));
}

SInt32 LStream::ReadInt32()
{
    return SInt32(UInt32(ReadBigEndian(4)));
}

UInt32 LStream::ReadUInt32()
{
    return UInt32(ReadBigEndian(4));
}

float LStream::ReadFloat32()
{
    return std::bit_cast<float>(UInt32(ReadBigEndian(4)));
}

double LStream::ReadFloat64()
{
    return std::bit_cast<double>(ReadBigEndian(8));
}

SInt32 LStream::WritePascalString(ConstStringPtr text)
{
    // The length byte counts itself out, hence the 1: "abc" moves 4 bytes, and the longest string
    // 256.
    SInt32 count = SInt32(text[0]) + 1;
    WriteExactly(text, count);
    return count;
}

SInt32 LStream::ReadPascalString(StringPtr buffer)
{
    // Never leave a length byte that promises characters that were not read.
    buffer[0] = 0;
    ReadExactly(buffer, 1);
    SInt32 length = buffer[0];
    try {
        ReadExactly(buffer + 1, length);
    } catch (...) {
        // The length byte was already stored when the characters fell short, so it is cleared
        // again before the error goes on.
        buffer[0] = 0;
        throw;
    }
    return length + 1;
}
