// The event record: what the calls of TbEvents.h make of each Win32 message,
// and what the framework's event loop hands to the dispatcher, the command
// chain and the idlers.
#pragma once

#include "toolbox/TbGeometry.h"
#include "toolbox/ToolboxTypes.h"

struct EventRecord {
    UInt16 kind;
    // For keys: the character code in the low byte, the key code in the next.
    UInt32 message;
    UInt32 when;          // ticks
    QDPoint where;        // global point
    UInt16 modifiers;     // the bits of toolbox/TbKeys.h
};
