// Calendar dates and Julian dates. Expected values: Meeus, Astronomical
// Algorithms, 2nd ed., chapter 7 (examples 7.a to 7.c and the list of
// Julian dates that follows them). Meeus numbers the years astronomically
// (0 is 1 BC); the program has no year 0, so his year -123 is our -124.
#include "astronomy/Calendar.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <tuple>

namespace {

std::tuple<int, int, int, int, int, int> Fields(const CalendarDate& d)
{
    return {d.year, d.month, d.day, d.hour, d.minute, d.second};
}

struct DateCase {
    CalendarDate date;
    double julianDate;
    const char* source;
};

const DateCase kDates[] = {
    {{1957, 10, 4, 19, 26, 24}, 2436116.31, "Meeus example 7.a: 1957 October 4.81"},
    {{333, 1, 27, 12, 0, 0}, 1842713.0, "Meeus example 7.b: 333 January 27.5"},
    {{2000, 1, 1, 12, 0, 0}, 2451545.0, "Meeus ch. 7 list: 2000 January 1.5"},
    {{1999, 1, 1, 0, 0, 0}, 2451179.5, "Meeus ch. 7 list: 1999 January 1.0"},
    {{1987, 1, 27, 0, 0, 0}, 2446822.5, "Meeus ch. 7 list: 1987 January 27.0"},
    {{1987, 6, 19, 12, 0, 0}, 2446966.0, "Meeus ch. 7 list: 1987 June 19.5"},
    {{1988, 1, 27, 0, 0, 0}, 2447187.5, "Meeus ch. 7 list: 1988 January 27.0"},
    {{1988, 6, 19, 12, 0, 0}, 2447332.0, "Meeus ch. 7 list: 1988 June 19.5"},
    {{1900, 1, 1, 0, 0, 0}, 2415020.5, "Meeus ch. 7 list: 1900 January 1.0"},
    {{1600, 1, 1, 0, 0, 0}, 2305447.5, "Meeus ch. 7 list: 1600 January 1.0"},
    {{1600, 12, 31, 0, 0, 0}, 2305812.5, "Meeus ch. 7 list: 1600 December 31.0"},
    {{837, 4, 10, 7, 12, 0}, 2026871.8, "Meeus ch. 7 list: 837 April 10.3"},
    {{-124, 12, 31, 0, 0, 0}, 1676496.5, "Meeus ch. 7 list: -123 December 31.0"},
    {{-123, 1, 1, 0, 0, 0}, 1676497.5, "Meeus ch. 7 list: -122 January 1.0"},
    {{-1001, 7, 12, 12, 0, 0}, 1356001.0, "Meeus ch. 7 list: -1000 July 12.5"},
    {{-1001, 2, 29, 0, 0, 0}, 1355866.5, "Meeus ch. 7 list: -1000 February 29.0"},
    {{-1002, 8, 17, 21, 36, 0}, 1355671.4, "Meeus ch. 7 list: -1001 August 17.9"},
    {{-4713, 1, 1, 12, 0, 0}, 0.0, "Meeus ch. 7 list: -4712 January 1.5"},
    // The calendar reform: Thursday 1582-10-04 (Julian) was followed by
    // Friday 1582-10-15 (Gregorian).
    {{1582, 10, 4, 0, 0, 0}, 2299159.5, "the day before the reform"},
    {{1582, 10, 15, 0, 0, 0}, 2299160.5, "the first Gregorian day"},
    // No year 0: 1 BC December 31 is followed by AD 1 January 1.
    {{-1, 12, 31, 0, 0, 0}, 1721422.5, "the last day BC"},
    {{1, 1, 1, 0, 0, 0}, 1721423.5, "the first day AD"},
    {{10000, 1, 1, 0, 0, 0}, kLatestJulianDate, "the last moment the time shows"},
};

} // namespace

TEST(Calendar, CalendarToJulianDateMatchesPublishedDates)
{
    for (const DateCase& c : kDates)
        EXPECT_NEAR(CalendarToJulianDate(c.date), c.julianDate, 1e-9) << c.source;
}

TEST(Calendar, JulianDateToCalendarMatchesPublishedDates)
{
    for (const DateCase& c : kDates) {
        CalendarDate date{};
        JulianDateToCalendar(c.julianDate, date);
        EXPECT_EQ(Fields(date), Fields(c.date)) << c.source;
    }
    // Meeus example 7.c, last part: JD 1507900.13 is -584 May 28.63.
    CalendarDate date{};
    JulianDateToCalendar(1507900.13, date);
    EXPECT_EQ(Fields(date), std::make_tuple(-585, 5, 28, 15, 7, 12));
}

