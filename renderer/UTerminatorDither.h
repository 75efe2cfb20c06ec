// The soft terminator of a disc: pixels of the dark side's colour scattered
// from the terminator into the lit face, thinning out with the distance, so
// that the edge between day and night is not a hard line. The terminator
// is given as screen points from one horn to the other.
#pragma once

#include "toolbox/TbGeometry.h"

class TScreenEnvironment;
struct TDiscShape;

// The most terminator points a disc keeps.
constexpr SInt32 kMaxTerminatorPoints = 82;

// The terminator of the disc as segments + 1 whole-pixel points from one
// horn to the other, turning so that the scatter goes toward the Sun;
// answers the count (0 when the segments do not fit or the Sun's side is
// unknown).
SInt32 TerminatorPoints(const TDiscShape& disc, SInt32 segments, QDPoint* outPoints);

// Sets pixels of rect to the value along the terminator, direct access
// held; pixelDiameter is the disc's. Nothing on a terminator of too few
// points or at the fullest and thinnest phases; at most 400 pixels are
// tried per segment, fewer toward the horns.
void DrawTerminatorDither(TScreenEnvironment& target, const QDPoint* points, SInt32 count, SInt32 pixelDiameter,
                          double cosPhase, UInt32 value, const QDRect& rect);
