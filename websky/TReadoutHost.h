// What the coordinate readout needs of the program around it: the place
// its window had in the last run, a home for the place it has when it goes,
// and the tools floater's readout toggle, which shows and hides it. The
// application implements it and installs itself in gReadoutHost while it
// exists; without a host the readout opens at its default place and shows
// and hides itself.
#pragma once

#include "toolbox/ToolboxTypes.h"

struct WindowState;

class TReadoutHost {
public:
    virtual ~TReadoutHost() = default;

    // False when no place was kept or its top-left corner is off the screen.
    virtual Boolean GetKeptReadoutPlace(WindowState& outState) = 0;
    virtual void KeepReadoutPlace(const WindowState& state) = 0;
    // Sets the toggle, whose own handling shows or hides the window (with
    // its sound unless quietly); false when there is no toggle.
    virtual Boolean SetReadoutToggle(Boolean shown, Boolean quietly) = 0;
};

extern TReadoutHost* gReadoutHost;
