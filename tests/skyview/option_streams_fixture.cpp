/*
 * Turns streams into byte vectors and back, and builds expected stored forms by hand, so that
 * tests can compare or damage single bytes.
 */
#include "option_streams_fixture.h"

Bytes ContentsOf(LHandleStream& stream)
{
    const SInt32 length = stream.GetLength();
    Bytes bytes(static_cast<size_t>(length));
    stream.MoveMarker(0, kStreamFromStart);
    if (length > 0)
        stream.ReadExactly(bytes.data(), length);
    return bytes;
}

// Rewinds after writing, because a reader starts at the marker.
void Fill(LHandleStream& stream, const Bytes& bytes)
{
    if (!bytes.empty())
        stream.WriteExactly(bytes.data(), SInt32(bytes.size()));
    stream.MoveMarker(0, kStreamFromStart);
}

void Append(Bytes& bytes, std::initializer_list<UInt8> more)
{
    bytes.insert(bytes.end(), more);
}

void AppendCode(Bytes& bytes, const char (&code)[5])
{
    bytes.insert(bytes.end(), code, code + 4);
}

// Value 12 becomes 00 00 00 0C.
void AppendInt32(Bytes& bytes, SInt32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(UInt8(UInt32(value) >> shift));
}

void AppendInt16(Bytes& bytes, SInt16 value)
{
    bytes.push_back(UInt8(UInt16(value) >> 8));
    bytes.push_back(UInt8(value));
}

// The length takes one byte, so text may have at most 255 characters.
void AppendPascal(Bytes& bytes, const std::string& text)
{
    bytes.push_back(UInt8(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
}
