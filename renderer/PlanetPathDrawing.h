// A body's path drawn as a line through its points, with tick marks and
// date labels at every path step, in the colours of the planet options.
#pragma once

#include "toolbox/ToolboxTypes.h"

class TPlanetPath;
class TSkyCanvas;

// Nothing for a path of fewer than two points or without options.
void DrawPlanetPath(const TPlanetPath& path, TSkyCanvas* scene, Boolean isLocal);
