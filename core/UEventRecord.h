// The framework's event record: what the event loop makes of each Win32
// message before handing it to the dispatcher, the command chain and the
// idlers.
#pragma once

#include "astronomy/UGeometry.h"
#include "toolbox/ToolboxTypes.h"

struct EventRecord {
    UInt16 kind;
    // For keys: the character code in the low byte, the key code in the next.
    UInt32 message;
    UInt32 when;          // ticks
    QDPoint where;        // global point
    UInt16 modifiers;     // the bits of toolbox/TbKeys.h
};
