#include "datatools/DataLines.h"

#include "core/LStream.h"
#include "core/LString.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned char kReturn = 13;
constexpr unsigned char kLineFeed = 10;
constexpr SInt32 kMostLineBytes = 255;

// The line feed of a CR LF pair may lie just beyond the bytes taken.
void SkipLineFeedAt(LStream& stream, SInt32 position)
{
    stream.MoveMarker(position, kStreamFromStart);
    unsigned char next = 0;
    if (stream.ReadSome(&next, 1) == 1 && next != kLineFeed)
        stream.MoveMarker(position, kStreamFromStart);
}

bool IsSkippedText(const unsigned char* text, SInt32 length)
{
    return (length >= 2 && text[0] == '/' && text[1] == '/') || length < 3 || IsBlankText(text, length);
}

bool IsSkippedLine(const LString& line)
{
    return IsSkippedText(line.ConstTextPtr(), line.Length());
}

// The bytes after the last line end are a line like any other (passed over
// when empty, as at the text's end): many editors leave the last line of a
// file without a line end. 255 bytes without one are a line too long.
bool IsLastDataLine(const unsigned char* text, SInt32 length)
{
    if (length >= kMostLineBytes)
        throw kLineTooLongFault;
    return !IsSkippedText(text, length);
}

} // namespace

bool ReadTextLine(LStream& stream, LString& line)
{
    const SInt32 start = stream.GetMarker();
    unsigned char bytes[kMostLineBytes];
    const SInt32 count = stream.ReadSome(bytes, kMostLineBytes);
    for (SInt32 i = 0; i < count; ++i) {
        if (bytes[i] == kReturn || bytes[i] == kLineFeed) {
            line.StoreText(bytes, i);
            if (bytes[i] == kReturn)
                SkipLineFeedAt(stream, start + i + 1);
            else
                stream.MoveMarker(start + i + 1, kStreamFromStart);
            return true;
        }
    }
    line.StoreText(bytes, count);
    return false;
}

bool ReadDataLine(LStream& stream, LString& line, SInt32* lineCount)
{
    do {
        const bool ended = ReadTextLine(stream, line);
        ++*lineCount;
        if (!ended)
            return IsLastDataLine(line.ConstTextPtr(), line.Length());
    } while (IsSkippedLine(line));
    return true;
}

void SkipByteOrderMark(LStream& stream)
{
    constexpr unsigned char kMark[] = {0xEF, 0xBB, 0xBF};
    if (stream.GetMarker() != 0)
        return;
    unsigned char start[sizeof kMark] = {};
    if (stream.ReadSome(start, SInt32(sizeof start)) != SInt32(sizeof start) ||
        std::memcmp(start, kMark, sizeof kMark) != 0)
        stream.MoveMarker(0, kStreamFromStart);
}

bool IsBlankLine(const LString& line)
{
    return IsBlankText(line.ConstTextPtr(), line.Length());
}

bool IsBlankText(const unsigned char* text, SInt32 length)
{
    for (SInt32 i = 0; i < length; ++i) {
        const unsigned char c = text[i];
        if (c != ' ' && c != '\t' && c != kReturn)
            return false;
    }
    return true;
}

// --- Lines of a stream read in blocks ---------------------------------------------

TDataLineReader::TDataLineReader(LStream& stream, SInt32 blockBytes)
    : fText(nullptr), fLength(0), fPosition(0), fStream(&stream),
      fBlock(size_t(std::max(blockBytes, kMostLineBytes + 1))), fStart(stream.GetMarker()),
      fStreamEnded(false)
{
    fText = fBlock.data();
}

TDataLineReader::TDataLineReader(const unsigned char* text, SInt32 length)
    : fText(text), fLength(std::max(length, 0)), fPosition(0)
{
}

// The bytes not yet read move to the block's start and the stream fills the
// rest; a read that falls short is the end of the text, as for ReadDataLine.
void TDataLineReader::ReadBlock()
{
    const SInt32 kept = fLength - fPosition;
    std::memmove(fBlock.data(), fBlock.data() + fPosition, size_t(kept));
    fStart += fPosition;
    fPosition = 0;
    const SInt32 wanted = SInt32(fBlock.size()) - kept;
    const SInt32 count = fStream->ReadSome(fBlock.data() + kept, wanted);
    fStreamEnded = count < wanted;
    fLength = kept + std::max(count, 0);
}

bool TDataLineReader::NextDataLine(SInt32* lineCount)
{
    do {
        const bool ended = NextTextLine();
        ++*lineCount;
        if (!ended)
            return IsLastDataLine(Line(), fLineLength);
    } while (IsSkippedText(Line(), fLineLength));
    return true;
}

// A line end must come within the first 255 bytes, as for a stream read;
// the byte after them tells whether a carriage return at their end comes
// with a line feed.
bool TDataLineReader::NextTextLine()
{
    if (!fStreamEnded && fLength - fPosition <= kMostLineBytes)
        ReadBlock();
    fLineStart = fPosition;
    const SInt32 count = std::min(kMostLineBytes, fLength - fPosition);
    const unsigned char* start = fText + fPosition;
    for (SInt32 i = 0; i < count; ++i) {
        if (start[i] == kReturn || start[i] == kLineFeed) {
            fLineLength = i;
            fPosition += i + 1;
            if (start[i] == kReturn && fPosition < fLength && fText[fPosition] == kLineFeed)
                ++fPosition;
            return true;
        }
    }
    fLineLength = count;
    fPosition += count;
    return false;
}
