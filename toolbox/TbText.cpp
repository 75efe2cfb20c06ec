/*
 * Converts between 32-bit integers and decimal text, and rewrites a Pascal string in place as a C
 * string. The formatter and both parsers work on an unsigned magnitude and apply the sign
 * separately, which keeps the most negative value out of signed overflow. The parsers differ in
 * strictness: one takes the leading digits and wraps, the other accepts only a complete number in
 * range. No state is kept between calls.
 */
#include "toolbox/TbText.h"

#include <algorithm>
#include <cstring>

void TbNumberToText(SInt32 value, StringPtr out)
{
    // Work on the magnitude as unsigned, so that the most negative value
    // needs no special case.
    UInt32 magnitude = value < 0 ? 0u - UInt32(value) : UInt32(value);
    // Ten digits are enough for the largest magnitude, 2147483648. They are produced lowest first,
    // so 305 is held as 5, 0, 3 and copied out backwards.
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

bool TbTextToWholeNumber(const unsigned char* text, SInt32 length, SInt32* value)
{
    SInt32 at = 0;
    while (at < length && text[at] == ' ')
        ++at;
    const bool negative = at < length && text[at] == '-';
    if (at < length && (text[at] == '-' || text[at] == '+'))
        ++at;
    // The magnitude may reach 2^31 for the most negative value; past that
    // the digits are still read, to tell a number from other text.
    constexpr UInt64 kMostMagnitude = UInt64(1) << 31;
    UInt64 magnitude = 0;
    const SInt32 firstDigit = at;
    // Capping at one past the limit keeps a long run of digits from overflowing 64 bits while
    // still marking the number as too large.
    for (; at < length && text[at] >= '0' && text[at] <= '9'; ++at)
        magnitude = std::min(magnitude * 10 + UInt64(text[at] - '0'), kMostMagnitude + 1);
    const bool digits = at > firstDigit;
    while (at < length && text[at] == ' ')
        ++at;
    // The limit depends on the sign: -2147483648 is accepted, 2147483648 is not.
    if (!digits || at != length || magnitude > kMostMagnitude - (negative ? 0 : 1))
        return false;
    *value = SInt32(negative ? 0 - SInt64(magnitude) : SInt64(magnitude));
    return true;
}

char* TbPascalToC(StringPtr text)
{
    size_t length = text[0];
    // The ranges overlap, hence memmove. Dropping the length byte frees the place for the
    // terminator, so even 255 characters fit in a Str255.
    std::memmove(text, text + 1, length);
    text[length] = 0;
    return reinterpret_cast<char*>(text);
}

SInt16 TbCharacterByteType(const char*, SInt16)
{
    return kSingleByteCharacter;
}
