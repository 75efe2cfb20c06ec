// Key tests, modifier bits and key maps, all read from an injected keyboard.
#include "core/UKeyState.h"

#include "captured_assertions.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <initializer_list>
#include <map>

namespace {

// The fakes are free functions without a context argument, so the state they answer from lives at
// file level and outlasts each test.
std::map<SInt32, SInt16> sKeyStates;
bool sButtonsSwapped = false;

SInt16 FakeAsyncKeyState(SInt32 virtualKey)
{
    auto found = sKeyStates.find(virtualKey);
    // A key that was not entered reads as 0, up and not pressed; find() avoids adding it to the
    // map.
    return found != sKeyStates.end() ? found->second : 0;
}

bool FakeButtonsSwapped()
{
    return sButtonsSwapped;
}

// 0x8000 is the sign bit of the 16-bit state, so the value is negative; a test for "greater than
// zero" would miss it.
constexpr SInt16 kDown = SInt16(0x8000);
constexpr SInt16 kPressedSinceLastQuery = 0x0001;

class KeyState : public testing::Test {
protected:
    void SetUp() override
    {
        // Clears what the test before left in the shared state.
        sKeyStates.clear();
        sButtonsSwapped = false;
        // Static, so the pointer handed over stays valid after SetUp returns.
        static const TbKeySource source = {FakeAsyncKeyState, FakeButtonsSwapped};
        TbSetKeySourceForTesting(&source);
    }
    void TearDown() override { TbSetKeySourceForTesting(nullptr); }

    static void Hold(std::initializer_list<SInt32> keys)
    {
        // Replaces the held keys instead of adding to them, so one test can call Hold several
        // times in a row.
        sKeyStates.clear();
        for (SInt32 key : keys)
            sKeyStates[key] = kDown;
    }
};

// Used beside IsKeyInMap to show that no other bit is set. An array parameter is really a pointer,
// so the loop relies on kKeyMapBytes and not on sizeof.
int BitsSet(const KeyMap keys)
{
    int count = 0;
    for (int i = 0; i < kKeyMapBytes; ++i)
        count += __builtin_popcount(keys[i]);
    return count;
}

} // namespace

TEST_F(KeyState, DownNowAndPressedSinceTheLastQuery)
{
    // 0x7FFE has every bit set but the two that matter, so a plain non-zero test would fail on it.
    // A key that is down counts as pressed even without its bottom bit.
    const struct {
        SInt16 state;
        bool down;
        bool pressed;
    } cases[] = {
        {0, false, false},
        {kDown, true, true},
        {kPressedSinceLastQuery, false, true},
        {SInt16(0x8001), true, true},
        {0x7FFE, false, false},   // only the top and bottom bits count
    };
    for (const auto& c : cases) {
        sKeyStates['Q'] = c.state;
        EXPECT_EQ(IsKeyDown('Q'), c.down) << c.state;
        EXPECT_EQ(WasKeyPressed('Q'), c.pressed) << c.state;
    }
}

TEST_F(KeyState, NamedKeyTests)
{
    Hold({VK_MENU});
    EXPECT_TRUE(IsAltKeyDown());
    EXPECT_TRUE(IsCommandKeyDown());
    EXPECT_FALSE(IsShiftKeyDown());
    EXPECT_FALSE(IsControlKeyDown());
    Hold({VK_SHIFT, VK_CONTROL});
    EXPECT_FALSE(IsAltKeyDown());
    EXPECT_FALSE(IsCommandKeyDown());
    EXPECT_TRUE(IsShiftKeyDown());
    EXPECT_TRUE(IsControlKeyDown());
}

TEST_F(KeyState, ModifierBitsOfTheKeysAndButtonDownNow)
{
    // Alt stands for both command and option, so it gives 256 + 2048. All keys with the button add
    // up to 128 + 256 + 512 + 1024 + 2048 + 4096 = 8064.
    const struct {
        std::initializer_list<SInt32> held;
        bool swapped;
        UInt16 bits;
    } cases[] = {
        {{}, false, 0},
        {{VK_MENU}, false, 256 + 2048},
        {{VK_SHIFT}, false, 512},
        {{VK_CAPITAL}, false, 1024},
        {{VK_CONTROL}, false, 4096},
        {{VK_LBUTTON}, false, 128},
        {{VK_RBUTTON}, false, 0},
        {{VK_RBUTTON}, true, 128},   // swapped: the right button is the primary one
        {{VK_LBUTTON}, true, 0},
        {{VK_LBUTTON, VK_MENU, VK_SHIFT, VK_CAPITAL, VK_CONTROL}, false, 8064},
        {{VK_LMENU, VK_LSHIFT, 'A'}, false, 0},   // only the general virtual keys count
    };
    for (const auto& c : cases) {
        Hold(c.held);
        sButtonsSwapped = c.swapped;
        EXPECT_EQ(GetModifierBits(), c.bits) << c.bits;
    }
}

