// The clock of a viewing situation: the moment shown, as a Julian date of
// universal time, and what every position in the sky depends on: ΔT, the
// mean obliquity of the ecliptic and the precession between the mean
// equator of J2000 and that of the date. The obliquity and precession
// matrices are recomputed only when asked for and the date has moved far
// enough, since they change by less than a pixel in weeks.
//
// A change of date can be deferred: a burst of changes (a slider being
// dragged) then ends in one recomputation and one message, 40 ticks after
// the last change; meanwhile GetJulianDate already answers the waiting date.
//
// Messages (NotifyReceivers, parameter nil): msg_TimeChanged.
//
// Stream form 'Time', big-endian: the class ID, then the Julian date (UT) as
// an IEEE double.
#pragma once

#include "astronomy/FixedVectors.h"
#include "astronomy/Vectors.h"
#include "core/LIdler.h"
#include "core/LSender.h"

class LStream;
class TInfoLineSink;

constexpr SInt32 msg_TimeChanged = 10002;

constexpr OSType kTimeClassID = FourCharCode("Time");

class TTime : public LSender, public LIdler {
public:
    // The date is left to the owner, which sets it before use.
    TTime();
    // Reads the Julian date that follows the class ID.
    explicit TTime(LStream* stream);
    ~TTime() override;

    // Applies a deferred change once its deadline has come.
    void IdleTick(const EventRecord& event) override;

    // Reads the Julian date and recomputes ΔT; sends nothing.
    virtual void ReadTimeData(LStream* stream);
    virtual void WriteTimeData(LStream* stream) const;
    virtual void ApplyPendingDate();
    // The date line (calendar date and time, UT) and then the Julian-date
    // line, each when asked for.
    virtual void AppendTimeInfo(TInfoLineSink* layer, Boolean julianDateLine, Boolean dateLine);

    // A date that is not a number becomes the computer's current date, a
    // negative one the current time of day on day 0, one beyond
    // kLatestJulianDate that date. Deferred, or while a change waits, the
    // date waits 40 ticks after the latest call; else it is set at once,
    // restarts the origin of real-time flow and sends msg_TimeChanged.
    void SetJulianDate(double julianDate, Boolean deferred);
    // The waiting date while a change waits, else the current one.
    double GetJulianDate() const;

    // ΔT = TT - UT for the current date, in days.
    double GetCurrentDeltaT() const { return fDeltaT; }
    // Julian centuries of universal time since J2000.0.
    double GetUniversalCenturies() const;
    // Julian centuries of dynamical time (TT) since J2000.0.
    double GetDynamicalCenturies() const;

    // Ecliptic of date to equator of date. Recomputed when the date has
    // moved more than 120 days since the last computation.
    void GetObliquityMatrix(TMatrix& outMatrix);
    void GetObliquityMatrix(TFixedMatrix& outMatrix);
    // toJ2000 true: mean equator of date to mean equator of J2000; false:
    // the reverse. Recomputed when the date has moved more than 80 days.
    void GetPrecessionMatrix(TFixedMatrix& outMatrix, Boolean toJ2000);
    void GetPrecessionMatrix(TMatrix& outMatrix, Boolean toJ2000);

protected:
    // The date after the rules of SetJulianDate.
    double AcceptableDate(double julianDate) const;
    // Sets the current date and its ΔT, nothing else.
    void StoreDate(double julianDate);

    OSType fClassID = kTimeClassID;
    Boolean fPending = false;
    UInt32 fDeadline = 0;          // ticks
    double fPendingDate = 0.0;
    double fStartDate = 0.0;       // the date at the last immediate set
    UInt32 fStartTick = 0;         // the tick count then
    UInt32 fChangeTick = 0;        // the tick count at the last change
    double fJulianDate = 0.0;      // UT
    double fDeltaT = 0.0;          // days

private:
    void ComputeObliquity();
    void ComputePrecession();

    double fObliquity = 0.0;       // radians
    // Dates of the last computations; far in the future until then.
    double fObliquityDate;
    double fPrecessionDate;
    TMatrix fObliquityMatrix;      // ecliptic of date to equator of date
    TMatrix fPrecessionMatrix;     // equator of date to equator of J2000
    TFixedMatrix fFixedObliquityMatrix;
    TFixedMatrix fFixedToJ2000;
    TFixedMatrix fFixedFromJ2000;
};
