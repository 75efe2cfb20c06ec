// Positions from end to end: the solar-system data file that the build
// writes, read as the planet tree and computed by the run-time planets, at
// every accuracy level. Expected values: the worked examples of Meeus,
// Astronomical Algorithms, 2nd ed. (1998), and the check positions that
// Bretagnon & Francou publish with VSOP87 (data/vsop87/vsop87d_check.csv),
// an implementation independent of ours.
#include "astronomy/AstroConstants.h"
#include "astronomy/TDynamicPlanet.h"
#include "astronomy/series_test_data.h"
#include "datatools/BuiltInBodies.h"
#include "support/assertion_capture.h"
#include "tools/positions/BuiltInSky.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Accuracies asked (radians), from the coarse geometry's ten degrees to
// finer than the finest level.
constexpr double kAccuracies[] = {0.17453292519943295, 0.01, 1e-3, 1e-4, 1e-5, 1e-7, 1e-12};
constexpr double kFinest = 1e-12;

std::string BuiltPlanetFile()
{
    const char* bin = std::getenv("CORVANEL_BIN");
    return std::string("Z:") + (bin != nullptr ? bin : "") + "/Corvanel Data/Planets.ssd";
}

SInt32 BodyIDWhere(bool (*matches)(const BuiltInBody&))
{
    for (const BuiltInBody& body : kBuiltInBodies) {
        if (matches(body))
            return body.id;
    }
    ADD_FAILURE() << "no such built-in body";
    return 0;
}

SInt32 MajorPlanetID(SInt16 slot)
{
    for (const BuiltInBody& body : kBuiltInBodies) {
        if (body.termSlot == slot)
            return body.id;
    }
    ADD_FAILURE() << "no planet in term slot " << slot;
    return 0;
}

// The difference of two angles, in (-pi, pi].
double AngleBetween(double a, double b)
{
    return std::remainder(a - b, 2 * std::numbers::pi);
}

struct PlanetPosition {
    std::string planet;
    double julianDay;   // TD
    double longitude, latitude, radius;   // radians, au
};

// The rows of a table of planet positions from 1600 on; the columns of the
// longitude, latitude and radius are given.
std::vector<PlanetPosition> PlanetTable(const char* path, size_t firstCoordinate)
{
    std::vector<PlanetPosition> rows;
    for (const auto& row : SeriesTestData::ReadCsv(path)) {
        if (row[0] == "planet" || std::atof(row[1].c_str()) < 2305445.0)
            continue;
        rows.push_back({row[0], std::atof(row[1].c_str()), std::stod(row[firstCoordinate]),
                        std::stod(row[firstCoordinate + 1]), std::stod(row[firstCoordinate + 2])});
    }
    return rows;
}

SInt16 PlanetSlot(const std::string& name)
{
    static const char* const kPlanets[] = {"Mercury", "Venus", "Earth", "Mars",
                                           "Jupiter", "Saturn", "Uranus", "Neptune"};
    for (SInt16 i = 0; i < 8; ++i)
        if (name == kPlanets[i])
            return SInt16(i + 1);
    ADD_FAILURE() << "not a planet: " << name;
    return 1;
}

class BuiltPositionsTest : public testing::Test {
protected:
    static void SetUpTestSuite() { sSky = std::make_unique<TBuiltInSky>(BuiltPlanetFile()); }
    static void TearDownTestSuite() { sSky.reset(); }

    // The body's series position (ecliptic of date: longitude, latitude,
    // radius relative to its parent) at T (dynamical time), computed afresh
    // at the accuracy.
    static TDynamicPlanet& ComputedAt(SInt32 id, double julianDay, double accuracy)
    {
        TDynamicPlanet& body = sSky->Body(id);
        body.InvalidatePositionCache();
        body.UpdateRelativePosition(accuracy, SeriesTestData::CenturiesFromJ2000(julianDay));
        return body;
    }

    static void ExpectPlanetsAgree(const std::vector<PlanetPosition>& table, double wholeTheory);

    // Quiet: the run-time planets report uses of the low-grade option only.
    TestSupport::AssertionCollector fAssertions;
    static inline std::unique_ptr<TBuiltInSky> sSky;
};

TEST_F(BuiltPositionsTest, EveryBuiltInBodyIsInTheTree)
{
    ASSERT_EQ(sSky->Bodies().size(), size_t(kBuiltInBodyCount));
    for (const BuiltInBody& body : kBuiltInBodies) {
        TDynamicPlanet& planet = sSky->Body(body.id);
        EXPECT_EQ(planet.GetParentID(), body.parentID) << body.id;
        EXPECT_FALSE(sSky->NameOf(planet).empty()) << body.id;
    }
}

