// Sizes of the screen that windows are laid out against.
#pragma once

#include "toolbox/ToolboxTypes.h"

// Width of the client area of a full-screen window.
SInt32 ScreenWidth();
// Height of the client area of a full-screen window plus its caption.
SInt32 ScreenHeightWithCaption();
