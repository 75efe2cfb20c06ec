// 'KSSS' elements of comets, asteroids and satellites: construction from
// perihelion elements, the editing setters and their limits, the mean
// longitude and the Earth's oblateness terms.
#include "astronomy/AstroConstants.h"
#include "astronomy/SmallBodyElements.h"
#include "astronomy/UFunMath.h"
#include "core/LBufferStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kTwoPiValue = 2 * kPi;
constexpr double kEarthMassInSuns = 3.0030358117424573e-06;
constexpr double kDaysPerCentury = 36525;

double Radians(double degrees)
{
    return degrees * kRadiansPerDegree;
}

double Degrees(double radians)
{
    return radians / kRadiansPerDegree;
}

// The difference of two angles, reduced to [-pi, pi).
double AngleGap(double a, double b)
{
    return NormalizeSignedAngle(a - b);
}

struct Values {
    double epoch = 0;
    UInt8 frame = 0;
    double a = 1, e = 0, meanLongitude = 0, meanMotion = 1, meanMotionRate = 0;
    double inclination = 0, node = 0, nodeRate = 0, perihelion = 0;
    SInt32 number1 = 0, number2 = 0;
    SInt16 number3 = 0;
};

// A small body exactly as a file holds it, unchecked.
TSmallBodyElements FromStream(const Values& v)
{
    std::vector<UInt8> bytes(91);
    LBufferStream out(bytes.data(), 91);
    out.WriteFloat64(v.epoch);
    out.WriteUInt8(v.frame);
    for (double d : {v.a, v.e, v.meanLongitude, v.meanMotion, v.meanMotionRate, v.inclination,
                     v.node, v.nodeRate, v.perihelion})
        out.WriteFloat64(d);
    out.WriteInt32(v.number1);
    out.WriteInt32(v.number2);
    out.WriteInt16(v.number3);
    EXPECT_EQ(out.GetMarker(), 91);
    LBufferStream in(bytes.data(), 91);
    return TSmallBodyElements(in);
}

ElementRecord RecordAt(const TOrbitalElements& elements, double T)
{
    ElementRecord record;
    elements.ComputeElements(record, T);
    return record;
}

// A comet-like orbit about the Sun, epoch 0.1.
TSmallBodyElements Comet()
{
    Values v;
    v.epoch = 0.1;
    v.a = 3;
    v.e = 0.6;
    v.meanLongitude = 1.0;
    v.meanMotion = MeanMotionFromAxis(3, 1);
    v.inclination = 0.2;
    v.node = 2.0;
    v.perihelion = 2.5;
    return FromStream(v);
}

// The fraction of a period by which two dates differ from a whole number
// of periods.
double OffWholePeriods(double date, double other, double periodDays)
{
    const double periods = (date - other) / periodDays;
    return std::fabs(periods - std::round(periods));
}

} // namespace

TEST(SmallBodyElements, DefaultOrbit)
{
    const TSmallBodyElements body;
    EXPECT_EQ(body.GetClassID(), FourCharCode("KSSS"));
    EXPECT_EQ(body.GetEpoch(), 0);
    EXPECT_EQ(body.GetReferenceFrameTypeForTesting(), 0);
    EXPECT_EQ(body.GetSemiMajorAxis(), 1);
    EXPECT_EQ(body.GetMeanMotion(5), 1);
    EXPECT_EQ(body.GetEccentricity(0), 0);
    EXPECT_EQ(body.GetMeanLongitude(0), 0);
    EXPECT_EQ(body.GetNumber1(), 0);
    EXPECT_EQ(body.GetNumber3(), 0);
}

