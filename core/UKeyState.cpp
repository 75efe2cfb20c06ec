#include "core/UKeyState.h"

#include "core/UDebugging.h"

#include <windows.h>

bool IsKeyDown(SInt32 virtualKey)
{
    return (UInt16(TbAsyncKeyState(virtualKey)) & 0x8000) != 0;
}

bool WasKeyPressed(SInt32 virtualKey)
{
    return (UInt16(TbAsyncKeyState(virtualKey)) & 0x8001) != 0;
}

bool IsCharacterKeyDown(char character)
{
    const SHORT scan = VkKeyScanA(character);
    return scan != -1 && IsKeyDown(LOBYTE(scan));
}

bool IsAltKeyDown()
{
    return IsKeyDown(VK_MENU);
}

bool IsCommandKeyDown()
{
    return IsKeyDown(VK_MENU);
}

bool IsShiftKeyDown()
{
    return IsKeyDown(VK_SHIFT);
}

bool IsControlKeyDown()
{
    return IsKeyDown(VK_CONTROL);
}

UInt16 GetModifierBits()
{
    // GetAsyncKeyState reads the physical buttons, so the primary button is
    // the right one when the user swapped them.
    const SInt32 primaryButton = TbMouseButtonsSwapped() ? VK_RBUTTON : VK_LBUTTON;
    UInt16 bits = 0;
    if (IsKeyDown(primaryButton))
        bits |= btnState;
    if (IsCommandKeyDown())
        bits |= cmdKey;
    if (IsShiftKeyDown())
        bits |= shiftKey;
    if (IsKeyDown(VK_CAPITAL))
        bits |= alphaLock;
    if (IsAltKeyDown())
        bits |= optionKey;
    if (IsControlKeyDown())
        bits |= controlKey;
    return bits;
}

bool IsKeyInMap(SInt16 keyCode, const KeyMap keys)
{
    // Arithmetic shift, so that a negative code gives a negative index too.
    const SInt16 index = SInt16(keyCode >> 3);
    if (!((16 > index) && (index >= 0))) {
        SignalString_("!((16 > index) && (index >= 0))");
        return false;
    }
    return ((keys[index] >> (keyCode & 7)) & 1) != 0;
}
