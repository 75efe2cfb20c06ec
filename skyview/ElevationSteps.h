// How far the elevation commands and buttons move the viewing location.
#pragma once

#include "toolbox/ToolboxTypes.h"

// The highest viewing elevation (metres), 700 astronomical units: a step
// may start from below it, Alt jumps to it.
constexpr double kMaxViewingElevation = 104718509462000.0;

// The undo text of an elevation change, in the sky actions' string lists.
constexpr SInt16 kElevationUndoItem = 5;

// The height a step goes to from the elevation (metres): the preference's
// factor of it, twice that with Shift, at least a metre so that a step from
// the ground moves; with Alt straight to the highest or to a metre.
double NextElevation(double elevation, Boolean raise, Boolean alt, Boolean shift);