// An orbit of 1 AU about one solar mass takes a Gaussian year,
// 365.2568983 days (the Gaussian gravitational constant k = 0.01720209895).
TEST(SmallBodyElements, PerihelionConstructorUsesTheGaussianConstant)
{
    const TSmallBodyElements earthLike(0, 1, 0, 0, 0, 2451545.0, 1);
    EXPECT_NEAR(earthLike.GetOrbitalPeriod(0) * 365.25, 365.2568983, 1e-6);
    EXPECT_NEAR(earthLike.GetSemiMajorAxis(), 1, 1e-15);

    const double perihelionDate = 2448193.04502;
    const TSmallBodyElements comet(0.8502196, 0.3309, 186.23352, 334.75006, 11.94524,
                                   perihelionDate, 1);
    EXPECT_NEAR(comet.GetSemiMajorAxis(), 0.3309 / (1 - 0.8502196), 1e-12);
    EXPECT_NEAR(comet.GetPerihelionDistance(0), 0.3309, 1e-12);
    EXPECT_NEAR(Degrees(comet.GetInclination(0)), 11.94524, 1e-9);
    EXPECT_NEAR(Degrees(comet.GetNode(0)), 334.75006, 1e-9);
    EXPECT_NEAR(Degrees(comet.GetArgumentOfPerihelion(0)), 186.23352, 1e-9);
    // At the time of perihelion the mean anomaly is 0, and the perihelion
    // date comes back, up to whole periods.
    const double Tp = CenturiesFromJulianDate(perihelionDate);
    ElementRecord unused;
    EXPECT_NEAR(AngleGap(comet.MeanAnomalyAt(unused, Tp), 0), 0, 1e-9);
    const double periodDays = comet.GetOrbitalPeriod(0) * 365.25;
    EXPECT_LT(OffWholePeriods(comet.GetPerihelionDate(0), perihelionDate, periodDays), 1e-9);
}

TEST(SmallBodyElements, PerihelionDistanceIsKeptBetweenTenKilometresAndTwoHundredThousandAU)
{
    struct Case {
        double q, a;
    };
    const Case cases[] = {
        {0, 6.68458712405579e-08},
        {1e-12, 6.68458712405579e-08},
        {1e9, 200000},
        {2.0, 2.0},
    };
    for (const Case& c : cases) {
        TSmallBodyElements body = Comet();
        body.SetEccentricity(0, 1, 0.5);
        const double longitude = body.GetMeanLongitude(0.5);
        body.SetPerihelionDistance(c.q, 1, 0.5);
        EXPECT_DOUBLE_EQ(body.GetSemiMajorAxis(), c.a) << c.q;
        EXPECT_DOUBLE_EQ(body.GetMeanMotion(0.1), MeanMotionFromAxis(c.a, 1)) << c.q;
        // The body stays where it was at T (its mean longitude, reduced).
        EXPECT_NEAR(AngleGap(body.GetMeanLongitude(0.5), longitude), 0, 1e-6) << c.q;
    }
}

TEST(SmallBodyElements, EccentricityIsLimitedAndKeepsPerihelionAndPosition)
{
    TSmallBodyElements body = Comet();
    const double q = body.GetPerihelionDistance(0);
    const double longitude = body.GetMeanLongitude(0.3);
    body.SetEccentricity(1.5, 1, 0.3);
    EXPECT_EQ(body.GetEccentricity(0), 0.99999);
    EXPECT_NEAR(body.GetPerihelionDistance(0), q, 1e-12);
    EXPECT_NEAR(AngleGap(body.GetMeanLongitude(0.3), longitude), 0, 1e-9);

    body.SetEccentricity(-0.2, 1, 0.3);
    EXPECT_EQ(body.GetEccentricity(0), 0);
    EXPECT_NEAR(body.GetSemiMajorAxis(), q, 1e-12);

    body.SetEccentricity(std::nan(""), 1, 0.3);
    EXPECT_EQ(body.GetEccentricity(0), 0);
}

TEST(SmallBodyElements, LimitEccentricityRespectsTheSmallestPerihelion)
{
    struct Case {
        double e, minimumQ, result;
    };
    const Case cases[] = {
        {0.9, 1.5, 0.5},     // a = 3: e at most 1 - 1.5 / 3
        {-0.1, 0, 0},
        {0.3, 1.5, 0.3},
        {0.9, 4.0, 0},       // no eccentricity keeps q above 4
        {1.2, 0, 0.99999},
    };
    for (const Case& c : cases) {
        TSmallBodyElements body = Comet();
        body.LimitEccentricity(c.e, c.minimumQ);
        EXPECT_NEAR(body.GetEccentricity(0), c.result, 1e-15) << c.e << " " << c.minimumQ;
    }
}

