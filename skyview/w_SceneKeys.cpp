#include "skyview/SceneTools.h"

#include "toolbox/TbKeys.h"

#include <windows.h>

// The layout decides which key types the character; a character no key
// types is never down.
Boolean IsCharacterKeyDown(char character)
{
    const SHORT scan = VkKeyScanA(character);
    if (scan == -1)
        return false;
    return (TbAsyncKeyState(scan & 0xFF) & 0x8000) != 0;
}
