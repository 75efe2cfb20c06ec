// Satellite orbits read from and written as two-line element text.
#include "astronomy/AstroConstants.h"
#include "astronomy/Calendar.h"
#include "astronomy/SmallBodyElements.h"
#include "astronomy/TwoLineElements.h"
#include "toolbox/TbEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Beeps heard since the count was last set to 0. SetUp clears it, and the test of malformed lines
// clears it again before the call it judges, so that parsing the good set first cannot blur the
// count.
int sBeeps = 0;

// The argument is dropped because the tests ask how often a beep came, not which one.
void CountBeep(SInt16)
{
    ++sBeeps;
}

const TwoLineBounds kAboutEarth{kEarthMass, kMinPerihelionDistance, kMaxPerihelionDistance};

// Two published sets: the verification set of catalogue number 5 and the
// space station's set of 2008 day 264.
const std::string kSet5Line1 = "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-4 0  4753";
// Some columns are packed. The eccentricity has an implied "0.", so 1859667 means 0.1859667, and
// the end runs three fields together: mean motion 10.82419157, revolution 41366 and checksum 7.
const std::string kSet5Line2 = "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157413667";
// 08264.51782528 is year 08, day 264.51782528. The rate in this line is negative, which makes it
// the case that is held at 0 on reading.
const std::string kStationLine1 = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
const std::string kStationLine2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";

// Converts the elements' per-century rates to the reference reader's per-minute ones: divide once
// for a mean motion, twice for its rate of change.
constexpr double kMinutesPerCentury = kDaysPerJulianCentury * 1440;

// What an independent reader makes of the two sets: the values below were
// computed once with python3-sgp4 2.15 (Debian package), Satrec.twoline2rv
// on the lines above, fields inclo, nodeo, ecco, argpo, mo, no_kozai
// (radians a minute), ndot (radians a minute squared), jdsatepoch +
// jdsatepochF (universal time), satnum, elnum and revnum.
struct PublishedSet {
    const std::string& line1;
    const std::string& line2;
    double inclination, node, eccentricity, argument, meanAnomaly;
    // The lines count in revolutions and days, the table in radians and minutes: 10.82419157
    // revolutions a day times two pi over 1440 gives 0.0472294 radians a minute.
    double meanMotionPerMinute, rateOfMeanMotionPerMinute2, universalJulianDate;
    SInt32 catalogueNumber, elementSetNumber, revolutionNumber;
};

// Each date is given as the midnight that starts the day plus the fraction from the line, so it
// can be checked by eye: day 179.78495062 of 2000 is 2451722.5 + 0.78495062.
const PublishedSet kPublished[] = {
    {kSet5Line1, kSet5Line2, 0.5980929187319208, 6.08638547138321, 0.1859667, 5.790416027488515,
     0.3373093125574321, 0.04722944544077857, 6.96919666594958e-13, 2451722.5 + 0.78495062, 5, 475,
     41366},
    {kStationLine1, kStationLine2, 0.9013159509979036, 4.319038890874972, 0.0006703,
     2.278282992383318, 5.672822723806145, 0.06859691081788306, -6.611646576131298e-11,
     2454729.5 + 0.51782528, 25544, 292, 56353},
};

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
// parse the caller still gets an object, and the test carries on.
TSmallBodyElements Parsed(const std::string& line1, const std::string& line2)
{
    TSmallBodyElements elements;
    EXPECT_TRUE(ParseTwoLineElements(line1, line2, kAboutEarth, elements));
    return elements;
}

// A pair lets the callers unpack the two lines by name and compare two whole renderings with a
// single ==.
std::pair<std::string, std::string> Written(const TOrbitalElements& elements)
{
    std::pair<std::string, std::string> lines;
    WriteTwoLineElements(elements, lines.first, lines.second);
    return lines;
}

class TwoLineElementsTest : public testing::Test {
protected:
    void SetUp() override
    {
        TbSetBeepListenerForTesting(CountBeep);
        sBeeps = 0;
    }
    // Takes the listener off again, so that it hears nothing outside this fixture's tests.
    void TearDown() override { TbSetBeepListenerForTesting(nullptr); }
};

