// The mouse tools of the sky view: which one is in force and the cursor it
// shows. The tools window chooses the tool; until then it is the one kept
// in the preferences.
#pragma once

#include "toolbox/ToolboxTypes.h"

struct TPreferences;
class TScene;

enum : UInt8 {
    kArrowTool = 0,
    kConstellationSelectTool = 1,
    kHandTool = 2,
    kLocationTool = 3,
    kMagnifierTool = 4,
    kMeasureTool = 5,
    kPictureTool = 6,
    kMovieTool = 7,
};

// Cursors of the hand tool: open over the sky, closed while it holds it.
constexpr SInt16 kOpenHandCursor = 303;
constexpr SInt16 kClosedHandCursor = 308;

// The user's preferences; the defaults where no application keeps any.
const TPreferences& CurrentPreferences();

// The chosen tool with the keys held now: Shift the magnifier (with Space
// the location tool), Control the arrow (with Space tool 1) unless the
// magnifier is chosen, Space alone the hand.
UInt8 GetEffectiveTool();

// Shows the cursor of the tool in force over the view.
void SetToolCursor(TScene* scene);
