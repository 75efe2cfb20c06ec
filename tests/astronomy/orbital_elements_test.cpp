// The element kinds 'KEPL', 'KESS', 'KEGM', 'KEDS' and 'KEMP': their records
// for a time, their orbit matrices by frame, and their stream forms.
#include "assertion_log.h"
#include "astronomy/AstroConstants.h"
#include "astronomy/EarthFrames.h"
#include "astronomy/LinearElements.h"
#include "astronomy/OrbitalElements.h"
#include "astronomy/PolynomialElements.h"
#include "astronomy/SmallBodyElements.h"
#include "astronomy/TTime.h"
#include "astronomy/UFunMath.h"
#include "core/LBufferStream.h"
#include "core/UClassRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using AstronomyTestSupport::AssertionLog;

const TFixedMatrix kFixedIdentity(kUnitFixed, 0, 0, 0, kUnitFixed, 0, 0, 0, kUnitFixed);

double Degrees(double radians)
{
    return radians / kRadiansPerDegree;
}

double Radians(double degrees)
{
    return degrees * kRadiansPerDegree;
}

// Meeus, Astronomical Algorithms, 2nd ed., table 31.A (mean equinox of date)
// and table 31.B (equinox J2000), Mercury; a and e are those of table 31.A.
// Degrees, AU, per Julian century from J2000.0.
PolynomialTerms MercuryOfDate()
{
    PolynomialTerms t = {};
    t.semiMajorAxis[0] = 0.38709831;
    const double e[4] = {0.20563175, 0.000020407, -0.0000000283, -0.00000000018};
    const double L[4] = {252.250906, 149474.0722491, 0.0003035, 0.000000018};
    const double i[4] = {7.004986, 0.0018215, -0.0000181, 0.000000056};
    const double node[4] = {48.330893, 1.1861883, 0.00017542, 0.000000215};
    const double pi[4] = {77.456119, 1.5564776, 0.00029544, 0.000000009};
    for (int k = 0; k < 4; ++k) {
        t.eccentricity[k] = e[k];
        t.groups[kMeanLongitudeGroup][k] = L[k];
        t.groups[kInclinationGroup][k] = i[k];
        t.groups[kNodeGroup][k] = node[k];
        t.groups[kPerihelionGroup][k] = pi[k];
    }
    return t;
}

PolynomialTerms MercuryJ2000()
{
    PolynomialTerms t = MercuryOfDate();
    const double L[4] = {252.250906, 149472.6746358, -0.00000536, 0.000000002};
    const double i[4] = {7.004986, -0.0059516, 0.0000008, 0.000000043};
    const double node[4] = {48.330893, -0.1254227, -0.00008833, -0.0000002};
    const double pi[4] = {77.456119, 0.1588643, -0.00001342, -0.000000007};
    for (int k = 0; k < 4; ++k) {
        t.groups[kMeanLongitudeGroup][k] = L[k];
        t.groups[kInclinationGroup][k] = i[k];
        t.groups[kNodeGroup][k] = node[k];
        t.groups[kPerihelionGroup][k] = pi[k];
    }
    return t;
}

// Meeus example 31.a: 2065 June 24.0 TD, JDE 2475460.5.
const double kExample31a = CenturiesFromJulianDate(2475460.5);

LinearTerms SampleLinearTerms()
{
    LinearTerms t;
    const double values[14] = {1.5, 0.01, 0.2, 0.003, 30, 2000, 0.5, 10, -0.2, 80, 1.5, 0.25,
                               100, 0.7};
    std::copy(values, values + 2, t.semiMajorAxis);
    std::copy(values + 2, values + 4, t.eccentricity);
    std::copy(values + 4, values + 7, t.meanLongitude);
    std::copy(values + 7, values + 9, t.inclination);
    std::copy(values + 9, values + 12, t.node);
    std::copy(values + 12, values + 14, t.perihelionLongitude);
    return t;
}

