// Fields of a custom catalogue text line: the texts between tab characters,
// and their values as the catalogue format reads them.
#pragma once

#include "core/LString.h"

// Field n (from 1) of line: the text between the (n-1)-th and the n-th tab;
// empty beyond the last tab.
LString255 TabField(const LString& line, SInt16 n);
// Everything after the n-th tab, tabs included; empty when there is none.
LString255 TextAfterTab(const LString& line, SInt16 n);

// Spaces removed at both ends, or at the start only.
LString255 TrimmedSpaces(const LString& text);
LString255 WithoutLeadingSpaces(const LString& text);

// A whole-number field: an optional sign and decimal digits, with spaces
// before and after; an empty or blank field is 0. Anything else in the
// field, or a value outside low to high, throws code, the field's fault.
SInt32 WholeField(const LString& field, SInt32 low, SInt32 high, SInt32 code);
// The longest leading decimal number of the field, the words for infinity
// and not-a-number included; 0.0 when it starts with none.
double RealField(const LString& field);
// The same two readings of length bytes of text (at most 255), for a
// reader that holds its lines as bytes.
SInt32 WholeText(const unsigned char* text, SInt32 length, SInt32 low, SInt32 high, SInt32 code);
double RealText(const unsigned char* text, SInt32 length);
// The number RealText reads, times 100 and truncated toward zero, worked
// out from its decimal digits: the nearest double of "1.14" lies below
// 1.14, and times 100 it would truncate to 113. For numbers RealText reads
// within -99 to 99, which the caller checks first; 0 for a text of no
// number.
SInt32 HundredthsText(const unsigned char* text, SInt32 length);
SInt32 HundredthsField(const LString& field);

// Equal ignoring the letter case of ASCII letters.
bool EqualIgnoringCase(const LString& a, const LString& b);
bool BeginsIgnoringCase(const LString& text, const LString& prefix);
