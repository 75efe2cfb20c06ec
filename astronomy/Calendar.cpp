#include "astronomy/Calendar.h"

#include <windows.h>

#include <cmath>

namespace {

// (year × 12 + month) × 31 + day of 1582-10-15, the first Gregorian day.
constexpr SInt32 kFirstGregorianDayKey = 588829;
// The first Julian day number of the Gregorian calendar.
constexpr SInt32 kFirstGregorianDayNumber = 2299161;
constexpr SInt32 kHalfDaySeconds = 43200;

// Day number of the date at noon; the year counts with a year 0 here.
SInt32 DayNumberAtNoon(const CalendarDate& date)
{
    SInt32 year = date.year < 0 ? date.year + 1 : date.year;
    SInt32 month = date.month;
    if (month > 2) {
        month += 1;
    } else {
        year -= 1;
        month += 13;
    }
    SInt32 day = SInt32(std::floor(30.6001 * month)) + SInt32(std::floor(365.25 * year)) + date.day +
                 1720995;
    // The key uses the year as given: the switch falls between 1582-10-04
    // and 1582-10-15 in either numbering.
    const SInt32 key = (SInt32(date.year) * 12 + date.month) * 31 + date.day;
    if (key >= kFirstGregorianDayKey) {
        const SInt32 century = SInt32(0.01 * year);
        day += 2 - century + SInt32(0.25 * century);
    }
    return day;
}

} // namespace

double CalendarToJulianDate(const CalendarDate& date)
{
    SInt32 day = DayNumberAtNoon(date);
    SInt32 seconds = SInt32(date.hour) * 3600 + SInt32(date.minute) * 60 + date.second;
    // Julian days begin at noon: the morning belongs to the day before.
    if (seconds < kHalfDaySeconds) {
        day -= 1;
        seconds += kHalfDaySeconds;
    } else {
        seconds -= kHalfDaySeconds;
    }
    return day + seconds * (1.0 / kSecondsPerDay);
}

void JulianDateToCalendar(double julianDate, CalendarDate& outDate)
{
    // Integer arithmetic truncating towards zero throughout, as C's division does.
    SInt32 z = SInt32(julianDate);
    SInt32 seconds = SInt32((julianDate - z) * kSecondsPerDay + 0.5);
    if (seconds >= kHalfDaySeconds) {
        z += 1;
        seconds -= kHalfDaySeconds;
    } else {
        seconds += kHalfDaySeconds;
    }
    SInt32 b;
    if (z < kFirstGregorianDayNumber) {
        b = z + 1524;
    } else {
        const SInt32 alpha = (4 * (z - 1867216) - 1) / 146097;
        b = z + alpha - alpha / 4 + 1525;
    }
    const SInt32 c = (100 * b - 12210) / 36525;
    const SInt32 d = 365 * c + c / 4;
    const SInt32 e = 10000 * (b - d) / 306001;

    const SInt32 month = e - 1 - 12 * (e / 14);
    SInt32 year = c - 4715 - (month + 7) / 10;
    if (year <= 0)
        year -= 1;
    outDate.year = SInt16(year);
    outDate.month = SInt16(month);
    outDate.day = SInt16(b - d - 306001 * e / 10000);
    outDate.hour = SInt16(seconds / 3600);
    outDate.minute = SInt16(seconds % 3600 / 60);
    outDate.second = SInt16(seconds % 60);
}

void SystemTimeToCalendarDate(const _SYSTEMTIME& systemTime, CalendarDateAndWeekday& outDate)
{
    outDate.date.year = SInt16(systemTime.wYear);
    outDate.date.month = SInt16(systemTime.wMonth);
    outDate.date.day = SInt16(systemTime.wDay);
    outDate.date.hour = SInt16(systemTime.wHour);
    outDate.date.minute = SInt16(systemTime.wMinute);
    outDate.date.second = SInt16(systemTime.wSecond);
    // Windows counts the days of the week from 0 for Sunday.
    outDate.dayOfWeek = SInt16(systemTime.wDayOfWeek + 1);
}

double CurrentUniversalJulianDate()
{
    SYSTEMTIME now;
    GetSystemTime(&now);
    CalendarDateAndWeekday date;
    SystemTimeToCalendarDate(now, date);
    return CalendarToJulianDate(date.date);
}
