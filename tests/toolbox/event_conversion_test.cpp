// Win32 messages made into event records: key codes and characters,
// modifier bits, event kinds and the null event of a turn without a message.
#include "toolbox/TbEventRecord.h"
#include "toolbox/TbEvents.h"
#include "toolbox/TbKeys.h"
#include "toolbox/TbTime.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <set>

namespace {

std::set<SInt32> sKeysDown;
bool sSwapped = false;

SInt16 FakeKeyState(SInt32 virtualKey)
{
    return sKeysDown.count(virtualKey) != 0 ? SInt16(0x8000) : 0;
}

bool FakeSwapped()
{
    return sSwapped;
}

class EventConversion : public testing::Test {
protected:
    void SetUp() override
    {
        sKeysDown.clear();
        sSwapped = false;
        static const TbKeySource source = {FakeKeyState, FakeSwapped};
        TbSetKeySourceForTesting(&source);
    }
    void TearDown() override { TbSetKeySourceForTesting(nullptr); }

    static EventRecord Convert(UINT message, WPARAM wParam, LPARAM lParam = 0,
                               POINT pt = {0, 0})
    {
        MSG msg = {};
        msg.message = message;
        msg.wParam = wParam;
        msg.lParam = lParam;
        msg.pt = pt;
        EventRecord event;
        TbConvertNativeMessage(&msg, &event);
        return event;
    }
};

struct KeyCase {
    UINT virtualKey;
    UInt8 keyCode;
    UInt8 character;
};

TEST_F(EventConversion, KeyDownCarriesMacKeyCodeAndCharacter)
{
    const KeyCase cases[] = {
        {VK_ESCAPE, 0x35, 0x1B}, {VK_CLEAR, 0x47, 0x1B}, {VK_LEFT, 123, 0x1C},
        {VK_RIGHT, 124, 0x1D},   {VK_DOWN, 125, 0x1F},   {VK_UP, 126, 0x1E},
        {VK_RETURN, 36, 0x0D},   {VK_TAB, 48, 0x09},     {VK_BACK, 51, 0x08},
        {VK_DELETE, 117, 0x7F},  {VK_HOME, 115, 0x01},   {VK_PRIOR, 116, 0x0B},
        {VK_F1, 122, 0x10},      {'A', 0, 'a'},          {'Z', 6, 'z'},
        {'1', 18, '1'},          {'2', 19, '2'},
    };
    for (const KeyCase& c : cases) {
        EventRecord event = Convert(WM_KEYDOWN, c.virtualKey);
        EXPECT_EQ(event.kind, keyDown) << c.virtualKey;
        EXPECT_EQ(event.message, UInt32(c.keyCode) << 8 | c.character) << c.virtualKey;
    }
}

TEST_F(EventConversion, KeyKindsFollowTheMessage)
{
    const LPARAM repeat = LPARAM(1) << 30;
    EXPECT_EQ(Convert(WM_KEYDOWN, 'A', repeat).kind, autoKey);
    EXPECT_EQ(Convert(WM_SYSKEYDOWN, 'A').kind, keyDown);
    EXPECT_EQ(Convert(WM_KEYUP, 'A').kind, keyUp);
    EXPECT_EQ(Convert(WM_KEYUP, VK_ESCAPE).message, 0x351Bu);
    // A key no Mac keyboard has keeps its character with key code 0.
    EXPECT_EQ(Convert(WM_KEYDOWN, VK_APPS).message >> 8, 0u);
}

TEST_F(EventConversion, CharacterMessageFindsItsKeyByScanCode)
{
    LPARAM scan = LPARAM(MapVirtualKeyA(VK_ESCAPE, MAPVK_VK_TO_VSC)) << 16;
    EventRecord event = Convert(WM_CHAR, 27, scan);
    EXPECT_EQ(event.kind, keyDown);
    EXPECT_EQ(event.message, 0x351Bu);
}

TEST_F(EventConversion, ShiftOrCapsLockGivesCapitals)
{
    sKeysDown = {VK_SHIFT};
    EXPECT_EQ(Convert(WM_KEYDOWN, 'A').message & 0xFF, UInt32('A'));
    sKeysDown = {VK_CAPITAL};
    EXPECT_EQ(Convert(WM_KEYDOWN, 'A').message & 0xFF, UInt32('A'));
}

TEST_F(EventConversion, ModifierBitsOfTheKeysHeld)
{
    struct Case {
        std::set<SInt32> down;
        bool swapped;
        UInt16 bits;
    };
    const Case cases[] = {
        {{}, false, 0},
        {{VK_MENU}, false, cmdKey | optionKey},
        {{VK_SHIFT}, false, shiftKey},
        {{VK_CAPITAL}, false, alphaLock},
        {{VK_CONTROL}, false, controlKey},
        {{VK_LBUTTON}, false, btnState},
        {{VK_RBUTTON}, true, btnState},
        {{VK_LBUTTON}, true, 0},
        {{VK_CONTROL, VK_SHIFT, VK_MENU}, false, controlKey | shiftKey | cmdKey | optionKey},
    };
    for (const Case& c : cases) {
        sKeysDown = c.down;
        sSwapped = c.swapped;
        EXPECT_EQ(Convert(WM_KEYDOWN, 'A').modifiers, c.bits);
        EventRecord idle;
        TbConvertNativeMessage(nullptr, &idle);
        EXPECT_EQ(idle.modifiers, c.bits);
    }
}

TEST_F(EventConversion, NoMessageGivesNullEventAtTheMouse)
{
    EventRecord event;
    event.kind = keyDown;
    event.message = 1234;
    EXPECT_FALSE(TbConvertNativeMessage(nullptr, &event));
    POINT now;
    GetCursorPos(&now);
    EXPECT_EQ(event.kind, nullEvent);
    EXPECT_EQ(event.message, 0u);
    EXPECT_EQ(event.where.h, now.x);
    EXPECT_EQ(event.where.v, now.y);

    // A message that is no event is a null event too.
    EXPECT_EQ(Convert(WM_NULL, 0).kind, nullEvent);
}

TEST_F(EventConversion, MouseAndSystemEvents)
{
    EventRecord down = Convert(WM_LBUTTONDOWN, 0, 0, POINT{40, 30});
    EXPECT_EQ(down.kind, mouseDown);
    EXPECT_EQ(down.where.h, 40);
    EXPECT_EQ(down.where.v, 30);
    EXPECT_EQ(Convert(WM_RBUTTONUP, 0).kind, mouseUp);

    EventRecord moved = Convert(WM_MOUSEMOVE, 0);
    EXPECT_EQ(moved.kind, osEvt);
    EXPECT_EQ(moved.message >> 24, 0xFAu);

    EXPECT_EQ(Convert(WM_ACTIVATEAPP, TRUE).message, kSuspendResumeMessage | kResumeFlag);
    EXPECT_EQ(Convert(WM_ACTIVATEAPP, FALSE).message, kSuspendResumeMessage);
}

// A click's Shift and Control are those its message carries, whatever the
// keys are by the time it is taken from the queue; Alt, Caps Lock and the
// button still come from the key state. Keys keep reading the key state.
TEST_F(EventConversion, AClickTakesShiftAndControlFromItsMessage)
{
    const struct {
        UINT message;
        WPARAM flags;
        std::set<SInt32> down;
        UInt16 bits;
    } cases[] = {
        {WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, {}, controlKey},
        {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, {}, shiftKey},
        {WM_LBUTTONDOWN, MK_LBUTTON, {VK_CONTROL, VK_SHIFT}, 0},
        {WM_LBUTTONDOWN, MK_CONTROL, {VK_MENU, VK_CAPITAL}, controlKey | cmdKey | optionKey | alphaLock},
        {WM_LBUTTONDBLCLK, MK_SHIFT | MK_CONTROL, {}, shiftKey | controlKey},
        {WM_RBUTTONDOWN, MK_CONTROL, {}, controlKey},
        {WM_MOUSEMOVE, MK_SHIFT, {VK_LBUTTON}, shiftKey | btnState},
        {WM_LBUTTONUP, 0, {VK_CONTROL}, 0},
        // The frame's clicks carry a hit-test code instead.
        {WM_NCLBUTTONDOWN, HTCAPTION, {VK_CONTROL}, controlKey},
        {WM_KEYDOWN, 'A', {VK_CONTROL}, controlKey},
    };
    for (const auto& c : cases) {
        sKeysDown = c.down;
        EXPECT_EQ(Convert(c.message, c.flags).modifiers, c.bits) << std::hex << c.message << " " << c.flags;
    }
}

TEST_F(EventConversion, ActivateEventNamesItsWindow)
{
    // Win32 handles are sign-extended 32-bit values; both halves must survive.
    const HWND windows[] = {reinterpret_cast<HWND>(std::intptr_t(0x00012345)),
                            reinterpret_cast<HWND>(std::intptr_t(SInt32(0x80012344)))};
    for (HWND window : windows) {
        MSG msg = {};
        msg.hwnd = window;
        msg.message = WM_ACTIVATE;
        msg.wParam = WA_CLICKACTIVE;
        EventRecord event;
        EXPECT_TRUE(TbConvertNativeMessage(&msg, &event));
        EXPECT_EQ(event.kind, activateEvt);
        EXPECT_EQ(event.modifiers & activeFlag, activeFlag);
        EXPECT_EQ(TbEventWindow(event), window);

        msg.wParam = WA_INACTIVE;
        TbConvertNativeMessage(&msg, &event);
        EXPECT_EQ(event.modifiers & activeFlag, 0);
    }
}

// A click taken from the queue late (behind the drag loop of the click
// before it) is dated when it was made, so that two quick clicks stay a
// double click however long the program took between them; a message made
// by hand carries no time and is dated now.
TEST_F(EventConversion, AMessageIsDatedWhenItWasMade)
{
    const struct {
        DWORD ageMs;
        bool hasTime;
        UInt32 ticksEarlier;
    } cases[] = {{0, true, 0}, {1000, true, 60}, {2500, true, 150}, {1000, false, 0}};
    for (const auto& c : cases) {
        MSG msg = {};
        msg.message = WM_LBUTTONDOWN;
        const UInt32 before = TbTickCount();
        msg.time = c.hasTime ? GetTickCount() - c.ageMs : 0;
        EventRecord event;
        TbConvertNativeMessage(&msg, &event);
        const UInt32 after = TbTickCount();
        // A tick or two may pass, and the two clocks round apart.
        EXPECT_LE(before - c.ticksEarlier, event.when + 2) << c.ageMs << " " << c.hasTime;
        EXPECT_GE(after - c.ticksEarlier + 2, event.when) << c.ageMs << " " << c.hasTime;
    }
}

} // namespace
