#include "toolbox/TbText.h"

#include <cstring>

void TbNumberToText(SInt32 value, StringPtr out)
{
    // Work on the magnitude as unsigned, so that the most negative value
    // needs no special case.
    UInt32 magnitude = value < 0 ? 0u - UInt32(value) : UInt32(value);
    unsigned char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<unsigned char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);

    int length = 0;
    if (value < 0)
        out[++length] = '-';
    while (count > 0)
        out[++length] = digits[--count];
    out[0] = static_cast<unsigned char>(length);
}

void TbTextToNumber(ConstStringPtr text, SInt32* value)
{
    int length = text[0];
    int position = 1;
    bool negative = false;
    if (length >= 1 && (text[1] == '-' || text[1] == '+')) {
        negative = text[1] == '-';
        position = 2;
    }
    UInt32 magnitude = 0;
    for (; position <= length && text[position] >= '0' && text[position] <= '9'; ++position)
        magnitude = magnitude * 10 + UInt32(text[position] - '0');
    *value = SInt32(negative ? 0u - magnitude : magnitude);
}

char* TbPascalToC(StringPtr text)
{
    size_t length = text[0];
    std::memmove(text, text + 1, length);
    text[length] = 0;
    return reinterpret_cast<char*>(text);
}

StringPtr TbCToPascal(char* text)
{
    size_t length = std::strlen(text);
    if (length > 255)
        length = 255;
    std::memmove(text + 1, text, length);
    auto* result = reinterpret_cast<StringPtr>(text);
    result[0] = static_cast<unsigned char>(length);
    return result;
}

SInt16 TbCharacterByteType(const char*, SInt16)
{
    return kSingleByteCharacter;
}
