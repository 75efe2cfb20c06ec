#include "core/UPascalString.h"

#include "toolbox/TbResources.h"

#include "toolbox/TbFonts.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kMaxLength = 255;
constexpr int kTempBufferCount = 8;

constexpr unsigned char kEllipsis[] = {'.', '.', '.'};
constexpr int kEllipsisLength = 3;
// The most characters kept in front of the ellipsis: more would push the
// text past 255 characters and wrap its length byte.
constexpr int kMostKeptBeforeEllipsis = kMaxLength - kEllipsisLength;
// Taking characters back towards the width stops at this length, which
// leaves the ellipsis room to spare.
constexpr int kLongestRegrowth = 250;

void SetFromC(StringPtr out, const char* text, int maxLength)
{
    int length = 0;
    if (text != nullptr) {
        while (length < maxLength && text[length] != 0)
            ++length;
        std::memcpy(out + 1, text, size_t(length));
    }
    out[0] = UInt8(length);
}

// The width of count characters in the current port's font: the one place
// where the string helpers measure text, so that the drawing layer's own
// measuring can take over here.
SInt32 MeasuredWidth(const unsigned char* text, SInt32 count)
{
    return TbTextWidth(text, 0, count);
}

// The characters of text that fit room once cut, starting from a guess in
// proportion to the widths. text[0] is the original length, and the
// characters behind any shorter cut are still in the buffer.
int KeptForRoom(ConstStringPtr text, SInt32 wholeWidth, SInt32 room)
{
    const int original = text[0];
    int kept = wholeWidth > 0 ? int(std::min<SInt64>(original, SInt64(original) * room / wholeWidth))
                              : original;
    kept = std::min(kept, kMostKeptBeforeEllipsis);
    SInt32 width = MeasuredWidth(text + 1, kept);
    if (width > room) {
        while (width > room && kept > 0)
            width = MeasuredWidth(text + 1, --kept);
    } else if (width < room) {
        // Never beyond the original text, whatever the widths of its prefixes.
        const int limit = std::min(original, kLongestRegrowth);
        int regrown = 0;
        while (width < room && kept < limit) {
            width = MeasuredWidth(text + 1, ++kept);
            ++regrown;
        }
        if (regrown > 0)
            --kept;
    }
    return kept;
}

} // namespace

UInt8 BoundedCLength(const char* text)
{
    if (text == nullptr)
        return 0;
    const void* zero = std::memchr(text, 0, kMaxLength);
    return zero != nullptr ? UInt8(static_cast<const char*>(zero) - text) : UInt8(kMaxLength);
}

void CopyPascalString(ConstStringPtr source, StringPtr destination, UInt16 size)
{
    // A buffer of no bytes cannot even hold the length.
    if (size == 0)
        return;
    const int count = std::min<int>(source[0] + 1, size);
    std::memmove(destination + 1, source + 1, size_t(count - 1));
    destination[0] = UInt8(count - 1);
}

void AppendPascalString(StringPtr destination, ConstStringPtr source, UInt16 size)
{
    const int limit = std::min<int>(size, kMaxLength + 1) - 1;
    const int count = std::clamp(limit - destination[0], 0, int(source[0]));
    std::memmove(destination + 1 + destination[0], source + 1, size_t(count));
    destination[0] = UInt8(destination[0] + count);
}

void AppendPascalNoLimit(StringPtr destination, ConstStringPtr source)
{
    // Beyond 255 characters the length byte would wrap and the characters
    // run past the buffer.
    AppendPascalString(destination, source, kMaxLength + 1);
}

void DuplicatePascal(StringPtr destination, ConstStringPtr source)
{
    std::memmove(destination, source, size_t(source[0]) + 1);
}

SInt16 ComparePascalBytes(ConstStringPtr a, ConstStringPtr b)
{
    // Byte by byte: a differing length byte decides before any character
    // of a shorter buffer would be read.
    for (int i = 0; i <= b[0]; ++i) {
        if (a[i] != b[i])
            return a[i] > b[i] ? 1 : -1;
    }
    return 0;
}

