// Key tests on the live keyboard and mouse state, the modifier bits of an
// event record, and the test of one key in a key map.
#pragma once

#include "toolbox/TbKeys.h"

// Win32 virtual-key codes.
bool IsKeyDown(SInt32 virtualKey);       // down now
bool WasKeyPressed(SInt32 virtualKey);   // down now, or pressed since the last query

// The key that types the character on the user's keyboard layout; a
// character no key types is never down.
bool IsCharacterKeyDown(char character);

bool IsAltKeyDown();
bool IsCommandKeyDown();   // Alt, as on the option key
bool IsShiftKeyDown();
bool IsControlKeyDown();

// btnState, cmdKey, shiftKey, alphaLock, optionKey and controlKey for the
// button and keys that are down now.
UInt16 GetModifierBits();

// Key code keyCode (0 to 127) of the map. A code outside the map is reported
// and answers false.
bool IsKeyInMap(SInt16 keyCode, const KeyMap keys);
