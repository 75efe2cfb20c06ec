// What flowing time needs of the application: the settings of a new
// situation's time, the pacing of flowing time, the time floater and the
// sounds of the flow commands. The application object implements it and
// installs itself in gTimeFlowHost; without a host, flowing time uses the
// built-in defaults below, shows no floater and plays no sound.
#pragma once

#include "toolbox/ToolboxTypes.h"

class TSituationModel;

// The unit of a time step (one byte in the stored form).
enum TimeUnit : UInt8 {
    timeUnit_Second = 1,
    timeUnit_Minute = 2,
    timeUnit_Hour = 3,
    timeUnit_SiderealDay = 4,
    timeUnit_Day = 5,
    timeUnit_SiderealMonth = 6,
    timeUnit_SynodicMonth = 7,
    timeUnit_Year = 8,
};

// The flow commands, also the commands of their menu items and of the time
// floater's buttons.
constexpr SInt32 cmd_RunBackward = 10110;
constexpr SInt32 cmd_StopTime = 10111;
constexpr SInt32 cmd_RunForward = 10112;
constexpr SInt32 cmd_RealTime = 10113;

// The time floater's display, as flowing time refreshes it.
class TTimeDisplay {
public:
    virtual ~TTimeDisplay() = default;

    // Redraws the time control when the situation is the front one.
    virtual void UpdateTimeDisplay(TSituationModel* situation) = 0;
    virtual void UpdateStepDisplay() = 0;
    // Sets the four flow buttons from the front situation's flow state.
    virtual void UpdateFlowButtons() = 0;
};

class TTimeFlowHost {
public:
    virtual ~TTimeFlowHost() = default;

    // The step and flow of a new situation's time.
    virtual SInt32 GetDefaultStepAmount() const = 0;
    virtual TimeUnit GetDefaultStepUnit() const = 0;
    virtual SInt32 GetDefaultFlowCommand() const = 0;
    // Ticks between two steps of running time, and between two readings of
    // the clock in real time.
    virtual UInt32 GetAnimationInterval() const = 0;
    virtual UInt32 GetRealTimeInterval() const = 0;
    // Nil while the floater is not open.
    virtual TTimeDisplay* GetTimeFloater() const = 0;
    // Plays the 'snd ' resource when sounds are on.
    virtual void PlaySoundResource(SInt16 soundID) = 0;
};

// The application object once it is built; nil before and in tests.
extern TTimeFlowHost* gTimeFlowHost;

// Defaults without a host: one day, stopped, a step per turn, the clock read
// once a second.
constexpr SInt32 kFallbackStepAmount = 1;
constexpr TimeUnit kFallbackStepUnit = timeUnit_Day;
constexpr SInt32 kFallbackFlowCommand = cmd_StopTime;
constexpr UInt32 kFallbackAnimationInterval = 0;
constexpr UInt32 kFallbackRealTimeInterval = 60;
