// Bits per pixel of the screen: the sky's drawing picks its colour tables
// and its movie frames by it.
#pragma once

#include "toolbox/ToolboxTypes.h"

// Stored by the application object at start-up and when the display
// changes; 32 until then.
extern SInt16 gScreenDepth;
