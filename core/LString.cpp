/*
 * Edits length-prefixed text inside a buffer of fixed capacity. Assignments go through StoreText,
 * which cuts the text to fit and sets the length byte, except that a string list item is loaded
 * straight into a full-size buffer. Edits in place shift the characters first and correct the
 * length byte last. Member searches and comparisons go through mCompare, which belongs to the
 * string object and is not copied with its text. LString255 starts out empty on its own buffer
 * before it takes any text.
 */
#include "core/LString.h"

#include "core/UCompareText.h"
#include "core/UDebugging.h"
#include "core/UDecimal.h"
#include "core/UPascalString.h"
#include "toolbox/Toolbox.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace {

// A single length byte counts no further than 255, so bytes beyond the 256th could never be used.
constexpr UInt16 kLargestCapacity = 256;
constexpr unsigned char kBlank = ' ';

// Texts handed to an edit may lie inside the string's own storage, which the
// edit moves; a copy of the part that can fit keeps them intact.
struct TextCopy {
    // Null text or a negative length gives an empty copy. Bytes of fBytes from fLength on are left
    // unset and must not be read.
    TextCopy(const void* text, SInt32 length)
        : fLength(std::clamp<SInt32>(text != nullptr ? length : 0, 0, 255))
    {
        if (fLength > 0)
            std::memcpy(fBytes, text, size_t(fLength));
    }
    unsigned char fBytes[255];
    SInt32 fLength;
};

} // namespace

// ---------------------------------------------------------------------------
// LString

LString::LString(StringPtr storage, UInt16 capacity)
    : mStorage(storage),
      mCompare(CompareLocale),
      mCapacity(std::clamp<UInt16>(capacity, 1, kLargestCapacity))
{
}

// Takes over the characters only: the target keeps its buffer, capacity and comparison function,
// and cuts a longer source to fit.
LString& LString::operator=(const LString& other)
{
    if (this != &other)
        StoreText(other.ConstTextPtr(), other.Length());
    return *this;
}

SInt16 LString::CompareLocale(const void* text1, const void* text2, UInt8 length1, UInt8 length2)
{
    return CompareTextSystem(text1, text2, length1, length2);
}

SInt16 LString::CompareBytes(const void* text1, const void* text2, UInt8 length1, UInt8 length2)
{
    // Read as unsigned, so byte 200 sorts after 'z' (122); as signed char it would be negative and
    // sort before it.
    const auto* a = static_cast<const unsigned char*>(text1);
    const auto* b = static_cast<const unsigned char*>(text2);
    const int common = std::min(length1, length2);
    for (int i = 0; i < common; ++i) {
        if (a[i] != b[i])
            return a[i] > b[i] ? 1 : -1;
    }
    if (length1 == length2)
        return 0;
    return length1 < length2 ? -1 : 1;
}

void LString::StoreText(const void* text, SInt32 length)
{
    // One byte of the capacity is the length byte: a buffer of 10 keeps 9 characters, a buffer of
    // 1 is always empty.
    length = std::min<SInt32>(length, mCapacity - 1);
    if (text == nullptr || length <= 0) {
        mStorage[0] = 0;
        return;
    }
    // The source may overlap the storage, as when a string is assigned a part of itself, so
    // memmove is needed and the length byte changes only afterwards.
    std::memmove(mStorage + 1, text, size_t(length));
    mStorage[0] = UInt8(length);
}

void LString::AssignChar(unsigned char c)
{
    StoreText(&c, 1);
}

void LString::Assign(ConstStringPtr text)
{
    if (text == nullptr)
        StoreText(nullptr, 0);
    else
        StoreText(text + 1, text[0]);
}

void LString::Assign(const char* cText)
{
    StoreText(cText, BoundedCLength(cText));
}

void LString::AssignSubstring(const LString& other, SInt32 start, SInt32 count)
{
    const SInt32 otherLength = other.Length();
    if (start > otherLength || count <= 0) {
        StoreText(nullptr, 0);
        return;
    }
    // A start below 1 is raised without shortening count: start -2 with count 5 gives the first
    // five characters. From "Hello", start 4 and count 10 leave min(10, 5 - 4 + 1) = 2, so "lo".
    start = std::max<SInt32>(start, 1);
    count = std::min(count, otherLength - start + 1);
    StoreText(other.ConstTextPtr() + start - 1, count);
}

void LString::AssignNumber(SInt32 value)
{
    // Converted in a full-size scratch string, because the conversion is not told the capacity;
    // Assign then cuts the result to fit.
    Str255 text;
    TbNumberToText(value, text);
    Assign(text);
}

