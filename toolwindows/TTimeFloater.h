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

    // The time display shows the situation's time again.
    void UpdateTimeDisplay(TSituation* situation);

protected:
    WindowState* GetWindowState() const override;
};
