// The drawing globals record that the program shares with the drawing
// services, and the call that starts them.
#pragma once

#include "toolbox/TbDrawingTypes.h"

#include <cstddef>

// The record's layout is fixed byte by byte: the program reads its fields at
// these offsets.
struct DrawingGlobals {
    UInt8 reserved[76];
    SInt32 randomSeed;          // 76
    UInt8 screenBitsHead[6];    // 80: not used
    QDRect screenBounds;        // 86: the main screen
    UInt8 arrowCursor[68];      // 94: not used
    Pattern darkGreyPattern;    // 162: rows 0x77, 0xDD
    Pattern lightGreyPattern;   // 170: rows 0x88, 0x22
    Pattern greyPattern;        // 178: rows 0xAA, 0x55
    Pattern blackPattern;       // 186
    Pattern whitePattern;       // 194
};
static_assert(offsetof(DrawingGlobals, randomSeed) == 76);
static_assert(offsetof(DrawingGlobals, screenBounds) == 86);
static_assert(offsetof(DrawingGlobals, darkGreyPattern) == 162);
static_assert(offsetof(DrawingGlobals, lightGreyPattern) == 170);
static_assert(offsetof(DrawingGlobals, greyPattern) == 178);
static_assert(offsetof(DrawingGlobals, blackPattern) == 186);
static_assert(offsetof(DrawingGlobals, whitePattern) == 194);

extern DrawingGlobals gDrawingGlobals;

// Fills gDrawingGlobals' screen bounds and its five patterns (the random
// seed is left as the program set it), and opens a port on the whole screen
// that becomes the current port. Calling it again refreshes the screen
// bounds and makes that port current again.
void TbStartDrawingServices();