// A time object with chosen frame matrices, counting what is asked of it.
struct FakeTime {
    TFixedMatrix precession = kFixedIdentity;
    TFixedMatrix obliquity = kFixedIdentity;
    int precessionCalls = 0;
    int obliquityCalls = 0;

    void GetPrecessionMatrix(TFixedMatrix& out, Boolean toJ2000)
    {
        EXPECT_FALSE(toJ2000);
        out = precession;
        ++precessionCalls;
    }
    void GetObliquityMatrix(TFixedMatrix& out)
    {
        out = obliquity;
        ++obliquityCalls;
    }
};

TVector Column(const TFixedMatrix& m, int column)
{
    return TVector(TFixedVector(m.m[0][column], m.m[1][column], m.m[2][column]));
}

SInt32 LargestDifference(const TFixedMatrix& a, const TFixedMatrix& b)
{
    SInt32 largest = 0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            largest = std::max(largest, std::abs(a.m[i][j] - b.m[i][j]));
    }
    return largest;
}

std::vector<UInt8> StreamBytes(const TOrbitalElements& elements)
{
    std::vector<UInt8> buffer(400);
    LBufferStream stream(buffer.data(), SInt32(buffer.size()));
    elements.WriteElements(stream);
    buffer.resize(stream.GetMarker());
    return buffer;
}

std::unique_ptr<TOrbitalElements> ReadBack(OSType classID, std::vector<UInt8> bytes)
{
    LBufferStream stream(bytes.data(), SInt32(bytes.size()));
    auto* made = static_cast<TOrbitalElements*>(MakeObjectByClassID(classID, &stream));
    EXPECT_EQ(stream.GetMarker(), SInt32(bytes.size()));
    EXPECT_FALSE(stream.HasFailed());
    return std::unique_ptr<TOrbitalElements>(made);
}

ElementRecord RecordAt(const TOrbitalElements& elements, double T)
{
    ElementRecord record;
    elements.ComputeElements(record, T);
    record.meanLongitude = elements.GetMeanLongitude(T);
    return record;
}

} // namespace

TEST(OrbitalElements, ClampsTurnNaNIntoZeroFirst)
{
    struct Case {
        double in, low, high, out;
    };
    const Case cases[] = {
        {std::nan(""), -1, 1, 0},
        {std::nan(""), 2, 3, 2},
        {-5, -1, 1, -1},
        {5, -1, 1, 1},
        {0.5, -1, 1, 0.5},
        {INFINITY, 0, 7, 7},
    };
    for (const Case& c : cases) {
        double value = c.in;
        ClampDouble(value, c.low, c.high);
        EXPECT_EQ(value, c.out) << c.in;
    }
    EXPECT_EQ(ClampLong(-3, 0, 99999), 0);
    EXPECT_EQ(ClampLong(123456, 0, 99999), 99999);
    EXPECT_EQ(ClampLong(42, 0, 99999), 42);
}

TEST(OrbitalElements, ConstructorClampsTheEpoch)
{
    EXPECT_EQ(TOrbitalElements(-100, 0).GetEpoch(), -47.16);
    EXPECT_EQ(TOrbitalElements(500, 0).GetEpoch(), 100);
    EXPECT_EQ(TOrbitalElements(std::nan(""), 0).GetEpoch(), 0);
    EXPECT_EQ(TOrbitalElements(0.25, 3).GetEpoch(), 0.25);
    EXPECT_EQ(TOrbitalElements(0.25, 3).GetReferenceFrameTypeForTesting(), 3);
    EXPECT_EQ(TOrbitalElements(1, 0).GetEpochJulianDate(), 2451545.0 + 36525);
}

