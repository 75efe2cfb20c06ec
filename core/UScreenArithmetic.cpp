#include "core/UScreenArithmetic.h"

#include <algorithm>

SInt32 RoundFixed(Fixed value)
{
    if (value >= 0x7FFF7FFF)
        return value >> 16;
    return (value + 0x8000) >> 16;
}

UInt16 ClampUnsigned16(UInt16 a, UInt16 b, UInt16 value)
{
    return std::clamp(value, std::min(a, b), std::max(a, b));
}
