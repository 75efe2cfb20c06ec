// Calendar dates and Julian dates. A Julian date counts days of universal
// time from -4713-01-01 12h (Julian calendar); the calendar is the Julian one
// before 1582-10-15 and the Gregorian one from that day on. Years count
// without a year 0: -1 is 1 BC and directly precedes 1.
//
// References: Meeus, Astronomical Algorithms, 2nd ed., chapter 7.
#pragma once

#include "astronomy/AstroConstants.h"
#include "toolbox/ToolboxTypes.h"

struct _SYSTEMTIME;

constexpr double kSecondsPerDay = 86400.0;
// The last moment the time can show, 10000-01-01 0h.
constexpr double kLatestJulianDate = 5373484.5;

struct CalendarDate {
    SInt16 year;     // no year 0: -1 is 1 BC
    SInt16 month;    // 1-12
    SInt16 day;      // 1-31
    SInt16 hour;     // 0-23
    SInt16 minute;
    SInt16 second;
};

// A calendar date with its day of the week, 1 for Sunday to 7 for Saturday.
struct CalendarDateAndWeekday {
    CalendarDate date;
    SInt16 dayOfWeek;
};

// The date to the second, read as universal time.
double CalendarToJulianDate(const CalendarDate& date);
// The date rounded to the nearest second. Valid for Julian dates from 0 to
// kLatestJulianDate, the range the time keeps to.
void JulianDateToCalendar(double julianDate, CalendarDate& outDate);

void SystemTimeToCalendarDate(const _SYSTEMTIME& systemTime, CalendarDateAndWeekday& outDate);

// The computer's clock as a Julian date of universal time, to the second.
double CurrentUniversalJulianDate();
