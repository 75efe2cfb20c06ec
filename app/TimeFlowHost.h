// What flowing time needs of the application: a new sky view's time takes
// its step and its flow from the preferences (where the time floater puts
// the flow chosen while no sky view is open), running time its pacing, and
// the time floater its refreshes.
#pragma once

#include "astronomy/TTimeFlowHost.h"

class TXApplication;

class TApplicationTimeFlowHost final : public TTimeFlowHost {
public:
    explicit TApplicationTimeFlowHost(TXApplication& application) : fApplication(application) {}

    SInt32 GetDefaultStepAmount() const override;
    TimeUnit GetDefaultStepUnit() const override;
    SInt32 GetDefaultFlowCommand() const override;
    UInt32 GetAnimationInterval() const override;
    UInt32 GetRealTimeInterval() const override;
    TTimeDisplay* GetTimeFloater() const override;
    void PlaySoundResource(SInt16 soundID) override;

private:
    TXApplication& fApplication;
};
