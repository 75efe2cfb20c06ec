// The advice to choose a deeper display mode: on a screen of 256 colours or
// fewer the sky looks poor, and when the display offers twice the depth at
// no larger a size and at a refresh rate the program trusts, the user is
// told so once at start-up. The program never changes the mode itself.
#pragma once

#include "toolbox/ToolboxTypes.h"

struct TDisplayMode {
    UInt32 bitsPerPixel;
    UInt32 width;
    UInt32 height;
    UInt32 frequency;   // Hz; 0 or 1 for the hardware's default
};

// The listed mode of the index; false past the end of the list.
using DisplayModeLister = Boolean (*)(UInt32 index, TDisplayMode& mode);

constexpr SInt16 kMonitorAdviceLayout = 3059;
constexpr SInt32 kMonitorShowCheckBox = FourCharCode("Show");
constexpr UInt32 kDeepestAdvisedScreen = 8;

// Exactly twice the current depth, or one less (15 bits for 8).
Boolean IsDoubledDepth(UInt32 depth, UInt32 currentDepth);
// 0 (the default rate), or 70 to 79 Hz.
Boolean IsAcceptableRefreshRate(UInt32 frequency);
// Whether the current mode is among those listed and a deeper one fits.
Boolean FindDeeperDisplayMode(const TDisplayMode& current, DisplayModeLister lister);
// The same for the screen as it is now, through the system's own list.
Boolean CheckMonitorDepth();
// Shows the advice; answers whether it is to be shown again next time.
Boolean RunMonitorDialog();
