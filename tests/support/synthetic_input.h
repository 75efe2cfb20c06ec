// Keys and mouse buttons sent through the system's input queue, as a user
// types and clicks: the window under the cursor or with the focus gets
// them as real input.
#pragma once

#include <windows.h>

namespace TestSupport {

inline void SendKey(WORD virtualKey, bool release)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

inline void SendMouse(DWORD flags)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

} // namespace TestSupport