TEST(OrbitalElements, BaseKindIsADegenerateOrbit)
{
    TOrbitalElements base(0.5, kEclipticJ2000);
    ElementRecord record;
    record.meanLongitude = 9;
    base.ComputeElements(record, 1.0);
    EXPECT_EQ(record.semiMajorAxis, 0.001);
    EXPECT_EQ(record.eccentricity, 0);
    EXPECT_EQ(record.inclination, 0);
    EXPECT_EQ(record.meanLongitude, 0);
    EXPECT_EQ(record.perihelionLongitude, 0);
    EXPECT_EQ(record.nodeLongitude, 0);
    EXPECT_EQ(base.GetMeanLongitude(3), 0);
    EXPECT_EQ(base.GetAphelionDistance(), 0.001);
    EXPECT_EQ(base.GetSemiMajorAxis(), 0);
    EXPECT_EQ(base.GetPerihelionRate(), 0);
    EXPECT_EQ(base.GetOrbitalPeriod(0), 50000);
    EXPECT_EQ(base.GetClassID(), FourCharCode("KEPL"));

    // Setters do nothing on kinds that are not edited.
    base.SetInclination(1);
    base.SetNumber1(5);
    base.SetEpochJulianDate(2451545);
    EXPECT_EQ(base.GetInclination(0), 0);
    EXPECT_EQ(base.GetNumber1(), 0);
    EXPECT_EQ(base.GetEpoch(), 0.5);
}

// Without mean motion there is no perihelion passage: dividing by the zero
// motion gave NaN as a date. The epoch is answered instead.
TEST(OrbitalElements, PerihelionDateWithoutMeanMotionIsTheEpoch)
{
    TOrbitalElements base(0.5, kEclipticJ2000);
    EXPECT_EQ(base.GetPerihelionDate(0.7), base.GetEpochJulianDate());
}

// Meeus, Astronomical Algorithms, 2nd ed., example 31.a: Mercury on
// 2065 June 24.0 TD, mean equinox of date: L 203.494701, a 0.387098310,
// e 0.20564510, i 7.006171, node 49.107650, perihelion 78.475382 (degrees).
TEST(OrbitalElements, PolynomialElementsReproduceMeeusExample31a)
{
    TPolynomialElements mercury(0, kEclipticOfDate, MercuryOfDate());
    mercury.ConvertDegreesToRadians();
    const ElementRecord r = RecordAt(mercury, kExample31a);
    EXPECT_NEAR(Degrees(NormalizeAngle(r.meanLongitude)), 203.494701, 1e-6);
    EXPECT_NEAR(r.semiMajorAxis, 0.387098310, 1e-9);
    EXPECT_NEAR(r.eccentricity, 0.20564510, 1e-8);
    EXPECT_NEAR(Degrees(r.inclination), 7.006171, 1e-6);
    EXPECT_NEAR(Degrees(r.nodeLongitude), 49.107650, 1e-6);
    EXPECT_NEAR(Degrees(r.perihelionLongitude), 78.475382, 1e-6);
    EXPECT_NEAR(Degrees(mercury.GetInclination(kExample31a)), 7.006171, 1e-6);
    EXPECT_NEAR(Degrees(mercury.GetNode(kExample31a)), 49.107650, 1e-6);
}

// The same example in the equinox of J2000: L 202.579453, i 7.001089,
// node 48.24873, argument of perihelion 29.311401 (degrees).
TEST(OrbitalElements, PolynomialElementsReproduceMeeusExample31aInJ2000)
{
    TPolynomialElements mercury(0, kEclipticJ2000, MercuryJ2000());
    mercury.ConvertDegreesToRadians();
    EXPECT_NEAR(Degrees(NormalizeAngle(mercury.GetMeanLongitude(kExample31a))), 202.579453, 1e-6);
    EXPECT_NEAR(Degrees(mercury.GetInclination(kExample31a)), 7.001089, 1e-6);
    EXPECT_NEAR(Degrees(mercury.GetNode(kExample31a)), 48.24873, 1e-5);
    EXPECT_NEAR(Degrees(mercury.GetArgumentOfPerihelion(kExample31a)), 29.311401, 1e-6);
    EXPECT_NEAR(mercury.GetEccentricity(kExample31a), 0.20564510, 1e-8);
}

