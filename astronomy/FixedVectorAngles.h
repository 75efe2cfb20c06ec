// Angles between directions given as fixed-point unit vectors (1.0 =
// 2147483647): the separation of two sky positions and the position angle of
// one seen from the other. They work on the fixed values directly, since
// the callers (the star and deep-sky layers, the measure tool, the slews)
// hold their directions in that form.
#pragma once

#include "astronomy/FixedVectors.h"

// The angle between the directions, in radians in [0, pi]. Near 0 and near
// pi it is taken from the length of the cross product, where the cosine
// alone would lose the fixed point's precision.
double AngleBetweenVectors(const TFixedVector* a, const TFixedVector* b);

// The position angle of q seen from p, in radians in [0, 2 pi): 0 towards
// the pole (0, 0, 1) of the frame, pi/2 towards increasing longitude. When q
// lies on p or opposite it, or p on the pole, there is no direction to
// measure and the answer is 0; it is never a value that is not a number.
double PositionAngle(const TFixedVector* p, const TFixedVector* q);