void LString::AssignFormattedDouble(double value, UInt8 style, SInt16 digitCount)
{
    DecimalFormat format;
    format.style = style;
    format.digitCount = digitCount;
    DecimalRecord record;
    MakeDecimal(format, value, record);
    char text[256];
    DecimalToCString(format, record, text);
    // A text too long for the buffer loses its last characters, not its precision by rounding;
    // digitCount is the means to shorten it properly.
    AssignText(text, BoundedCLength(text));
}

void LString::AssignResourceString(SInt16 id, SInt16 index)
{
    if (index > 0)
        LoadIndexedString(id, index);
    else
        LoadStringResource(id);
}

void LString::LoadIndexedString(SInt16 listID, SInt16 index)
{
    // A 256-byte buffer holds a string of whatever length its length byte can state, so the item
    // can be written there directly. A smaller one could be overrun and gets a cut copy.
    if (mCapacity >= kLargestCapacity) {
        TbGetIndexedString(mStorage, listID, index);
        return;
    }
    Str255 scratch;
    TbGetIndexedString(scratch, listID, index);
    Assign(scratch);
}

void LString::LoadStringResource(SInt16 id)
{
    Handle resource = TbGetString(id);
    // A handle whose block is gone counts as missing too. The string is emptied, so no earlier
    // text passes for the resource.
    if (resource == nullptr || *resource == nullptr) {
        SignalString_("STR resource not found");
        StoreText(nullptr, 0);
        return;
    }
    // A damaged resource may claim more characters than it holds.
    const SInt32 held = std::max<SInt32>(TbGetHandleSize(resource) - 1, 0);
    // With a length byte of 40 in a resource of 21 bytes, held is 20 and 20 characters are taken.
    const SInt32 length = std::min<SInt32>(UInt8((*resource)[0]), held);
    StoreText(*resource + 1, length);
}

void LString::AppendChar(unsigned char c)
{
    // A full string drops the character. Without this test a string of 255 would also wrap its
    // length byte to 0.
    if (Room() > 0) {
        mStorage[Length() + 1] = c;
        ++mStorage[0];
    }
}

void LString::AppendText(const void* text, SInt32 length)
{
    if (text == nullptr)
        return;
    // With room for 5, a length of 8 becomes 5 and a negative one 0. The clamp needs Room() to be
    // at least 0, so the length byte must never exceed mCapacity - 1.
    const SInt32 count = std::clamp<SInt32>(length, 0, Room());
    std::memmove(mStorage + 1 + Length(), text, size_t(count));
    mStorage[0] = UInt8(Length() + count);
}

void LString::InsertText(const void* text, SInt32 length, SInt32 position)
{
    const SInt32 oldLength = Length();
    // A position past the end appends, one below 1 inserts at the front.
    position = std::clamp<SInt32>(position, 1, oldLength + 1);
    // The inserted text is what gets cut when room is short; the characters already there are all
    // kept.
    TextCopy copy(text, std::min(length, Room()));
    // The tail moves up before the gap is filled. Inserting "cd" at 3 in "abef" moves 4 - 3 + 1 =
    // 2 bytes from index 3 to 5, then writes "cd" at 3.
    std::memmove(mStorage + position + copy.fLength, mStorage + position,
                 size_t(oldLength - position + 1));
    std::memcpy(mStorage + position, copy.fBytes, size_t(copy.fLength));
    mStorage[0] = UInt8(oldLength + copy.fLength);
}

void LString::RemoveChars(SInt32 position, SInt32 count)
{
    const SInt32 length = Length();
    if (position > length)
        return;
    // As in AssignSubstring, raising the position leaves count as it is; a count reaching past the
    // end removes just the rest.
    position = std::max<SInt32>(position, 1);
    count = std::min(count, length - position + 1);
    if (count <= 0)
        return;
    // Removing 3 at position 2 of "abcdef" moves 6 - 2 - 3 + 1 = 2 bytes from index 5 to 2,
    // leaving "aef".
    std::memmove(mStorage + position, mStorage + position + count,
                 size_t(length - position - count + 1));
    mStorage[0] = UInt8(length - count);
}

void LString::ReplaceChars(SInt32 position, SInt32 count, const void* text, SInt32 length)
{
    // Copied before RemoveChars, which would shift the text if it lies in this string. Removing
    // first also frees room, so a full string can take a replacement. Past the end nothing is
    // removed and the text is appended.
    TextCopy copy(text, length);
    RemoveChars(position, count);
    InsertText(copy.fBytes, copy.fLength, position);
}

void LString::ToUpperCase()
{
    // Works in place on a counted run, so the characters need no terminating zero.
    const DWORD numCharsConverted =
        CharUpperBuffA(reinterpret_cast<char*>(mStorage + 1), Length());
    SignalIfNot_(numCharsConverted == this->Length());
}

