// Where a line of a text box ends, given a way to measure text.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <functional>

// The width in pixels of the first length characters of text, in the font
// the text box draws with.
using TextWidthMeasure = std::function<SInt32(const char* text, SInt32 length)>;

enum ELineBreak : SInt16 {
    lineBreak_AtBlank = 0,    // the break counts the blank that ends the line
    lineBreak_InWord = 1,     // no blank fits: the break cuts the word
    lineBreak_WholeText = 2,  // everything fits
};

// Characters that go on one line of width (16.16, rounded to whole pixels).
// textEnd must equal textLen. The whole text when it is narrower than the
// width; else up to the last blank among the first 255 characters whose
// text before it is narrower; else the fewest characters whose text is not
// narrower, so a line always takes at least one character. A line that ends
// inside the text never takes more than 255 characters.
ELineBreak FindLineBreak(const char* text, SInt32 textLen, SInt32 textEnd, Fixed width,
                         SInt32& outBreak, const TextWidthMeasure& measure);
