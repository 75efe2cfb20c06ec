#include "astronomy/FixedVectorAngles.h"

#include "astronomy/AstroConstants.h"

#include <algorithm>
#include <cmath>

namespace {

// Sums of fixed products are read with 2^31 as one, as the products
// themselves are shifted by 31.
constexpr double kFixedProductToDouble = 1.0 / 2147483648.0;
// Below 36.9 degrees (and above 143.1) the cosine changes too little per
// unit of the fixed point; the sine of the cross product does not.
constexpr double kCosineOfCrossProductBranch = 0.8;

SInt32 FixedDot(const TFixedVector& a, const TFixedVector& b)
{
    return WrappingSum(FixedMultiply(a.y, b.y), FixedMultiply(a.x, b.x), FixedMultiply(a.z, b.z));
}

Boolean IsZero(const TFixedVector& v)
{
    return v.x == 0 && v.y == 0 && v.z == 0;
}

} // namespace

double AngleBetweenVectors(const TFixedVector* a, const TFixedVector* b)
{
    // Truncated products can carry a sum of unit vectors a little past one.
    const double c = std::clamp(FixedDot(*a, *b) * kFixedProductToDouble, -1.0, 1.0);
    if (std::fabs(c) > kCosineOfCrossProductBranch) {
        TFixedVector cross{};
        cross.SetToCrossProduct(*a, *b);
        const double sine = std::min(cross.FixedLength() * kFixedProductToDouble, 1.0);
        const double angle = std::asin(sine);
        return c > 0 ? angle : kPi - angle;
    }
    return std::atan2(std::sqrt(1.0 - c * c), c);
}

double PositionAngle(const TFixedVector* p, const TFixedVector* q)
{
    constexpr TFixedVector kPole{0, 0, kUnitFixed};
    // The normal of the great circle from p to the pole points west of p;
    // that of the circle from p to q is measured against it.
    TFixedVector west{}, normal{};
    west.SetToCrossProduct(*p, kPole);
    normal.SetToCrossProduct(*p, *q);
    if (IsZero(west) || IsZero(normal))
        return 0.0;
    west.NormalizeFixed();
    normal.NormalizeFixed();
    double angle = AngleBetweenVectors(&west, &normal);
    // Both lie square to p, so their cross product lies along p or against
    // it: which way says whether q lies east or west of the meridian. The
    // sign is read against p itself, which holds on the equator as well.
    TFixedVector turn{};
    turn.SetToCrossProduct(west, normal);
    const SInt64 along = SInt64(FixedMultiply(turn.x, p->x)) + FixedMultiply(turn.y, p->y)
                         + FixedMultiply(turn.z, p->z);
    if (along > 0)
        angle = kTwoPi - angle;
    if (std::isnan(angle) || angle >= kTwoPi)
        return 0.0;
    return angle;
}
