// The question the horizon command asks in a view that is not local: turn
// the view to the local orientation so that the horizon can show?
#pragma once

#include "toolbox/ToolboxTypes.h"

// Runs layout 3090 modally: true when the user chose to switch (button
// 900). A dialog that cannot be built answers no, and nothing changes.
Boolean AskSwitchToLocalOrientation();
