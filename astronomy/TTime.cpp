/*
 * Keeps one Julian date and derives ΔT from it at once, the obliquity and precession matrices on
 * demand. Dates from a stream or a caller pass AcceptableDate before StoreDate, which sets date
 * and ΔT together. A deferred date waits beside the current one until IdleTick finds its deadline
 * reached and sends it back through SetJulianDate. Until then the centuries and matrices still
 * describe the current date, while GetJulianDate and the information lines give the waiting one.
 */
#include "astronomy/TTime.h"

#include "astronomy/Calendar.h"
#include "astronomy/DateFormatting.h"
#include "astronomy/TInfoLineSink.h"
#include "astronomy/TimeScales.h"
#include "core/LStream.h"
#include "core/LString.h"
#include "toolbox/TbTime.h"

#include <cmath>

namespace {

// How long a deferred change waits after the latest call: about two thirds
// of a second, longer than the pause between the steps of a dragged slider.
constexpr UInt32 kDeferTicks = 40;
// How far the date may move before the matrices are recomputed, in days.
constexpr double kObliquityLifetime = 120.0;
constexpr double kPrecessionLifetime = 80.0;
// A computation date that no real date comes near.
constexpr double kNeverComputed = 1e12;

// String list of the information lines.
constexpr SInt16 kInfoTextsListID = 10035;
constexpr SInt16 kDateLineEnd = 3;
constexpr SInt16 kJulianDateLineEnd = 5;

void AppendString(LString& text, const LString& more)
{
    text.AppendText(more.ConstTextPtr(), more.Length());
}

} // namespace

TTime::TTime()
    : fObliquityDate(kNeverComputed), fPrecessionDate(kNeverComputed)
{
    // A defined date until the owner sets its own.
    StoreDate(kJ2000);
    JoinIdleQueue();
}

TTime::TTime(LStream* stream)
    : TTime()
{
    // A virtual call from a constructor runs TTime's own ReadTimeData, not a derived class's
    // override. The delegated constructor has already stored J2000, so a negative streamed date
    // becomes that date's day fraction, 0.
    ReadTimeData(stream);
}

TTime::~TTime() = default;

void TTime::IdleTick(const EventRecord&)
{
    ApplyPendingDate();
}

void TTime::ReadTimeData(LStream* stream)
{
    // Documents come from anywhere: the date must stay within what the
    // calendar arithmetic can take.
    StoreDate(AcceptableDate(stream->ReadFloat64()));
}

void TTime::WriteTimeData(LStream* stream) const
{
    stream->WriteUInt32(fClassID);
    stream->WriteFloat64(fJulianDate);
}

void TTime::ApplyPendingDate()
{
    // The signed difference stays right when the tick count wraps.
    if (!fPending || SInt32(TbTickCount() - fDeadline) < 0)
        return;
    // Cleared first, because SetJulianDate would otherwise see a waiting change and defer the date
    // once more.
    fPending = false;
    SetJulianDate(fPendingDate, false);
}

void TTime::AppendTimeInfo(TInfoLineSink* layer, Boolean julianDateLine, Boolean dateLine)
{
    const double julianDate = GetJulianDate();
    if (dateLine) {
        CalendarDate date;
        JulianDateToCalendar(julianDate, date);
        LString255 dateText, timeText;
        FormatDateAndTime(date, dateText, timeText, false, true);
        LString255 line(dateText);
        line.AppendChar(' ');
        AppendString(line, timeText);
        AppendString(line, LString255(kInfoTextsListID, kDateLineEnd));
        layer->DrawInfoLine(line.AsStringPtr());
    }
    if (julianDateLine) {
        LString255 line;
        line.AssignFormattedDouble(julianDate, 1, 5);
        AppendString(line, LString255(kInfoTextsListID, kJulianDateLineEnd));
        layer->DrawInfoLine(line.AsStringPtr());
    }
}