// Meant for text still in the Mac character set: in the ANSI code page the same values are other
// characters and would be altered too. One byte replaces one byte, so length and positions stay.
void LString::ConvertMacCharacters()
{
    for (int i = 1; i <= Length(); ++i) {
        unsigned char& c = mStorage[i];
        switch (c) {
        case 210:
        case 211:
            c = '"';
            break;
        case 212:
        case 213:
            c = '\'';
            break;
        case 161:
            c = 176;
            break;
        case 13:
            c = kBlank;
            break;
        default:
            break;
        }
    }
}

SInt16 LString::StripLeadingBlanks()
{
    // Counted first and removed in one move. A string of blanks alone ends up empty and returns
    // its former length; tabs do not count as blanks.
    SInt16 count = 0;
    while (count < Length() && mStorage[count + 1] == kBlank)
        ++count;
    RemoveChars(1, count);
    return count;
}

void LString::StripTrailingBlanks()
{
    // Lowering the length byte is enough; the dropped blanks stay in the buffer behind the end.
    while (Length() > 0 && mStorage[Length()] == kBlank)
        --mStorage[0];
}

SInt32 LString::AsInt32() const
{
    // Remains the answer if the conversion stores nothing.
    SInt32 value = 0;
    TbTextToNumber(mStorage, &value);
    return value;
}

double LString::AsDouble() const
{
    // Scanned from a copy, so that asking for the value changes no byte of
    // the string's storage.
    char text[256];
    // At most 255 characters plus the closing zero fill the 256 bytes exactly.
    std::memcpy(text, ConstTextPtr(), Length());
    text[Length()] = 0;
    SInt16 index = 0;
    DecimalRecord record;
    return ScanDecimal(text, index, record) ? DecimalValue(record) : 0.0;
}

OSType LString::AsFourCharCode() const
{
    OSType code = 0;
    // The first character lands in the highest byte: "AB" gives 0x41420000. Characters after the
    // fourth are ignored.
    for (int i = 0; i < 4; ++i)
        code = (code << 8) | (i < Length() ? mStorage[i + 1] : 0);
    return code;
}

SInt32 LString::PositionOf(const void* text, UInt8 length, SInt32 start) const
{
    // The last place where the text still fits: 4 for two characters in "Hello". A text longer
    // than the string makes it 0 or less, so the loop never runs.
    const SInt32 last = SInt32(Length()) - length + 1;
    for (SInt32 i = std::max<SInt32>(start, 1); i <= last; ++i) {
        if (mCompare(mStorage + i, text, length, length) == 0)
            return i;
    }
    return 0;
}

SInt32 LString::LastPositionOf(const void* text, UInt8 length, SInt32 start) const
{
    const SInt32 last = SInt32(Length()) - length + 1;
    // start is the highest position where a match may begin. Seeking "bc" in "abcabc" gives 5 by
    // default, but 2 with start 4.
    for (SInt32 i = std::min(start, last); i >= 1; --i) {
        if (mCompare(mStorage + i, text, length, length) == 0)
            return i;
    }
    return 0;
}

bool LString::BeginsWith(const void* text, UInt8 length) const
{
    // Keeps the comparison from reading behind the end of this string.
    if (length > Length())
        return false;
    return mCompare(mStorage + 1, text, length, length) == 0;
}

SInt32 LString::PositionWithin(const void* text, SInt32 length, SInt32 start) const
{
    const SInt32 n = Length();
    // Unlike PositionOf, a start below 1 finds nothing instead of being raised.
    if (start <= 0 || length < n)
        return 0;
    const auto* bytes = static_cast<const unsigned char*>(text);
    // j counts from 0, the result from 1: "cat" in "a cat" matches at j = 2 and returns 3. The
    // result can exceed 255, as the searched text may be longer than a Pascal string.
    for (SInt32 j = start - 1; j <= length - n; ++j) {
        if (mCompare(mStorage + 1, bytes + j, UInt8(n), UInt8(n)) == 0)
            return j + 1;
    }
    return 0;
}

SInt16 LString::CompareTo(const void* text, UInt8 length) const
{
    return mCompare(mStorage + 1, text, Length(), length);
}

SInt16 LString::CompareTo(const LString& other) const
{
    // This string's comparison function decides, not other's, so swapping the operands can matter
    // when the two differ.
    return CompareTo(other.ConstTextPtr(), other.Length());
}

LString255 LString::Substring(SInt32 start, SInt32 count) const
{
    // The result compares by locale, whatever function this string uses.
    LString255 result;
    if (start > Length())
        return result;
    start = std::max<SInt32>(start, 1);
    count = std::clamp<SInt32>(count, 0, Length() - start + 1);
    result.StoreText(ConstTextPtr() + start - 1, count);
    return result;
}

