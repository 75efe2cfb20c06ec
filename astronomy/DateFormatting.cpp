/*
 * Turns a calendar record into two display texts, one for the time and one for the date. The
 * public functions take the regional settings from the caller or fetch the program's own, and both
 * routes end in the same two helpers. Those build each text from small appending steps and take
 * the marks for early years and universal time from a string list. No state is kept here between
 * calls.
 */
#include "astronomy/DateFormatting.h"

#include "core/LString.h"
#include "core/TInternationalSettings.h"

#include <cstdlib>

namespace {

// String list of the date and time marks.
constexpr SInt16 kDateMarksListID = 10021;
constexpr SInt16 kBeforeChristMark = 1;
constexpr SInt16 kUniversalTimeMark = 3;

void AppendString(LString& text, const LString& more)
{
    text.AppendText(more.ConstTextPtr(), more.Length());
}

// The zero pads to two digits at most: 7 gives "07" with leadingZero and "7" without, while 10 and
// above are unchanged.
void AppendNumber(LString& text, SInt32 value, bool leadingZero)
{
    if (leadingZero && value < 10)
        text.AppendChar('0');
    AppendString(text, LString255(value));
}

LString255 NumberText(SInt32 value, bool leadingZero)
{
    LString255 text;
    AppendNumber(text, value, leadingZero);
    return text;
}

// A negative year is shown as its magnitude followed by the mark, so -44 becomes 44 plus the mark
// and no minus sign appears.
LString255 YearText(SInt16 year)
{
    if (year >= 0)
        return LString255(SInt32(year));
    LString255 text(SInt32(std::abs(SInt32(year))));
    AppendString(text, LString255(kDateMarksListID, kBeforeChristMark));
    return text;
}

void FormatTime(const TInternationalSettings& settings, const CalendarDate& date,
                LString& outText, Boolean hideSeconds, Boolean universalForm)
{
    const SInt8 clockMode = universalForm ? 0 : settings.ClockMode();
    const bool hourZero = universalForm || settings.HourLeadingZero();
    // Starts out false because ToTwelveHourClock leaves it untouched in mode 0; it is read only
    // when the mode is not 0.
    Boolean am = false;
    const SInt16 hour = ToTwelveHourClock(date.hour, clockMode, am);
    // Rounded in a local copy, so the record stays as it was: without seconds 10:58:30 shows
    // minute 59, and 10:59:45 stays at 59.
    SInt32 minute = date.minute;
    // Rounding may not carry into the hour, which is already shown.
    if (hideSeconds && date.second >= 30 && minute < 59)
        minute += 1;

    outText = NumberText(hour, hourZero);
    AppendString(outText, settings.TimeSeparator());
    AppendNumber(outText, minute, settings.MinuteLeadingZero());
    if (!hideSeconds) {
        AppendString(outText, settings.TimeSeparator());
        AppendNumber(outText, date.second, settings.SecondLeadingZero());
    }
    if (clockMode != 0) {
        outText.AppendChar(' ');
        AppendString(outText, am ? settings.AMText() : settings.PMText());
    } else if (universalForm) {
        // universalForm has forced mode 0 above, which leads here; an ordinary 24-hour time ends
        // without a mark.
        AppendString(outText, LString255(kDateMarksListID, kUniversalTimeMark));
    }
}

// The first assignment replaces outText, so second and third must not be the same string as
// outText.
void JoinDate(LString& outText, const LString& first, const LString& second, const LString& third)
{
    outText = first;
    outText.AppendChar('.');
    AppendString(outText, second);
    outText.AppendChar('.');
    AppendString(outText, third);
}

void FormatDate(const TInternationalSettings& settings, const CalendarDate& date, LString& outText)
{
    const LString255 year = YearText(date.year);
    const LString255 month = NumberText(date.month, settings.MonthLeadingZero());
    const LString255 day = NumberText(date.day, settings.DayLeadingZero());
    switch (settings.DateOrder()) {
    case dateOrder_MDY:
        JoinDate(outText, month, day, year);
        break;
    case dateOrder_DMY:
        JoinDate(outText, day, month, year);
        break;
    case dateOrder_YMD:
        JoinDate(outText, year, month, day);
        break;
    case dateOrder_MYD:
        JoinDate(outText, month, year, day);
        break;
    case dateOrder_DYM:
        JoinDate(outText, day, year, month);
        break;
    case dateOrder_YDM:
        JoinDate(outText, year, day, month);
        break;
    default:
        break;   // an order we do not know leaves the text as it was
    }
}

} // namespace

SInt16 ToTwelveHourClock(SInt16 hour, SInt8 clockMode, Boolean& outAM)
{
    if (clockMode == 0)
        return hour;
    // Decided before 12 is taken off, since 15 becomes 3 and would then pass for morning. Noon
    // counts as afternoon, midnight as morning.
    outAM = hour < 12;
    if (hour > 12)
        hour -= 12;
    if (clockMode == 1 && hour == 12)
        return 0;
    if (clockMode == -1 && hour == 0)
        return 12;
    return hour;
}

void FormatDateAndTime(const CalendarDate& date, LString& outDateText, LString& outTimeText,
                       Boolean hideSeconds, Boolean universalForm)
{
    FormatDateAndTime(InternationalSettings(), date, outDateText, outTimeText, hideSeconds,
                      universalForm);
}

void FormatDateAndTime(const TInternationalSettings& settings, const CalendarDate& date,
                       LString& outDateText, LString& outTimeText, Boolean hideSeconds,
                       Boolean universalForm)
{
    FormatTime(settings, date, outTimeText, hideSeconds, universalForm);
    FormatDate(settings, date, outDateText);
}
