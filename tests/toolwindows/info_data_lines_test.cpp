// The information windows' data lines: the numbers they write, the unit
// text that follows, and the switch points between units.
#include "toolwindows/InfoDataLines.h"

#include "astronomy/AstroConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Radians per Julian century of a body that turns once in that many hours.
double RateOfHours(double hours)
{
    // 229493.3433447344 is 2 pi x 36525, the radians of one turn a day over a Julian century; 24 /
    // hours then gives the turns per day, so 48 hours yields half that rate.
    return 229493.3433447344 * 24 / hours;
}

TEST(InfoDataLines, StarDistancesKeepOneDecimalOnlyNearerThanTenParsecs)
{
    // The switch is made on the parsecs, not on the light years shown: 9.99 parsecs is 32.58 and
    // keeps its decimal, 10.0 is 32.62 and rounds to 33.
    struct {
        double parsecs;
        const char* number;
        SInt16 item;
    } const cases[] = {
        {9.99, "32.6", InfoItem::kLightYears},   // 32.5837...
        {10.0, "33", InfoItem::kLightYears},
        {1.3, "4.2", InfoItem::kLightYears},
        {0.0, "", InfoItem::kMissing},
    };
    for (const auto& c : cases) {
        const SDataLine line = StarDistanceLine(c.parsecs);
        EXPECT_EQ(line.number, c.number) << c.parsecs;
        EXPECT_EQ(line.item, c.item) << c.parsecs;
    }
}

TEST(InfoDataLines, RotationShowsHoursUpToAHundredAndDaysBeyond)
{
    // Exactly 100 hours still counts as hours, while 101 becomes 101 / 24 = 4.2083 days. The limit
    // is held against the signed period, so -5832 hours stays in hours despite its length.
    struct {
        double rate;
        const char* number;
        SInt16 item;
    } const cases[] = {
        {RateOfHours(100), "100.0000", InfoItem::kHours},
        {RateOfHours(101), "4.2083", InfoItem::kDays},
        {RateOfHours(23.9345), "23.9345", InfoItem::kHours},
        {-RateOfHours(243.0 * 24), "-5832.0000", InfoItem::kHours},   // retrograde: negative hours
        // No rotation: the missing-value text, never an infinite period.
        {0.0, "", InfoItem::kMissing},
        {std::numeric_limits<double>::quiet_NaN(), "", InfoItem::kMissing},
    };
    for (const auto& c : cases) {
        const SDataLine line = RotationPeriodLine(c.rate);
        EXPECT_EQ(line.number, c.number) << c.rate;
        EXPECT_EQ(line.item, c.item) << c.rate;
    }
}

TEST(InfoDataLines, OrbitalPeriodsUpToTwoYearsAreInDays)
{
    // The limit of two years is inclusive: 2 x 365.25 = 730.5 days.
    EXPECT_EQ(OrbitalPeriodLine(2.0).number, "730.5000");
    EXPECT_EQ(OrbitalPeriodLine(2.0).item, InfoItem::kDays);
    EXPECT_EQ(OrbitalPeriodLine(2.5).number, "2.5000");
    EXPECT_EQ(OrbitalPeriodLine(2.5).item, InfoItem::kYears);
    // The Earth's mean longitude goes round once a year: 2 pi x 100 radians
    // a Julian century.
    EXPECT_NEAR(OrbitalYears(200 * kPi), 1.0, 1e-12);
    // A rate of zero or below gives exactly 0 years, not an infinite or negative period.
    EXPECT_EQ(OrbitalYears(0), 0.0);
    EXPECT_EQ(OrbitalYears(-1), 0.0);
}