// The sidereal period of Mercury is 87.969 days (Astronomical Almanac,
// orbital elements of the planets).
TEST(OrbitalElements, OrbitalPeriodFollowsTheMeanLongitude)
{
    TPolynomialElements mercury(0, kEclipticJ2000, MercuryJ2000());
    mercury.ConvertDegreesToRadians();
    EXPECT_NEAR(mercury.GetOrbitalPeriod(0) * 365.25, 87.969, 0.001);
    // Far outside the accepted range the time is clamped, not extrapolated.
    EXPECT_EQ(mercury.GetOrbitalPeriod(1e6), mercury.GetOrbitalPeriod(100));
}

// GetMeanMotion is the mean rate from the epoch to T, so that the mean
// longitude at T is reached from the epoch at that rate.
TEST(OrbitalElements, MeanMotionIsTheAverageRateSinceTheEpoch)
{
    TPolynomialElements polynomial(0.2, kEclipticJ2000, MercuryJ2000());
    polynomial.ConvertDegreesToRadians();
    TLinearElements linear(0.2, kEclipticJ2000, SampleLinearTerms());
    linear.ConvertDegreesToRadians();
    const TOrbitalElements* kinds[] = {&polynomial, &linear};
    for (const TOrbitalElements* kind : kinds) {
        for (double T : {-30.0, -1.0, 0.9, 25.0}) {
            const double epoch = kind->GetEpoch();
            const double reached =
                kind->GetMeanLongitude(epoch) + kind->GetMeanMotion(T) * (T - epoch);
            EXPECT_NEAR(reached, kind->GetMeanLongitude(T), 1e-9 * std::fabs(reached)) << T;
        }
    }
}

TEST(OrbitalElements, LinearElementsAreTheLowOrderCaseOfThePolynomialOnes)
{
    const LinearTerms linearTerms = SampleLinearTerms();
    PolynomialTerms polynomialTerms = {};
    std::copy(linearTerms.semiMajorAxis, linearTerms.semiMajorAxis + 2,
              polynomialTerms.semiMajorAxis);
    std::copy(linearTerms.eccentricity, linearTerms.eccentricity + 2, polynomialTerms.eccentricity);
    std::copy(linearTerms.meanLongitude, linearTerms.meanLongitude + 3,
              polynomialTerms.groups[kMeanLongitudeGroup]);
    std::copy(linearTerms.inclination, linearTerms.inclination + 2,
              polynomialTerms.groups[kInclinationGroup]);
    std::copy(linearTerms.node, linearTerms.node + 3, polynomialTerms.groups[kNodeGroup]);
    std::copy(linearTerms.perihelionLongitude, linearTerms.perihelionLongitude + 2,
              polynomialTerms.groups[kPerihelionGroup]);

    TLinearElements linear(-0.3, kEclipticJ2000, linearTerms);
    TPolynomialElements polynomial(-0.3, kEclipticJ2000, polynomialTerms);
    linear.ConvertDegreesToRadians();
    polynomial.ConvertDegreesToRadians();
    for (double T : {-0.3, 0.0, 1.7, -12.0}) {
        const ElementRecord a = RecordAt(linear, T);
        const ElementRecord b = RecordAt(polynomial, T);
        EXPECT_NEAR(a.semiMajorAxis, b.semiMajorAxis, 1e-13);
        EXPECT_NEAR(a.eccentricity, b.eccentricity, 1e-13);
        EXPECT_NEAR(a.inclination, b.inclination, 1e-12);
        EXPECT_NEAR(a.meanLongitude, b.meanLongitude, 1e-10);
        EXPECT_NEAR(a.perihelionLongitude, b.perihelionLongitude, 1e-12);
        EXPECT_NEAR(a.nodeLongitude, b.nodeLongitude, 1e-12);
        EXPECT_NEAR(linear.GetMeanMotion(T), polynomial.GetMeanMotion(T), 1e-10);
    }
    EXPECT_EQ(linear.GetSemiMajorAxis(), 1.5);
    EXPECT_EQ(polynomial.GetSemiMajorAxis(), 1.5);
    EXPECT_NEAR(linear.GetAphelionDistance(), 1.5 * 1.2, 1e-15);
    EXPECT_NEAR(polynomial.GetAphelionDistance(), 1.5 * 1.2, 1e-15);
    // The angular speed at perihelion: n sqrt((1 + e) / (1 - e)) / (1 - e).
    const double n = Radians(2000);
    EXPECT_NEAR(linear.GetPerihelionRate(), n * std::sqrt(1.2 / 0.8) / 0.8, 1e-12);
    EXPECT_NEAR(polynomial.GetPerihelionRate(), n * std::sqrt(1.2 / 0.8) / 0.8, 1e-12);
}

