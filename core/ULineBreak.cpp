#include "core/ULineBreak.h"

#include "core/UDebugging.h"
#include "core/UScreenArithmetic.h"

#include <algorithm>

namespace {

constexpr SInt32 kLongestLine = 255;

// 1-based position of the last blank among the first characters whose text
// before it fits, or 0.
SInt32 LastFittingBlank(const char* text, SInt32 searchLength, SInt32 pixels,
                        const TextWidthMeasure& measure)
{
    for (SInt32 position = searchLength; position >= 1; --position) {
        if (text[position - 1] == ' ' && measure(text, position - 1) < pixels)
            return position;
    }
    return 0;
}

// The fewest characters whose text does not fit. A long text whose first
// 255 characters all fit stops there, so that no line outgrows a Pascal
// string.
SInt32 FirstOverflowCount(const char* text, SInt32 searchLength, SInt32 pixels,
                          const TextWidthMeasure& measure)
{
    for (SInt32 count = 1; count < searchLength; ++count) {
        if (measure(text, count) >= pixels)
            return count;
    }
    return searchLength;
}

} // namespace

ELineBreak FindLineBreak(const char* text, SInt32 textLen, SInt32 textEnd, Fixed width,
                         SInt32& outBreak, const TextWidthMeasure& measure)
{
    SignalIfNot_(textLen == textEnd);
    // Should the two differ, the shorter is the one that is safe to read.
    const SInt32 length = std::max<SInt32>(std::min(textLen, textEnd), 0);
    const SInt32 pixels = RoundFixed(width);
    // An empty text has nothing to break, whatever the width.
    if (length == 0 || measure(text, length) < pixels) {
        outBreak = length;
        return lineBreak_WholeText;
    }
    const SInt32 searchLength = std::min(length, kLongestLine);
    const SInt32 blankLocationWorked = LastFittingBlank(text, searchLength, pixels, measure);
    if (blankLocationWorked > 0) {
        SignalIfNot_(blankLocationWorked < 200);
        outBreak = blankLocationWorked;
        return lineBreak_AtBlank;
    }
    outBreak = FirstOverflowCount(text, searchLength, pixels, measure);
    return lineBreak_InWord;
}

