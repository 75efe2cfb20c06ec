// The time of a viewing situation with its flow: stopped, running forward
// or backward by a step, or following the computer's clock (real time).
// The sky view advances it on each idle turn; the flow commands and the time
// floater change its flow and its step.
//
// Real time never accumulates error: each reading recomputes the date from
// the date and the tick count at which real time began; the real-time
// interval only sets how often. Running time moves by whole steps, at most
// one per animation interval, and waits while its view waits to be redrawn.
//
// Messages (NotifyReceivers, parameter nil): msg_TimeChanged,
// msg_TimeFlowChanged, msg_TimeStepChanged.
//
// Stream form 'FlTi', big-endian: the 'Time' form (class ID, Julian date),
// then real time (Boolean byte), the step in days (double), the step amount
// (signed 32-bit), the step unit (byte) and the direction (double).
#pragma once

#include "astronomy/TTime.h"
#include "astronomy/TTimeFlowHost.h"

class TSituationModel;

constexpr SInt32 msg_TimeFlowChanged = 10011;
constexpr SInt32 msg_TimeStepChanged = 10012;

constexpr OSType kFlowingTimeClassID = FourCharCode("FlTi");

// The sounds of the flow commands.
constexpr SInt16 snd_RunBackward = 9007;
constexpr SInt16 snd_StopTime = 9008;
constexpr SInt16 snd_RunForward = 9009;
constexpr SInt16 snd_RealTime = 9011;

// The length of amount steps of the unit, in days. A unit outside 1 to 8
// counts as days.
double TimeStepLength(SInt32 amount, TimeUnit unit);

class TFlowingTime : public TTime {
public:
    // The application's default step and flow, without sound.
    TFlowingTime();
    // Reads what follows the class ID.
    explicit TFlowingTime(LStream* stream);
    // The class-ID registry's creator of 'FlTi'.
    static void* CreateFromStream(LStream* stream);

    // Also sends msg_TimeChanged.
    void ReadTimeData(LStream* stream) override;
    void WriteTimeData(LStream* stream) const override;

    // Sends msg_TimeStepChanged.
    void SetTimeStep(SInt32 amount, TimeUnit unit);
    void GetTimeStep(double& outStep, SInt32& outAmount, TimeUnit& outUnit) const;

    // One of cmd_RunBackward to cmd_RealTime.
    SInt32 GetFlowCommand() const;
    // Another command does nothing.
    void SetFlowCommand(SInt32 command, Boolean withSound);

    // Each sends msg_TimeFlowChanged.
    void StopTime();
    void RunForward();
    void RunBackward();
    // Restarts real time at the current date.
    void RunRealTime();

    // One step at once, not deferred.
    void StepForward(TSituationModel* situation);
    void StepBackward(TSituationModel* situation);

    // One idle turn of a view's time: a running step waits while the view
    // still has its last step to draw; real time does not.
    void AdvanceTime(TSituationModel* situation, Boolean viewNeedsRedraw);
    // Sets the date for flowing time: the date is kept within the range
    // SetJulianDate keeps it to, but the origin of real time and a waiting
    // change are left as they are. Sends msg_TimeChanged.
    void SetFlowingDate(double julianDate, TSituationModel* situation);

private:
    void ReadFlowData(LStream* stream);
    void TakeDefaultStep();
    void SetDirection(double direction);

    double fDirection = 0.0;       // -1 backward, 0 stopped, +1 forward
    Boolean fRealTime = false;
    double fStep = 1.0;            // days
    SInt32 fStepAmount = 1;
    TimeUnit fStepUnit = timeUnit_Day;
};

// Enters the creator of 'FlTi' into the class-ID registry ('Time' has none:
// every stored time is a flowing one).
void RegisterTimeClasses();
