// The window of the time floater: the time of the active sky view, its
// step and the flow of time.
#pragma once

#include "toolwindows/TToolFloater.h"

class TSituation;

class TTimeFloater : public TToolFloater {
public:
    static constexpr OSType kClassID = FourCharCode("FloT");
    static constexpr SInt16 kLayoutID = 1502;

    explicit TTimeFloater(LStream& stream);
    ~TTimeFloater() override;

    // The time, the flow and the step shown are drawn anew from the front
    // situation's time.
    void UpdateTimeDisplay(TSituation* situation);
    void UpdateFlowButtons();
    void UpdateStepDisplay();

protected:
    WindowState* GetWindowState() const override;
};
