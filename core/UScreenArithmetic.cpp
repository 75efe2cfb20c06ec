/*
 * Orders the two bounds first, because std::clamp requires low <= high.
 */
#include "core/UScreenArithmetic.h"

#include <algorithm>

UInt16 ClampUnsigned16(UInt16 a, UInt16 b, UInt16 value)
{
    return std::clamp(value, std::min(a, b), std::max(a, b));
}