TEST_F(KeyState, CapsLockCountsWhileHeldNotWhileToggled)
{
    // Only the bottom bit is set, so the key is not held now and its 1024 must stay out.
    sKeyStates[VK_CAPITAL] = kPressedSinceLastQuery;
    EXPECT_EQ(GetModifierBits(), 0);
}

TEST_F(KeyState, KeyInMapReadsBitNModEightOfByteNDivEight)
{
    KeyMap keys = {};
    // Code 127 is byte 15, bit 7, the last one in the map. Likewise 18 and 19 are bits 2 and 3 of
    // byte 2, 0x04 + 0x08 = 0x0C. Checking all 128 codes would expose a reversed bit order.
    keys[15] = 0x80;
    keys[0] = 0x41;   // codes 0 (A) and 6 (Z)
    keys[2] = 0x0C;   // codes 18 ("1") and 19 ("2")
    for (SInt16 code = 0; code < 128; ++code) {
        const bool expected = code == 127 || code == 0 || code == 6 || code == 18 || code == 19;
        EXPECT_EQ(IsKeyInMap(code, keys), expected) << code;
    }
}

// A code past the map is reported and answers false, without reading the
// bytes that follow the map.
TEST_F(KeyState, CodesOutsideTheMapAreReportedAndFalse)
{
    // One spare byte lies on each side of the map, all ones, so a stray read would answer true.
    // Code 128 would land in byte 16, just past the map, and -8 in byte -1, just before it.
    UInt8 storage[kKeyMapBytes + 2];
    std::fill(std::begin(storage), std::end(storage), UInt8(0xFF));
    const UInt8* keys = storage + 1;
    // Code -1 must be refused too: a division rounding toward zero would turn it into byte 0 and
    // let it pass.
    for (SInt16 code : {SInt16(128), SInt16(135), SInt16(-1), SInt16(-8), SInt16(32767)}) {
        TestSupport::CapturedAssertions assertions;
        EXPECT_FALSE(IsKeyInMap(code, keys)) << code;
        ASSERT_EQ(assertions.All().size(), 1u) << code;
        EXPECT_EQ(assertions.All()[0], "!((16 > index) && (index >= 0))");
    }
}

TEST_F(KeyState, KeyMapUsesMacKeyCodes)
{
    const struct {
        SInt32 virtualKey;
        SInt16 keyCode;
    } cases[] = {
        {VK_LEFT, kKeyCodeLeft}, {VK_RIGHT, kKeyCodeRight}, {VK_DOWN, kKeyCodeDown},
        {VK_UP, kKeyCodeUp},     {'Z', kKeyCodeZ},          {'A', kKeyCodeA},
        {'1', kKeyCode1},        {'2', kKeyCode2},          {VK_ESCAPE, kKeyCodeEscape},
        {VK_CLEAR, kKeyCodeClear}, {VK_SPACE, 49},          {VK_RETURN, 36},
        {'Q', 12},               {VK_F1, 122},              {VK_NUMPAD9, 92},
    };
    for (const auto& c : cases) {
        Hold({c.virtualKey});
        KeyMap keys;
        TbGetKeyMap(keys);
        EXPECT_TRUE(IsKeyInMap(c.keyCode, keys)) << c.keyCode;
        // A single bit shows that the key lands on its Mac code and nowhere else.
        EXPECT_EQ(BitsSet(keys), 1) << c.keyCode;
    }
}

TEST_F(KeyState, KeyMapHoldsOnlyTheKeysDownNow)
{
    sKeyStates[VK_LEFT] = kDown;
    sKeyStates['Z'] = SInt16(0x8001);
    sKeyStates[VK_UP] = kPressedSinceLastQuery;   // pressed and let go: not held
    KeyMap keys;
    std::fill(std::begin(keys), std::end(keys), UInt8(0xFF));   // whatever was there goes
    TbGetKeyMap(keys);
    EXPECT_TRUE(IsKeyInMap(kKeyCodeLeft, keys));
    EXPECT_TRUE(IsKeyInMap(kKeyCodeZ, keys));
    EXPECT_FALSE(IsKeyInMap(kKeyCodeUp, keys));
    EXPECT_EQ(BitsSet(keys), 2);
}

TEST_F(KeyState, AltIsTheCommandAndTheOptionKeyInTheMap)
{
    // VK_LMENU is held as well but adds nothing: the general Alt key alone accounts for both bits.
    Hold({VK_MENU, VK_LMENU});
    KeyMap keys;
    TbGetKeyMap(keys);
    EXPECT_TRUE(IsKeyInMap(55, keys));   // command
    EXPECT_TRUE(IsKeyInMap(58, keys));   // option
    EXPECT_EQ(BitsSet(keys), 2);
}

TEST_F(KeyState, NothingHeldGivesAnEmptyMap)
{
    KeyMap keys;
    TbGetKeyMap(keys);
    EXPECT_EQ(BitsSet(keys), 0);
}
