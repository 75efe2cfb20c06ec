// Kepler's equation E - e sin E = M and the orbit-plane position.
#include "astronomy/AstroConstants.h"
#include "astronomy/UFunMath.h"
#include "astronomy/UKepler.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kAccuracy = 1e-9;

double Degrees(double radians)
{
    return radians / kRadiansPerDegree;
}

double Radians(double degrees)
{
    return degrees * kRadiansPerDegree;
}

} // namespace

// Meeus, Astronomical Algorithms, 2nd ed., example 30.a: e = 0.100,
// M = 5 degrees gives E = 5.554589 degrees.
TEST(Kepler, MeeusExample30a)
{
    const TKeplerSolution s = SolveKepler(Radians(5), 0.1, 1, kAccuracy);
    EXPECT_NEAR(Degrees(s.eccentricAnomaly), 5.554589, 5e-7);
}

// Meeus, Astronomical Algorithms, 2nd ed., chapter 30: for e = 0.99 and
// M = 2 degrees, E = 32.361007 degrees, a case where simple iteration is slow.
TEST(Kepler, MeeusNearlyParabolicCase)
{
    const TKeplerSolution s = SolveKepler(Radians(2), 0.99, 1, kAccuracy);
    EXPECT_NEAR(Degrees(s.eccentricAnomaly), 32.361007, 5e-7);
    EXPECT_LT(s.steps, 100);
}

TEST(Kepler, StartingValues)
{
    // Near perihelion of a very eccentric orbit the cubic start is used, and
    // it lands much closer to the root than M does.
    const double cubic = KeplerStartingValue(0.1, 0.98);
    EXPECT_NE(cubic, 0.1);
    const TKeplerSolution s = SolveKepler(0.1, 0.98, 1, kAccuracy);
    EXPECT_LT(std::fabs(cubic - s.eccentricAnomaly), 0.05 * std::fabs(0.1 - s.eccentricAnomaly));

    EXPECT_EQ(KeplerStartingValue(1.0, 0.98), 1.0);
    EXPECT_EQ(KeplerStartingValue(0.1, 0.97), 0.1);
    EXPECT_EQ(KeplerStartingValue(-0.5, 0.5), -0.5);
    EXPECT_NE(KeplerStartingValue(-0.5, 0.99), -0.5);
}

TEST(Kepler, CircularOrbitNeedsOneStep)
{
    const TKeplerSolution s = SolveKepler(1.0, 0, 2, kAccuracy);
    EXPECT_EQ(s.steps, 1);
    EXPECT_NEAR(s.eccentricAnomaly, 1.0, 1e-15);
    EXPECT_NEAR(s.trueAnomaly, 1.0, 1e-15);
    EXPECT_NEAR(s.radius, 2, 1e-15);
    EXPECT_NEAR(s.position.x, 2 * std::cos(1.0), 1e-15);
    EXPECT_NEAR(s.position.y, 2 * std::sin(1.0), 1e-15);
    EXPECT_EQ(s.position.z, 0);
}

// Whatever the start, the solution satisfies Kepler's equation for the
// reduced M, and the true anomaly, radius and position agree with E by the
// standard relations (Meeus, chapter 30: tan(v/2) = sqrt((1+e)/(1-e))
// tan(E/2), r = a (1 - e cos E)).
TEST(Kepler, SolutionsSatisfyTheEquationAcrossEccentricities)
{
    const double eccentricities[] = {0.0, 0.0167, 0.2056, 0.5, 0.9, 0.967, 0.985, 0.999, 0.999999};
    const double anomalies[] = {-3.14159, -2.0, -0.5, -0.01, 0.0, 1e-6, 0.3, 0.59, 2.5, 3.1,
                                7.0, -20.0, 100.0};
    for (double e : eccentricities) {
        for (double m : anomalies) {
            const double a = 3.5;
            const TKeplerSolution s = SolveKepler(m, e, a, kAccuracy);
            const double reduced = NormalizeSignedAngle(m);
            const double E = s.eccentricAnomaly;
            EXPECT_NEAR(E - e * std::sin(E), reduced, 1e-11) << "e " << e << " M " << m;
            EXPECT_LT(s.steps, 100) << "e " << e << " M " << m;

            EXPECT_GE(s.trueAnomaly, 0);
            EXPECT_LT(s.trueAnomaly, 2 * kPi);
            const double halfTan = std::sqrt((1 + e) / (1 - e)) * std::tan(E / 2);
            EXPECT_NEAR(NormalizeSignedAngle(s.trueAnomaly - 2 * std::atan(halfTan)), 0, 1e-8)
                << "e " << e << " M " << m;
            EXPECT_NEAR(s.radius, a * (1 - e * std::cos(E)), 1e-12);
            EXPECT_NEAR(std::hypot(s.position.x, s.position.y), s.radius, 1e-9);
            EXPECT_EQ(s.position.z, 0);
        }
    }
}

TEST(Kepler, PositionStartsAtPerihelionOnTheXAxis)
{
    const TKeplerSolution s = SolveKepler(0, 0.6, 2, kAccuracy);
    EXPECT_NEAR(s.position.x, 2 * 0.4, 1e-15);
    EXPECT_NEAR(s.position.y, 0, 1e-15);
    EXPECT_EQ(s.trueAnomaly, 0);

    // A quarter of the way on, the body is above the x axis: y along the motion.
    const TKeplerSolution later = SolveKepler(kPi / 2, 0.6, 2, kAccuracy);
    EXPECT_GT(later.position.y, 0);
    EXPECT_GT(later.trueAnomaly, kPi / 2);
}