TEST(OrbitalElements, AnglesAreConvertedFromDegreesButLengthsAreNot)
{
    TDriftingElements drifting(0, kEclipticJ2000, SampleLinearTerms(),
                               DriftTerms{{1, 2, 3}, {4, 5, 6}});
    drifting.ConvertDegreesToRadians();
    const LinearTerms& t = drifting.GetTerms();
    EXPECT_EQ(t.semiMajorAxis[1], 0.01);
    EXPECT_EQ(t.eccentricity[0], 0.2);
    EXPECT_EQ(t.meanLongitude[2], Radians(0.5));
    EXPECT_EQ(t.inclination[1], Radians(-0.2));
    EXPECT_EQ(t.node[2], Radians(0.25));
    EXPECT_EQ(t.perihelionLongitude[1], Radians(0.7));
    EXPECT_EQ(drifting.GetDriftTermsForTesting().planeInclination[2], Radians(3));
    EXPECT_EQ(drifting.GetDriftTermsForTesting().planeNode[0], Radians(4));

    PolynomialTerms terms = MercuryOfDate();
    terms.groups[1][3] = 90;   // a group no computation reads is still converted
    TPolynomialElements polynomial(0, kEclipticJ2000, terms);
    polynomial.ConvertDegreesToRadians();
    EXPECT_EQ(polynomial.GetTerms().groups[1][3], Radians(90));
    EXPECT_EQ(polynomial.GetTerms().semiMajorAxis[0], 0.38709831);
    EXPECT_EQ(polynomial.GetTerms().eccentricity[1], 0.000020407);
}

// With the perihelion, node and inclination at zero the orbit plane is the
// frame's xy plane: the orbit matrix is the identity, and the frame code
// alone decides where the orbit's pole and perihelion point.
TEST(OrbitalElements, OrbitMatrixFollowsTheFrameCode)
{
    const TFixedMatrix obliquityOfDate = TFixedMatrix::RotationMatrix(-0.4090928, kAxisX);
    const TFixedMatrix precession = TFixedMatrix::RotationMatrix(-0.01, kAxisZ);
    ElementRecord flat;
    flat.semiMajorAxis = 1;

    for (EarthReferenceFrameType frame = 0; frame <= kEquatorOfDate; ++frame) {
        TOrbitalElements elements(0, frame);
        FakeTime time{precession, obliquityOfDate};
        TFixedMatrix orbit;
        elements.BuildOrbitMatrix(orbit, time, flat, 0);

        TFixedMatrix element;
        elements.BuildElementMatrix(element, flat, 0);
        TFixedMatrix expected;
        switch (frame) {
        case kEclipticJ2000:
            expected.MatrixProduct(precession, gJ2000EclipticRotation);
            break;
        case kEclipticB1950:
            expected.MatrixProduct(precession, gPrecessionB1950ToJ2000);
            expected.MatrixProduct(expected, gB1950EclipticRotation);
            break;
        case kEquatorJ2000:
            expected = precession;
            break;
        case kEquatorB1950:
            expected.MatrixProduct(precession, gPrecessionB1950ToJ2000);
            break;
        case kEclipticOfDate:
            expected = obliquityOfDate;
            break;
        default:
            expected = element;
            break;
        }
        EXPECT_LE(LargestDifference(orbit, expected), 4) << "frame " << int(frame);
        EXPECT_EQ(time.obliquityCalls, frame == kEclipticOfDate ? 1 : 0);
        EXPECT_EQ(time.precessionCalls, frame <= kEquatorB1950 ? 1 : 0);
    }
}

