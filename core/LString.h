// Pascal strings: a length byte followed by at most 255 characters of the
// ANSI code page. LString edits a buffer that someone else provides;
// LString255 carries its own 256-byte buffer, so no string ever allocates.
//
// Edits never fail and never grow the buffer: whatever does not fit is cut
// off silently at the end of the text being stored or inserted. Positions
// are 1-based, as in the Pascal strings themselves.
#pragma once

#include "toolbox/ToolboxTypes.h"

// The order of two texts: -1, 0 or 1.
using StringCompareFunc = SInt16 (*)(const void* text1, const void* text2, UInt8 length1,
                                     UInt8 length2);

class LString255;

class LString {
public:
    // The string edits storage, a buffer of capacity bytes (length byte
    // included, at most 256) that stays the caller's.
    LString(StringPtr storage, UInt16 capacity);
    LString(const LString&) = delete;
    LString& operator=(const LString& other);

    // The system locale's collation, the default of every string.
    static SInt16 CompareLocale(const void* text1, const void* text2, UInt8 length1, UInt8 length2);
    // Unsigned bytes; on a common prefix the shorter text sorts first.
    static SInt16 CompareBytes(const void* text1, const void* text2, UInt8 length1, UInt8 length2);

    void SetCompareFunc(StringCompareFunc compare) { mCompare = compare; }
    StringCompareFunc GetCompareFuncForTesting() const { return mCompare; }

    UInt8 Length() const { return mStorage[0]; }
    StringPtr AsStringPtr() { return mStorage; }
    ConstStringPtr AsStringPtr() const { return mStorage; }
    // The characters, behind the length byte.
    unsigned char* TextPtr() { return mStorage + 1; }
    const unsigned char* ConstTextPtr() const { return mStorage + 1; }

    // Assignment.
    void StoreText(const void* text, SInt32 length);
    void AssignText(const void* text, SInt32 length) { StoreText(text, length); }
    void AssignChar(unsigned char c);
    void Assign(ConstStringPtr text);
    void Assign(const char* cText);
    void AssignSubstring(const LString& other, SInt32 start, SInt32 count);
    void AssignNumber(SInt32 value);
    void AssignFormattedDouble(double value, UInt8 style, SInt16 digitCount);
    // index > 0: item index of 'STR#' id; otherwise the 'STR ' resource id.
    void AssignResourceString(SInt16 id, SInt16 index);
    void LoadIndexedString(SInt16 listID, SInt16 index);
    void LoadStringResource(SInt16 id);

    // Editing.
    void AppendChar(unsigned char c);
    void AppendText(const void* text, SInt32 length);
    void InsertText(const void* text, SInt32 length, SInt32 position);
    void RemoveChars(SInt32 position, SInt32 count);
    void ReplaceChars(SInt32 position, SInt32 count, const void* text, SInt32 length);
    void ToUpperCase();
    // Typographic quotes, the old degree sign and line breaks of texts that
    // came from the Mac become their plain ANSI forms.
    void ConvertMacCharacters();
    // Remove blanks at either end; the first gives the count it removed.
    SInt16 StripLeadingBlanks();
    void StripTrailingBlanks();

    // Values of the text.
    SInt32 AsInt32() const;
    double AsDouble() const;                // 0.0 unless the text is a valid number
    OSType AsFourCharCode() const;          // missing characters count as zero bytes

    // Searches, all through the comparison function; 0 means not found.
    SInt32 PositionOf(const void* text, UInt8 length, SInt32 start = 1) const;
    SInt32 LastPositionOf(const void* text, UInt8 length, SInt32 start = 255) const;
    bool BeginsWith(const void* text, UInt8 length) const;
    // Where this string occurs in the given text of any length.
    SInt32 PositionWithin(const void* text, SInt32 length, SInt32 start) const;

    // Comparison through the comparison function.
    SInt16 CompareTo(const void* text, UInt8 length) const;
    SInt16 CompareTo(const LString& other) const;
    bool operator==(const LString& other) const { return CompareTo(other) == 0; }

    LString255 Substring(SInt32 start, SInt32 count) const;

protected:
    StringPtr mStorage;
    StringCompareFunc mCompare;
    UInt16 mCapacity;

private:
    SInt32 Room() const { return SInt32(mCapacity) - 1 - Length(); }
};

class LString255 : public LString {
public:
    LString255();
    LString255(const LString255& other);
    LString255(const LString& other);
    LString255(ConstStringPtr text);
    explicit LString255(unsigned char c);
    explicit LString255(char c);
    LString255(const char* cText);
    LString255(const void* text, SInt32 length);
    LString255(SInt16 listID, SInt16 index);
    explicit LString255(SInt32 number);

    LString255& operator=(const LString255& other);
    LString255& operator=(const LString& other);

private:
    Str255 mBuffer;
};

using LStr255 = LString255;

// A new string of the left operand followed by the right one, cut at 255
// characters.
LString255 Concatenate(const LString& left, const LString& right);
LString255 Concatenate(ConstStringPtr left, const LString& right);
LString255 Concatenate(const LString& left, unsigned char right);
LString255 Concatenate(unsigned char left, const LString& right);

// Compares upper-cased copies (at most 255 characters each) by the system
// locale.
SInt16 CompareIgnoringCase(const void* text1, const void* text2, UInt8 length1, UInt8 length2);

// The value of the decimal digits of the text, every other character skipped.
SInt32 ExtractDigits(const LString& text);

SInt16 TrimLeadingBlanks(LString& text);   // gives the count removed
void TrimTrailingBlanks(LString& text);

// Position of s in t when it stands there as a whole word, between blanks or
// the ends of t; else 0.
SInt32 WholeWordPosition(const LString& s, ConstStringPtr t);

inline StringPtr AsStringPtr(LString& text)
{
    return text.AsStringPtr();
}

inline ConstStringPtr AsStringPtr(const LString& text)
{
    return text.AsStringPtr();
}