void TTime::SetJulianDate(double julianDate, Boolean deferred)
{
    julianDate = AcceptableDate(julianDate);
    // While a change waits, even an immediate request joins it: the latest date wins and the wait
    // restarts. Calls at ticks 1000 and 1030 leave a deadline of 1070.
    if (fPending || deferred) {
        fPending = true;
        fDeadline = TbTickCount() + kDeferTicks;
        fPendingDate = julianDate;
        return;
    }
    fStartTick = fChangeTick = TbTickCount();
    fStartDate = julianDate;
    StoreDate(julianDate);
    // Sent only after the date and ΔT are stored, so that receivers asking back get values of the
    // new date.
    NotifyReceivers(msg_TimeChanged, nullptr);
    fPending = false;
}

double TTime::GetJulianDate() const
{
    return fPending ? fPendingDate : fJulianDate;
}

double TTime::GetUniversalCenturies() const
{
    return (fJulianDate - kJ2000) * (1.0 / kDaysPerJulianCentury);
}

double TTime::GetDynamicalCenturies() const
{
    return (fDeltaT + fJulianDate - kJ2000) * (1.0 / kDaysPerJulianCentury);
}

void TTime::GetObliquityMatrix(TMatrix& outMatrix)
{
    // The distance counts in both directions and from the last computation, not the last call, so
    // small steps add up until they exceed the lifetime.
    if (std::fabs(fJulianDate - fObliquityDate) > kObliquityLifetime)
        ComputeObliquity();
    outMatrix = fObliquityMatrix;
}

void TTime::GetObliquityMatrix(TFixedMatrix& outMatrix)
{
    if (std::fabs(fJulianDate - fObliquityDate) > kObliquityLifetime)
        ComputeObliquity();
    outMatrix = fFixedObliquityMatrix;
}

void TTime::GetPrecessionMatrix(TFixedMatrix& outMatrix, Boolean toJ2000)
{
    if (std::fabs(fJulianDate - fPrecessionDate) > kPrecessionLifetime)
        ComputePrecession();
    outMatrix = toJ2000 ? fFixedToJ2000 : fFixedFromJ2000;
}

void TTime::GetPrecessionMatrix(TMatrix& outMatrix, Boolean toJ2000)
{
    if (std::fabs(fJulianDate - fPrecessionDate) > kPrecessionLifetime)
        ComputePrecession();
    if (toJ2000)
        outMatrix = fPrecessionMatrix;
    else
        outMatrix.TransposedMatrix(fPrecessionMatrix);
}

double TTime::AcceptableDate(double julianDate) const
{
    // NaN must be caught first: it fails both comparisons below and would be stored as it is.
    if (std::isnan(julianDate))
        return CurrentUniversalJulianDate();
    if (julianDate < 0.0) {
        // Day 0 at the current time of day.
        return fJulianDate - double(UInt32(fJulianDate));
    }
    if (julianDate > kLatestJulianDate)
        return kLatestJulianDate;
    return julianDate;
}

void TTime::StoreDate(double julianDate)
{
    fJulianDate = julianDate;
    // The centuries are read from fJulianDate, which must therefore be set first. ComputeDeltaT
    // answers seconds: at J2000 62.4 s, stored as about 0.00072 day.
    fDeltaT = ComputeDeltaT(GetUniversalCenturies()) * (1.0 / kSecondsPerDay);
}

void TTime::ComputeObliquity()
{
    fObliquity = ComputeMeanObliquity(GetUniversalCenturies());
    fObliquityDate = fJulianDate;
    fObliquityMatrix = ObliquityMatrix(fObliquity);
    fFixedObliquityMatrix = TFixedMatrix(fObliquityMatrix);
}

void TTime::ComputePrecession()
{
    // The obliquity is refreshed even within its own lifetime, since the precession far from J2000
    // depends on it and needs the value of the same date.
    ComputeObliquity();
    fPrecessionMatrix = ComputePrecessionToJ2000(GetUniversalCenturies(), fObliquity);
    fFixedToJ2000 = TFixedMatrix(fPrecessionMatrix);
    fFixedFromJ2000.TransposedMatrix(fFixedToJ2000);
    fPrecessionDate = fJulianDate;
}
