// A mouse button held down along a path of screen points, for tests of
// panes that track the mouse while the button is down: install
// kScriptedKeys as the key source and fill sHeldPath.
#pragma once

#include "toolbox/TbKeys.h"

#include <windows.h>

#include <deque>

namespace TestSupport {

// The button is held for as many reads as there are points, the cursor
// moving to the next point at each read.
inline std::deque<POINT> sHeldPath;

inline SInt16 ScriptedKeyState(SInt32 virtualKey)
{
    if (virtualKey != VK_LBUTTON || sHeldPath.empty())
        return 0;
    SetCursorPos(sHeldPath.front().x, sHeldPath.front().y);
    sHeldPath.pop_front();
    return SInt16(0x8000);
}

inline bool ButtonsNotSwapped()
{
    return false;
}

inline constexpr TbKeySource kScriptedKeys = {ScriptedKeyState, ButtonsNotSwapped};

} // namespace TestSupport
