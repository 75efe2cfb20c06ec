// The mouse tools of a sky view and the keys that change them for one
// click. The tools floater chooses a tool (kept in the preferences);
// modifier keys held at the click borrow another for that click only.
#pragma once

#include "toolbox/ToolboxTypes.h"

enum : SInt16 {
    kArrowTool = 0,
    kConstellationTool = 1,
    kHandTool = 2,
    kLocationTool = 3,
    kMagnifierTool = 4,
    kMeasureTool = 5,
    kPictureTool = 6,
    kMovieTool = 7,
};

// The chosen tool with the event's modifiers applied: Shift borrows the
// magnifier (the location tool with Space), Control the arrow (the
// constellation tool with Space) unless the magnifier is chosen, so that
// Control can make it zoom out; Space alone borrows the hand.
SInt16 EffectiveTool(SInt16 chosenTool, UInt16 modifiers, Boolean spaceDown);
// The same for the tool the user chose (the arrow without an application)
// and the Space key as it is now.
SInt16 GetEffectiveTool(UInt16 modifiers);