// ---------------------------------------------------------------------------
// LString255

LString255::LString255() : LString(mBuffer, sizeof(mBuffer))
{
    // The base constructor only received the buffer's address; until this line the length byte is
    // undefined. The other constructors delegate here first for that reason.
    mBuffer[0] = 0;
}

// mStorage must point into this object's own buffer, never into other's, so an empty string is
// built and then filled.
LString255::LString255(const LString255& other) : LString255()
{
    LString::operator=(other);
}

LString255::LString255(const LString& other) : LString255()
{
    LString::operator=(other);
}

LString255::LString255(ConstStringPtr text) : LString255()
{
    Assign(text);
}

LString255::LString255(unsigned char c) : LString255()
{
    AssignChar(c);
}

LString255::LString255(char c) : LString255()
{
    AssignChar(UInt8(c));
}

LString255::LString255(const char* cText) : LString255()
{
    Assign(cText);
}

LString255::LString255(const void* text, SInt32 length) : LString255()
{
    AssignText(text, length);
}

// With an index of 0 or less, listID is taken as the id of a single string resource.
LString255::LString255(SInt16 listID, SInt16 index) : LString255()
{
    AssignResourceString(listID, index);
}

LString255::LString255(SInt32 number) : LString255()
{
    AssignNumber(number);
}

LString255& LString255::operator=(const LString255& other)
{
    LString::operator=(other);
    return *this;
}

LString255& LString255::operator=(const LString& other)
{
    LString::operator=(other);
    return *this;
}

// ---------------------------------------------------------------------------
// Free helpers

LString255 Concatenate(const LString& left, const LString& right)
{
    LString255 result(left);
    // A left part of 200 characters leaves room for the first 55 of the right one.
    result.AppendText(right.ConstTextPtr(), right.Length());
    return result;
}

LString255 Concatenate(ConstStringPtr left, const LString& right)
{
    LString255 result(left);
    result.AppendText(right.ConstTextPtr(), right.Length());
    return result;
}

LString255 Concatenate(const LString& left, unsigned char right)
{
    LString255 result(left);
    result.AppendChar(right);
    return result;
}

LString255 Concatenate(unsigned char left, const LString& right)
{
    LString255 result(left);
    result.AppendText(right.ConstTextPtr(), right.Length());
    return result;
}

SInt16 CompareIgnoringCase(const void* text1, const void* text2, UInt8 inLeftLength,
                           UInt8 inRightLength)
{
    // Upper-casing writes in place, so it is done on copies and the callers' texts stay unchanged.
    LString255 left(text1, inLeftLength);
    LString255 right(text2, inRightLength);
    DWORD numCharsConverted = CharUpperBuffA(reinterpret_cast<char*>(left.TextPtr()), left.Length());
    SignalIfNot_(numCharsConverted == inLeftLength);
    numCharsConverted = CharUpperBuffA(reinterpret_cast<char*>(right.TextPtr()), right.Length());
    SignalIfNot_(numCharsConverted == inRightLength);
    return CompareTextSystem(left.ConstTextPtr(), right.ConstTextPtr(), left.Length(),
                             right.Length());
}

SInt32 ExtractDigits(const LString& text)
{
    LString255 digits;
    const char* chars = reinterpret_cast<const char*>(text.ConstTextPtr());
    for (SInt16 i = 0; i < text.Length(); ++i) {
        const char c = chars[i];
        // "a1-2" gives 12: a minus sign is skipped like other characters. Bytes of a double-byte
        // character do not count, even when one has the value of a digit.
        if (TbCharacterByteType(chars, i) == kSingleByteCharacter && c >= '0' && c <= '9')
            digits.AppendChar(UInt8(c));
    }
    return digits.AsInt32();
}

SInt16 TrimLeadingBlanks(LString& text)
{
    return text.StripLeadingBlanks();
}

void TrimTrailingBlanks(LString& text)
{
    text.StripTrailingBlanks();
}

SInt32 WholeWordPosition(const LString& s, ConstStringPtr t)
{
    const SInt32 p = s.PositionWithin(t + 1, t[0], 1);
    if (p == 0)
        return 0;
    // The position just behind the word. For "cat" in "a cat b", p is 3 and end is 6; t[2] and
    // t[6] are blanks, so 3 is returned.
    const SInt32 end = p + s.Length();
    // At p == 1 the byte before is the length byte, not a character, so it must not be tested: a
    // length of 32 would look like a blank.
    const bool startsWord = p == 1 || t[p - 1] == kBlank;
    const bool endsWord = end > t[0] || t[end] == kBlank;
    return startsWord && endsWord ? p : 0;
}
