// The fixed pseudo-random sequence of the glare's rays and the terminator's
// scattered pixels: the same seed every time, so that a picture looks the
// same at every redraw.
#pragma once

#include "toolbox/ToolboxTypes.h"

constexpr UInt32 kDitherRandomSeed = 123456789;

inline UInt32 NextDitherRandom(UInt32 s)
{
    return s * 1664525u + 1013904223u;
}
