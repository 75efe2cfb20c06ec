#include "toolwindows/TDateTimeFields.h"

#include "toolkit/LDrawingStateSavers.h"
#include "core/TInternationalSettings.h"
#include "toolbox/TbResources.h"
#include "toolkit/PelloryGDI.h"
#include "toolwindows/TDateTimeView.h"
#include "toolwindows/TimeFloaterTexts.h"

#include <cstdlib>
#include <string>

namespace {

constexpr SInt32 kLastYear = 9999;
constexpr SInt32 kYearModulus = 10000;
constexpr double kHoursPerDay = 24.0;
constexpr double kMinutesPerDay = 1440.0;
constexpr double kSecondsPerDayStep = 86400.0;
// Stepping a month past December or before January moves the time by this
// many days instead.
constexpr double kMonthOfDays = 30.0;

Boolean IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

SInt32 DigitValue(char c)
{
    return c - '0';
}

void DrawDigits(const std::string& text)
{
    Str255 line{};
    line[0] = UInt8(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        line[i + 1] = UInt8(text[i]);
    gGDI.DrawTextAtPen(line);
}

// A typed digit extends the value unless the result is impossible; then the
// digit alone starts it, 0 becoming 1 where 0 is no value.
SInt32 TypedValue(SInt32 value, SInt32 digit, Boolean startNew, SInt32 highest, Boolean zeroIsOne)
{
    SInt32 result = startNew ? digit : value * 10 + digit;
    if (result > highest)
        result = digit;
    if (zeroIsOne && result == 0)
        result = 1;
    return result;
}

} // namespace

// --- TDateTimeField --------------------------------------------------------------------

TDateTimeField::TDateTimeField(const SPaneInfo& info, LCommander* super, TDateTimeView* view)
    : TFloaterKeyField(info, super), fView(view)
{
}

void TDateTimeField::DrawTwoDigits(SInt32 value, Boolean leadingZero) const
{
    if (value < 10) {
        if (leadingZero)
            DrawDigits("0");
        else
            gGDI.MovePenBy(fView->GetDigitWidth(), 0);
    }
    DrawDigits(std::to_string(value));
}

void TDateTimeField::DrawListItem(SInt16 item) const
{
    Str255 text{};
    TbGetIndexedString(text, kDateMarkStrings, item);
    gGDI.DrawTextAtPen(text);
}

// --- Year and era ------------------------------------------------------------------------

Boolean TYearField::IncrementValue()
{
    SInt16& year = fView->Calendar().year;
    if (year >= kLastYear)
        return false;
    year = year == -1 ? 1 : SInt16(year + 1);
    return true;
}

Boolean TYearField::DecrementValue()
{
    SInt16& year = fView->Calendar().year;
    if (year <= -kLastYear)
        return false;
    year = year == 1 ? -1 : SInt16(year - 1);
    return true;
}

// The digits make the year's magnitude; the era keeps its sign.
Boolean TYearField::TypeCharacter(char character, Boolean startNew)
{
    if (!IsDigit(character))
        return false;
    SInt16& year = fView->Calendar().year;
    const SInt32 magnitude = std::abs(year);
    SInt32 typed = (startNew ? DigitValue(character) : magnitude * 10 + DigitValue(character)) % kYearModulus;
    if (typed == 0)
        typed = 1;
    year = SInt16(year < 0 ? -typed : typed);
    return true;
}

void TYearField::DrawContent()
{
    PrepareFieldDrawing();
    LSavedColors saved;
    const SInt32 magnitude = std::abs(fView->Calendar().year);
    if (magnitude >= kYearModulus) {
        DrawDigits("----");
        return;
    }
    const SInt16 digit = fView->GetDigitWidth();
    for (SInt32 limit : {10, 100, 1000}) {
        if (magnitude < limit)
            gGDI.MovePenBy(digit, 0);
    }
    DrawDigits(std::to_string(magnitude));
}

Boolean TBCADField::IncrementValue()
{
    fView->Calendar().year = SInt16(-fView->Calendar().year);
    return true;
}

Boolean TBCADField::DecrementValue()
{
    return IncrementValue();
}

Boolean TBCADField::TypeCharacter(char character, Boolean)
{
    const Boolean beforeChrist = fView->Calendar().year < 0;
    const Boolean flips = beforeChrist ? (character == 'A' || character == 'a')
                                       : (character == 'B' || character == 'b');
    return flips && IncrementValue();
}

void TBCADField::DrawContent()
{
    PrepareFieldDrawing();
    LSavedColors saved;
    DrawListItem(fView->Calendar().year < 0 ? kBeforeChristItem : kAnnoDominiItem);
}

// --- Day and month -----------------------------------------------------------------------

TDayField::TDayField(const SPaneInfo& info, LCommander* super, TDateTimeView* view, Boolean leadingZero)
    : TDateTimeField(info, super, view), fLeadingZero(leadingZero)
{
}

Boolean TDayField::IsValidDay(SInt32 day) const
{
    if (day < 1 || day > 31)
        return false;
    switch (fView->Calendar().month) {
    case 2: return day <= 29;
    case 4:
    case 6:
    case 9:
    case 11: return day <= 30;
    default: return true;
    }
}

Boolean TDayField::IncrementValue()
{
    fView->MoveTimeBy(1.0);
    return false;
}

Boolean TDayField::DecrementValue()
{
    fView->MoveTimeBy(-1.0);
    return false;
}

Boolean TDayField::TypeCharacter(char character, Boolean startNew)
{
    if (!IsDigit(character))
        return false;
    SInt16& day = fView->Calendar().day;
    const SInt32 digit = DigitValue(character);
    SInt32 typed = startNew ? digit : day * 10 + digit;
    if (!startNew && !IsValidDay(typed))
        typed = digit;
    day = SInt16(typed == 0 ? 1 : typed);
    return true;
}

void TDayField::DrawContent()
{
    PrepareFieldDrawing();
    LSavedColors saved;
    DrawTwoDigits(fView->Calendar().day, fLeadingZero);
}

TMonthField::TMonthField(const SPaneInfo& info, LCommander* super, TDateTimeView* view, TDayField* dayField,
                         Boolean leadingZero)
    : TDateTimeField(info, super, view), fDayField(dayField), fLeadingZero(leadingZero)
{
}

void TMonthField::FixDayForMonth()
{
    CalendarDate& date = fView->Calendar();
    if (fDayField->IsValidDay(date.day))
        return;
    date.day = SInt16(date.month == 2 ? 28 : 30);
    fDayField->InvalidateFrame();
}

Boolean TMonthField::IncrementValue()
{
    SInt16& month = fView->Calendar().month;
    if (month >= 12) {
        fView->MoveTimeBy(kMonthOfDays);
        return false;
    }
    ++month;
    FixDayForMonth();
    return true;
}

Boolean TMonthField::DecrementValue()
{
    SInt16& month = fView->Calendar().month;
    if (month <= 1) {
        fView->MoveTimeBy(-kMonthOfDays);
        return false;
    }
    --month;
    FixDayForMonth();
    return true;
}

Boolean TMonthField::TypeCharacter(char character, Boolean startNew)
{
    if (!IsDigit(character))
        return false;
    SInt16& month = fView->Calendar().month;
    month = SInt16(TypedValue(month, DigitValue(character), startNew, 12, true));
    FixDayForMonth();
    return true;
}

void TMonthField::DrawContent()
{
    PrepareFieldDrawing();
    LSavedColors saved;
    DrawTwoDigits(fView->Calendar().month, fLeadingZero);
}

// --- Hour ----------------------------------------------------------------------------------

THourField::THourField(const SPaneInfo& info, LCommander* super, TDateTimeView* view, Boolean leadingZero)
    : TDateTimeField(info, super, view), fLeadingZero(leadingZero)
{
}

Boolean THourField::IsValidHour(SInt32 hour) const
{
    if (fView->ShowsTwelveHourClock())
        return hour >= 1 && hour <= 12;
    return hour >= 0 && hour <= 23;
}

SInt32 THourField::GetDisplayHour() const
{
    SInt32 hour = fView->Calendar().hour;
    if (!fView->ShowsTwelveHourClock())
        return hour;
    if (hour >= 12)
        hour -= 12;
    return hour == 0 ? 12 : hour;
}

void THourField::SetDisplayHour(SInt32 hour)
{
    SInt16& stored = fView->Calendar().hour;
    if (fView->ShowsTwelveHourClock()) {
        if (stored >= 12)
            hour = hour == 12 ? 12 : hour + 12;
        else if (hour == 12)
            hour = 0;
    }
    stored = SInt16(hour);
    fView->RedrawMeridiem();
}

Boolean THourField::IncrementValue()
{
    fView->MoveTimeBy(1.0 / kHoursPerDay);
    return false;
}

Boolean THourField::DecrementValue()
{
    fView->MoveTimeBy(-1.0 / kHoursPerDay);
    return false;
}

Boolean THourField::TypeCharacter(char character, Boolean startNew)
{
    if (!IsDigit(character))
        return false;
    const SInt32 digit = DigitValue(character);
    SInt32 typed = startNew ? digit : GetDisplayHour() * 10 + digit;
    if (!startNew && !IsValidHour(typed))
        typed = digit;
    SetDisplayHour(typed);
    return true;
}

void THourField::DrawContent()
{
    PrepareFieldDrawing();
    LSavedColors saved;
    DrawTwoDigits(GetDisplayHour(), fLeadingZero);
}

// --- Minute and second -----------------------------------------------------------------------

TMinuteField::TMinuteField(const SPaneInfo& info, LCommander* super, TDateTimeView* view, Boolean leadingZero)
    : TDateTimeField(info, super, view), fLeadingZero(leadingZero)
{
}

SInt16& TMinuteField::Part() const
{
    return fView->Calendar().minute;
}

double TMinuteField::StepDays() const
{
    return 1.0 / kMinutesPerDay;
}

SInt16& TSecondField::Part() const
{
    return fView->Calendar().second;
}

double TSecondField::StepDays() const
{
    return 1.0 / kSecondsPerDayStep;
}

Boolean TMinuteField::IncrementValue()
{
    fView->MoveTimeBy(StepDays());
    return false;
}

Boolean TMinuteField::DecrementValue()
{
    fView->MoveTimeBy(-StepDays());
    return false;
}

Boolean TMinuteField::TypeCharacter(char character, Boolean startNew)
{
    if (!IsDigit(character))
        return false;
    Part() = SInt16(TypedValue(Part(), DigitValue(character), startNew, 59, false));
    return true;
}

void TMinuteField::DrawContent()
{
    PrepareFieldDrawing();
    LSavedColors saved;
    DrawTwoDigits(Part(), fLeadingZero);
}

// --- AM and PM ---------------------------------------------------------------------------------

void TMeridiemField::ToggleMeridiem()
{
    SInt16& hour = fView->Calendar().hour;
    hour = SInt16(hour >= 12 ? hour - 12 : hour + 12);
}

Boolean TMeridiemField::IncrementValue()
{
    ToggleMeridiem();
    return true;
}

Boolean TMeridiemField::DecrementValue()
{
    ToggleMeridiem();
    return true;
}

Boolean TMeridiemField::TypeCharacter(char character, Boolean)
{
    const Boolean afternoon = fView->Calendar().hour >= 12;
    const Boolean flips = afternoon ? (character == 'A' || character == 'a')
                                    : (character == 'P' || character == 'p');
    if (flips)
        ToggleMeridiem();
    return flips;
}

void TMeridiemField::DrawContent()
{
    PrepareFieldDrawing();
    LSavedColors saved;
    if (fView->ShowsUniversalTime()) {
        DrawListItem(kUniversalTimeItem);
        return;
    }
    const TInternationalSettings& settings = fView->Settings();
    gGDI.DrawTextAtPen(fView->Calendar().hour >= 12 ? settings.PMText().AsStringPtr()
                                                     : settings.AMText().AsStringPtr());
}
