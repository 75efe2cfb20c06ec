// Colour tables: the resources, their seeds, and the colours of the current
// world's pixel values.
#pragma once

#include "toolbox/TbDrawingTypes.h"

// The colour table resource 'clut' id from the resource chain, its bytes as
// stored (big-endian); nil when it is missing. The handle is the resource's.
Handle TbGetColorTable(SInt16 id);

// A seed that no colour table has had yet in this run. A table whose colours
// change takes a new one, so that a seed names one set of colours.
SInt32 TbGetColorTableSeed();

// The colour table of the current world: that of an 8-bit offscreen world,
// else the standard 8-bit table (a 6 x 6 x 6 colour cube, then 40 greys
// from level 10 to 244 of 255).
CTabHandle TbGetCurrentColourTable();

// The position in the current world's table of the colour nearest to colour,
// and the colour at a position (black for a position the table has not).
SInt32 TbColorToIndex(const RGBColor* colour);
void TbIndexToColor(SInt32 index, RGBColor* colour);
