// The cursor each mouse tool shows over a sky view, and the preferences
// the trackers read.
#pragma once

#include "toolbox/ToolboxTypes.h"

struct TPreferences;
class TScene;

// Cursors of the hand tool: open over the sky, closed while it holds it.
constexpr SInt16 kOpenHandCursor = 303;
constexpr SInt16 kClosedHandCursor = 308;

// The user's preferences; the defaults where no application keeps any.
const TPreferences& CurrentPreferences();

// Shows the cursor of the tool in force over the view with the modifiers.
void SetToolCursor(TScene* scene, UInt16 modifiers);
