// The ninth planet's series against Meeus, Astronomical Algorithms, 2nd ed.
// (1998), table 37.A and example 37.a.
#include "astronomy/UPlutoSeries.h"

#include "series_test_data.h"

#include "astronomy/UFunMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Example 37.a: 1992 October 13.0 TD.
constexpr double kExampleDay = 2448908.5;

// Table 37.A in its own units, as the planet data file holds it.
struct TPlutoTables {
    // Parallel arrays: the multipliers at index i belong to the coefficients at index i, so rows
    // must be added to both together.
    std::vector<TPlutoMultipliers> multipliers;
    std::vector<TPlutoCoefficients> coefficients;
};

const TPlutoTables& MeeusTables()
{
    // The lambda runs on the first call only; later calls share the same const tables, so a test
    // that wants altered terms has to copy them.
    static const TPlutoTables tables = [] {
        TPlutoTables t;
        auto rows = SeriesTestData::ReadCsv("data/meeus/table37a_pluto_periodic_terms.csv");
        for (const auto& row : rows) {
            // Columns 1 to 3 are the multiples of J, S and P, in that order; column 0 is not read.
            t.multipliers.push_back({SInt16(std::stoi(row[1])), SInt16(std::stoi(row[2])),
                                     SInt16(std::stoi(row[3]))});
            TPlutoCoefficients c;
            // The six coefficients follow the multipliers, in columns 4 to 9.
            for (int k = 0; k < 6; ++k)
                c.values[k] = std::stod(row[4 + k]);
            t.coefficients.push_back(c);
        }
        // A non-fatal check, reported under whichever test loads the tables first.
        EXPECT_EQ(t.multipliers.size(), std::size_t(kPlutoTermCount));
        return t;
    }();
    return tables;
}

// Takes the position by value and returns the advanced copy, so calls can be nested, each refining
// the result of the one inside it. The date is always the example's.
TSphericalVector Series(SInt32 used, SInt32 wanted, TSphericalVector position)
{
    AddPlutoSeries(MeeusTables().multipliers.data(), MeeusTables().coefficients.data(), used,
                   wanted, SeriesTestData::CenturiesFromJ2000(kExampleDay), position);
    return position;
}

TSphericalVector Zero()
{
    return TSphericalVector(0, 0, 0);
}

} // namespace

// Every term and the constant parts, to the example's last digit.
TEST(PlutoSeries, AllTermsMeeusExample37a)
{
    // An empty string means the terms are accepted; a refusal stops the test before the series is
    // evaluated.
    ASSERT_EQ(CheckPlutoTerms(MeeusTables().multipliers.data(), kPlutoTermCount), "");
    TSphericalVector pluto = Series(0, kPlutoTermCount, Zero());
    EXPECT_NEAR(pluto.longitude * kDegreesPerRadian,
                SeriesTestData::WorkedExample("37.a", "Pluto heliocentric l (J2000)"), 1e-5);
    EXPECT_NEAR(pluto.latitude * kDegreesPerRadian,
                SeriesTestData::WorkedExample("37.a", "Pluto heliocentric b (J2000)"), 1e-5);
    EXPECT_NEAR(pluto.radius,
                SeriesTestData::WorkedExample("37.a", "Pluto radius vector r"), 1e-6);
}

TEST(PlutoSeries, RefiningAtTheSameDateEqualsTheFinerLevelDirectly)
{
    TSphericalVector direct = Series(0, kPlutoTermCount, Zero());
    // From the terms in P alone, through those in S and P, to all of them.
    TSphericalVector refined = Series(14, kPlutoTermCount, Series(5, 14, Series(0, 5, Zero())));
    EXPECT_NEAR(refined.longitude, direct.longitude, 1e-13);
    EXPECT_NEAR(refined.latitude, direct.latitude, 1e-13);
    EXPECT_NEAR(refined.radius, direct.radius, 1e-12);
    // The refined longitude must also come out reduced to one turn, zero included and a full turn
    // excluded.
    EXPECT_GE(refined.longitude, 0);
    EXPECT_LT(refined.longitude, kTwoPi);
}

TEST(PlutoSeries, TermsOutOfTheirOrderAreRefused)
{
    const struct {
        // The term is a zero-based index into the table, and the message quotes the same number.
        SInt32 term;
        TPlutoMultipliers multipliers;
        const char* fault;
    } cases[] = {
        {5, {0, 1, 0}, "ninth-planet term 5: multiple of S before term 6"},
        {13, {1, 0, 0}, "ninth-planet term 13: multiple of J before term 14"},
        {20, {0, 0, 7}, "ninth-planet term 20: multiplier beyond 3 J, 2 S or 6 P"},
        {30, {-4, 0, 0}, "ninth-planet term 30: multiplier beyond 3 J, 2 S or 6 P"},
        {40, {0, 3, 0}, "ninth-planet term 40: multiplier beyond 3 J, 2 S or 6 P"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that exactly one row is altered and the shared table
        // stays intact.
        std::vector<TPlutoMultipliers> multipliers = MeeusTables().multipliers;
        multipliers[c.term] = c.multipliers;
        EXPECT_EQ(CheckPlutoTerms(multipliers.data(), kPlutoTermCount), c.fault);
    }
}

TEST(PlutoSeries, EclipticOfJ2000TurnsToTheEquatorOfJ2000)
{
    const double eps = 0.4090926292045318;   // IAU 1976 obliquity at J2000
    const struct {
        // Longitude, latitude and radius; the first case has radius 2 to show that distance is
        // kept.
        TSphericalVector ecliptic;
        TVector equatorial;
    } cases[] = {
        {{0, 0, 2}, {2, 0, 0}},                                               // the equinox stays
        {{kTwoPi / 4, 0, 1}, {0, std::cos(eps), std::sin(eps)}},              // solstice, north
        {{0, kTwoPi / 4, 1}, {0, -std::sin(eps), std::cos(eps)}},             // ecliptic pole
    };
    for (const auto& c : cases) {
        // The expected vectors are a turn about the x axis by eps: y becomes (0, cos eps, sin eps)
        // and z becomes (0, -sin eps, cos eps).
        TVector v = PlutoEquatorialJ2000(c.ecliptic);
        EXPECT_NEAR(v.x, c.equatorial.x, 1e-15);
        EXPECT_NEAR(v.y, c.equatorial.y, 1e-15);
        EXPECT_NEAR(v.z, c.equatorial.z, 1e-15);
    }
}
