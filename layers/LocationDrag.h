// Set while the user drags the viewing location: the sky is redrawn at every
// step of the drag, and layers may draw less then to keep up.
#pragma once

#include "toolbox/ToolboxTypes.h"

extern Boolean gLocationDragActive;