TEST(Calendar, OneSecondBeforeMidnightSurvivesTheRoundTrip)
{
    const CalendarDate lastSecond{1999, 12, 31, 23, 59, 59};
    const double julianDate = CalendarToJulianDate(lastSecond);
    EXPECT_NEAR(julianDate, 2451544.499988426, 1e-9);
    CalendarDate back{};
    JulianDateToCalendar(julianDate, back);
    EXPECT_EQ(Fields(back), Fields(lastSecond));
}

TEST(Calendar, EverySecondOfADayRoundTrips)
{
    // Noon splits the Julian day; the seconds on either side of it and of
    // midnight are where rounding goes wrong first.
    for (SInt32 s = 0; s < 86400; s += 7) {
        const CalendarDate date{2024, 2, 29, SInt16(s / 3600), SInt16(s / 60 % 60), SInt16(s % 60)};
        CalendarDate back{};
        JulianDateToCalendar(CalendarToJulianDate(date), back);
        ASSERT_EQ(Fields(back), Fields(date)) << s;
    }
}

TEST(Calendar, ConsecutiveDaysAcrossTheReformAndTheEra)
{
    // Each Julian day from 3 BC to AD 3, and across the reform, converts to
    // a valid date whose next day is the next Julian day.
    for (double start : {1720692.5, 2299150.5}) {
        for (int i = 0; i < 1200; ++i) {
            CalendarDate date{};
            JulianDateToCalendar(start + i, date);
            ASSERT_NE(date.year, 0) << start + i;
            ASSERT_EQ(CalendarToJulianDate(date), start + i);
        }
    }
}

TEST(Calendar, TheWholeRangeRoundTripsToTheSecond)
{
    // From Julian date 0 (-4713-01-01 12h) to the last moment the time
    // shows (10000-01-01 0h): every 997th day at a time of day that moves
    // through the day, and the first and last thousand days one by one.
    const auto roundTrip = [](double julianDate) {
        CalendarDate date{};
        JulianDateToCalendar(julianDate, date);
        EXPECT_NE(date.year, 0) << julianDate;
        EXPECT_GE(date.month, 1);
        EXPECT_LE(date.month, 12);
        EXPECT_GE(date.day, 1);
        EXPECT_LE(date.day, 31);
        return CalendarToJulianDate(date);
    };
    for (double day = 0; day <= kLatestJulianDate; day += 997) {
        const double julianDate = day + std::fmod(day * 37.0, 86400.0) / 86400.0;
        ASSERT_NEAR(roundTrip(julianDate), julianDate, 0.5 / 86400.0) << julianDate;
    }
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(roundTrip(i + 0.5), i + 0.5);
        ASSERT_EQ(roundTrip(kLatestJulianDate - i), kLatestJulianDate - i);
    }
}

TEST(Calendar, SystemTimeTakesItsFieldsAndCountsWeekdaysFromSunday)
{
    SYSTEMTIME time{};
    time.wYear = 2024;
    time.wMonth = 3;
    time.wDay = 9;
    time.wHour = 17;
    time.wMinute = 5;
    time.wSecond = 33;
    time.wMilliseconds = 999;
    for (WORD dayOfWeek = 0; dayOfWeek <= 6; ++dayOfWeek) {
        time.wDayOfWeek = dayOfWeek;
        CalendarDateAndWeekday date{};
        SystemTimeToCalendarDate(time, date);
        EXPECT_EQ(Fields(date.date), std::make_tuple(2024, 3, 9, 17, 5, 33));
        EXPECT_EQ(date.dayOfWeek, dayOfWeek + 1);
    }
}

TEST(Calendar, CurrentDateIsTheSystemClockInUniversalTime)
{
    SYSTEMTIME before, after;
    GetSystemTime(&before);
    const double now = CurrentUniversalJulianDate();
    GetSystemTime(&after);
    CalendarDateAndWeekday first{}, last{};
    SystemTimeToCalendarDate(before, first);
    SystemTimeToCalendarDate(after, last);
    EXPECT_GE(now, CalendarToJulianDate(first.date));
    EXPECT_LE(now, CalendarToJulianDate(last.date));
}
