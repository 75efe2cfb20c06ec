#include "datatools/CustomTextFields.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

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

SInt32 IntegerField(const LString& field)
{
    return field.AsInt32();
}

double RealField(const LString& field)
{
    char text[256];
    std::memcpy(text, field.ConstTextPtr(), field.Length());
    text[field.Length()] = 0;
    // The run-time conversion also reads hexadecimal numbers, which are no
    // decimal number: of "0x10" only the leading 0 counts.
    char* digits = text + std::strspn(text, " +-");
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        digits[1] = 0;
    return std::strtod(text, nullptr);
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
