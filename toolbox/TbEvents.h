// Win32 messages as event records: the kind, the key's character and Mac
// key code, the tick time, the global mouse point and the modifier bits that
// the framework reads.
#pragma once

#include "toolbox/ToolboxTypes.h"

struct EventRecord;
struct tagMSG;
struct HWND__;

// Event kinds.
enum : UInt16 {
    nullEvent = 0,
    mouseDown = 1,
    mouseUp = 2,
    keyDown = 3,
    keyUp = 4,
    autoKey = 5,
    updateEvt = 6,
    activateEvt = 8,
    osEvt = 15,
};

// The activation flag of an activate event's modifiers.
constexpr UInt16 activeFlag = 1;

// osEvt messages: the high byte says what happened.
constexpr UInt32 kMouseMovedMessage = 0xFA000000;
constexpr UInt32 kSuspendResumeMessage = 0x01000000;
constexpr UInt32 kResumeFlag = 1;

// Fills the event record from the message. Key events carry the character in
// the low byte of the message and the Mac key code in the next; update and
// activate events carry the window's handle (Win32 handles fit 32 bits).
// With no message, or one that is no event, the record is a null event at
// the current mouse point with the modifiers held now. True for any event
// other than a null event.
Boolean TbConvertNativeMessage(const tagMSG* message, EventRecord* event);

// The Mac key code of a Win32 virtual key; 0xFF when it has none.
UInt8 TbMacKeyCode(UInt32 virtualKey);

// The window an update or activate event names.
HWND__* TbEventWindow(const EventRecord& event);
