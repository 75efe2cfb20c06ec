#include "toolbox/TbEvents.h"

#include "toolbox/TbEventRecord.h"
#include "toolbox/TbKeys.h"
#include "toolbox/TbTime.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

namespace {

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

bool IsClientMouseMessage(UINT message)
{
    return message >= WM_MOUSEFIRST && message <= WM_MBUTTONDBLCLK;
}

// A click carries the Shift and Control of its moment in the message; the
// key state read when the message is taken from the queue may already be
// later than the click (a key let go meanwhile, or pressed after it).
UInt16 ModifiersOfMouseMessage(const MSG& message, UInt16 now)
{
    UInt16 bits = now & ~(shiftKey | controlKey);
    if (message.wParam & MK_SHIFT)
        bits |= shiftKey;
    if (message.wParam & MK_CONTROL)
        bits |= controlKey;
    return bits;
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

// When the message was made, on the tick clock: a click that waited in the
// queue behind a long step (the drag loop of the click before it) keeps its
// true distance from that click. A message made by hand carries no time.
UInt32 TicksWhenMade(const MSG& message, UInt32 now)
{
    const DWORD age = GetTickCount() - message.time;
    if (message.time == 0 || LONG(age) <= 0)
        return now;
    return now - UInt32(UInt64(age) * kTicksPerSecond / 1000);
}

} // namespace

// Key messages name Shift and Control without their side; they take the
// left key's code, as the keys of one side do in the key map.
UInt8 TbMacKeyCode(UInt32 virtualKey)
{
    if (virtualKey == VK_SHIFT)
        virtualKey = VK_LSHIFT;
    else if (virtualKey == VK_CONTROL)
        virtualKey = VK_LCONTROL;
    return TbMacKeyCodeOfSideKey(virtualKey);
}

Boolean TbConvertNativeMessage(const tagMSG* message, EventRecord* event)
{
    *event = EventRecord{};
    event->when = TbTickCount();
    event->modifiers = ModifiersNow();
    if (message != nullptr) {
        event->when = TicksWhenMade(*message, event->when);
        event->where = ToPoint(message->pt);
        if (IsClientMouseMessage(message->message))
            event->modifiers = ModifiersOfMouseMessage(*message, event->modifiers);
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
