/*
 * Moves a Julian date along, either by signed steps or by following the machine's tick counter.
 * AdvanceTime picks the mode from fRealTime and fDirection, waits until enough ticks have passed
 * since fChangeTick, and hands the new date to SetFlowingDate, which stores it, refreshes the
 * floater and notifies receivers. The flow commands change only the mode, not the date. Defaults,
 * intervals, sounds and the floater come from gTimeFlowHost, with fallback values, silence or no
 * floater when there is no host.
 */
#include "astronomy/TFlowingTime.h"

#include "core/LStream.h"
#include "core/UClassRegistry.h"
#include "toolbox/TbTime.h"

#include <cmath>

namespace {

// Ticks in a day: 60 ticks × 86400 seconds.
constexpr double kTicksPerDay = 5184000.0;

SInt32 DefaultStepAmount()
{
    return gTimeFlowHost != nullptr ? gTimeFlowHost->GetDefaultStepAmount() : kFallbackStepAmount;
}

TimeUnit DefaultStepUnit()
{
    return gTimeFlowHost != nullptr ? gTimeFlowHost->GetDefaultStepUnit() : kFallbackStepUnit;
}

SInt32 DefaultFlowCommand()
{
    return gTimeFlowHost != nullptr ? gTimeFlowHost->GetDefaultFlowCommand()
                                    : kFallbackFlowCommand;
}

UInt32 AnimationInterval()
{
    return gTimeFlowHost != nullptr ? gTimeFlowHost->GetAnimationInterval()
                                    : kFallbackAnimationInterval;
}

UInt32 RealTimeInterval()
{
    return gTimeFlowHost != nullptr ? gTimeFlowHost->GetRealTimeInterval()
                                    : kFallbackRealTimeInterval;
}

TTimeDisplay* TimeFloater()
{
    return gTimeFlowHost != nullptr ? gTimeFlowHost->GetTimeFloater() : nullptr;
}

void PlaySound(SInt16 soundID)
{
    if (gTimeFlowHost != nullptr)
        gTimeFlowHost->PlaySoundResource(soundID);
}

bool IsKnownDirection(double direction)
{
    return direction == -1.0 || direction == 0.0 || direction == 1.0;
}

} // namespace

// The amount's sign carries through, so -2 hours gives about -0.0833 day. A year is a flat 365
// days, with no leap fraction.
double TimeStepLength(SInt32 amount, TimeUnit unit)
{
    switch (unit) {
    case timeUnit_Second:
        return amount * (1.0 / 86400.0);
    case timeUnit_Minute:
        return amount * (1.0 / 1440.0);
    case timeUnit_Hour:
        return amount * (1.0 / 24.0);
    case timeUnit_SiderealDay:
        return amount * 0.9972695601851852;
    case timeUnit_SiderealMonth:
        return amount * 27.3216605324;
    case timeUnit_SynodicMonth:
        return amount * 29.530588853;
    case timeUnit_Year:
        return amount * 365.0;
    case timeUnit_Day:
    default:
        return double(amount);
    }
}

TFlowingTime::TFlowingTime()
{
    fClassID = kFlowingTimeClassID;
    SetTimeStep(DefaultStepAmount(), DefaultStepUnit());
    // Should the host supply an unknown command, SetFlowCommand returns early and the member
    // initialisers stand: direction 0 and no real time, which is stopped.
    SetFlowCommand(DefaultFlowCommand(), false);
}

TFlowingTime::TFlowingTime(LStream* stream)
    : TTime(stream)
{
    fClassID = kFlowingTimeClassID;
    ReadFlowData(stream);
}

void* TFlowingTime::CreateFromStream(LStream* stream)
{
    return new TFlowingTime(stream);
}

void TFlowingTime::ReadTimeData(LStream* stream)
{
    TTime::ReadTimeData(stream);
    ReadFlowData(stream);
    // Sent only after both the date and the flow fields are in place, so a receiver doesn't see a
    // new date with the old step.
    NotifyReceivers(msg_TimeChanged, nullptr);
}

void TFlowingTime::WriteTimeData(LStream* stream) const
{
    TTime::WriteTimeData(stream);
    // The order must match ReadFlowData. The start tick and start date are not stored, because
    // reading a real-time flow takes a fresh origin.
    stream->WriteBoolean(fRealTime);
    stream->WriteFloat64(fStep);
    stream->WriteInt32(fStepAmount);
    stream->WriteUInt8(fStepUnit);
    stream->WriteFloat64(fDirection);
}

void TFlowingTime::ReadFlowData(LStream* stream)
{
    // All five values are read before any is judged, so a rejected one doesn't shift the stream
    // for whatever follows.
    const Boolean realTime = stream->ReadBoolean();
    fStep = stream->ReadFloat64();
    fStepAmount = stream->ReadInt32();
    fStepUnit = TimeUnit(stream->ReadUInt8());
    const double direction = stream->ReadFloat64();
    // A document may hold anything: a step that is no number would make
    // every date it reaches no number either, and only three directions
    // mean something.
    if (!std::isfinite(fStep))
        TakeDefaultStep();
    fDirection = IsKnownDirection(direction) ? direction : 0.0;
    // RunRealTime sets the flag again and takes its origin from the date just read and the present
    // tick count, so time spent in storage is not added.
    fRealTime = false;
    if (realTime)
        RunRealTime();
}

