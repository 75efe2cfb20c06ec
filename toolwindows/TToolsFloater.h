// The window of the tools floater: the mouse tool of every sky view and
// the controls that steer the active one.
#pragma once

#include "toolwindows/TToolFloater.h"

class TToolsFloater : public TToolFloater {
public:
    static constexpr OSType kClassID = FourCharCode("FlTo");
    static constexpr SInt16 kLayoutID = 1501;

    explicit TToolsFloater(LStream& stream);
    ~TToolsFloater() override;

    // The elevation buttons and the location pane show the active sky
    // view's location again.
    void UpdateElevationButtons();
    void UpdateLocationDisplay();

protected:
    WindowState* GetWindowState() const override;
};
