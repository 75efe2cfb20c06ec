// Lines of the text inputs of the data tools. A line ends at a carriage
// return, a carriage return and line feed, or a line feed alone, so a text
// reads the same whichever system wrote it. A line holds at most 254
// characters; the last line counts whether a line end closes it or not.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <vector>

class LStream;
class LString;

// Thrown by ReadDataLine for a line of 255 characters or more.
constexpr SInt32 kLineTooLongFault = 508;

// The next line (at most 255 bytes of it) into line, which must hold 255
// characters. True when a line end was found within them; the marker moves
// past the line end. False when none was: line keeps every byte read.
bool ReadTextLine(LStream& stream, LString& line);

// The next data line, passing over lines that begin with "//", lines of two
// characters or fewer and blank lines. Every line read, passed over or not,
// adds 1 to *lineCount, also the one at fault when 508 is thrown. False at
// the end of the text; the text after the last line end is its last line.
bool ReadDataLine(LStream& stream, LString& line, SInt32* lineCount);

// At the start of a text (the marker at 0), passes over the UTF-8 byte
// order mark that some editors write before the first line; elsewhere, or
// without one, the marker stays.
void SkipByteOrderMark(LStream& stream);

// True when line holds nothing but spaces, tabs and carriage returns.
bool IsBlankLine(const LString& line);
bool IsBlankText(const unsigned char* text, SInt32 length);

// The data lines of a text, read as ReadDataLine reads them from a stream
// (the same lines, counts and faults) without a trip through the stream for
// every line: the stream is read in large blocks. The stream stays the
// caller's.
class TDataLineReader {
public:
    // Reads the stream from its marker, blockBytes (at least 256) at a time;
    // the marker then stands wherever the last block ended.
    TDataLineReader(LStream& stream, SInt32 blockBytes);
    // Reads length bytes of text in memory as a whole text: its last line
    // needs no line end. The text stays the caller's.
    TDataLineReader(const unsigned char* text, SInt32 length);
    // A copy would read its lines from the original's block.
    TDataLineReader(const TDataLineReader&) = delete;
    TDataLineReader& operator=(const TDataLineReader&) = delete;

    // As ReadDataLine: the next data line, or false at the end of the text.
    bool NextDataLine(SInt32* lineCount);
    // The line found by the last NextDataLine, without its line end.
    const unsigned char* Line() const { return fText + fLineStart; }
    SInt32 LineLength() const { return fLineLength; }
    // Where the reading stands: just past the last line end taken, from
    // the start of the text or stream.
    SInt32 Position() const { return fStart + fPosition; }

private:
    bool NextTextLine();
    void ReadBlock();

    const unsigned char* fText;
    SInt32 fLength;
    SInt32 fPosition;
    SInt32 fLineStart = 0;
    SInt32 fLineLength = 0;
    // The stream's bytes from fStart on.
    LStream* fStream = nullptr;
    std::vector<unsigned char> fBlock;
    SInt32 fStart = 0;
    bool fStreamEnded = true;
};