// Each example at every accuracy lies within the accuracy the level
// reached; the whole theory within the book's last digit.
TEST_F(BuiltPositionsTest, MeeusWorkedExamplesAtEveryLevel)
{
    using SeriesTestData::WorkedExample;
    const SInt32 moon = BodyIDWhere([](const BuiltInBody& b) { return b.planetKind == 6; });
    const SInt32 ninth = BodyIDWhere([](const BuiltInBody& b) { return b.planetKind == 5; });
    struct Case {
        const char* example;
        SInt32 id;
        double julianDay;   // TD
        double longitude, latitude;   // degrees
        double radius;   // AU
        double angleDigit, radiusDigit;   // the book's last digit
    };
    const Case cases[] = {
        // 32.a: Venus, 1992 December 20.0 TD, the whole theory's values
        // that the book gives beside its truncated ones.
        {"32.a", MajorPlanetID(2), 2448976.5, 26.11412, -2.62060, 0.724602, 1e-5, 1e-6},
        {"47.a", moon, 2448724.5,
         WorkedExample("47.a", "Moon geocentric lambda (mean equinox of date; no nutation)"),
         WorkedExample("47.a", "Moon geocentric beta"),
         WorkedExample("47.a", "Moon distance Delta") / kKilometresPerAU, 1e-5, 0.1 / kKilometresPerAU},
        {"37.a", ninth, 2448908.5,
         WorkedExample("37.a", "Pluto heliocentric l (J2000)"),
         WorkedExample("37.a", "Pluto heliocentric b (J2000)"),
         WorkedExample("37.a", "Pluto radius vector r"), 1e-5, 1e-6},
    };
    for (const Case& c : cases) {
        for (double accuracy : kAccuracies) {
            SCOPED_TRACE(testing::Message() << c.example << " at " << accuracy);
            const TDynamicPlanet& body = ComputedAt(c.id, c.julianDay, accuracy);
            const TSphericalVector& p = body.fSphericalPosition;
            // The finest levels promise more than the book's last digit.
            const double angle = std::max(body.fAccuracyReached, c.angleDigit * kRadiansPerDegree);
            const double distance = std::max(body.fAccuracyReached * c.radius, c.radiusDigit);
            EXPECT_LE(std::fabs(AngleBetween(p.longitude, c.longitude * kRadiansPerDegree)), angle);
            EXPECT_LE(std::fabs(p.latitude - c.latitude * kRadiansPerDegree), angle);
            EXPECT_LE(std::fabs(p.radius - c.radius), distance);
            if (accuracy != kFinest)
                continue;
            EXPECT_NEAR(AngleBetween(p.longitude, c.longitude * kRadiansPerDegree) / kRadiansPerDegree,
                        0, c.angleDigit);
            EXPECT_NEAR(p.latitude / kRadiansPerDegree, c.latitude, c.angleDigit);
            EXPECT_NEAR(p.radius, c.radius, c.radiusDigit);
        }
    }
}

// The eight planets at the dates of a table, at every accuracy: each
// coordinate within the accuracy the level reached (the radius as the angle
// it makes at the body's distance); the whole theory within the tolerance.
void BuiltPositionsTest::ExpectPlanetsAgree(const std::vector<PlanetPosition>& table, double wholeTheory)
{
    for (const PlanetPosition& row : table) {
        for (double accuracy : kAccuracies) {
            SCOPED_TRACE(testing::Message() << row.planet << " JD " << row.julianDay << " at " << accuracy);
            const TDynamicPlanet& body = ComputedAt(MajorPlanetID(PlanetSlot(row.planet)), row.julianDay, accuracy);
            const TSphericalVector& p = body.fSphericalPosition;
            const double reached = accuracy == kFinest ? wholeTheory : body.fAccuracyReached;
            EXPECT_LE(std::fabs(AngleBetween(p.longitude, row.longitude)), reached);
            EXPECT_LE(std::fabs(p.latitude - row.latitude), reached);
            EXPECT_LE(std::fabs(p.radius - row.radius), reached * row.radius);
        }
    }
}

// 1600 to 2000: the check positions the authors publish with the theory.
TEST_F(BuiltPositionsTest, PlanetsAgreeWithTheTheorysCheckPositions)
{
    const auto table = PlanetTable("data/vsop87/vsop87d_check.csv", 3);
    EXPECT_EQ(table.size(), 8u * 5);
    ExpectPlanetsAgree(table, 1e-9);
}