TEST_F(TwoLineElementsTest, PublishedSetsReadAsAnIndependentReaderReadsThem)
{
    for (const PublishedSet& set : kPublished) {
        SCOPED_TRACE(set.line1);
        const TSmallBodyElements elements = Parsed(set.line1, set.line2);
        // The getters take a time. Asked at the set's own epoch, they give the values as they
        // stand in the lines, before any drift has built up.
        const double T = elements.GetEpoch();
        EXPECT_NEAR(elements.GetInclination(T), set.inclination, 1e-13);
        EXPECT_NEAR(elements.GetNode(T), set.node, 1e-13);
        EXPECT_NEAR(elements.GetEccentricity(T), set.eccentricity, 1e-15);
        EXPECT_NEAR(elements.GetArgumentOfPerihelion(T), set.argument, 1e-12);
        EXPECT_NEAR(elements.GetMeanAnomaly(T), set.meanAnomaly, 1e-12);
        EXPECT_NEAR(elements.GetMeanMotion(T) / kMinutesPerCentury, set.meanMotionPerMinute, 1e-15);
        // The rate is kept in radians per century squared; a negative one
        // (a set's orbit being raised) is held at 0.
        const double rate = std::max(0.0, set.rateOfMeanMotionPerMinute2);
        EXPECT_NEAR(elements.GetMeanMotionRate() / (kMinutesPerCentury * kMinutesPerCentury), rate,
                    1e-24);
        // The elements keep dynamical time, 64 s after the set's universal time.
        EXPECT_NEAR(elements.GetEpochJulianDate(), set.universalJulianDate + 64 / kSecondsPerDay, 1e-8);
        // The numbered slots do not follow the table's order: 1 is the catalogue number, 2 the
        // revolution and 3 the element set. For the first set they are 5, 41366 and 475.
        EXPECT_EQ(elements.GetNumber1(), set.catalogueNumber);
        EXPECT_EQ(elements.GetNumber3(), set.elementSetNumber);
        EXPECT_EQ(elements.GetNumber2(), set.revolutionNumber);
    }
    // Sets that read well must stay silent, including the one whose negative rate is replaced by
    // 0.
    EXPECT_EQ(sBeeps, 0);
}

TEST_F(TwoLineElementsTest, ChecksumCountsDigitsAndMinusSigns)
{
    struct Case {
        std::string line;
        char checksum;
    };
    // The digit is the sum modulo 10 over the first 68 columns. In the made-up lines, two ones and
    // two minus signs give 4; a 9 standing in the checksum column itself adds nothing and gives 0;
    // a 1 and 67 minus signs make 68 and give 8.
    const Case cases[] = {
        {kSet5Line1, '3'},
        {kSet5Line2, '7'},
        {kStationLine1, '7'},
        {kStationLine2, '7'},
        // Blanks, ones and minus signs only: each "1" and each "-" counts 1.
        {"1 - -  1" + std::string(60, ' ') + "x", '4'},
        {std::string(68, ' ') + "9", '0'},
        {"1" + std::string(67, '-') + "0", '8'},
    };
    for (const Case& c : cases) {
        std::string line = c.line;
        // Wipes the old digit, so the check passes just when SetTwoLineChecksum has really written
        // the column.
        line[68] = '?';
        SetTwoLineChecksum(line);
        EXPECT_EQ(line.size(), size_t(kTwoLineLength));
        EXPECT_EQ(line[68], c.checksum) << c.line;
        EXPECT_EQ(line.substr(0, 68), c.line.substr(0, 68));
    }
}

