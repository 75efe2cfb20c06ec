// The term series: level and span choice, summing the VSOP87D theory against
// the authors' check positions, and refinement from a coarse level.
#include "astronomy/AstroConstants.h"
#include "astronomy/UTermSeries.h"

#include "assertion_log.h"
#include "series_test_data.h"

#include "astronomy/UFunMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {


// The theory's terms of the eight planets and each planet's ranges, read
// from the term index (little-endian int16 pairs, 72 bytes a slot) and the
// terms file (three big-endian doubles a term).
struct TVsopTheory {
    std::vector<PlanetTerm> terms;
    // Indexed by planet slot, 1 to 8; entry 0 stays empty.
    TTermRanges ranges[9] = {};
};

double BigEndianDouble(const unsigned char* bytes)
{
    // Shifting the bytes in from the most significant one gives the same bits on a host of either
    // byte order. memcpy then reinterprets them as a double without breaking the aliasing rules.
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | bytes[i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

const TVsopTheory& Theory()
{
    // Both files are read once, on the first call, and shared by every test that asks for the
    // theory.
    static const TVsopTheory theory = [] {
        TVsopTheory t;
        using SeriesTestData::PlanetTermsFile;
        std::string terms = SeriesTestData::ReadWhole(PlanetTermsFile("vsop87d.terms"));
        std::string index = SeriesTestData::ReadWhole(PlanetTermsFile("vsop87d.index"));
        auto termBytes = reinterpret_cast<const unsigned char*>(terms.data());
        // The bound at + 24 leaves out an incomplete term at the end of the file, so no read goes
        // past the data.
        for (std::size_t at = 0; at + 24 <= terms.size(); at += 24)
            t.terms.push_back({BigEndianDouble(termBytes + at), BigEndianDouble(termBytes + at + 8),
                               BigEndianDouble(termBytes + at + 16)});
        for (int slot = 1; slot <= 8; ++slot)
            SeriesTestData::ReadTermRanges(index, slot, t.ranges[slot]);
        return t;
    }();
    return theory;
}

int PlanetSlot(const std::string& name)
{
    static const std::map<std::string, int> slots = {
        {"Mercury", 1}, {"Venus", 2}, {"Earth", 3}, {"Mars", 4},
        {"Jupiter", 5}, {"Saturn", 6}, {"Uranus", 7}, {"Neptune", 8}};
    auto found = slots.find(name);
    // An unknown name gives 0, which is no planet's slot, so the caller can test for it.
    return found == slots.end() ? 0 : found->second;
}

// Count tables that keep, per level, a growing share of each series, the
// same for every span. Power 5 gains no terms from level 1 to level 3, so
// refining across those levels has a power with nothing to add.
void MakeCountTables(const TTermRanges& ranges, TTermCountTables& outTables)
{
    const double shares[kTermLevels] = {0.02, 0.1, 0.3, 0.6, 1.0};
    for (int c = 0; c < kTermCoordinates; ++c) {
        for (int i = 0; i < kTermSpans; ++i) {
            for (int j = 0; j < kTermLevels; ++j) {
                for (int k = 0; k < kTermPowers; ++k) {
                    // The conversion drops fractions: a power 5 series of 10 terms keeps 0, 1, 1,
                    // 1 and 10 terms at levels 0 to 4, while another power with 10 terms keeps 0,
                    // 1, 3, 6 and 10. Counts do not shrink from one level to the next, and level 4
                    // keeps the whole series, so none exceeds its range.
                    double share = k == 5 && j >= 1 && j <= 3 ? shares[1] : shares[j];
                    outTables[c][i][j][k] = SInt32(ranges[c][k].count * share);
                }
            }
        }
    }
}

TSphericalVector Zero()
{
    return TSphericalVector(0, 0, 0);
}

} // namespace

TEST(TermSeriesLevels, TablesFollowTheirRules)
{
    const SInt32 levels[] = {4600, 1012, 222, 48, 10, 0};
    const SInt32 spans[] = {148, 1185, 4000};
    // The accuracy table has one entry more than there are levels, hence the <=; its last value is
    // 0.
    for (int j = 0; j <= kTermLevels; ++j)
        EXPECT_EQ(gTermAccuracyLevels[j], levels[j]) << "level " << j;
    for (int i = 0; i < kTermSpans; ++i)
        EXPECT_EQ(gTermSpanYears[i], spans[i]) << "span " << i;
}

TEST(TermSeriesLevels, AccuracyChoosesTheCoarsestLevelWithinIt)
{
    struct Case {
        double accuracy;   // radians
        SInt16 level;
        SInt16 lowGradeLevel;
    };
    // Accuracies are cut to whole arcseconds before they are compared. 4600.5 becomes 4600 and
    // still meets level 0, while 4599.5 becomes 4599 and needs level 1. If no level is fine
    // enough, the last one, 4, is taken. Low grade goes no finer than level 1.
    const Case cases[] = {
        {0.1, 0, 0},                                 // 20626"
        {4600.5 * kRadiansPerArcsecond, 0, 0},
        {4599.5 * kRadiansPerArcsecond, 1, 1},
        {0.01, 1, 1},                                // 2062"
        {222.5 * kRadiansPerArcsecond, 2, 1},
        {48.5 * kRadiansPerArcsecond, 3, 1},
        {47.5 * kRadiansPerArcsecond, 4, 1},
        {1e-6, 4, 1},                                // 0" after truncation
        {0, 4, 1},
    };
    for (const Case& c : cases) {
        TTermLevelChoice choice = ChooseTermLevel(c.accuracy, 0, false);
        EXPECT_EQ(choice.level, c.level) << c.accuracy;
        // The accuracy reported is that of the level, not the one asked for: a request for 0
        // reports 10 arcseconds.
        EXPECT_DOUBLE_EQ(choice.accuracyReached,
                         gTermAccuracyLevels[c.level] * kRadiansPerArcsecond);

        // A new collector for each case, made after the normal call, so the single assertion
        // counted belongs to the low-grade call.
        TestSupport::AssertionCollector assertions;
        EXPECT_EQ(ChooseTermLevel(c.accuracy, 0, true).level, c.lowGradeLevel) << c.accuracy;
        EXPECT_EQ(assertions.Count("fPlanetSettings->fLowGradeAccuracy"), 1u);
    }
}

TEST(TermSeriesLevels, DistanceFromJ2000ChoosesTheSpan)
{
    const struct {
        double centuries;
        // The date's distance from J2000 in years is compared with 148 and 1185, limits included
        // and regardless of sign: 1.48 centuries is span 0, 1.49 is span 1. Dates beyond the 4000
        // years of the last span still use it, even 1e9 centuries away, a number of years too
        // large for 32 bits.
        SInt16 span;
    } cases[] = {{0, 0},      {1.48, 0}, {-1.48, 0},  {1.49, 1}, {11.85, 1},
                 {-11.86, 2}, {-20, 2},  {40.01, 2},  {-1e9, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(ChooseTermLevel(0.01, c.centuries, false).span, c.span) << c.centuries;
}

TEST(TermSeriesLevels, WantedCountsComeFromTheChosenTable)
{
    TTermCountTables tables;
    for (int c = 0; c < kTermCoordinates; ++c)
        for (int i = 0; i < kTermSpans; ++i)
            for (int j = 0; j < kTermLevels; ++j)
                for (int k = 0; k < kTermPowers; ++k)
                    tables[c][i][j][k] = 1000 * c + 100 * i + 10 * j + k;
    // Each count spells out its own indices, since every index is below 10. Level 3 and span 2 for
    // coordinate 1 and power 4 give 1000 + 200 + 30 + 4 = 1234, so swapping level and span would
    // show.
    TTermCounts wanted;
    WantedTermCounts(tables, {3, 2, 0}, wanted);
    EXPECT_EQ(wanted[0][0], 230);
    EXPECT_EQ(wanted[1][4], 1234);
    EXPECT_EQ(wanted[2][5], 2235);
}

// Bretagnon & Francou (1988), check file vsop87.chk, version D: every term
// summed gives the printed L, B (radians) and R (AU) to their tenth decimal.
TEST(TermSeriesSum, AllTermsReproduceTheTheorysCheckPositions)
{
    const TVsopTheory& theory = Theory();
    ASSERT_EQ(theory.terms.size(), 31577u);
    auto rows = SeriesTestData::ReadCsv("data/vsop87/vsop87d_check.csv");
    ASSERT_EQ(rows.size(), 80u);
    for (const auto& row : rows) {
        int slot = PlanetSlot(row[0]);
        ASSERT_NE(slot, 0) << row[0];
        const TTermRanges& ranges = theory.ranges[slot];
        // Nothing is used yet and each whole series is wanted, so the sum runs over all the
        // planet's terms.
        TTermCounts used = {}, wanted;
        for (int c = 0; c < kTermCoordinates; ++c)
            for (int k = 0; k < kTermPowers; ++k)
                wanted[c][k] = ranges[c][k].count;
        TSphericalVector position = Zero();
        AddTermSeries(theory.terms.data(), ranges, used, wanted,
                      SeriesTestData::CenturiesFromJ2000(std::stod(row[1])), position);
        std::string where = row[0] + " " + row[2];
        // Comparing through the signed angle keeps two longitudes on either side of 0 from
        // appearing a full circle apart. The two checks after it make sure that the sum itself is
        // reduced to one turn.
        EXPECT_NEAR(NormalizeSignedAngle(position.longitude - std::stod(row[3])), 0, 1e-9) << where;
        EXPECT_GE(position.longitude, 0) << where;
        EXPECT_LT(position.longitude, kTwoPi) << where;
        EXPECT_NEAR(position.latitude, std::stod(row[4]), 1e-9) << where;
        EXPECT_NEAR(position.radius, std::stod(row[5]), 1e-9) << where;
    }
}

TEST(TermSeriesSum, RefiningAtTheSameDateEqualsTheFinerLevelDirectly)
{
    const TVsopTheory& theory = Theory();
    for (int slot : {3, 5}) {   // the Earth and Jupiter
        const TTermRanges& ranges = theory.ranges[slot];
        TTermCountTables tables;
        MakeCountTables(ranges, tables);
        ASSERT_EQ(CheckTermData(ranges, tables, SInt32(theory.terms.size())), "");
        double T = SeriesTestData::CenturiesFromJ2000(2415020.0);
        // 1031 arcseconds meets the 1012 of level 1 but not the 4600 of level 0; 61 meets the 48
        // of level 3 but not the 222 of level 2.
        TTermLevelChoice coarse = ChooseTermLevel(0.005, T, false);    // 1031"
        TTermLevelChoice fine = ChooseTermLevel(3e-4, T, false);      // 61"
        ASSERT_EQ(coarse.level, 1);
        ASSERT_EQ(fine.level, 3);

        TTermCounts none = {}, level1, level3;
        WantedTermCounts(tables, coarse, level1);
        WantedTermCounts(tables, fine, level3);
        TSphericalVector refined = Zero();
        AddTermSeries(theory.terms.data(), ranges, none, level1, T, refined);
        // Adds just the terms between the two sets of counts. This works because refined already
        // holds the level 1 sum for the same T; with another date the old terms would be wrong and
        // would stay in the result.
        AddTermSeries(theory.terms.data(), ranges, level1, level3, T, refined);
        TSphericalVector direct = Zero();
        AddTermSeries(theory.terms.data(), ranges, none, level3, T, direct);
        // The terms are added in a different order in the two sums, so they may differ by rounding
        // and are not compared exactly.
        EXPECT_NEAR(refined.longitude, direct.longitude, 1e-13) << slot;
        EXPECT_NEAR(refined.latitude, direct.latitude, 1e-13) << slot;
        EXPECT_NEAR(refined.radius, direct.radius, 1e-13) << slot;

        // Back to the coarse counts at the same date: nothing is taken away
        // or added again.
        TSphericalVector again = direct;
        // Where fewer terms are wanted than are already used, the position stays at the finer sum,
        // bit for bit.
        AddTermSeries(theory.terms.data(), ranges, level3, level1, T, again);
        EXPECT_EQ(again.longitude, direct.longitude);
        EXPECT_EQ(again.latitude, direct.latitude);
        EXPECT_EQ(again.radius, direct.radius);
    }
}

TEST(TermSeriesSum, PowersAreWeightedByMillenniaAndTheLongitudeIsReduced)
{
    // One term per power, A = 1, B = 0, C = 0: the sum is 1 + tau + ... + tau^5.
    PlanetTerm terms[6];
    TTermRanges ranges = {};
    TTermCounts used = {}, wanted = {};
    for (int k = 0; k < kTermPowers; ++k) {
        terms[k] = {1, 0, 0};
        // Longitude and radius share the same six terms, one for each power. The latitude has
        // neither ranges nor counts and must stay 0.
        ranges[0][k] = ranges[2][k] = {k, 1};
        wanted[0][k] = wanted[2][k] = 1;
    }
    TSphericalVector position = Zero();
    // 20 centuries are 2 millennia, so the powers add up to 1 + 2 + 4 + 8 + 16 + 32 = 63. The
    // longitude loses ten full turns and is left with about 0.168, while the radius keeps 63.
    AddTermSeries(terms, ranges, used, wanted, 20, position);   // tau = 2
    EXPECT_DOUBLE_EQ(position.radius, 63);
    EXPECT_NEAR(position.longitude, 63 - 10 * kTwoPi, 1e-12);
    EXPECT_EQ(position.latitude, 0);
}

TEST(TermSeriesData, RangesAndCountsOutsideTheBlockAreRefused)
{
    TTermRanges ranges;
    // The 18 series of 10 terms lie end to end: the last starts at 170 and ends exactly at 180,
    // which is still accepted. The zero counts in the tables are valid too.
    for (int c = 0; c < kTermCoordinates; ++c)
        for (int k = 0; k < kTermPowers; ++k)
            ranges[c][k] = {10 * (6 * c + k), 10};
    TTermCountTables tables = {};
    EXPECT_EQ(CheckTermData(ranges, tables, 180), "");

    TTermRanges pastEnd;
    std::memcpy(pastEnd, ranges, sizeof ranges);
    // Starts inside the block but would end at 185. The other ranges stay valid, so the message
    // must name this one.
    pastEnd[2][5] = {175, 10};
    EXPECT_EQ(CheckTermData(pastEnd, tables, 180),
              "radius terms of power 5: range outside the 180 terms of the data block");
    TTermRanges negative;
    std::memcpy(negative, ranges, sizeof ranges);
    negative[1][0] = {-1, 5};
    EXPECT_EQ(CheckTermData(negative, tables, 180),
              "latitude terms of power 0: range outside the 180 terms of the data block");

    // The ranges are good again here, so the refusal comes from the count: 11 of the 10 terms that
    // power 3 of the longitude has. The -1 below tests the other end.
    tables[0][1][4][3] = 11;
    EXPECT_EQ(CheckTermData(ranges, tables, 180),
              "longitude terms of power 3: count 11 of span 1, level 4 outside its 10 terms");
    tables[0][1][4][3] = -1;
    EXPECT_NE(CheckTermData(ranges, tables, 180), "");
}
