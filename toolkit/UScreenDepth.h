// The screen's bits per pixel, as the drawing code that chooses between
// colour and plain forms asks for it. Tests stand in for screens of depths
// the machine does not have.
#pragma once

#include "toolbox/ToolboxTypes.h"

SInt16 CurrentScreenDepth();

// Depth that CurrentScreenDepth answers from now on; 0 gives the screen's
// own again.
void SetScreenDepthForTesting(SInt16 depth);
