// Lines drawn with the pen, and polygons recorded from them.
//
// While a polygon is open, the lines drawn in the port that opened it are
// recorded as its points; the pen is hidden meanwhile, so they draw nothing
// unless it was shown beyond normal. The first line also records where it
// started.
#pragma once

#include "toolbox/TbDrawingTypes.h"

// A line from the pen location to (h, v), or by (dh, dv), with the pen's
// size, pattern and mode, the end point included; the pen moves to its end.
void TbLineTo(SInt16 h, SInt16 v);
void TbLineBy(SInt16 dh, SInt16 dv);

// Starts recording in the current port; nil when memory runs out or no port
// is current. A polygon still open in any port is closed first.
PolyHandle TbOpenPolygon();
// Ends the recording and shows the pen again.
void TbClosePolygon();

// Fills the polygon (as if closed back to its first point, overlapping parts
// alternating) with the pen's pattern, colours and mode.
void TbPaintPolygon(PolyHandle polygon);
// Draws its lines with the pen, as they were recorded.
void TbFramePolygon(PolyHandle polygon);
// A polygon that is still open is closed first.
void TbDisposePolygon(PolyHandle polygon);
