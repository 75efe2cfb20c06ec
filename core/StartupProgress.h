// The steps of start-up, told to the splash window's port as they are
// reached.
#pragma once

#include "toolbox/TbDrawingTypes.h"
#include "toolbox/ToolboxTypes.h"

// Start-up has reached the step; nothing is drawn for it yet.
void SetStartupProgress(SInt16 step, PortPtr port);