// Replaces amount and unit together with the length, so that the three still describe the same
// step. Sends no message.
void TFlowingTime::TakeDefaultStep()
{
    fStepAmount = DefaultStepAmount();
    fStepUnit = DefaultStepUnit();
    fStep = TimeStepLength(fStepAmount, fStepUnit);
}

void TFlowingTime::SetTimeStep(SInt32 amount, TimeUnit unit)
{
    fStep = TimeStepLength(amount, unit);
    fStepAmount = amount;
    fStepUnit = unit;
    if (TTimeDisplay* floater = TimeFloater())
        floater->UpdateStepDisplay();
    NotifyReceivers(msg_TimeStepChanged, nullptr);
}

void TFlowingTime::GetTimeStep(double& outStep, SInt32& outAmount, TimeUnit& outUnit) const
{
    outStep = fStep;
    outAmount = fStepAmount;
    outUnit = fStepUnit;
}

SInt32 TFlowingTime::GetFlowCommand() const
{
    if (fRealTime)
        return cmd_RealTime;
    // By the direction's whole part, so that no value can go wrong.
    const double whole = std::trunc(fDirection);
    // Truncation drops the fraction: 1.5 reads as forward and 0.9 as stopped. A value that is no
    // number equals neither 1 nor -1 and also reads as stopped.
    if (whole == 1.0)
        return cmd_RunForward;
    if (whole == -1.0)
        return cmd_RunBackward;
    return cmd_StopTime;
}

void TFlowingTime::SetFlowCommand(SInt32 command, Boolean withSound)
{
    // This first switch also validates: an unknown command returns before any sound, flow change
    // or floater update. The default of the second switch can therefore only be cmd_RealTime.
    SInt16 sound;
    switch (command) {
    case cmd_RunBackward:
        sound = snd_RunBackward;
        break;
    case cmd_StopTime:
        sound = snd_StopTime;
        break;
    case cmd_RunForward:
        sound = snd_RunForward;
        break;
    case cmd_RealTime:
        sound = snd_RealTime;
        break;
    default:
        return;
    }
    if (withSound)
        PlaySound(sound);
    switch (command) {
    case cmd_RunBackward:
        RunBackward();
        break;
    case cmd_StopTime:
        StopTime();
        break;
    case cmd_RunForward:
        RunForward();
        break;
    default:
        RunRealTime();
        break;
    }
    if (TTimeDisplay* floater = TimeFloater())
        floater->UpdateFlowButtons();
}

void TFlowingTime::SetDirection(double direction)
{
    // Leaving real time and setting the direction both happen before the message, so
    // GetFlowCommand already gives the new answer to a receiver.
    fRealTime = false;
    fDirection = direction;
    NotifyReceivers(msg_TimeFlowChanged, nullptr);
}

void TFlowingTime::StopTime()
{
    SetDirection(0.0);
}

void TFlowingTime::RunForward()
{
    SetDirection(1.0);
}

void TFlowingTime::RunBackward()
{
    SetDirection(-1.0);
}

void TFlowingTime::RunRealTime()
{
    fRealTime = true;
    // Tick and date form one origin and must be taken together; AdvanceTime adds the ticks elapsed
    // since the one to the other.
    fStartTick = TbTickCount();
    fStartDate = fJulianDate;
    NotifyReceivers(msg_TimeFlowChanged, nullptr);
}

void TFlowingTime::StepForward(TSituationModel* situation)
{
    // Uses fStep as it is, whatever the flow's direction, so stepping also works while time is
    // stopped.
    SetJulianDate(fJulianDate + fStep, false);
    if (TTimeDisplay* floater = TimeFloater())
        floater->UpdateTimeDisplay(situation);
}

void TFlowingTime::StepBackward(TSituationModel* situation)
{
    SetJulianDate(fJulianDate - fStep, false);
    if (TTimeDisplay* floater = TimeFloater())
        floater->UpdateTimeDisplay(situation);
}

void TFlowingTime::AdvanceTime(TSituationModel* situation, Boolean viewNeedsRedraw)
{
    const UInt32 now = TbTickCount();
    if (fRealTime) {
        // The unsigned difference stays right when the tick counter wraps past zero. The date is
        // then rebuilt from the origin: 300 ticks after the start it is fStartDate + 300 /
        // 5184000, five seconds later.
        if (now - fChangeTick >= RealTimeInterval())
            SetFlowingDate(fStartDate + (now - fStartTick) / kTicksPerDay, situation);
        return;
    }
    if (viewNeedsRedraw || fDirection == 0.0)
        return;
    // However long the wait was, a single step is taken and missed ones are not made up. With step
    // 0.5 and direction -1, 2451545.0 becomes 2451544.5.
    if (now - fChangeTick >= AnimationInterval())
        SetFlowingDate(fJulianDate + fStep * fDirection, situation);
}

void TFlowingTime::SetFlowingDate(double julianDate, TSituationModel* situation)
{
    julianDate = AcceptableDate(julianDate);
    // Restarts the interval that AdvanceTime measures, for both running and real time.
    fChangeTick = TbTickCount();
    StoreDate(julianDate);
    if (TTimeDisplay* floater = TimeFloater())
        floater->UpdateTimeDisplay(situation);
    NotifyReceivers(msg_TimeChanged, nullptr);
}

void RegisterTimeClasses()
{
    RegisterClassCreator(kFlowingTimeClassID, TFlowingTime::CreateFromStream);
}
