#include "toolbox/TbEvents.h"

#include "core/UEventRecord.h"
#include "toolbox/TbKeys.h"
#include "toolbox/TbTime.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

namespace {

struct KeyCode {
    UInt8 virtualKey;
    UInt8 macKeyCode;
};

// The Mac codes of the keys of a US layout, matched by position; the keypad
// Clear key is the unshifted keypad 5 (VK_CLEAR) on a PC keyboard.
constexpr KeyCode kKeyCodes[] = {
    {'A', 0}, {'S', 1}, {'D', 2}, {'F', 3}, {'H', 4}, {'G', 5}, {'Z', 6}, {'X', 7},
    {'C', 8}, {'V', 9}, {VK_OEM_102, 10}, {'B', 11}, {'Q', 12}, {'W', 13}, {'E', 14},
    {'R', 15}, {'Y', 16}, {'T', 17}, {'1', 18}, {'2', 19}, {'3', 20}, {'4', 21},
    {'6', 22}, {'5', 23}, {VK_OEM_PLUS, 24}, {'9', 25}, {'7', 26}, {VK_OEM_MINUS, 27},
    {'8', 28}, {'0', 29}, {VK_OEM_6, 30}, {'O', 31}, {'U', 32}, {VK_OEM_4, 33}, {'I', 34},
    {'P', 35}, {VK_RETURN, 36}, {'L', 37}, {'J', 38}, {VK_OEM_7, 39}, {'K', 40},
    {VK_OEM_1, 41}, {VK_OEM_5, 42}, {VK_OEM_COMMA, 43}, {VK_OEM_2, 44}, {'N', 45},
    {'M', 46}, {VK_OEM_PERIOD, 47}, {VK_TAB, 48}, {VK_SPACE, 49}, {VK_OEM_3, 50},
    {VK_BACK, 51}, {VK_ESCAPE, 53}, {VK_MENU, 55}, {VK_SHIFT, 56}, {VK_LSHIFT, 56},
    {VK_CAPITAL, 57}, {VK_LMENU, 58}, {VK_CONTROL, 59}, {VK_LCONTROL, 59}, {VK_RSHIFT, 60},
    {VK_RMENU, 61}, {VK_RCONTROL, 62}, {VK_DECIMAL, 65}, {VK_MULTIPLY, 67}, {VK_ADD, 69},
    {VK_CLEAR, 71}, {VK_DIVIDE, 75}, {VK_SUBTRACT, 78}, {VK_NUMPAD0, 82}, {VK_NUMPAD1, 83},
    {VK_NUMPAD2, 84}, {VK_NUMPAD3, 85}, {VK_NUMPAD4, 86}, {VK_NUMPAD5, 87},
    {VK_NUMPAD6, 88}, {VK_NUMPAD7, 89}, {VK_NUMPAD8, 91}, {VK_NUMPAD9, 92}, {VK_F5, 96},
    {VK_F6, 97}, {VK_F7, 98}, {VK_F3, 99}, {VK_F8, 100}, {VK_F9, 101}, {VK_F11, 103},
    {VK_F13, 105}, {VK_F14, 107}, {VK_F10, 109}, {VK_F12, 111}, {VK_F15, 113},
    {VK_INSERT, 114}, {VK_HOME, 115}, {VK_PRIOR, 116}, {VK_DELETE, 117}, {VK_F4, 118},
    {VK_END, 119}, {VK_F2, 120}, {VK_NEXT, 121}, {VK_F1, 122}, {VK_LEFT, 123},
    {VK_RIGHT, 124}, {VK_DOWN, 125}, {VK_UP, 126},
};

constexpr UInt8 kNoKeyCode = 0xFF;

// The character codes the Toolbox gives keys that type no character.
struct KeyCharacter {
    UInt8 virtualKey;
    UInt8 character;
};
constexpr KeyCharacter kKeyCharacters[] = {
    {VK_HOME, 0x01}, {VK_END, 0x04}, {VK_BACK, 0x08}, {VK_TAB, 0x09}, {VK_PRIOR, 0x0B},
    {VK_NEXT, 0x0C}, {VK_RETURN, 0x0D}, {VK_ESCAPE, 0x1B}, {VK_CLEAR, 0x1B},
    {VK_LEFT, 0x1C}, {VK_RIGHT, 0x1D}, {VK_UP, 0x1E}, {VK_DOWN, 0x1F}, {VK_DELETE, 0x7F},
    {VK_F1, 0x10}, {VK_F2, 0x10}, {VK_F3, 0x10}, {VK_F4, 0x10}, {VK_F5, 0x10},
    {VK_F6, 0x10}, {VK_F7, 0x10}, {VK_F8, 0x10}, {VK_F9, 0x10}, {VK_F10, 0x10},
    {VK_F11, 0x10}, {VK_F12, 0x10},
};

bool IsDown(SInt32 virtualKey)
{
    return (UInt16(TbAsyncKeyState(virtualKey)) & 0x8000) != 0;
}

// Alt stands for both the command and the option key.
UInt16 ModifiersNow()
{
    UInt16 bits = 0;
    if (IsDown(TbMouseButtonsSwapped() ? VK_RBUTTON : VK_LBUTTON))
        bits |= btnState;
    if (IsDown(VK_MENU))
        bits |= cmdKey | optionKey;
    if (IsDown(VK_SHIFT))
        bits |= shiftKey;
    if (IsDown(VK_CAPITAL))
        bits |= alphaLock;
    if (IsDown(VK_CONTROL))
        bits |= controlKey;
    return bits;
}

UInt8 CharacterForKey(UInt32 virtualKey, UInt16 modifiers)
{
    for (const KeyCharacter& entry : kKeyCharacters) {
        if (entry.virtualKey == virtualKey)
            return entry.character;
    }
    UInt32 mapped = MapVirtualKeyA(virtualKey, MAPVK_VK_TO_CHAR) & 0xFFFF;
    if (mapped >= 'A' && mapped <= 'Z' && (modifiers & (shiftKey | alphaLock)) == 0)
        mapped += 'a' - 'A';
    return UInt8(mapped);
}

UInt32 KeyMessage(UInt32 virtualKey, UInt8 character)
{
    UInt8 code = TbMacKeyCode(virtualKey);
    return UInt32(code == kNoKeyCode ? 0 : code) << 8 | character;
}

// A character message carries its key only as a scan code.
UInt32 VirtualKeyOfCharacter(const MSG& message)
{
    UINT scan = UINT(message.lParam >> 16) & 0xFF;
    return MapVirtualKeyA(scan, MAPVK_VSC_TO_VK);
}

UInt32 WindowMessage(HWND window)
{
    return UInt32(reinterpret_cast<std::uintptr_t>(window));
}

bool IsRepeat(const MSG& message)
{
    return (message.lParam & (LPARAM(1) << 30)) != 0;
}

QDPoint ToPoint(POINT point)
{
    auto clamp = [](LONG value) { return SInt16(std::clamp<LONG>(value, -32768, 32767)); };
    return QDPoint{clamp(point.y), clamp(point.x)};
}

// Kind and message of a Win32 message; nullEvent for one that is no event.
void Classify(const MSG& message, EventRecord& event)
{
    switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        event.kind = IsRepeat(message) ? autoKey : keyDown;
        event.message = KeyMessage(UInt32(message.wParam),
                                   CharacterForKey(UInt32(message.wParam), event.modifiers));
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        event.kind = keyUp;
        event.message = KeyMessage(UInt32(message.wParam),
                                   CharacterForKey(UInt32(message.wParam), event.modifiers));
        break;
    case WM_CHAR:
    case WM_SYSCHAR:
        event.kind = IsRepeat(message) ? autoKey : keyDown;
        event.message = KeyMessage(VirtualKeyOfCharacter(message), UInt8(message.wParam));
        break;
    case WM_LBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
        event.kind = mouseDown;
        break;
    case WM_LBUTTONUP:
    case WM_MBUTTONUP:
    case WM_RBUTTONUP:
    case WM_NCLBUTTONUP:
        event.kind = mouseUp;
        break;
    case WM_MOUSEMOVE:
        event.kind = osEvt;
        event.message = kMouseMovedMessage;
        break;
    case WM_ACTIVATEAPP:
        event.kind = osEvt;
        event.message = kSuspendResumeMessage | (message.wParam != 0 ? kResumeFlag : 0);
        break;
    case WM_PAINT:
        event.kind = updateEvt;
        event.message = WindowMessage(message.hwnd);
        break;
    case WM_ACTIVATE:
        event.kind = activateEvt;
        event.message = WindowMessage(message.hwnd);
        if (LOWORD(message.wParam) != WA_INACTIVE)
            event.modifiers |= activeFlag;
        break;
    default:
        event.kind = nullEvent;
        break;
    }
}

} // namespace

UInt8 TbMacKeyCode(UInt32 virtualKey)
{
    for (const KeyCode& entry : kKeyCodes) {
        if (entry.virtualKey == virtualKey)
            return entry.macKeyCode;
    }
    return kNoKeyCode;
}

Boolean TbConvertNativeMessage(const tagMSG* message, EventRecord* event)
{
    *event = EventRecord{};
    event->when = TbTickCount();
    event->modifiers = ModifiersNow();
    if (message != nullptr) {
        event->where = ToPoint(message->pt);
        Classify(*message, *event);
    }
    if (event->kind == nullEvent) {
        // A null event describes the mouse as it is now.
        POINT now = {};
        GetCursorPos(&now);
        event->where = ToPoint(now);
        event->message = 0;
    }
    return event->kind != nullEvent;
}

HWND__* TbEventWindow(const EventRecord& event)
{
    // Win32 handles are 32-bit values sign-extended to a pointer's size.
    return reinterpret_cast<HWND>(std::intptr_t(SInt32(event.message)));
}
