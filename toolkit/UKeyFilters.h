// What typed keys are, and the key filters of edit fields: each says what
// a field does with a key (a 16-bit key value: the key code in the high
// byte, the character in the low byte).
#pragma once

#include "toolbox/TbEventRecord.h"

bool IsBackspaceKey(UInt16 key);
bool IsArrowKey(UInt16 key);
// Forward delete, home, end, page up and down, and keypad Clear.
bool IsEditingKey(UInt16 key);
// Tab, Return and Escape.
bool IsFieldExitKey(UInt16 key);
bool IsPrintingChar(UInt16 key);
bool IsDecimalDigit(UInt16 key);
bool IsLetter(UInt16 key);

using KeyFilterResult = UInt8;
enum : KeyFilterResult {
    keyFilter_Accept = 0,
    keyFilter_Backspace = 1,
    keyFilter_Arrow = 2,
    keyFilter_Editing = 3,
    keyFilter_Refuse = 5,       // beep and drop the character
    keyFilter_NotForField = 6,  // the key goes up the command chain
};

using KeyFilterFunc = KeyFilterResult (*)(const EventRecord& event);

KeyFilterResult IntegerKeyFilter(const EventRecord& event);
KeyFilterResult AlphaNumericKeyFilter(const EventRecord& event);
KeyFilterResult PrintingCharKeyFilter(const EventRecord& event);
// For real numbers: digits, the point and the minus sign go in, other
// printing characters are refused, and every other key (backspace and the
// arrows too) is left to the command chain.
KeyFilterResult FloatKeyFilter(const EventRecord& event);
