#include "datatools/DataLines.h"

#include "core/LStream.h"
#include "core/LString.h"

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

bool IsSkippedLine(const LString& line)
{
    return (line.Length() >= 2 && line.ConstTextPtr()[0] == '/' && line.ConstTextPtr()[1] == '/') ||
           line.Length() < 3 || IsBlankLine(line);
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
        if (!ended) {
            if (line.Length() >= kMostLineBytes)
                throw kLineTooLongFault;
            return false;
        }
    } while (IsSkippedLine(line));
    return true;
}

bool IsBlankLine(const LString& line)
{
    for (UInt8 i = 0; i < line.Length(); ++i) {
        const unsigned char c = line.ConstTextPtr()[i];
        if (c != ' ' && c != '\t' && c != kReturn)
            return false;
    }
    return true;
}
