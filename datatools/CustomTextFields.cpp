#include "datatools/CustomTextFields.h"

#include "toolbox/TbText.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

constexpr unsigned char kTab = 9;

// Position (from 1) of the first tab at or after start, or 0. Bytes are
// compared, not letters of the locale.
SInt32 TabFrom(const LString& line, SInt32 start)
{
    if (start > line.Length())
        return 0;
    const void* found = std::memchr(line.ConstTextPtr() + start - 1, kTab, line.Length() - start + 1);
    return found == nullptr ? 0 : SInt32(static_cast<const unsigned char*>(found) - line.ConstTextPtr()) + 1;
}

// Position (from 1) just after the n-th tab, or 0 when the line has fewer.
SInt32 PositionAfterTab(const LString& line, SInt16 n)
{
    SInt32 position = 1;
    for (SInt16 tab = 0; tab < n; ++tab) {
        const SInt32 found = TabFrom(line, position);
        if (found == 0)
            return 0;
        position = found + 1;
    }
    return position;
}

bool SameLetters(const unsigned char* a, const unsigned char* b, SInt32 length)
{
    for (SInt32 i = 0; i < length; ++i) {
        if (std::toupper(a[i]) != std::toupper(b[i]))
            return false;
    }
    return true;
}

// Powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr SInt32 kMostExactDigits = 15;

// The whole of text as a plain decimal number (a sign, digits and a point,
// nothing else) whose digits a double holds exactly and whose scale is an
// exact power of ten: then one division, correctly rounded, gives the
// nearest double, as the run-time conversion does, at a fraction of its
// cost. False for any other text, which the run-time conversion reads.
bool ReadPlainDecimal(const unsigned char* text, SInt32 length, double& value)
{
    SInt32 position = 0;
    const bool negative = length > 0 && text[0] == '-';
    if (length > 0 && (text[0] == '-' || text[0] == '+'))
        position = 1;
    UInt64 digits = 0;
    SInt32 significant = 0;
    SInt32 decimals = 0;
    bool point = false;
    bool anyDigit = false;
    for (; position < length; ++position) {
        const unsigned char c = text[position];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        anyDigit = true;
        decimals += point ? 1 : 0;
        if (digits == 0 && c == '0')
            continue;
        if (++significant > kMostExactDigits)
            return false;
        digits = digits * 10 + UInt64(c - '0');
    }
    if (!anyDigit || decimals >= SInt32(std::size(kExactPowersOfTen)))
        return false;
    const double magnitude = double(digits) / kExactPowersOfTen[decimals];
    value = negative ? -magnitude : magnitude;
    return true;
}

// The blanks that the run-time conversion passes over before a number.
bool IsLeadingSpace(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// Far beyond any exponent that leaves a number within the magnitudes' range,
// and far from overflowing when digits are added to it.
constexpr SInt32 kMostExponent = 100000;
// Past this, the hundredths are far outside every range the callers check.
constexpr SInt64 kMostHundredths = SInt64(1) << 40;

} // namespace

LString255 TabField(const LString& line, SInt16 n)
{
    const SInt32 start = n <= 1 ? 1 : PositionAfterTab(line, n - 1);
    if (start == 0)
        return LString255();
    const SInt32 end = TabFrom(line, start);
    return line.Substring(start, (end == 0 ? line.Length() + 1 : end) - start);
}

LString255 TextAfterTab(const LString& line, SInt16 n)
{
    const SInt32 start = PositionAfterTab(line, n);
    return start == 0 ? LString255() : line.Substring(start, line.Length() + 1 - start);
}

LString255 TrimmedSpaces(const LString& text)
{
    LString255 result = WithoutLeadingSpaces(text);
    UInt8 length = result.Length();
    while (length > 0 && result.ConstTextPtr()[length - 1] == ' ')
        --length;
    return LString255(result.ConstTextPtr(), length);
}

