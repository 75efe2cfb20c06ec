// Scalar fixed-point helpers of the renderer and the layers: 16.16 values
// (65536 = 1.0; screen coordinates, angles in radians) and 2.30 values
// (1073741824 = 1.0; sines, cosines and their roots), and the one truncating
// conversion from doubles that every fixed-point form uses.
#pragma once

#include "toolbox/ToolboxTypes.h"

// trunc(value) toward zero. Values beyond the 32-bit range saturate at
// -2147483648 or 2147483647 and a NaN gives 0: a bare conversion of such a
// value has no defined result (the processor gives -2147483648, which would
// turn a large positive value into the most negative one).
inline SInt32 TruncateToSInt32(double value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return SInt32(-2147483647 - 1);
    return SInt32(value);
}

// a / b in 16.16, truncated. b = 0 saturates by the sign of a (0 for a = 0).
SInt32 DivideToFixed16(SInt32 a, SInt32 b);
// The angle of the point (x, y) in 16.16 radians, in (-pi, pi], truncated.
SInt32 ArcTangentFixed16(SInt32 x, SInt32 y);
// a / b in 2.30, truncated. b = 0 saturates as for DivideToFixed16.
SInt32 DivideToFixed30(SInt32 a, SInt32 b);
// A product of two 16.16 values, taken whole in 64 bits, back in 16.16,
// rounded half away from zero. Half away from zero is half up, one unit
// less below zero: the same rounding without a branch whose way the signs
// of a row decide.
inline SInt64 RoundProduct16(SInt64 product)
{
    return (product + 0x8000 - SInt64(UInt64(product) >> 63)) >> 16;
}
// The product of two 16.16 values, rounded half away from zero; beyond the
// 32-bit range it saturates. In 64-bit integers, exact for every pair (a
// double holds only 53 bits of the product), and inline: texture filling
// takes several per row.
inline SInt32 MultiplyFixed16(SInt32 a, SInt32 b)
{
    const SInt64 rounded = RoundProduct16(SInt64(a) * SInt64(b));
    return SInt32(rounded > 2147483647 ? 2147483647 : rounded < -2147483647 - 1 ? -2147483647 - 1 : rounded);
}
// The square root of a 2.30 value, in 2.30 (0 for a negative value).
SInt32 SquareRootFixed30(SInt32 a);
// The square root of a value in the 1.0 = 2147483647 scale, in that scale
// (0 for a negative value).
SInt32 SquareRootUnitFixed(SInt32 a);
