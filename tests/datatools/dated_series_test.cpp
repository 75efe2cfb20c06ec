// The lines of a dated list: the names of their copies and their moments;
// a month none of the twelve and numbers out of range.
#include "astronomy/Calendar.h"
#include "datatools/TDatedSeries.h"

#include <gtest/gtest.h>

#include <string>

// The time's colon becomes "h", an "m" follows the minutes as written, so "21:5" gives "21h5m",
// and up to four characters of the comment come after it. Backslash, slash and colon in that
// comment turn into "-", while dots stay.
TEST(DatedSeriesLines, CopiesAreNamedAfterTheirLines)
{
    const struct {
        const char* line;
        const char* name;
    } cases[] = {
        {"1999 Aug 11  10:30 ecl", "1999 Aug 11  10h30mecl"},
        {"2000 Jan 01  00:00", "2000 Jan 01  00h00m"},
        // Columns 20-23 only: the rest of a long comment is not in the name.
        {"2012 Jun 06  01:29 Venus transit", "2012 Jun 06  01h29mVenu"},
        {"2001 Dec 14  21:5", "2001 Dec 14  21h5m"},
        // Nothing of the user's text may lead out of the folder.
        {"2024 Apr 08  18:18 ..\\x", "2024 Apr 08  18h18m..-x"},
        {"2024 Apr 08  18:18 a/b:", "2024 Apr 08  18h18ma-b-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DatedCopyName(c.line), c.name) << c.line;
}

TEST(DatedSeriesLines, ALineGivesItsMomentInUniversalTime)
{
    // Julian days begin at noon, so midnight ends in .5: 1999 Aug 11 starts at 2451401.5, and
    // 10:30 adds 10.5 / 24 = 0.4375.
    const struct {
        const char* line;
        double julianDate;
    } cases[] = {
        {"2000 Jan 01  00:00", 2451544.5},
        {"2000 Jan 01  12:00 noon", 2451545.0},
        {"1999 Aug 11  10:30 ecl", 2451401.9375},
        {"1582 Oct 15  00:00", 2299160.5},
    };
    for (const auto& c : cases) {
        CalendarDate date{};
        std::string why;
        // A refused line ends the test here, because the date would mean nothing to the checks
        // below.
        ASSERT_EQ(ParseDatedLine(c.line, date, why), EDatedLine::kGood) << c.line << ": " << why;
        EXPECT_EQ(date.second, 0);
        // Doubles of this size lie about 4.7e-10 apart, so the tolerance allows only about two
        // steps of rounding.
        EXPECT_NEAR(CalendarToJulianDate(date), c.julianDate, 1e-9) << c.line;
    }
}

TEST(DatedSeriesLines, MonthsAreTheTwelveCodesAsWritten)
{
    // The code is four characters wide, with the blank after the month's three letters included.
    EXPECT_EQ(MonthOfCode("Jan "), 1);
    EXPECT_EQ(MonthOfCode("May "), 5);
    EXPECT_EQ(MonthOfCode("Dec "), 12);
    for (const char* code : {"JAN ", "jan ", "Jan.", "Janu", "Foo ", "    ", ""})
        EXPECT_EQ(MonthOfCode(code), 0) << code;

    CalendarDate date{};
    std::string why;
    // The four-letter month also pushes the day and time one column to the right, yet the month
    // must be the fault reported, with its own result apart from kBad.
    EXPECT_EQ(ParseDatedLine("2000 Sept 01  00:00", date, why), EDatedLine::kUnknownMonth);
    EXPECT_NE(why.find("\"Sept\""), std::string::npos) << why;
}

TEST(DatedSeriesLines, NumbersOutOfRangeAreNamed)
{
    // Each line has a single fault, mostly the first value past a limit (day 0 or 32, hour 24,
    // minute 60), so the message can only rightly name that field.
    const struct {
        const char* line;
        const char* named;
    } cases[] = {
        {"20x0 Jan 01  00:00", "year"},
        {"2000 Feb 32  00:00", "day"},
        {"2000 Feb 00  00:00", "day"},
        {"2000 Mar 01  24:00", "hour"},
        {"2000 Mar 01  12:60", "minute"},
        {"2000 Mar 01  -1:00", "hour"},
    };
    for (const auto& c : cases) {
        CalendarDate date{};
        std::string why;
        EXPECT_EQ(ParseDatedLine(c.line, date, why), EDatedLine::kBad) << c.line;
        EXPECT_NE(why.find(c.named), std::string::npos) << c.line << ": " << why;
    }
}