// 2050 to 2400, every fifty years: positions summed from the original files
// in the theory's other form (integer multiples of the mean longitudes,
// amplitudes S and K), by tools/make_vsop87_reference.py. The two forms
// agree to a few 1e-10; the theory itself promises 1" (4.8e-6 rad) over
// these centuries, so a difference of 1e-9 is rounding only.
TEST_F(BuiltPositionsTest, PlanetsAgreeWithAnIndependentSumAfter2000)
{
    const auto table = PlanetTable("data/vsop87/vsop87d_reference_2050_2400.csv", 2);
    EXPECT_EQ(table.size(), 8u * 8);
    ExpectPlanetsAgree(table, 1e-9);
}

// A position computed coarsely and then refined at the same date is the one
// computed at the finer accuracy directly, for every body and through the
// parents (the Moon's position relative to the Sun includes the Earth's).
TEST_F(BuiltPositionsTest, RefiningEqualsComputingFinerDirectly)
{
    TBuiltInSky direct(BuiltPlanetFile());
    for (double julianDay : {2305445.0, 2451545.0, 2488069.5}) {
        for (double coarse : {kAccuracies[0], 1e-3}) {
            sSky->SetDate(julianDay);
            direct.SetDate(julianDay);
            for (size_t i = 0; i < sSky->Bodies().size(); ++i) {
                TDynamicPlanet& refined = *sSky->Bodies()[i];
                SCOPED_TRACE(testing::Message() << sSky->NameOf(refined) << " " << julianDay
                                                << " from " << coarse);
                sSky->SunVector(refined, coarse);
                const TVector a = sSky->SunVector(refined, 1e-7);
                const TVector b = direct.SunVector(*direct.Bodies()[i], 1e-7);
                // Only the order of the sums differs: far from J2000 the
                // longitude runs through 1e5 radians before it is reduced,
                // whose last bits are 1e-11 radians.
                const double scale = std::max(b.VectorLength(), 1e-3);
                EXPECT_NEAR(a.x, b.x, 1e-10 * scale);
                EXPECT_NEAR(a.y, b.y, 1e-10 * scale);
                EXPECT_NEAR(a.z, b.z, 1e-10 * scale);
                EXPECT_EQ(refined.fAccuracyReached, direct.Bodies()[i]->fAccuracyReached);
            }
        }
    }
}

// Meeus, Example 25.b: the Earth's heliocentric position for 1992 October
// 13.0 TD (JDE 2448908.5), from which the book takes the Sun's: L =
// -43.63484796 rad, B = -0.00000312 rad, R = 0.99760775 AU. The book sums
// its shortened series of the theory, which part from the whole by a few
// tenths of an arcsecond; at coarser levels the level's accuracy bounds it.
TEST_F(BuiltPositionsTest, TheEarthOfMeeusExample25b)
{
    constexpr double kDay = 2448908.5;
    constexpr double kLongitude = -43.63484796, kLatitude = -0.00000312, kRadius = 0.99760775;
    const double bookSeries = 1.0 * kRadiansPerArcsecond;
    for (double accuracy : kAccuracies) {
        SCOPED_TRACE(testing::Message() << "accuracy " << accuracy);
        const TDynamicPlanet& earth = ComputedAt(kEarthID, kDay, accuracy);
        const TSphericalVector& p = earth.fSphericalPosition;
        const double angle = std::max(earth.fAccuracyReached, bookSeries);
        EXPECT_LE(std::fabs(AngleBetween(p.longitude, kLongitude)), angle);
        EXPECT_LE(std::fabs(p.latitude - kLatitude), angle);
        EXPECT_LE(std::fabs(p.radius - kRadius), std::max(earth.fAccuracyReached * kRadius, 2e-6));
    }
}

