// Helpers on plain Pascal-string buffers: a length byte, then the
// characters. Sizes are in bytes and count the length byte, so a buffer of
// size s holds at most s - 1 characters; no helper writes past its buffer.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <string>

// Index of the first zero byte among the first 255 bytes, else 255; 0 for
// nil.
UInt8 BoundedCLength(const char* text);

// Copies as much of source as fits a destination of size bytes.
void CopyPascalString(ConstStringPtr source, StringPtr destination, UInt16 size);
// Appends as much of source as fits a destination of size bytes.
void AppendPascalString(StringPtr destination, ConstStringPtr source, UInt16 size);
// Appends source to a 256-byte destination, cut at 255 characters.
void AppendPascalNoLimit(StringPtr destination, ConstStringPtr source);
void DuplicatePascal(StringPtr destination, ConstStringPtr source);

// Byte order over the second string's length + 1 bytes, length byte first:
// so strings of different lengths sort by length.
SInt16 ComparePascalBytes(ConstStringPtr a, ConstStringPtr b);

// result := left followed by right, cut at 255 characters. The result may be
// either operand.
void ConcatPascalStrings(StringPtr result, ConstStringPtr left, ConstStringPtr right);

// Inserts source at position (1-based) into buffer, cutting first the source
// and then the old text behind it so that the result keeps at most
// maxLength (at most 255) characters.
void InsertPascalLimited(StringPtr buffer, ConstStringPtr source, SInt16 position,
                         SInt16 maxLength);
void AppendPascal255(StringPtr buffer, ConstStringPtr source);

// From C strings; nil gives the empty string.
void CToPascalString(StringPtr out, const char* text);        // out holds 256 bytes
void CToShortPascalString(StringPtr out, const char* text);   // out holds 32 bytes

// The text of a Pascal string.
std::string PascalToStdString(ConstStringPtr text);
// text as a Pascal string; false (out untouched) when it is longer than 255.
bool StdStringToPascal(const std::string& text, Str255 out);
// Item of a string list as text; empty when it is missing.
std::string IndexedString(SInt16 list, SInt16 item);

// A C copy in one of eight rotating static buffers: the result stays valid
// for the next seven calls, so use or copy it before then.
char* PascalToTempCString(ConstStringPtr text);

constexpr int UpperCaseASCII(int c)
{
    return c >= 'a' && c <= 'z' ? c - 32 : c;
}

// Appends "..." when the string has at most 249 characters.
void AppendEllipsis(StringPtr text);

// Shortens text (a 256-byte buffer) so that it fits width pixels in the
// current port's font, ending it in "..." when cut. 0: it fits as it is
// (narrower than width); 1: cut and ended in "..."; -1: not even "..." fits,
// and the text is just "...". The result never exceeds 255 characters.
SInt16 TruncateToWidth(SInt16 width, StringPtr text);

// Copies count bytes; the areas may overlap.
void MoveBytes(const void* source, void* destination, SInt32 count);
