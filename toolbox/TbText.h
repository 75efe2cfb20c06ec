// Text utilities: decimal numbers as Pascal text, Pascal and C strings in
// place, and the byte type of a character.
#pragma once

#include "toolbox/ToolboxTypes.h"

// Decimal text of value: an optional minus sign, then the digits.
void TbNumberToText(SInt32 value, StringPtr out);

// Value of decimal text: an optional leading '+' or '-', then digits. Reading
// stops at the first other character; empty text or no digits give 0. Values
// beyond 32 bits wrap around (modulo 2^32), as the Toolbox call always did.
void TbTextToNumber(ConstStringPtr text, SInt32* value);

// Value of a whole decimal number written alone in length bytes of text:
// spaces, an optional '+' or '-', digits, spaces. False, with *value left
// as it was, for text holding anything else, for text without digits, and
// for a value beyond 32 bits, which is never wrapped.
bool TbTextToWholeNumber(const unsigned char* text, SInt32 length, SInt32* value);

// Turns a Pascal string into a C string in the same storage and returns it.
char* TbPascalToC(StringPtr text);

// Byte type of the character at offset: 0, a single-byte character. The
// program's text is single-byte only.
constexpr SInt16 kSingleByteCharacter = 0;
SInt16 TbCharacterByteType(const char* text, SInt16 offset);
