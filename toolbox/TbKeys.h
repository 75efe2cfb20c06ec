// The keyboard and mouse buttons as the framework sees them: the Win32 key
// state, the modifier bits of an event record and the 16-byte map of keys
// held down, indexed by Mac key codes.
#pragma once

#include "toolbox/ToolboxTypes.h"

// Modifier bits of an event record. Alt stands for both the command and the
// option key, so it sets cmdKey and optionKey together.
enum : UInt16 {
    btnState = 128,       // primary mouse button down
    cmdKey = 256,         // Alt
    shiftKey = 512,
    alphaLock = 1024,     // Caps Lock held down (not its toggle state)
    optionKey = 2048,     // Alt again
    controlKey = 4096,
};

// 128 bits: key code n is bit n % 8 of byte n / 8.
constexpr int kKeyMapBytes = 16;
using KeyMap = UInt8[kKeyMapBytes];

// Mac key codes that the program tests by name.
enum : UInt8 {
    kKeyCodeA = 0,
    kKeyCodeZ = 6,
    kKeyCode1 = 18,
    kKeyCode2 = 19,
    kKeyCodeEscape = 53,
    kKeyCodeClear = 71,   // keypad Clear
    kKeyCodeLeft = 123,
    kKeyCodeRight = 124,
    kKeyCodeDown = 125,
    kKeyCodeUp = 126,
};

// The state of a Win32 virtual key as GetAsyncKeyState reports it: the high
// bit while the key is down, the low bit when it was pressed since the last
// query.
SInt16 TbAsyncKeyState(SInt32 virtualKey);

// True when the user swapped the mouse buttons, so that the primary button
// is the right one.
bool TbMouseButtonsSwapped();

// True while the primary mouse button is held down.
Boolean TbMouseStillDown();

// The keys held down now.
void TbGetKeyMap(KeyMap keys);

// The Mac key code of a key of one side (left or right Shift, Control, Alt),
// or 0xFF for a key that has none.
UInt8 TbMacKeyCodeOfSideKey(UInt32 virtualKey);

// Where the key state comes from. Tests install their own; nil restores
// the system's.
struct TbKeySource {
    SInt16 (*asyncKeyState)(SInt32 virtualKey);
    bool (*buttonsSwapped)();
};
void TbSetKeySourceForTesting(const TbKeySource* source);