// A direction given in the ecliptic and equinox of B1950 lies, in those of
// J2000, 50 years of general precession further on: 5029.0966" a century
// (Meeus, Astronomical Algorithms, 2nd ed., chapter 21), 0.6985 degrees,
// with a latitude of a few arcseconds at most.
TEST(OrbitalElements, B1950EclipticOrbitsArePrecessedToJ2000)
{
    TOrbitalElements elements(0, kEclipticB1950);
    FakeTime time;
    ElementRecord flat;
    TFixedMatrix orbit;
    elements.BuildOrbitMatrix(orbit, time, flat, 0);

    TVector perihelion = Column(orbit, 0);   // J2000 equatorial
    perihelion.SetToTransposedProduct(TMatrix(gJ2000EclipticRotation), perihelion);
    const TSphericalVector ecliptic(perihelion);
    EXPECT_NEAR(Degrees(ecliptic.longitude), 0.6985, 0.0005);
    EXPECT_LT(std::fabs(Degrees(ecliptic.latitude)) * 3600, 5);
}

TEST(OrbitalElements, ElementMatrixPlacesPerihelionAndPole)
{
    TOrbitalElements elements(0, kEquatorOfDate);
    ElementRecord record;
    record.nodeLongitude = Radians(40);
    record.inclination = Radians(10);
    record.perihelionLongitude = Radians(100);   // argument of perihelion 60
    TFixedMatrix k;
    elements.BuildElementMatrix(k, record, 0);

    // The pole: inclined by i, toward longitude node - 90 degrees.
    const TSphericalVector pole(Column(k, 2));
    EXPECT_NEAR(Degrees(pole.latitude), 80, 1e-6);
    EXPECT_NEAR(Degrees(pole.longitude), 310, 1e-6);
    // The ascending node lies on the reference plane at the node longitude,
    // reached from the perihelion by going back through the argument.
    const TVector p = Column(k, 0), q = Column(k, 1);
    const double w = Radians(60);
    const TVector node(p.x * std::cos(w) - q.x * std::sin(w), p.y * std::cos(w) - q.y * std::sin(w),
                       p.z * std::cos(w) - q.z * std::sin(w));
    const TSphericalVector nodeDirection(node);
    EXPECT_NEAR(Degrees(nodeDirection.longitude), 40, 1e-6);
    EXPECT_NEAR(nodeDirection.latitude, 0, 1e-8);
}

TEST(OrbitalElements, RotatedKindTiltsTheOrbitOnceMore)
{
    TRotatedElements rotated(0, kEquatorOfDate, SampleLinearTerms());
    ElementRecord flat;
    TFixedMatrix k;
    rotated.BuildElementMatrix(k, flat, 0);
    const TVector pole = Column(k, 2);
    EXPECT_NEAR(pole.x, 0, 1e-9);
    EXPECT_NEAR(pole.y, -std::sin(0.05417519451482919), 1e-8);
    EXPECT_NEAR(pole.z, std::cos(0.05417519451482919), 1e-8);
    EXPECT_EQ(rotated.GetClassID(), FourCharCode("KEGM"));
}