LString255 WithoutLeadingSpaces(const LString& text)
{
    UInt8 start = 0;
    while (start < text.Length() && text.ConstTextPtr()[start] == ' ')
        ++start;
    return LString255(text.ConstTextPtr() + start, text.Length() - start);
}

SInt32 WholeField(const LString& field, SInt32 low, SInt32 high, SInt32 code)
{
    return WholeText(field.ConstTextPtr(), field.Length(), low, high, code);
}

double RealField(const LString& field)
{
    return RealText(field.ConstTextPtr(), field.Length());
}

SInt32 WholeText(const unsigned char* text, SInt32 length, SInt32 low, SInt32 high, SInt32 code)
{
    SInt32 value = 0;
    const bool blank = std::all_of(text, text + length, [](unsigned char c) { return c == ' '; });
    if (!blank && !TbTextToWholeNumber(text, length, &value))
        throw code;
    if (value < low || value > high)
        throw code;
    return value;
}

double RealText(const unsigned char* text, SInt32 length)
{
    double value = 0.0;
    if (ReadPlainDecimal(text, length, value))
        return value;
    char copy[256];
    length = std::clamp<SInt32>(length, 0, 255);
    std::memcpy(copy, text, size_t(length));
    copy[length] = 0;
    // The run-time conversion also reads hexadecimal numbers, which are no
    // decimal number: of "0x10" only the leading 0 counts.
    char* digits = copy + std::strspn(copy, " +-");
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        digits[1] = 0;
    return std::strtod(copy, nullptr);
}

// The leading decimal number as RealText finds it (blanks, sign, digits with
// at most one point, an exponent only when digits follow its letter); its
// digits, point and exponent give the hundredths without any rounding.
SInt32 HundredthsText(const unsigned char* text, SInt32 length)
{
    SInt32 at = 0;
    while (at < length && IsLeadingSpace(text[at]))
        ++at;
    const bool negative = at < length && text[at] == '-';
    if (at < length && (text[at] == '-' || text[at] == '+'))
        ++at;
    unsigned char digits[256];
    SInt32 digitCount = 0;
    SInt32 wholeDigits = -1;
    for (; at < length; ++at) {
        if (text[at] == '.' && wholeDigits < 0)
            wholeDigits = digitCount;
        else if (IsDigit(text[at]))
            digits[digitCount++] = UInt8(text[at] - '0');
        else
            break;
    }
    if (digitCount == 0)
        return 0;
    if (wholeDigits < 0)
        wholeDigits = digitCount;
    SInt32 exponent = 0;
    if (at + 1 < length && (text[at] == 'e' || text[at] == 'E')) {
        SInt32 e = at + 1;
        const bool negativeExponent = text[e] == '-';
        if (text[e] == '-' || text[e] == '+')
            ++e;
        for (; e < length && IsDigit(text[e]); ++e)
            exponent = std::min(exponent * 10 + (text[e] - '0'), kMostExponent);
        exponent = negativeExponent ? -exponent : exponent;
    }
    // The digits down to the hundredths' place, zeros past the last one.
    const SInt32 taken = wholeDigits + exponent + 2;
    SInt64 hundredths = 0;
    for (SInt32 k = 0; k < taken && hundredths < kMostHundredths; ++k)
        hundredths = hundredths * 10 + (k < digitCount ? digits[k] : 0);
    hundredths = std::min(hundredths, kMostHundredths);
    return SInt32(std::clamp<SInt64>(negative ? -hundredths : hundredths, INT32_MIN, INT32_MAX));
}

SInt32 HundredthsField(const LString& field)
{
    return HundredthsText(field.ConstTextPtr(), field.Length());
}

bool EqualIgnoringCase(const LString& a, const LString& b)
{
    return a.Length() == b.Length() && SameLetters(a.ConstTextPtr(), b.ConstTextPtr(), a.Length());
}

bool BeginsIgnoringCase(const LString& text, const LString& prefix)
{
    return text.Length() >= prefix.Length() &&
           SameLetters(text.ConstTextPtr(), prefix.ConstTextPtr(), prefix.Length());
}
