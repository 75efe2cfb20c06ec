// Byte streams with a marker and a length. Every file and record format of
// the program goes through the typed operations here, which store each
// multi-byte number most significant byte first, whatever the machine's own
// order; so files written on any machine read the same everywhere.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <bit>

// Origins of MoveMarker. Every stream counts an offset from the end backwards,
// so a caller holding only an LStream gets the same answer from any stream.
constexpr UInt8 kStreamFromStart = 1;
constexpr UInt8 kStreamFromEnd = 2;
constexpr UInt8 kStreamFromMarker = 3;

// Stream errors: fewer bytes than asked were read, or written into a stream
// that could not take them all.
constexpr OSErr err_StreamRead = -19;
constexpr OSErr err_StreamWrite = -20;

class LStream {
public:
    LStream() = default;
    LStream(const LStream&) = delete;
    LStream& operator=(const LStream&) = delete;
    virtual ~LStream();

    // Origin 1: offset from the start; 2: offset back from the end; 3:
    // offset from the marker; any other origin leaves the marker. The marker
    // stays within 0 to the length.
    virtual void MoveMarker(SInt32 offset, UInt8 origin);
    virtual SInt32 GetMarker() const;
    virtual void ChangeLength(SInt32 length);
    virtual SInt32 GetLength() const;

    // count goes in as the bytes asked for and comes back as the bytes moved.
    virtual OSErr PutBytes(const void* buffer, SInt32& count);
    virtual OSErr GetBytes(void* buffer, SInt32& count);
    // The bytes read; a short read is not an error here.
    virtual SInt32 ReadSome(void* buffer, SInt32 count);

    // Throw the stream's error when not every byte could be moved.
    void WriteExactly(const void* buffer, SInt32 count);
    void ReadExactly(void* buffer, SInt32 count);

    // Typed values. A short write or read reports an assertion and goes on;
    // a short read answers 0 (never bytes left over from elsewhere), and
    // either marks the stream failed (see HasFailed).
    void WriteInt8(SInt8 value);
    void WriteUInt8(UInt8 value);
    void WriteBoolean(Boolean value);   // any non-zero byte is stored as 1
    void WriteInt16(SInt16 value);
    void WriteUInt16(UInt16 value);
    void WriteInt32(SInt32 value);
    void WriteUInt32(UInt32 value);
    void WriteFloat32(float value);
    void WriteFloat64(double value);

    SInt8 ReadInt8();
    UInt8 ReadUInt8();
    Boolean ReadBoolean();   // the byte as stored
    SInt16 ReadInt16();
    UInt16 ReadUInt16();
    SInt32 ReadInt32();
    UInt32 ReadUInt32();
    float ReadFloat32();
    double ReadFloat64();

    // A length byte, then the characters; both answer the bytes moved
    // (length + 1) and throw the stream error when they fall short. The
    // read needs a 256-byte buffer, which holds an empty string after a
    // failed read.
    SInt32 WritePascalString(ConstStringPtr text);
    SInt32 ReadPascalString(StringPtr buffer);

    // True once any typed or exact transfer fell short, until cleared: a
    // reader of a record checks once after the last field instead of after
    // each. ThrowIfFailed throws the first error met (-19 for a short read).
    bool HasFailed() const { return mFailure != noErr; }
    void ClearFailure() { mFailure = noErr; }
    void ThrowIfFailed() const;

    // For a stream over the bytes of a file the user chose: a file that
    // ends early is the file's fault, which its reader tells the user, not
    // the program's, so a short typed read is only noted (HasFailed).
    void TakeShortReadsAsInputFaults() { mShortReadsReported = false; }

protected:
    // Bytes from the marker to the end; 0 when the marker lies beyond it
    // (a length cut below the marker does not move the marker).
    SInt32 BytesAfterMarker() const;
    // Copies out of memory that holds the stream's bytes from its start: at
    // most what is left after the marker, which moves past what was copied.
    OSErr CopyOutOfMemory(const char* bytes, void* buffer, SInt32& count);

    SInt32 mMarker = 0;
    SInt32 mLength = 0;

private:
    void NoteFailure(OSErr err);
    UInt64 ReadBigEndian(SInt32 width);
    void WriteBigEndian(UInt64 value, SInt32 width);

    OSErr mFailure = noErr;
    bool mShortReadsReported = true;
};

// Byte order of IEEE values read or written as raw bytes: data files keep
// them big-endian, this machine is little-endian, so each call reverses the
// bytes of its value.
inline double SwapDoubleToBig(double value)
{
    return std::bit_cast<double>(__builtin_bswap64(std::bit_cast<UInt64>(value)));
}

inline double SwapDoubleFromBig(double value)
{
    return SwapDoubleToBig(value);
}

inline float SwapFloatToBig(float value)
{
    return std::bit_cast<float>(__builtin_bswap32(std::bit_cast<UInt32>(value)));
}

inline float SwapFloatFromBig(float value)
{
    return SwapFloatToBig(value);
}
