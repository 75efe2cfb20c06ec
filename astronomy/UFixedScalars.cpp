/*
 * Computes in doubles and leaves truncation to TruncateToSInt32, whose handling of infinities and
 * NaN covers zero divisors and negative radicands.
 */
#include "astronomy/UFixedScalars.h"

#include <cmath>

namespace {

constexpr double kFixed16One = 65536.0;
constexpr double kFixed30One = 1073741824.0;
constexpr double kUnitFixedOne = 2147483647.0;

} // namespace

SInt32 DivideToFixed16(SInt32 a, SInt32 b)
{
    return TruncateToSInt32(a * kFixed16One / b);
}

SInt32 ArcTangentFixed16(SInt32 x, SInt32 y)
{
    return TruncateToSInt32(std::atan2(double(y), double(x)) * kFixed16One);
}

SInt32 DivideToFixed30(SInt32 a, SInt32 b)
{
    return TruncateToSInt32(a * kFixed30One / b);
}

SInt32 SquareRootFixed30(SInt32 a)
{
    // For a = 2^28 (0.25) the root of 2^58 is 2^29, which is 0.5.
    return TruncateToSInt32(std::sqrt(a * kFixed30One));
}

SInt32 SquareRootUnitFixed(SInt32 a)
{
    return TruncateToSInt32(std::sqrt(a * kUnitFixedOne));
}