// The Sun seen from the Earth, through the positions the tools print: the
// Earth's check positions (ecliptic of date) turned round and into the
// equator of date with the mean obliquity of formula 22.2 of Meeus.
TEST_F(BuiltPositionsTest, TheSunSeenFromTheEarthMatchesTheEarthsCheckPositions)
{
    int checked = 0;
    for (const auto& row : SeriesTestData::ReadCsv("data/vsop87/vsop87d_check.csv")) {
        const double julianDay = std::atof(row[1].c_str());
        if (row[0] != "Earth" || julianDay < 2305445.0)
            continue;
        SCOPED_TRACE(row[2]);
        // The check dates are dynamical time; the sky takes universal time.
        const double T = sSky->SetDate(julianDay);
        sSky->SetDate(julianDay - (T - SeriesTestData::CenturiesFromJ2000(julianDay)) * 36525);
        const TSkyPosition sun = sSky->Geocentric(sSky->Body(kSunID), kFinest);

        const double longitude = std::stod(row[3]) + std::numbers::pi;
        const double latitude = -std::stod(row[4]);
        const double t = SeriesTestData::CenturiesFromJ2000(julianDay);
        const double obliquity =
            (84381.448 - 46.8150 * t - 0.00059 * t * t + 0.001813 * t * t * t) * kRadiansPerArcsecond;
        const TVector ecliptic(TSphericalVector(longitude, latitude, 1));
        const double y = ecliptic.y * std::cos(obliquity) - ecliptic.z * std::sin(obliquity);
        const double z = ecliptic.y * std::sin(obliquity) + ecliptic.z * std::cos(obliquity);
        // The program's obliquity of date parts from formula 22.2 by a few
        // hundredths of an arcsecond four centuries from J2000.
        EXPECT_NEAR(AngleBetween(sun.rightAscension, std::atan2(y, ecliptic.x)), 0,
                    0.1 * kRadiansPerArcsecond);
        EXPECT_NEAR(sun.declination, std::asin(z), 0.1 * kRadiansPerArcsecond);
        EXPECT_NEAR(sun.distance, std::stod(row[5]), 1e-9);
        ++checked;
    }
    EXPECT_EQ(checked, 5);
}

// What a sky view at the centre of the Earth shows, as the position printer
// prints it, against an independent ephemeris library (PyEphem, by
// tools/make_ephemeris_reference.py at build time): astrometric, light time
// applied, no aberration nor nutation, mean equator and equinox of date, at
// the same instants of dynamical time so that no table of Delta T enters.
// The tolerances are the theories' own agreement, not ours: the planets and
// the Sun both sum VSOP87 (the library a truncated form) and part by under
// 1"; the Moon's series with its first-edition constants parts from the
// library's lunar theory by up to 15" within 350 years of J2000 and, as
// the secular terms of both grow apart at the ends of the range, by 20"
// in 2400; Pluto's series is fitted to 1885-2099 only and holds there to
// about 22". An observer geometry that skips the light time is 20" to 40"
// off for the inner planets and fails here.
TEST_F(BuiltPositionsTest, GeocentricPositionsAgreeWithAnIndependentEphemeris)
{
    struct Reference {
        const char* body;
        double julianDay;     // TT
        double rightAscension, declination;
    };
    static const Reference kReference[] = {
#include "ephemeris_reference.inc"
    };
    constexpr double kPlutoFirst = 2409543.5, kPlutoLast = 2488069.5;     // 1885 to 2099
    constexpr double kMoonCentre = 350 * 365.25;     // days from J2000.0
    std::map<std::string, TDynamicPlanet*> bodies;
    for (TDynamicPlanet* body : sSky->Bodies())
        bodies[sSky->NameOf(*body)] = body;
    int compared = 0;
    for (const Reference& row : kReference) {
        const std::string name = row.body;
        double tolerance = 2;
        if (name == "Moon")
            tolerance = std::fabs(row.julianDay - 2451545.0) > kMoonCentre ? 25 : 20;
        else if (name == "Pluto") {
            if (row.julianDay < kPlutoFirst || row.julianDay > kPlutoLast)
                continue;
            tolerance = 25;
        }
        ASSERT_EQ(bodies.count(name), 1u) << name;
        // The sky takes universal time: the date whose dynamical time, by
        // the program's Delta T, is the row's.
        const double T = (row.julianDay - 2451545.0) / 36525;
        double universal = row.julianDay;
        for (int step = 0; step < 2; ++step)
            universal -= (sSky->SetDate(universal) - T) * 36525;
        sSky->SetDate(universal);
        const TSkyPosition p = sSky->Geocentric(*bodies[name], kFinest);
        const TVector ours(TSphericalVector(p.rightAscension, p.declination, 1));
        const TVector theirs(TSphericalVector(row.rightAscension, row.declination, 1));
        const double apart = std::acos(std::clamp(DotProduct(ours, theirs), -1.0, 1.0));
        EXPECT_LE(apart / kRadiansPerArcsecond, tolerance) << name << " at JD " << row.julianDay << " TT";
        ++compared;
    }
    EXPECT_GE(compared, 200);
}

} // namespace
