// Dates and times as the user reads them: the clock and the order of the
// date's fields follow the regional settings; the date's fields are always
// joined by ".", whatever the settings' own date separator is, so that a
// date never reads like a fraction.
#pragma once

#include "astronomy/Calendar.h"

class LString;
class TInternationalSettings;

// The hour as a clock of the mode shows it. Mode 0 is the 24-hour clock and
// gives the hour as it is. Any other mode is a 12-hour clock: outAM tells
// the morning, hours after noon lose 12, and then mode 1 shows 12 as 0 and
// mode -1 (the settings' 12-hour clock) shows 0 as 12.
SInt16 ToTwelveHourClock(SInt16 hour, SInt8 clockMode, Boolean& outAM);

// The date and the time of the record, by the program's regional settings.
// hideSeconds rounds to the minute (but never past the hour's 59th minute);
// universalForm uses the 24-hour clock with a leading zero and ends the time
// with the universal-time mark of string list 10021.
void FormatDateAndTime(const CalendarDate& date, LString& outDateText, LString& outTimeText,
                       Boolean hideSeconds, Boolean universalForm);
// The same with the given settings.
void FormatDateAndTime(const TInternationalSettings& settings, const CalendarDate& date,
                       LString& outDateText, LString& outTimeText, Boolean hideSeconds,
                       Boolean universalForm);
