// The start-up step that reads the keyboard: holding D starts the Toolbox
// without its drawing through GDI.
#include "core/w_MacToolbox.h"

#include <gtest/gtest.h>

TEST(StartupShellWindows, HoldingDStartsTheToolboxPlain)
{
    EXPECT_EQ(ToolboxStartFlags(), 2);
    INPUT press = {};
    press.type = INPUT_KEYBOARD;
    press.ki.wVk = LOBYTE(VkKeyScanA('d'));
    SendInput(1, &press, sizeof press);
    SInt32 held = ToolboxStartFlags();
    press.ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(1, &press, sizeof press);
    EXPECT_EQ(held, 0);
    EXPECT_EQ(ToolboxStartFlags(), 2);
}
