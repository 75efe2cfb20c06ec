#include "toolbox/TbKeys.h"

#include <windows.h>

namespace {

SInt16 SystemAsyncKeyState(SInt32 virtualKey)
{
    return SInt16(GetAsyncKeyState(virtualKey));
}

bool SystemButtonsSwapped()
{
    return GetSystemMetrics(SM_SWAPBUTTON) != 0;
}

constexpr TbKeySource kSystemSource = {SystemAsyncKeyState, SystemButtonsSwapped};
TbKeySource sSource = kSystemSource;

struct KeyCodePair {
    UInt8 virtualKey;
    UInt8 macKeyCode;
};

// The Mac codes of the US layout, key by key; punctuation keys are taken by
// their position on a US keyboard. Alt is the command key (either Alt) and
// the option key (left or right), as in the modifier bits.
constexpr KeyCodePair kKeyCodes[] = {
    {'A', 0}, {'S', 1}, {'D', 2}, {'F', 3}, {'H', 4}, {'G', 5}, {'Z', 6}, {'X', 7},
    {'C', 8}, {'V', 9}, {VK_OEM_102, 10}, {'B', 11}, {'Q', 12}, {'W', 13}, {'E', 14},
    {'R', 15}, {'Y', 16}, {'T', 17}, {'1', 18}, {'2', 19}, {'3', 20}, {'4', 21},
    {'6', 22}, {'5', 23}, {VK_OEM_PLUS, 24}, {'9', 25}, {'7', 26}, {VK_OEM_MINUS, 27},
    {'8', 28}, {'0', 29}, {VK_OEM_6, 30}, {'O', 31}, {'U', 32}, {VK_OEM_4, 33}, {'I', 34},
    {'P', 35}, {VK_RETURN, 36}, {'L', 37}, {'J', 38}, {VK_OEM_7, 39}, {'K', 40},
    {VK_OEM_1, 41}, {VK_OEM_5, 42}, {VK_OEM_COMMA, 43}, {VK_OEM_2, 44}, {'N', 45},
    {'M', 46}, {VK_OEM_PERIOD, 47}, {VK_TAB, 48}, {VK_SPACE, 49}, {VK_OEM_3, 50},
    {VK_BACK, 51}, {VK_ESCAPE, 53}, {VK_MENU, 55}, {VK_LSHIFT, 56}, {VK_CAPITAL, 57},
    {VK_LMENU, 58}, {VK_LCONTROL, 59}, {VK_RSHIFT, 60}, {VK_RMENU, 61}, {VK_RCONTROL, 62},
    {VK_DECIMAL, 65}, {VK_MULTIPLY, 67}, {VK_ADD, 69}, {VK_CLEAR, 71}, {VK_DIVIDE, 75},
    {VK_SUBTRACT, 78}, {VK_NUMPAD0, 82}, {VK_NUMPAD1, 83}, {VK_NUMPAD2, 84},
    {VK_NUMPAD3, 85}, {VK_NUMPAD4, 86}, {VK_NUMPAD5, 87}, {VK_NUMPAD6, 88},
    {VK_NUMPAD7, 89}, {VK_NUMPAD8, 91}, {VK_NUMPAD9, 92}, {VK_F5, 96}, {VK_F6, 97},
    {VK_F7, 98}, {VK_F3, 99}, {VK_F8, 100}, {VK_F9, 101}, {VK_F11, 103}, {VK_F13, 105},
    {VK_F14, 107}, {VK_F10, 109}, {VK_F12, 111}, {VK_F15, 113}, {VK_INSERT, 114},
    {VK_HOME, 115}, {VK_PRIOR, 116}, {VK_DELETE, 117}, {VK_F4, 118}, {VK_END, 119},
    {VK_F2, 120}, {VK_NEXT, 121}, {VK_F1, 122}, {VK_LEFT, 123}, {VK_RIGHT, 124},
    {VK_DOWN, 125}, {VK_UP, 126},
};

bool IsDownNow(SInt16 state)
{
    return (UInt16(state) & 0x8000) != 0;
}

} // namespace

UInt8 TbMacKeyCodeOfSideKey(UInt32 virtualKey)
{
    for (const KeyCodePair& pair : kKeyCodes) {
        if (pair.virtualKey == virtualKey)
            return pair.macKeyCode;
    }
    return 0xFF;
}

SInt16 TbAsyncKeyState(SInt32 virtualKey)
{
    return sSource.asyncKeyState(virtualKey);
}

bool TbMouseButtonsSwapped()
{
    return sSource.buttonsSwapped();
}

// The asynchronous state reads the physical buttons, so the primary button
// is the right one when the user swapped them.
Boolean TbMouseStillDown()
{
    const SInt32 primary = TbMouseButtonsSwapped() ? VK_RBUTTON : VK_LBUTTON;
    return (TbAsyncKeyState(primary) & 0x8000) != 0;
}

void TbGetKeyMap(KeyMap keys)
{
    for (int i = 0; i < kKeyMapBytes; ++i)
        keys[i] = 0;
    for (const KeyCodePair& pair : kKeyCodes) {
        if (IsDownNow(TbAsyncKeyState(pair.virtualKey)))
            keys[pair.macKeyCode >> 3] |= UInt8(1u << (pair.macKeyCode & 7));
    }
}

void TbSetKeySourceForTesting(const TbKeySource* source)
{
    sSource = source != nullptr ? *source : kSystemSource;
}