TEST_F(TwoLineElementsTest, WrittenSetsHoldTheProgramsOwnRenderingAndReadBackTheSame)
{
    struct Case {
        const std::string& line1;
        const std::string& line2;
        std::string written1, written2;
    };
    // Leading blanks for zeros, placeholders for the ignored fields, as many
    // decimals as the columns hold, the negative rate written as the 0 it
    // became, fresh checksums.
    const Case cases[] = {
        {kSet5Line1, kSet5Line2,
         "1     5  xxxxxxxx  0179.78495062 0.00000023 xxxxxxxx xxxxxxxx 0  4752",
         "2     5 34.26820 348.7242 1859667 331.7664 19.32640 10.8241915741366"},
        {kStationLine1, kStationLine2,
         "1 25544  xxxxxxxx  8264.51782528 0.00000000 xxxxxxxx xxxxxxxx 0  2927",
         "2 25544 51.64160 247.4627 0006703 130.5360 325.0288 15.7212539156353"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line1);
        const TSmallBodyElements elements = Parsed(c.line1, c.line2);
        const auto [line1, line2] = Written(elements);
        // Compares the first 68 columns; the last character of the expected strings takes no part.
        // The checksum is judged below by computing it anew.
        EXPECT_EQ(line1.substr(0, 68), c.written1.substr(0, 68));
        EXPECT_EQ(line2.substr(0, 68), c.written2.substr(0, 68));
        for (const std::string& line : {line1, line2}) {
            ASSERT_EQ(line.size(), size_t(kTwoLineLength));
            // Recomputing on a copy must change nothing, which shows that the written line already
            // carried its right digit.
            std::string checked = line;
            SetTwoLineChecksum(checked);
            EXPECT_EQ(checked, line);
        }

        // Read again, the rendering gives the same elements, and writing
        // those changes no character: nothing creeps from one rewrite to the
        // next.
        const TSmallBodyElements again = Parsed(line1, line2);
        // Both objects are asked at this one moment, so drift between two times cannot pass for a
        // difference in the elements.
        const double T = elements.GetEpoch();
        EXPECT_NEAR(again.GetEpochJulianDate(), elements.GetEpochJulianDate(), 1e-8);
        EXPECT_NEAR(again.GetInclination(T), elements.GetInclination(T), 1e-12);
        EXPECT_NEAR(again.GetNode(T), elements.GetNode(T), 1e-12);
        EXPECT_NEAR(again.GetEccentricity(T), elements.GetEccentricity(T), 1e-15);
        EXPECT_NEAR(again.GetArgumentOfPerihelion(T), elements.GetArgumentOfPerihelion(T), 1e-12);
        EXPECT_NEAR(again.GetMeanAnomaly(T), elements.GetMeanAnomaly(T), 1e-12);
        // The mean motion is some 2.5 million radians a century here, where neighbouring doubles
        // lie about 4.7e-10 apart, so 1e-9 leaves room for little more than the last bit.
        EXPECT_NEAR(again.GetMeanMotion(T), elements.GetMeanMotion(T), 1e-9);
        EXPECT_NEAR(again.GetMeanMotionRate(), elements.GetMeanMotionRate(), 1e-6);
        EXPECT_EQ(again.GetNumber1(), elements.GetNumber1());
        EXPECT_EQ(again.GetNumber2(), elements.GetNumber2());
        EXPECT_EQ(again.GetNumber3(), elements.GetNumber3());
        EXPECT_EQ(Written(again), Written(elements));
    }
}

TEST_F(TwoLineElementsTest, SmallNumbersAndEarlyDaysAreWrittenRightAligned)
{
    TSmallBodyElements elements;
    elements.SetNumber1(123);
    elements.SetNumber3(7);
    // 3005.25 is year 3, day 5.25, so both the one-digit year and the one-digit day need padding.
    // The columns below are " 3" and "  5.25000000".
    elements.SetEpochJulianDate(YearDayToEpoch(3005.25));
    const auto [line1, line2] = Written(elements);
    EXPECT_EQ(line1.substr(2, 5), "  123");
    EXPECT_EQ(line2.substr(2, 5), "  123");
    EXPECT_EQ(line1.substr(18, 2), " 3");
    EXPECT_EQ(line1.substr(20, 12), "  5.25000000");
    EXPECT_EQ(line1.substr(64, 4), "   7");
}

TEST_F(TwoLineElementsTest, EphemerisTypeOneLeavesTheRateAtZero)
{
    struct Case {
        char type;
        std::string derivative;
        double revolutionsPerDaySquared;
    };
    // Each derivative is exactly 10 characters, the width of the field it replaces, so the line
    // keeps its length. A type of 1 gives a rate of 0 whatever the field holds.
    const Case cases[] = {
        {'0', " .00000023", 0.00000023},
        {'1', " .00000023", 0},
        {'1', " 12.345678", 0},
        {'0', " 0.0001abc", 0.0001},   // the leading valid part
        {'0', " abc      ", 0},
    };
    for (const Case& c : cases) {
        std::string line1 = kSet5Line1;
        // The checksum digit is not renewed after these edits, and the line must still be
        // accepted: reading does not depend on that digit.
        line1[62] = c.type;
        line1.replace(33, 10, c.derivative);
        // Starts from a good set with a rate above 0, so a case expecting 0 proves that the parse
        // overwrote the old rate.
        TSmallBodyElements elements = Parsed(kSet5Line1, kSet5Line2);
        ASSERT_TRUE(ParseTwoLineElements(line1, kSet5Line2, kAboutEarth, elements));
        // Undoes the conversion from revolutions a day squared to radians a century squared.
        EXPECT_NEAR(elements.GetMeanMotionRate() / (kTwoPi * kDaysPerJulianCentury * kDaysPerJulianCentury),
                    c.revolutionsPerDaySquared, 1e-15)
            << c.type << c.derivative;
    }
}