// An orbit of inclination i on a plane (node phi, inclination psi) is, when
// the orbit's own node and inclination in that plane are zero, simply an
// orbit of inclination psi and node phi.
TEST(OrbitalElements, DriftingPlaneComposesWithTheOrbit)
{
    const double phi = Radians(25), psi = Radians(7);
    TDriftingElements drifting(0, kEquatorOfDate, SampleLinearTerms(),
                               DriftTerms{{psi, 0, 0}, {phi, 0, 0}});
    ElementRecord inPlane;
    inPlane.nodeLongitude = phi;
    inPlane.perihelionLongitude = phi + Radians(30);
    TFixedMatrix k;
    drifting.BuildElementMatrix(k, inPlane, 0);

    TOrbitalElements plain(0, kEquatorOfDate);
    ElementRecord equivalent = inPlane;
    equivalent.inclination = psi;
    TFixedMatrix expected;
    plain.BuildElementMatrix(expected, equivalent, 0);
    EXPECT_LE(LargestDifference(k, expected), 8);

    // The plane drifts: psi = c0 + c1 dt + c2 dt^2.
    TDriftingElements moving(1, kEquatorOfDate, SampleLinearTerms(),
                             DriftTerms{{0, 0, psi / 4}, {0, 0, 0}});
    ElementRecord flat;
    moving.BuildElementMatrix(k, flat, 3);   // dt = 2
    EXPECT_NEAR(Column(k, 2).y, -std::sin(psi), 1e-8);
}

TEST(OrbitalElements, UnknownFrameIsReportedOnceAndBecomesTheEclipticOfDate)
{
    TOrbitalElements good(0, kEquatorJ2000);
    std::vector<UInt8> bytes = StreamBytes(good);
    bytes[8] = 9;   // the frame code
    LBufferStream stream(bytes.data(), SInt32(bytes.size()));
    TOrbitalElements elements(stream);
    EXPECT_EQ(elements.GetReferenceFrameTypeForTesting(), 9);

    AssertionLog log;
    FakeTime time;
    time.obliquity = TFixedMatrix::RotationMatrix(-0.4, kAxisX);
    ElementRecord flat;
    TFixedMatrix orbit;
    elements.BuildOrbitMatrix(orbit, time, flat, 0);
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_EQ(elements.GetReferenceFrameTypeForTesting(), kEclipticOfDate);
    EXPECT_EQ(time.obliquityCalls, 1);
    EXPECT_LE(LargestDifference(orbit, time.obliquity), 4);

    elements.BuildOrbitMatrix(orbit, time, flat, 0);
    EXPECT_EQ(log.Count(), 1u);
}

TEST(OrbitalElements, PrecessionToDateMultipliesFromTheLeft)
{
    FakeTime time;
    time.precession = TFixedMatrix::RotationMatrix(0.3, kAxisZ);
    TFixedMatrix m = TFixedMatrix::RotationMatrix(0.5, kAxisX);
    TFixedMatrix expected;
    expected.MatrixProduct(time.precession, m);
    TOrbitalElements::ApplyPrecessionToDate(time, m);
    EXPECT_EQ(LargestDifference(m, expected), 0);
}

// The program's own clock stands at J2000.0 when made: the equator of J2000
// is then the equator of date, and the ecliptic of J2000 differs from it by
// the obliquity of J2000, 23 26 21.448 (Meeus, Astronomical Algorithms,
// 2nd ed., equation 22.2), to the precision of the stored frame.
TEST(OrbitalElements, OrbitMatrixWithTheProgramClock)
{
    TTime time;
    ElementRecord flat;
    TFixedMatrix equatorJ2000, equatorOfDate, eclipticJ2000;
    TOrbitalElements(0, kEquatorJ2000).BuildOrbitMatrix(equatorJ2000, time, flat, 0);
    TOrbitalElements(0, kEquatorOfDate).BuildOrbitMatrix(equatorOfDate, time, flat, 0);
    TOrbitalElements(0, kEclipticJ2000).BuildOrbitMatrix(eclipticJ2000, time, flat, 0);
    EXPECT_LE(LargestDifference(equatorJ2000, equatorOfDate), 8);
    const TVector pole = Column(eclipticJ2000, 2);
    EXPECT_NEAR(Degrees(std::acos(pole.z)), 23.4392911, 2e-5);
    EXPECT_NEAR(pole.y, -std::sin(std::acos(pole.z)), 1e-8);
}

