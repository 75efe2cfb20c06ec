// Every service of our Toolbox layer.
#pragma once

#include "toolbox/ToolboxTypes.h"
#include "toolbox/TbAlerts.h"
#include "toolbox/TbDrawing.h"
#include "toolbox/TbEnvironment.h"
#include "toolbox/TbEvents.h"
#include "toolbox/TbFiles.h"
#include "toolbox/TbKeys.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbResources.h"
#include "toolbox/TbText.h"
#include "toolbox/TbTime.h"
#include "toolbox/TbWindows.h"