TEST(SmallBodyElements, NumbersAndRatesAreClamped)
{
    TSmallBodyElements body;
    struct Case {
        SInt32 in, number12, number3;
    };
    const Case cases[] = {
        {-5, 0, 0}, {123456, 99999, 9999}, {4321, 4321, 4321}, {12345, 12345, 9999}};
    for (const Case& c : cases) {
        body.SetNumber1(c.in);
        body.SetNumber2(c.in);
        body.SetNumber3(c.in);
        EXPECT_EQ(body.GetNumber1(), c.number12);
        EXPECT_EQ(body.GetNumber2(), c.number12);
        EXPECT_EQ(body.GetNumber3(), c.number3);
    }
    body.SetMeanMotionRate(-1);
    EXPECT_EQ(body.GetMeanMotionRate(), 0);
    body.SetMeanMotionRate(1e10);
    EXPECT_EQ(body.GetMeanMotionRate(), 13340756.25);
    body.SetMeanMotionRate(std::nan(""));
    EXPECT_EQ(body.GetMeanMotionRate(), 0);

    body.SetEpochJulianDate(0);
    EXPECT_EQ(body.GetEpoch(), -47.16);
    body.SetEpochJulianDate(2451545.0 + 36525);
    EXPECT_EQ(body.GetEpoch(), 1);
}

TEST(SmallBodyElements, AngleSettersReduceAndKeepWhatTheyPromise)
{
    TSmallBodyElements body = Comet();
    body.SetInclination(-0.1);
    EXPECT_NEAR(body.GetInclination(0), kTwoPiValue - 0.1, 1e-15);

    body.SetMeanAnomalyAtEpoch(-1.0);
    EXPECT_NEAR(body.GetMeanAnomaly(7), kTwoPiValue - 1.0, 1e-12);

    const double meanLongitudeAtEpoch = body.GetMeanLongitude(body.GetEpoch());
    body.SetArgumentOfPerihelion(0.75);
    EXPECT_NEAR(body.GetArgumentOfPerihelion(0), 0.75, 1e-12);
    EXPECT_EQ(body.GetMeanLongitude(body.GetEpoch()), meanLongitudeAtEpoch);
    body.SetArgumentOfPerihelion(std::nan(""));
    EXPECT_EQ(body.GetArgumentOfPerihelion(0), 0);

    // SetNode moves the node alone; SetNodeKeepingArgument turns the
    // perihelion with it.
    body.SetArgumentOfPerihelion(0.75);
    body.SetNode(-1.0);
    EXPECT_NEAR(body.GetNode(0), kTwoPiValue - 1.0, 1e-12);
    EXPECT_NEAR(body.GetArgumentOfPerihelion(0), 3.75, 1e-12);   // the node went back by 3
    body.SetNodeKeepingArgument(0.5);
    EXPECT_NEAR(body.GetNode(0), 0.5, 1e-12);
    EXPECT_NEAR(body.GetArgumentOfPerihelion(0), 3.75, 1e-12);
}

TEST(SmallBodyElements, SetNodeStopsTheNodeFromMoving)
{
    Values v;
    v.node = 1.0;
    v.nodeRate = 0.5;
    TSmallBodyElements body = FromStream(v);
    EXPECT_NEAR(RecordAt(body, 2).nodeLongitude, 2.0, 1e-15);
    body.SetNode(1.0);
    EXPECT_NEAR(RecordAt(body, 2).nodeLongitude, 1.0, 1e-15);
}

TEST(SmallBodyElements, PerihelionDateSettersAgreeWithTheGetter)
{
    TSmallBodyElements body = Comet();
    const double periodDays = body.GetOrbitalPeriod(0) * 365.25;
    const double date = 2460000.5;
    body.SetPerihelionDate(date);
    EXPECT_LT(OffWholePeriods(body.GetPerihelionDate(0), date, periodDays), 1e-9);

    // Turning the perihelion keeps its date; SetPerihelionArgument is the
    // same edit.
    const double before = body.GetPerihelionDate(0);
    body.SetArgumentKeepingPerihelionDate(2.0);
    EXPECT_NEAR(body.GetArgumentOfPerihelion(0), 2.0, 1e-12);
    EXPECT_LT(OffWholePeriods(body.GetPerihelionDate(0), before, periodDays), 1e-9);
    body.SetPerihelionArgument(-0.5);
    EXPECT_NEAR(body.GetArgumentOfPerihelion(0), kTwoPiValue - 0.5, 1e-12);
    EXPECT_LT(OffWholePeriods(body.GetPerihelionDate(0), before, periodDays), 1e-9);
}

