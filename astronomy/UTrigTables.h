// Fixed-point cosine and sine tables of whole grids of angles, built once at
// start-up, so that circles, orbits and sphere grids need no trigonometry
// while they are drawn. Each entry is the cosine or sine of its angle times
// 2147483647, truncated toward zero; every table runs to its last angle
// inclusive (so the 360-degree entry is present).
#pragma once

#include "toolbox/ToolboxTypes.h"

// A sphere grid of cells: its column (longitude) angles run 0 to 360
// degrees, its row (colatitude) angles 0 to 180 degrees, with one more
// entry than cells in each direction.
struct TTrigGrid {
    const SInt32* columnCosines = nullptr;
    const SInt32* columnSines = nullptr;
    const SInt32* rowSines = nullptr;
    const SInt32* rowCosines = nullptr;
    SInt16 columns = 0;   // cells around
    SInt16 rows = 0;      // cells from pole to pole
};

constexpr int kCircleTableEntries = 41;    // 0 to 360 degrees by 9 degrees

// The 9-degree circle of orbit and path drawing.
extern SInt32 gCircleCosines[kCircleTableEntries];
extern SInt32 gCircleSines[kCircleTableEntries];
// 144 by 72 cells of 2.5 degrees: the coordinate guides.
extern TTrigGrid gFineTrigGrid;
// 72 by 32 cells (5 by 5.625 degrees): the sphere chunkings.
extern TTrigGrid gCoarseTrigGrid;

// Fills the tables and the two grids. Building again gives the same values.
void BuildTrigTables();

// One entry: the value times 2147483647, truncated toward zero.
SInt32 FixedTrigValue(double value);
