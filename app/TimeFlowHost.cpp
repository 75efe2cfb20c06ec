/*
 * Answers the time model's questions from the application's live preferences and passes sounds on
 * to it; nothing is cached, so a changed preference shows at the next call.
 */
#include "app/TimeFlowHost.h"

#include "app/TXApplication.h"
#include "toolwindows/TTimeFloater.h"

SInt32 TApplicationTimeFlowHost::GetDefaultStepAmount() const
{
    return fApplication.fPreferences.fTimeStepAmount;
}

// A unit the preferences cannot name falls back to the built-in one rather
// than giving a time an unknown step.
TimeUnit TApplicationTimeFlowHost::GetDefaultStepUnit() const
{
    const UInt8 unit = fApplication.fPreferences.fTimeStepUnit;
    // Any number between the two bounds passes, so a unit added outside them would be replaced by
    // the fallback.
    return unit >= timeUnit_Second && unit <= timeUnit_Year ? TimeUnit(unit) : kFallbackStepUnit;
}

SInt32 TApplicationTimeFlowHost::GetDefaultFlowCommand() const
{
    return fApplication.fPreferences.fTimeFlowCommand;
}

UInt32 TApplicationTimeFlowHost::GetAnimationInterval() const
{
    return fApplication.fPreferences.fAnimationInterval;
}

UInt32 TApplicationTimeFlowHost::GetRealTimeInterval() const
{
    return fApplication.fPreferences.fRealTimeInterval;
}

TTimeDisplay* TApplicationTimeFlowHost::GetTimeFloater() const
{
    // Gives null when there is no time window or when it is not a TTimeFloater.
    return dynamic_cast<TTimeFloater*>(fApplication.fTimeView);
}

void TApplicationTimeFlowHost::PlaySoundResource(SInt16 soundID)
{
    fApplication.PlaySoundResource(soundID);
}
