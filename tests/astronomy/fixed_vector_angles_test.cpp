// The separation and the position angle of fixed-point directions. The
// expected values come from the spherical-trigonometry formulas in doubles:
// the separation from the vectors' dot and cross products, the position
// angle from atan2(sin da, cos d1 tan d2 - sin d1 cos da), measured from the
// north through the east.
#include "astronomy/AstroConstants.h"
#include "astronomy/FixedVectorAngles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {


// The unit vector at the longitude and latitude (degrees).
TFixedVector Direction(double longitude, double latitude)
{
    const double l = longitude * kRadiansPerDegree, b = latitude * kRadiansPerDegree;
    return TFixedVector(TVector(std::cos(b) * std::cos(l), std::cos(b) * std::sin(l), std::sin(b)));
}

double ExpectedPositionAngle(double l1, double b1, double l2, double b2)
{
    const double dl = (l2 - l1) * kRadiansPerDegree;
    b1 *= kRadiansPerDegree;
    b2 *= kRadiansPerDegree;
    const double angle = std::atan2(std::sin(dl), std::cos(b1) * std::tan(b2) - std::sin(b1) * std::cos(dl));
    return angle < 0 ? angle + kTwoPi : angle;
}

} // namespace

TEST(FixedVectorAngles, SeparationOfEqualOrthogonalAndOppositeDirections)
{
    const TFixedVector x{kUnitFixed, 0, 0}, minusX{-kUnitFixed, 0, 0}, y{0, kUnitFixed, 0};
    EXPECT_EQ(AngleBetweenVectors(&x, &x), 0.0);
    EXPECT_EQ(AngleBetweenVectors(&x, &y), kHalfPi);
    EXPECT_EQ(AngleBetweenVectors(&x, &minusX), kPi);
    const TFixedVector tilted = Direction(123, -45);
    const TFixedVector opposite = Direction(303, 45);
    EXPECT_NEAR(AngleBetweenVectors(&tilted, &tilted), 0.0, 1e-9);
    EXPECT_NEAR(AngleBetweenVectors(&tilted, &opposite), kPi, 1e-8);
}

// Near 0 and near 180 degrees the cosine of the fixed point is too coarse
// (one unit is 4.7e-10, worth 3e-5 rad at 180 degrees): both ends must keep
// to a few units of the fixed point.
TEST(FixedVectorAngles, SeparationKeepsItsPrecisionAtEveryAngle)
{
    const struct {
        double longitude, latitude;   // the second end; the first is (0, 0)
        double degrees;               // by hand: the separation along the equator or a meridian
    } cases[] = {
        {1.0 / 3600, 0, 1.0 / 3600},   // one arcsecond
        {0, 10, 10},
        {0, 37, 37},                    // beside the switch between the two forms
        {20, 0, 20},
        {90, 0, 90},
        {180, -80, 100},                // 90 down to the south pole, 10 up the far meridian
        {143.5, 0, 143.5},
        {179.999, 0, 179.999},
    };
    const TFixedVector start = Direction(0, 0);
    for (const auto& c : cases) {
        const TFixedVector end = Direction(c.longitude, c.latitude);
        EXPECT_NEAR(AngleBetweenVectors(&start, &end), c.degrees * kRadiansPerDegree, 1e-8) << c.degrees;
        EXPECT_NEAR(AngleBetweenVectors(&end, &start), c.degrees * kRadiansPerDegree, 1e-8) << c.degrees;
    }
}

TEST(FixedVectorAngles, PositionAngleIsMeasuredFromTheNorthThroughTheEast)
{
    const struct {
        double l1, b1, l2, b2;
    } cases[] = {
        // The four points of the compass, one degree away, from the equator
        // (where the sense of east and west must still be found) and from
        // both hemispheres.
        {0, 0, 0, 1}, {0, 0, 1, 0}, {0, 0, 0, -1}, {0, 0, -1, 0},
        {90, 30, 90, 31}, {90, 30, 91, 30}, {90, 30, 90, 29}, {90, 30, 89, 30},
        {200, -60, 200, -59}, {200, -60, 202, -60}, {200, -60, 200, -61}, {200, -60, 198, -60},
        // Far apart and across the zero of longitude.
        {350, 10, 20, -40}, {10, 80, 190, 70}, {45, -20, 300, 5},
    };
    for (const auto& c : cases) {
        const TFixedVector p = Direction(c.l1, c.b1), q = Direction(c.l2, c.b2);
        const double angle = PositionAngle(&p, &q);
        const double expected = ExpectedPositionAngle(c.l1, c.b1, c.l2, c.b2);
        // Compared as directions, so that 359.9999 and 0 agree.
        EXPECT_NEAR(std::remainder(angle - expected, kTwoPi), 0.0, 1e-6)
            << c.l1 << " " << c.b1 << " to " << c.l2 << " " << c.b2 << ": " << angle / kRadiansPerDegree;
        EXPECT_GE(angle, 0.0);
        EXPECT_LT(angle, kTwoPi);
    }
}

TEST(FixedVectorAngles, PositionAngleWithoutADirectionIsZero)
{
    const TFixedVector p = Direction(30, 20);
    const TFixedVector opposite = Direction(210, -20);
    const TFixedVector pole{0, 0, kUnitFixed}, southPole{0, 0, -kUnitFixed}, zero{0, 0, 0};
    const TFixedVector somewhere = Direction(10, 10);
    const struct {
        const TFixedVector* p;
        const TFixedVector* q;
        const char* what;
    } cases[] = {
        {&p, &p, "the same point"},
        {&p, &opposite, "the opposite point"},
        {&pole, &somewhere, "from the north pole"},
        {&southPole, &somewhere, "from the south pole"},
        {&zero, &somewhere, "from a zero vector"},
        {&p, &zero, "to a zero vector"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PositionAngle(c.p, c.q), 0.0) << c.what;
}
