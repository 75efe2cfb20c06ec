// Ticks, the microsecond clock and the date.
#pragma once

#include "toolbox/ToolboxTypes.h"

constexpr UInt32 kTicksPerSecond = 60;

// Ticks (60 per second) of a monotonic clock; unsigned, so compare
// differences, which stay right across a wrap.
UInt32 TbTickCount();

// Waits until the tick count has advanced by ticks; returns the tick count
// reached.
UInt32 TbDelayTicks(UInt32 ticks);

// An 8-byte reading of the microsecond clock: reading[0] holds the low 32
// bits of the count, reading[1] the high 32 bits.
void TbReadMicroseconds(UInt32 reading[2]);

// Local date and time in seconds since 1904-01-01 00:00 (unsigned 32-bit).
void TbGetDateTime(UInt32* seconds);

// The clock behind the ticks and the microsecond reading, in microseconds.
// Tests install their own source; nil restores the monotonic system clock.
using TbMicrosecondSource = UInt64 (*)();
void TbSetMicrosecondSourceForTesting(TbMicrosecondSource source);
