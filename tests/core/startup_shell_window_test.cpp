/*
 * Exercises the Windows side of start-up: it compares the four registered window classes with a
 * table, creates the hidden application window, and injects a press of D to see the Toolbox start
 * flags change. A window can be created only after its class is registered, and the key test acts
 * on the session's real input.
 */
#include "core/w_MacToolbox.h"
#include "toolkit/w_StartupShell.h"

#include <gtest/gtest.h>

TEST(StartupShellWindows, FourClassesAreRegisteredAsTabled)
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    RegisterWindowClasses(instance);
    const struct {
        const char* name;
        UINT style;
        WNDPROC procedure;
    } classes[] = {
        {"ApplicationClass", CS_OWNDC | CS_HREDRAW | CS_VREDRAW, ApplicationWindowProc},
        {"LWindowClass", CS_OWNDC, FrameworkWindowProc},
        {"LDialogClass", CS_OWNDC, FrameworkWindowProc},
        {"LFloaterClass", CS_OWNDC, FrameworkWindowProc},
    };
    for (const auto& c : classes) {
        WNDCLASSEXA info = {};
        // GetClassInfoExA needs the structure's size filled in before the call.
        info.cbSize = sizeof info;
        ASSERT_TRUE(GetClassInfoExA(instance, c.name, &info)) << c.name;
        EXPECT_EQ(info.style, c.style) << c.name;
        EXPECT_EQ(info.lpfnWndProc, c.procedure) << c.name;
        EXPECT_EQ(info.cbClsExtra, 0);
        EXPECT_EQ(info.cbWndExtra, 0);
        EXPECT_EQ(info.lpszMenuName, nullptr);
    }
}

TEST(StartupShellWindows, ApplicationWindowIsHidden)
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    // Registered here too, so that this test does not depend on the one above having run.
    RegisterWindowClasses(instance);
    HWND window = CreateApplicationWindow(instance);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window, gAppWindow);
    EXPECT_FALSE(IsWindowVisible(window));
    char text[64];
    GetWindowTextA(window, text, sizeof text);
    EXPECT_STREQ(text, "Corvanel Grandis");
    GetClassNameA(window, text, sizeof text);
    EXPECT_STREQ(text, "ApplicationClass");
    DestroyWindow(window);
}

TEST(StartupShellWindows, HoldingDStartsTheToolboxPlain)
{
    EXPECT_EQ(ToolboxStartFlags(), 2);
    INPUT press = {};
    press.type = INPUT_KEYBOARD;
    // VkKeyScanA returns the key code in the low byte and the shift state in the high byte; only
    // the key is sent.
    press.ki.wVk = LOBYTE(VkKeyScanA('d'));
    SendInput(1, &press, sizeof press);
    // Kept in a variable so that the key is released before anything is checked.
    SInt32 held = ToolboxStartFlags();
    press.ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(1, &press, sizeof press);
    EXPECT_EQ(held, 0);
    EXPECT_EQ(ToolboxStartFlags(), 2);
}