TEST_F(TwoLineElementsTest, LinesOfTheWrongLengthOrNumberBeepAndChangeNothing)
{
    struct Case {
        std::string line1, line2;
    };
    // Each line in turn is one character short and one too long; then the two are swapped, given a
    // wrong first character, or empty.
    const Case cases[] = {
        {kStationLine1.substr(0, 68), kStationLine2},
        {kStationLine1, kStationLine2.substr(0, 68)},
        {kStationLine1 + " ", kStationLine2},
        {kStationLine1, kStationLine2 + "0"},
        {kStationLine2, kStationLine1},
        {"3" + kStationLine1.substr(1), kStationLine2},
        {kStationLine1, " " + kStationLine2.substr(1)},
        {"", ""},
    };
    for (const Case& c : cases) {
        TSmallBodyElements elements = Parsed(kSet5Line1, kSet5Line2);
        const auto before = Written(elements);
        // Kept beside the text because the lines round the epoch to 8 decimals of a day; the exact
        // comparison also catches a smaller change.
        const double epoch = elements.GetEpoch();
        sBeeps = 0;
        EXPECT_FALSE(ParseTwoLineElements(c.line1, c.line2, kAboutEarth, elements)) << c.line1;
        // One refusal makes one beep, even where both lines are wrong, as when they are swapped.
        EXPECT_EQ(sBeeps, 1) << c.line1;
        EXPECT_EQ(Written(elements), before) << c.line1;
        EXPECT_EQ(elements.GetEpoch(), epoch);
    }
}

TEST_F(TwoLineElementsTest, YearDaysAndEpochsConvertBothWays)
{
    // The 64 seconds between universal and dynamical time, as a fraction of a day: about 0.00074.
    const double offset = 64 / kSecondsPerDay;
    const double newYear1998 = CalendarToJulianDate({1998, 1, 1, 0, 0, 0});
    struct Case {
        double yearDay;
        double julianDate;
        double fullYearDay;   // what the epoch converts back to
    };
    // Two-digit years turn at 50: 49 is read as 2049 and 50 as 1950, while a four-digit year is
    // taken as it stands. Day 0 is the day before New Year, so 0.0, day 0 of 2000, comes back as
    // day 365 of 1999.
    const Case cases[] = {
        {98001.0, newYear1998 + offset, 1998001.0},
        {1998001.0, newYear1998 + offset, 1998001.0},
        {49001.5, CalendarToJulianDate({2049, 1, 1, 12, 0, 0}) + offset, 2049001.5},
        {50001.5, CalendarToJulianDate({1950, 1, 1, 12, 0, 0}) + offset, 1950001.5},
        {0.0, CalendarToJulianDate({1999, 12, 31, 0, 0, 0}) + offset, 1999365.0},
        {8264.51782528, 2454730.01782528 + offset, 2008264.51782528},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(YearDayToEpoch(c.yearDay), c.julianDate, 1e-9) << c.yearDay;
        EXPECT_NEAR(EpochToYearDay(c.julianDate), c.fullYearDay, 1e-8) << c.yearDay;
    }
    // The calendar rounds to the second; the year's last half second is
    // still that year's.
    const double lastMoment = CalendarToJulianDate({2001, 1, 1, 0, 0, 0}) - 0.4 / kSecondsPerDay;
    // 2000 has 366 days, so its end is 367.0. The moment lies 0.4 seconds, about 4.6e-6 of a day,
    // before that, within the tolerance.
    EXPECT_NEAR(EpochToYearDay(lastMoment + offset), 2000367.0, 1e-5);
    // Strictly below 367: the moment must neither round up to the year's end nor turn into day 1
    // of 2001.
    EXPECT_LT(EpochToYearDay(lastMoment + offset), 2000367.0);
}

} // namespace
