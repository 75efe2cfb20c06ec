// The 1.31 fixed-point multiply of the star and frame arithmetic, and the
// double minimum and maximum. Inline: they run once per star and grid point.
#pragma once

#include "toolbox/ToolboxTypes.h"

// Bits 31 to 62 of the 64-bit product; negative products round toward minus
// infinity. With 1.0 = 2147483647 this multiplies two 1.31 values.
inline SInt32 FixedMultiply(SInt32 a, SInt32 b)
{
    return SInt32((SInt64(a) * SInt64(b)) >> 31);
}

inline double MaxDouble(double a, double b)
{
    return a > b ? a : b;
}

inline double MinDouble(double a, double b)
{
    return a < b ? a : b;
}