void ConcatPascalStrings(StringPtr result, ConstStringPtr left, ConstStringPtr right)
{
    Str255 joined;
    std::memcpy(joined, left, size_t(left[0]) + 1);
    AppendPascalString(joined, right, sizeof(joined));
    std::memcpy(result, joined, size_t(joined[0]) + 1);
}

void InsertPascalLimited(StringPtr buffer, ConstStringPtr source, SInt16 position,
                         SInt16 maxLength)
{
    const int max = std::clamp<int>(maxLength, 0, kMaxLength);
    const int length = buffer[0];
    const int p = std::clamp<int>(position, 1, length + 1);
    if (p > max)
        return;   // nothing of the source could stand at that place
    Str255 inserted;   // the source may be the buffer itself
    std::memcpy(inserted, source, size_t(source[0]) + 1);
    const int count = std::min<int>(inserted[0], max - p + 1);
    const int lastInserted = p + count - 1;
    const int tail = std::min(length - p + 1, max - lastInserted);
    std::memmove(buffer + lastInserted + 1, buffer + p, size_t(tail));
    std::memcpy(buffer + p, inserted + 1, size_t(count));
    buffer[0] = UInt8(lastInserted + tail);
}

void AppendPascal255(StringPtr buffer, ConstStringPtr source)
{
    InsertPascalLimited(buffer, source, SInt16(buffer[0] + 1), kMaxLength);
}

void CToPascalString(StringPtr out, const char* text)
{
    SetFromC(out, text, kMaxLength);
}

void CToShortPascalString(StringPtr out, const char* text)
{
    SetFromC(out, text, 31);
}

char* PascalToTempCString(ConstStringPtr text)
{
    static char sBuffers[kTempBufferCount][kMaxLength + 1];
    static UInt16 sLastBuffer = 0;
    sLastBuffer = UInt16((sLastBuffer + 1) % kTempBufferCount);
    char* buffer = sBuffers[sLastBuffer];
    const size_t length = text != nullptr ? text[0] : 0;
    if (length > 0)
        std::memcpy(buffer, text + 1, length);
    buffer[length] = 0;
    return buffer;
}

void AppendEllipsis(StringPtr text)
{
    if (text[0] <= 249) {
        std::memcpy(text + 1 + text[0], "...", 3);
        text[0] = UInt8(text[0] + 3);
    }
}

SInt16 TruncateToWidth(SInt16 width, StringPtr text)
{
    // Only a narrower text stays whole; one exactly as wide is cut too.
    const SInt32 wholeWidth = MeasuredWidth(text + 1, text[0]);
    if (wholeWidth < width)
        return 0;
    const SInt32 room = width - MeasuredWidth(kEllipsis, kEllipsisLength);
    if (room < 0) {
        std::memcpy(text + 1, kEllipsis, kEllipsisLength);
        text[0] = kEllipsisLength;
        return -1;
    }
    const int kept = KeptForRoom(text, wholeWidth, room);
    std::memcpy(text + 1 + kept, kEllipsis, kEllipsisLength);
    text[0] = UInt8(kept + kEllipsisLength);
    return 1;
}

void MoveBytes(const void* source, void* destination, SInt32 count)
{
    if (count > 0)
        std::memmove(destination, source, size_t(count));
}

std::string PascalToStdString(ConstStringPtr text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

bool StdStringToPascal(const std::string& text, Str255 out)
{
    if (text.size() > 255)
        return false;
    out[0] = UInt8(text.size());
    text.copy(reinterpret_cast<char*>(out + 1), text.size());
    return true;
}

std::string IndexedString(SInt16 list, SInt16 item)
{
    Str255 text;
    TbGetIndexedString(text, list, item);
    return PascalToStdString(text);
}