// A body read with no mean motion: the time to perihelion would divide by
// zero and leave NaN elements; it keeps its mean anomaly instead, and its
// perihelion date is its epoch.
TEST(SmallBodyElements, BodyWithoutMeanMotionStaysFinite)
{
    Values v;
    v.meanMotion = 0;
    v.meanLongitude = 1.25;
    v.perihelion = 0.25;
    TSmallBodyElements body = FromStream(v);
    body.SetArgumentKeepingPerihelionDate(1.0);
    EXPECT_NEAR(body.GetArgumentOfPerihelion(0), 1.0, 1e-15);
    EXPECT_NEAR(body.GetMeanAnomaly(0), 1.0, 1e-15);
    EXPECT_TRUE(std::isfinite(body.GetMeanLongitude(3)));
    EXPECT_EQ(body.GetPerihelionDate(0), body.GetEpochJulianDate());
}

TEST(SmallBodyElements, SemiMajorAxisAndMeanMotionFollowKeplersThirdLaw)
{
    TSmallBodyElements body = Comet();   // e = 0.6
    const double longitude = body.GetMeanLongitude(0.4);
    body.SetSemiMajorAxisKeepingPosition(5, 1, 0.4, 0.1, 10);
    EXPECT_EQ(body.GetSemiMajorAxis(), 5);
    EXPECT_DOUBLE_EQ(body.GetMeanMotion(0.1), MeanMotionFromAxis(5, 1));
    EXPECT_NEAR(AngleGap(body.GetMeanLongitude(0.4), longitude), 0, 1e-9);

    // a within q min / (1 - e) and q max / (1 - e).
    body.SetSemiMajorAxis(100, 1, 0.1, 10);
    EXPECT_NEAR(body.GetSemiMajorAxis(), 25, 1e-12);
    body.SetSemiMajorAxis(0.01, 1, 0.1, 10);
    EXPECT_NEAR(body.GetSemiMajorAxis(), 0.25, 1e-12);

    // n within the motions of those two axes, and a from n.
    body.SetMeanMotion(MeanMotionFromAxis(2, 0.5), 0.5, 0.1, 10);
    EXPECT_NEAR(body.GetSemiMajorAxis(), 2, 1e-12);
    body.SetMeanMotion(1e-9, 0.5, 0.1, 10);
    EXPECT_NEAR(body.GetSemiMajorAxis(), 25, 1e-9);
    body.SetMeanMotion(1e12, 0.5, 0.1, 10);
    EXPECT_NEAR(body.GetSemiMajorAxis(), 0.25, 1e-12);
    const double a = body.GetSemiMajorAxis(), n = body.GetMeanMotion(0.1);
    EXPECT_NEAR(a * a * a * n * n, 0.5 * 394769.2642137302, 1e-6);
}

TEST(SmallBodyElements, MeanLongitudeAtATime)
{
    TSmallBodyElements body = Comet();
    body.SetMeanLongitudeAt(-1.0, 3.0);
    EXPECT_NEAR(AngleGap(body.GetMeanLongitude(3.0), -1.0), 0, 1e-9);
    body.RestoreMeanLongitude(2.0, 3.0);
    EXPECT_NEAR(AngleGap(body.GetMeanLongitude(3.0), 2.0), 0, 1e-9);
    body.SetMeanLongitudeAt(std::nan(""), 3.0);
    EXPECT_EQ(body.GetMeanLongitude(body.GetEpoch()), 0);
}

TEST(SmallBodyElements, MeanMotionIsLimitedToOneRadianAMinute)
{
    Values v;
    v.epoch = 0;
    v.meanMotion = 52596000 - 1;
    v.meanMotionRate = 1e7;
    v.meanLongitude = 0.5;
    const TSmallBodyElements body = FromStream(v);
    EXPECT_EQ(body.GetMeanLongitude(1), 0.5 + 52596000);
    EXPECT_EQ(body.GetMeanLongitude(-20), 0.5 + 52596000 * 20.0);
    EXPECT_EQ(body.GetMeanMotion(1), 52596000 - 1 + 1e7);   // the getter is not limited
    ElementRecord unused;
    EXPECT_NEAR(body.MeanAnomalyAt(unused, 1), NormalizeAngle(0.5 + 52596000), 1e-6);
}