TEST(OrbitalElements, StreamSizesAndLayout)
{
    RegisterOrbitalElementClasses();
    struct Case {
        std::unique_ptr<TOrbitalElements> elements;
        std::size_t size;
    };
    PolynomialTerms polynomialTerms = MercuryOfDate();
    polynomialTerms.groups[7][3] = -1.25;
    Case cases[6];
    cases[0] = {std::make_unique<TOrbitalElements>(1.0, kEquatorB1950), 9};
    cases[1] = {std::make_unique<TLinearElements>(0.5, 1, SampleLinearTerms()), 121};
    cases[2] = {std::make_unique<TRotatedElements>(0.5, 2, SampleLinearTerms()), 121};
    cases[3] = {std::make_unique<TDriftingElements>(0.5, 3, SampleLinearTerms(),
                                                    DriftTerms{{1, 2, 3}, {4, 5, 6}}),
                169};
    cases[4] = {std::make_unique<TPolynomialElements>(-0.5, 4, polynomialTerms), 321};
    cases[5] = {std::make_unique<TSmallBodyElements>(0.5, 1.2, 30, 40, 5, 2451000.5, 1), 91};

    for (const Case& c : cases) {
        const OSType id = c.elements->GetClassID();
        const std::vector<UInt8> bytes = StreamBytes(*c.elements);
        ASSERT_EQ(bytes.size(), c.size) << std::hex << id;
        // The epoch leads, as a big-endian double, then the frame byte.
        double epoch = c.elements->GetEpoch();
        UInt64 epochBits;
        std::memcpy(&epochBits, &epoch, 8);
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(bytes[k], UInt8(epochBits >> (56 - 8 * k))) << std::hex << id;
        EXPECT_EQ(bytes[8], c.elements->GetReferenceFrameTypeForTesting());

        // Read through the registry and written again: the same bytes.
        const std::unique_ptr<TOrbitalElements> read = ReadBack(id, bytes);
        ASSERT_NE(read, nullptr) << std::hex << id;
        EXPECT_EQ(read->GetClassID(), id);
        EXPECT_EQ(StreamBytes(*read), bytes) << std::hex << id;

        const std::unique_ptr<TOrbitalElements> clone(c.elements->CloneElements());
        EXPECT_EQ(clone->GetClassID(), id);
        EXPECT_EQ(StreamBytes(*clone), bytes) << std::hex << id;
    }

    // The second linear double is a's rate; the 'KEDS' plane terms follow the
    // fourteen linear ones; 'KEMP' ends with the eighth group's c3.
    const std::vector<UInt8> linear = StreamBytes(*cases[1].elements);
    EXPECT_EQ(std::vector<UInt8>(linear.begin() + 17, linear.begin() + 25),
              (std::vector<UInt8>{0x3F, 0x84, 0x7A, 0xE1, 0x47, 0xAE, 0x14, 0x7B}));   // 0.01
    const std::vector<UInt8> drifting = StreamBytes(*cases[3].elements);
    EXPECT_EQ(std::vector<UInt8>(drifting.begin() + 121, drifting.begin() + 129),
              (std::vector<UInt8>{0x3F, 0xF0, 0, 0, 0, 0, 0, 0}));   // psi c0 = 1
    const std::vector<UInt8> polynomial = StreamBytes(*cases[4].elements);
    EXPECT_EQ(std::vector<UInt8>(polynomial.end() - 8, polynomial.end()),
              (std::vector<UInt8>{0xBF, 0xF4, 0, 0, 0, 0, 0, 0}));   // -1.25
}