TEST(InfoDataLines, TheMoonsPhaseNamesEachQuarterWithinHalfADay)
{
    // Half a day is pi / 29.53 = 0.106 radians of phase. So 0.1 is still new moon (1) and 0.2 is
    // past it (2); 6.2 lies 0.083 short of a full circle and wraps round to 1.
    struct {
        double angle;
        SInt16 item;
    } const cases[] = {
        {0.0, 1}, {0.1, 1}, {0.2, 2}, {1.5, 3}, {1.7, 4}, {3.1, 5},
        {3.3, 6}, {4.7, 7}, {4.9, 8}, {6.2, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LunarPhaseItem(c.angle), c.item) << c.angle;
}

TEST(InfoDataLines, TheMoonsQuarterLineCountsSinceTheLastOrUntilTheNext)
{
    constexpr double kMonth = 29.530588853;
    // The nearer quarter wins: 0.5 is 2.35 days past new moon but 5.03 short of first quarter, so
    // it counts since; 1.0 is nearer to first quarter and counts until.
    struct {
        double angle;
        SInt16 item;
        double days;
    } const cases[] = {
        {0.5, 9, 0.5 / (2 * kPi) * kMonth},                  // since new
        {1.0, 14, (kPi / 2 - 1.0) / (2 * kPi) * kMonth},    // until first quarter
        {3.5, 11, (3.5 - kPi) / (2 * kPi) * kMonth},        // since full
        {6.0, 13, (2 * kPi - 6.0) / (2 * kPi) * kMonth},    // until new
    };
    for (const auto& c : cases) {
        const SDataLine line = LunarQuarterLine(c.angle);
        EXPECT_EQ(line.item, c.item) << c.angle;
        EXPECT_NEAR(std::stod(line.number), c.days, 0.005) << c.angle;
    }
    // The first asterisk alone is replaced.
    EXPECT_EQ(FillTemplate("* days since new moon, * more", "2.38"), "2.38 days since new moon, * more");
    EXPECT_EQ(FillTemplate("no mark", "2.38"), "no mark");
}

TEST(InfoDataLines, TheSerpentsTwoHalvesShareOneGenitive)
{
    // Indexes count from 0 and items from 1, until 75 and 76 share item 76; from there on the item
    // equals the index.
    EXPECT_EQ(GenitiveItem(0), 1);
    EXPECT_EQ(GenitiveItem(74), 75);
    EXPECT_EQ(GenitiveItem(75), 76);
    EXPECT_EQ(GenitiveItem(76), 76);
    EXPECT_EQ(GenitiveItem(77), 77);
    EXPECT_EQ(GenitiveItem(88), 88);
}

TEST(InfoDataLines, ACustomWindowHasARowForEachNamedFieldAndEachValue)
{
    // The rows reach to the last named field (an index, -1 for none) or the last value, whichever
    // is further; empty ones between still take a row, as "x" at index 6 gives 7.
    const std::string fiveValues[8] = {"a", "b", "c", "d", "e", "", "", ""};
    EXPECT_EQ(CustomFieldRows(2, fiveValues), 5);
    EXPECT_EQ(CustomFieldRows(2, fiveValues) * kCustomRowHeight, 70);
    const std::string gap[8] = {"", "", "", "", "", "", "x", ""};
    EXPECT_EQ(CustomFieldRows(1, gap), 7);
    const std::string none[8] = {};
    EXPECT_EQ(CustomFieldRows(-1, none), 0);
    EXPECT_EQ(CustomFieldRows(7, none), 8);
}

TEST(InfoDataLines, EventPanesFollowTheSearchStatus)
{
    struct {
        SInt16 status;
        UInt8 rise, transit, set;
    } const cases[] = {
        {0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 0, 2}, {3, 3, 3, 3}, {4, 0, 0, 4}, {5, 4, 0, 0},
    };
    for (const auto& c : cases) {
        // Filled with 9, which no status yields, so that an expected 0 proves the pane was
        // written.
        UInt8 states[3] = {9, 9, 9};
        ASSERT_TRUE(EventPaneStates(c.status, states)) << c.status;
        EXPECT_EQ(states[0], c.rise) << c.status;
        EXPECT_EQ(states[1], c.transit) << c.status;
        EXPECT_EQ(states[2], c.set) << c.status;
    }
    UInt8 states[3] = {7, 7, 7};
    EXPECT_FALSE(EventPaneStates(6, states));
    EXPECT_EQ(states[0], 7);
}

} // namespace
