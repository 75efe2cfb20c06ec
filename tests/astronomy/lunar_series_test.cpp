// The lunar series and the level choice it shares with the ninth planet,
// against Meeus, Astronomical Algorithms, 2nd ed. (1998), example 47.a.
#include "astronomy/AstroConstants.h"
#include "astronomy/ULunarSeries.h"

#include "assertion_log.h"
#include "series_test_data.h"

#include "astronomy/UFunMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Example 47.a: the Moon on 1992 April 12, 0h TD.
constexpr double kExampleDay = 2448724.5;

TLunarMultipliers Multipliers(const std::vector<std::string>& row)
{
    return {SInt16(std::stoi(row[1])), SInt16(std::stoi(row[2])), SInt16(std::stoi(row[3])),
            SInt16(std::stoi(row[4]))};
}

// Tables 47.A and 47.B as the planet data file holds them: longitude and
// latitude in millionths of a radian (the book's millionths of a degree
// converted), distance in metres (the book's thousandths of a kilometre).
const TLunarData& MeeusTables()
{
    static const TLunarData data = [] {
        TLunarData d{};
        auto distance =
            SeriesTestData::ReadCsv("data/meeus/table47a_moon_longitude_distance_terms.csv");
        auto latitude = SeriesTestData::ReadCsv("data/meeus/table47b_moon_latitude_terms.csv");
        EXPECT_EQ(distance.size(), std::size_t(kLunarTermCount));
        EXPECT_EQ(latitude.size(), std::size_t(kLunarTermCount));
        for (std::size_t i = 0; i < distance.size() && i < kLunarTermCount; ++i)
            d.terms[i] = {Multipliers(distance[i]), std::stod(distance[i][5]) * kRadiansPerDegree,
                          std::stod(distance[i][6])};
        for (std::size_t i = 0; i < latitude.size() && i < kLunarTermCount; ++i)
            d.latitudeTerms[i] = {Multipliers(latitude[i]),
                                  std::stod(latitude[i][5]) * kRadiansPerDegree};
        return d;
    }();
    return data;
}

double Degrees(double radians)
{
    return radians * kDegreesPerRadian;
}

TSphericalVector Zero()
{
    return TSphericalVector(0, 0, 0);
}

} // namespace

TEST(SeriesLevels, AccuracyChoosesTheCoarsestLevelWithinIt)
{
    const struct {
        double accuracy;   // radians
        SInt16 level;
        SInt16 lowGradeLevel;
    } cases[] = {
        {0.003, 0, 0},   // 618"
        {0.002, 1, 1},   // 412"
        {0.001, 2, 1},   // 206"
        {1e-4, 3, 1},    // 20"
        {1e-5, 3, 1},    // 2"
        {0, 3, 1},
    };
    for (const auto& c : cases) {
        TSeriesLevelChoice choice = ChooseSeriesLevel(c.accuracy, false);
        EXPECT_EQ(choice.level, c.level) << c.accuracy;
        EXPECT_DOUBLE_EQ(choice.accuracyReached,
                         gSeriesAccuracyLevels[c.level] * kRadiansPerArcsecond);

        TestSupport::AssertionCollector assertions;
        EXPECT_EQ(ChooseSeriesLevel(c.accuracy, true).level, c.lowGradeLevel) << c.accuracy;
        EXPECT_EQ(assertions.Count("fPlanetSettings->fLowGradeAccuracy"), 1u);
    }
}

TEST(SeriesLevels, CountsBeyondTheDataBlockAreRefused)
{
    const SInt32 good[kSeriesLevels] = {10, 25, 45, 60};
    EXPECT_EQ(CheckSeriesCounts(good, 60), "");
    const SInt32 tooMany[kSeriesLevels] = {10, 25, 61, 60};
    EXPECT_EQ(CheckSeriesCounts(tooMany, 60),
              "term count 61 of level 2 outside the 60 terms of the data block");
    const SInt32 negative[kSeriesLevels] = {-1, 25, 45, 60};
    EXPECT_NE(CheckSeriesCounts(negative, 60), "");
}

TEST(LunarArguments, AtJ2000TheyAreTheConstantTerms)
{
    TLunarArguments args = LunarArguments(0);
    EXPECT_DOUBLE_EQ(args.Lprime, 3.81034102259053);
    EXPECT_DOUBLE_EQ(args.D, 5.19846674102744);
    EXPECT_DOUBLE_EQ(args.M, 6.24006012726234);
    EXPECT_DOUBLE_EQ(args.Mprime, 2.35555589865365);
    EXPECT_DOUBLE_EQ(args.F, 1.6279052330321);
    EXPECT_EQ(args.E, 1);
    EXPECT_EQ(args.E2, 1);
}

// The mean arguments are the polynomials of the theory as first published
// (Meeus, 1st ed., 1991); the second edition's revised constants put L' and
// the arguments up to 7e-6 degree (0.03") apart at the example's date.
constexpr double kArgumentEditions = 1e-5;   // degrees

