// Scalar angle helpers, Horner evaluation, multiple-angle recurrences and the
// sexagesimal splitting of angles.
#include "assertion_log.h"
#include "astronomy/AstroConstants.h"
#include "astronomy/UFunMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {


double Radians(double degrees)
{
    return degrees * kRadiansPerDegree;
}

// Holds one split angle; first is whole degrees or whole hours, depending on which function filled
// it. An angle below zero carries its sign on one part only, so -0.5 degrees is {0, -30, 0}.
struct Split {
    SInt32 first, minutes, seconds;
};

Split SplitOfDegrees(double degrees)
{
    Split s;
    SplitDegrees(Radians(degrees), s.first, s.minutes, s.seconds);
    return s;
}

} // namespace

// The arguments come as y, then x, and the result lies from 0 up to, but not including, 2 pi. For
// y = -1, x = 0 that is 3 pi / 2 where the usual arc tangent gives -pi / 2. The origin, which has
// no direction, gives 0.
TEST(FunMath, FullCircleArcTangentCoversEveryQuadrant)
{
    struct Case {
        double y, x, angle;
    };
    const Case cases[] = {
        {0, 0, 0},
        {-1, 0, 3 * kPi / 2},
        {0, -1, kPi},
        {-1, -1, 5 * kPi / 4},
        {1, 1, kPi / 4},
        {1, 0, kPi / 2},
        {1, -1, 3 * kPi / 4},
        {-1, 1, 7 * kPi / 4},
        {0, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(FullCircleArcTangent(c.y, c.x), c.angle, 1e-15 * 8) << c.y << ", " << c.x;
    EXPECT_NEAR(ArcTangent2(1, -1), 3 * kPi / 4, 1e-15);
}

TEST(FunMath, AngleReduction)
{
    struct Case {
        double in, full, signedAngle;
    };
    // The full form lies in [0, 2 pi) and the signed form in [-pi, pi), so pi itself becomes -pi
    // when signed. Many turns come off at once: 1000 holds 159 whole turns and leaves about 0.97.
    const Case cases[] = {
        {-0.1, 2 * kPi - 0.1, -0.1},
        {7, 7 - 2 * kPi, 7 - 2 * kPi},
        {kPi, kPi, -kPi},
        {-kPi, kPi, -kPi},
        {0, 0, 0},
        {-20 * kPi - 1, 2 * kPi - 1, -1},
        {1000, 1000 - 159 * 2 * kPi, 1000 - 159 * 2 * kPi},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(NormalizeAngle(c.in), c.full, 1e-12) << c.in;
        EXPECT_NEAR(NormalizeSignedAngle(c.in), c.signedAngle, 1e-12) << c.in;
    }
    // The tolerance above would accept a value just outside the range, so the end of the signed
    // range is also checked exactly.
    EXPECT_EQ(NormalizeSignedAngle(kPi), -kPi);
    EXPECT_EQ(NormalizeSignedAngle(-kPi), -kPi);
}

// A tiny negative angle reduces, in doubles, to exactly 2 pi; the result is
// kept within the half-open range callers rely on.
TEST(FunMath, RoundingAtTheFullTurnStaysInRange)
{
    for (double tiny : {-1e-20, -1e-17, -1e-300}) {
        const double reduced = NormalizeAngle(tiny);
        EXPECT_GE(reduced, 0);
        EXPECT_LT(reduced, 2 * kPi);
        // With x = 1 the angle is about as small as y and just below zero, so bringing it into the
        // full circle meets the same rounding.
        const double angle = FullCircleArcTangent(tiny, 1);
        EXPECT_GE(angle, 0);
        EXPECT_LT(angle, 2 * kPi);
    }
}

TEST(FunMath, LinearRamp)
{
    // The ramp rises from 0 at the first edge to 1 at the second and is held at those values
    // outside: 2 lies halfway between 1 and 3 and gives 0.5.
    EXPECT_EQ(LinearRamp(1, 3, 1), 0);
    EXPECT_EQ(LinearRamp(1, 3, 2), 0.5);
    EXPECT_EQ(LinearRamp(1, 3, 5), 1);
    EXPECT_EQ(LinearRamp(1, 3, -5), 0);
    // Equal edges turn the ramp into a jump without dividing by their zero distance; a value on
    // the edge itself still counts as below it.
    EXPECT_EQ(LinearRamp(2, 2, 2.5), 1);
    EXPECT_EQ(LinearRamp(2, 2, 2), 0);
}

TEST(FunMath, SineCosineMultiplesFollowTheAngleAdditionRecurrence)
{
    constexpr SInt16 kCount = 40;
    // Multiple k is stored at index k, so the arrays need one element more than the count. Element
    // 0 belongs to the caller, and the 99 placed there must survive.
    double sines[kCount + 1] = {};
    double cosines[kCount + 1] = {};
    sines[0] = cosines[0] = 99;
    const double x = 1.2345;
    SineCosineMultiples(x, kCount, sines, cosines);
    EXPECT_EQ(sines[0], 99);
    EXPECT_EQ(cosines[0], 99);
    for (int k = 1; k <= kCount; ++k) {
        EXPECT_NEAR(sines[k], std::sin(k * x), 1e-13) << k;
        EXPECT_NEAR(cosines[k], std::cos(k * x), 1e-13) << k;
    }
}

// A count of 0 has room for element 0 only; nothing may be written.
TEST(FunMath, SineCosineMultiplesWithNoMultiplesWritesNothing)
{
    double sines[2] = {7, 7};
    double cosines[2] = {7, 7};
    SineCosineMultiples(0.5, 0, sines, cosines);
    // A negative count is treated like 0.
    SineCosineMultiples(0.5, -3, sines, cosines);
    EXPECT_EQ(sines[1], 7);
    EXPECT_EQ(cosines[1], 7);
}

TEST(FunMath, EvaluatePolynomialByHorner)
{
    const double c[] = {1, 2, 3};
    // Coefficients run from the constant term upwards and the second argument is the degree, not
    // their number: 1 + 2 * 2 + 3 * 4 = 17.
    EXPECT_EQ(EvaluatePolynomial(c, 2, 2), 17);
    EXPECT_EQ(EvaluatePolynomial(c, 0, 2), 1);
    EXPECT_EQ(EvaluatePolynomial(c, 1, -1), -1);
    EXPECT_EQ(EvaluatePolynomial(c, -1, 2), 0);   // no coefficients at all
}

TEST(FunMath, SplitDegreesCarriesTheSignOnTheFirstNonZeroPart)
{
    struct Case {
        double degrees;
        Split expected;
    };
    // Parts are cut off, not rounded, so 15.5 seconds give 15. Only a value within a hair of the
    // next whole second moves up, and it carries through: 12.999999999 degrees is 0.0000036
    // seconds short of 13 and becomes {13, 0, 0}.
    const Case cases[] = {
        {-10.5, {-10, 30, 0}},
        {-0.5, {0, -30, 0}},
        {12.999999999, {13, 0, 0}},
        {12.5 + 15.5 / 3600, {12, 30, 15}},
        {-10.3 / 3600, {0, 0, -10}},
        {0, {0, 0, 0}},
        // Meeus, Astronomical Algorithms, 2nd ed., example 13.a: the
        // declination of Pollux, +28 01 34.26.
        {28.026183, {28, 1, 34}},
        // Whole seconds, whose degrees are not exact, keep their last second.
        {10 + 3 / 3600.0, {10, 0, 3}},
        {-(10 + 9 / 3600.0), {-10, 0, 9}},
        {12 + 30 / 60.0 + 59.9999999 / 3600, {12, 31, 0}},
    };
    for (const Case& c : cases) {
        const Split s = SplitOfDegrees(c.degrees);
        EXPECT_EQ(s.first, c.expected.first) << c.degrees;
        EXPECT_EQ(s.minutes, c.expected.minutes) << c.degrees;
        EXPECT_EQ(s.seconds, c.expected.seconds) << c.degrees;
    }
}

TEST(FunMath, SplitHoursTruncatesEachPart)
{
    struct Case {
        double angle;
        Split expected;
        double hours;
    };
    const Case cases[] = {
        {kPi, {12, 0, 0}, 12},
        {-kPi / 12, {-1, 0, 0}, -1},
        {Radians((7.5 + 36.5 / 3600) * 15), {7, 30, 36}, 7.5 + 36.5 / 3600},
        // Meeus, Astronomical Algorithms, 2nd ed., example 13.a: the right
        // ascension of Pollux, 116.328942 degrees = 7h 45m 18.946s.
        {Radians(116.328942), {7, 45, 18}, 116.328942 / 15},
        // Whole seconds keep their last second; a hair below the next one
        // carries.
        {Radians(9 / 3600.0 * 15), {0, 0, 9}, 9 / 3600.0},
        {Radians(-9 / 3600.0 * 15), {0, 0, -9}, -9 / 3600.0},
        {Radians((5 + 59 / 60.0 + 59.9999999 / 3600) * 15), {6, 0, 0},
         5 + 59 / 60.0 + 59.9999999 / 3600},
    };
    for (const Case& c : cases) {
        Split s;
        // The returned hours are the unrounded value, at 15 degrees to the hour. In the last case
        // the parts carry to 6 hours while the returned value stays 1e-7 seconds below it, a gap
        // the tolerance of 1e-12 hours can still see.
        const double hours = SplitHours(c.angle, s.first, s.minutes, s.seconds);
        EXPECT_NEAR(hours, c.hours, 1e-12) << c.angle;
        EXPECT_EQ(s.first, c.expected.first) << c.angle;
        EXPECT_EQ(s.minutes, c.expected.minutes) << c.angle;
        EXPECT_EQ(s.seconds, c.expected.seconds) << c.angle;
    }
}

TEST(FunMath, SplittingOrdinaryAnglesReportsNothing)
{
    // The log must exist before the first split so that it can count any assertion raised during
    // the sweep.
    AstronomyTestSupport::AssertionLog log;
    // The sweep covers nearly a full turn on both sides of zero. A part that reached 60 would mean
    // that a carry into the next larger part had been missed.
    for (double degrees = -359.9; degrees < 360; degrees += 0.73) {
        Split s;
        SplitDegrees(Radians(degrees), s.first, s.minutes, s.seconds);
        EXPECT_LT(std::abs(s.seconds), 60);
        EXPECT_LT(std::abs(s.minutes), 60);
        SplitHours(Radians(degrees), s.first, s.minutes, s.seconds);
        EXPECT_LT(std::abs(s.seconds), 60);
    }
    EXPECT_EQ(log.Count(), 0u);
}