TEST(SmallBodyElements, NaNEpochFromAFileIsRepairedWhenTheLongitudeIsAskedFor)
{
    Values v;
    v.epoch = std::nan("");
    v.meanMotion = 2;
    const TSmallBodyElements body = FromStream(v);
    EXPECT_TRUE(std::isnan(body.GetEpoch()));
    EXPECT_EQ(body.GetMeanLongitude(1.5), 3);
    EXPECT_EQ(body.GetEpoch(), 0);
}

TEST(SmallBodyElements, NodeRateActsAloneForBodiesOfTheSun)
{
    Values v;
    v.a = 2;
    v.meanMotion = MeanMotionFromAxis(2, 1);
    v.meanMotionRate = 100;   // about the Sun the oblateness terms never apply
    v.node = 1;
    v.nodeRate = 0.1;
    v.perihelion = 2;
    const ElementRecord r = RecordAt(FromStream(v), 3);
    EXPECT_EQ(r.semiMajorAxis, 2);
    EXPECT_NEAR(r.nodeLongitude, 1.3, 1e-15);
    EXPECT_EQ(r.perihelionLongitude, 2);
}

// A satellite 800 km above the Earth on an orbit inclined 98.6 degrees is
// sun-synchronous: its node advances 360 degrees a tropical year, 0.9856
// degrees a day (Vallado, Fundamentals of Astrodynamics and Applications,
// sun-synchronous orbits). The oblateness terms apply only while the mean motion
// changes (a decaying orbit); without a change the stored node rate rules.
TEST(SmallBodyElements, EarthSatelliteFeelsTheOblateness)
{
    Values v;
    v.a = (6378.137 + 800) / kKilometresPerAU;
    v.meanMotion = MeanMotionFromAxis(v.a, kEarthMassInSuns);
    v.inclination = Radians(98.6);
    v.node = 1;
    v.perihelion = 1.5;

    const double tenDays = 10 / kDaysPerCentury;
    const ElementRecord steady = RecordAt(FromStream(v), tenDays);
    EXPECT_EQ(steady.nodeLongitude, 1);
    EXPECT_EQ(steady.semiMajorAxis, v.a);

    v.meanMotionRate = 1e-3 * v.meanMotion;   // slowly decaying
    const ElementRecord decaying = RecordAt(FromStream(v), tenDays);
    const double degreesPerDay = Degrees(AngleGap(decaying.nodeLongitude, 1)) / 10;
    EXPECT_NEAR(degreesPerDay, 0.9856, 0.01);
    EXPECT_LT(decaying.semiMajorAxis, v.a);
    EXPECT_GT(decaying.semiMajorAxis, 0.99 * v.a);
    // Near polar orbits (5 cos^2 i < 1) the perihelion regresses.
    const double argumentBefore = 0.5;
    const double argumentAfter = AngleGap(decaying.perihelionLongitude, decaying.nodeLongitude);
    EXPECT_LT(argumentAfter, argumentBefore);
}

TEST(SmallBodyElements, DegreesAreConvertedExceptForTheMotionRate)
{
    Values v;
    v.meanLongitude = 90;
    v.meanMotion = 360;
    v.meanMotionRate = 5;
    v.inclination = 10;
    v.node = 20;
    v.nodeRate = 1;
    v.perihelion = 30;
    v.a = 2;
    v.e = 0.5;
    TSmallBodyElements body = FromStream(v);
    body.ConvertDegreesToRadians();
    EXPECT_EQ(body.GetMeanMotionRate(), 5);
    EXPECT_EQ(body.GetSemiMajorAxis(), 2);
    EXPECT_EQ(body.GetEccentricity(0), 0.5);
    EXPECT_NEAR(body.GetMeanLongitude(0), Radians(90), 1e-15);
    EXPECT_NEAR(body.GetMeanMotion(0), Radians(360), 1e-15);
    EXPECT_NEAR(body.GetInclination(0), Radians(10), 1e-15);
    EXPECT_NEAR(RecordAt(body, 1).nodeLongitude, Radians(21), 1e-15);
    EXPECT_NEAR(RecordAt(body, 0).perihelionLongitude, Radians(30), 1e-15);
}
