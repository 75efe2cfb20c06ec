/*
 * Sorts typed keys by their character byte, looking at the key code only where two keys share a
 * character, and turns the result into an edit field's answer. All filters but FloatKeyFilter
 * first ask CommonAnswer, then judge only the printing characters it lets through. Nothing is
 * remembered between keys.
 */
#include "toolkit/UKeyFilters.h"

namespace {

constexpr UInt8 kKeypadClearCode = 0x47;
constexpr UInt8 kEscapeCode = 0x35;
constexpr UInt8 kEscapeChar = 27;
constexpr UInt8 kDeleteChar = 127;

UInt8 CharOf(UInt16 key)
{
    return UInt8(key & 0xFF);
}

UInt8 CodeOf(UInt16 key)
{
    return UInt8(key >> 8);
}

UInt16 KeyOf(const EventRecord& event)
{
    return UInt16(event.message & 0xFFFF);
}

// The answers every built-in filter gives before its own test, or
// keyFilter_Accept when the key is a printing character for it to judge.
KeyFilterResult CommonAnswer(UInt16 key)
{
    // These tests must precede the printing test: backspace, arrows and editing keys are not
    // printing characters, and would all come out as keyFilter_NotForField.
    if (IsBackspaceKey(key))
        return keyFilter_Backspace;
    if (IsArrowKey(key))
        return keyFilter_Arrow;
    if (IsEditingKey(key))
        return keyFilter_Editing;
    if (!IsPrintingChar(CharOf(key)))
        return keyFilter_NotForField;
    return keyFilter_Accept;
}

} // namespace

bool IsBackspaceKey(UInt16 key)
{
    return CharOf(key) == 8;
}

bool IsArrowKey(UInt16 key)
{
    return CharOf(key) >= 28 && CharOf(key) <= 31;
}

bool IsEditingKey(UInt16 key)
{
    switch (CharOf(key)) {
    case 1: case 4: case 11: case 12: case kDeleteChar:
        return true;
    case kEscapeChar:
        // Escape and keypad Clear both send character 27, so the code decides: 0x471B is editing,
        // while 0x351B is a field exit.
        return CodeOf(key) == kKeypadClearCode;
    default:
        return false;
    }
}

bool IsFieldExitKey(UInt16 key)
{
    const UInt8 c = CharOf(key);
    return c == 9 || c == 13 || (c == kEscapeChar && CodeOf(key) == kEscapeCode);
}

bool IsPrintingChar(UInt16 key)
{
    // Takes the character alone, unlike the tests above: a whole key such as 0x3308 would pass as
    // printing although its character is backspace. The digit and letter tests need the bare
    // character too.
    return key >= 32 && key != kDeleteChar;
}

bool IsDecimalDigit(UInt16 key)
{
    return key >= '0' && key <= '9';
}

bool IsLetter(UInt16 key)
{
    return (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z');
}

KeyFilterResult IntegerKeyFilter(const EventRecord& event)
{
    const UInt16 key = KeyOf(event);
    if (KeyFilterResult answer = CommonAnswer(key); answer != keyFilter_Accept)
        return answer;
    return IsDecimalDigit(CharOf(key)) ? keyFilter_Accept : keyFilter_Refuse;
}

KeyFilterResult AlphaNumericKeyFilter(const EventRecord& event)
{
    const UInt16 key = KeyOf(event);
    if (KeyFilterResult answer = CommonAnswer(key); answer != keyFilter_Accept)
        return answer;
    const UInt8 c = CharOf(key);
    return IsDecimalDigit(c) || IsLetter(c) ? keyFilter_Accept : keyFilter_Refuse;
}

KeyFilterResult PrintingCharKeyFilter(const EventRecord& event)
{
    return CommonAnswer(KeyOf(event));
}

KeyFilterResult FloatKeyFilter(const EventRecord& event)
{
    const UInt8 c = CharOf(KeyOf(event));
    // Judges the key by itself, not the text already in the field.
    if (IsDecimalDigit(c) || c == '.' || c == '-')
        return keyFilter_Accept;
    return IsPrintingChar(c) ? keyFilter_Refuse : keyFilter_NotForField;
}