TEST(LunarArguments, MeeusExample47a)
{
    TLunarArguments args = LunarArguments(SeriesTestData::CenturiesFromJ2000(kExampleDay));
    const struct {
        const char* quantity;
        double value;   // degrees
    } cases[] = {{"Moon Lprime", args.Lprime}, {"Moon D", args.D}, {"Moon M", args.M},
                 {"Moon Mprime", args.Mprime}, {"Moon F", args.F}};
    for (const auto& c : cases)
        EXPECT_NEAR(Degrees(c.value), SeriesTestData::WorkedExample("47.a", c.quantity),
                    kArgumentEditions)
            << c.quantity;
    EXPECT_NEAR(args.E, SeriesTestData::WorkedExample("47.a", "Moon E"), 1e-6);
    EXPECT_DOUBLE_EQ(args.E2, args.E * args.E);
}

TEST(LunarSeries, FullSeriesMeeusExample47a)
{
    ASSERT_EQ(CheckLunarTerms(MeeusTables()), "");
    TSphericalVector moon = Zero();
    AddLunarSeries(MeeusTables(), 0, kLunarTermCount,
                   SeriesTestData::CenturiesFromJ2000(kExampleDay), moon);
    double longitude = SeriesTestData::WorkedExample(
        "47.a", "Moon geocentric lambda (mean equinox of date; no nutation)");
    EXPECT_NEAR(Degrees(moon.longitude), longitude, kArgumentEditions);
    EXPECT_NEAR(Degrees(moon.latitude),
                SeriesTestData::WorkedExample("47.a", "Moon geocentric beta"), 2e-6);
    // Kilometres per AU of the IAU (2012); the series' own factor differs by 3e-10.
    EXPECT_NEAR(moon.radius * kKilometresPerAU,
                SeriesTestData::WorkedExample("47.a", "Moon distance Delta"), 0.1);
}

TEST(LunarSeries, RefiningAtTheSameDateAddsTheAdditiveTermsOnce)
{
    double T = SeriesTestData::CenturiesFromJ2000(kExampleDay);
    TSphericalVector refined = Zero();
    AddLunarSeries(MeeusTables(), 0, 25, T, refined);
    AddLunarSeries(MeeusTables(), 25, 60, T, refined);
    TSphericalVector direct = Zero();
    AddLunarSeries(MeeusTables(), 0, 60, T, direct);
    EXPECT_NEAR(refined.longitude, direct.longitude, 1e-14);
    EXPECT_NEAR(refined.latitude, direct.latitude, 1e-14);
    EXPECT_NEAR(refined.radius, direct.radius, 1e-16);

    // A refinement with no further terms leaves the position as it is.
    TSphericalVector again = direct;
    AddLunarSeries(MeeusTables(), 60, 60, T, again);
    EXPECT_EQ(again.longitude, direct.longitude);
    EXPECT_EQ(again.latitude, direct.latitude);
    EXPECT_EQ(again.radius, direct.radius);
}

TEST(LunarSeries, LowAccuracySeriesStaysNearTheFullOne)
{
    // The short series leaves out terms up to 0.06 degree in longitude and
    // a few hundred kilometres in distance; their sum stays well inside
    // these bounds over a month.
    for (double day = 0; day < 30; day += 1.5) {
        double T = SeriesTestData::CenturiesFromJ2000(kExampleDay + day);
        TSphericalVector full = Zero();
        AddLunarSeries(MeeusTables(), 0, kLunarTermCount, T, full);
        TSphericalVector low = LowAccuracyMoon(T);
        EXPECT_NEAR(Degrees(NormalizeSignedAngle(low.longitude - full.longitude)), 0, 0.3) << day;
        EXPECT_NEAR(Degrees(low.latitude - full.latitude), 0, 0.1) << day;
        EXPECT_NEAR((low.radius - full.radius) * kKilometresPerAU, 0, 1500) << day;
        EXPECT_GE(low.longitude, 0);
        EXPECT_LT(low.longitude, kTwoPi);
    }
}

TEST(LunarSeries, MultipliersBeyondTheTablesAreRefused)
{
    TLunarData data = MeeusTables();
    data.terms[7].arg.D = 5;
    EXPECT_EQ(CheckLunarTerms(data), "lunar longitude term 7: multiplier beyond the tables");
    data = MeeusTables();
    data.latitudeTerms[59].arg.M = -3;
    EXPECT_EQ(CheckLunarTerms(data), "lunar latitude term 59: multiplier beyond the tables");
}

TEST(LunarElongation, GrowsEastwardFromNewMoon)
{
    const TVector sun(0.3, 0.95, 0.0002);
    double sunLongitude = std::atan2(0.95, 0.3);
    const struct {
        double eastOfSun;   // radians
    } cases[] = {{0}, {0.5}, {kTwoPi / 4}, {3.141592653589793}, {4.0}, {6.2}};
    for (const auto& c : cases) {
        double longitude = sunLongitude + c.eastOfSun;
        // The Moon's latitude plays no part.
        TVector moon(0.0025 * std::cos(longitude), 0.0025 * std::sin(longitude), 0.0002);
        EXPECT_NEAR(NormalizeSignedAngle(LunarElongation(moon, sun) - c.eastOfSun), 0, 1e-9)
            << c.eastOfSun;
    }
}

TEST(LunarElongation, ASunOutOfTheEclipticIsReported)
{
    TestSupport::AssertionCollector assertions;
    double angle = LunarElongation(TVector(-1, 0, 0.5), TVector(1, 0, 0.002));
    EXPECT_EQ(assertions.Count("!(fabs(earthSunVector.z) < 1e-3)"), 1u);
    EXPECT_NEAR(angle, 3.141592653589793, 1e-12);
}
