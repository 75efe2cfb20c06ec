// Outline features painted over a body's disc: closed outlines of
// body-fixed points (a coast, say), each filled as a polygon in the current
// foreground colour through the body's own mapping.
//
// A chunk of outline data holds, big-endian: the outline count; for each
// outline an int32 the drawing does not use, the point count and the
// points, four int32 each: x, y, z of a unit vector (1.0 = 2147483647) and
// one more value the drawing does not use.
#pragma once

#include "toolbox/TbGeometry.h"

class TTexturedBody;

// Paints the outlines of the chunk; an outline wholly on the far side is
// left out, and the far points of the others are held on the square about
// the disc so that the fill stops at the limb. A count that runs past size
// ends the chunk there: nothing beyond it is read. Answers the outlines
// painted.
SInt32 DrawOutlineChunk(TTexturedBody& body, const UInt8* records, SInt32 size);

// A point moved onto the square of half-side the disc's radius about its
// centre, along the line from the centre; the centre itself goes to the
// square's top-left corner.
VPoint ClampToLimbSquare(VPoint point, VPoint centre, SInt32 radius);
