// Fixed rotations between the standard reference frames of the Earth, in the
// fixed-point scale 1.0 = 2147483647 (FixedVectors.h). Each acts on a column
// vector given in the first frame of its name and gives it in the second.
// All three are constant-initialised, so they hold their values before any
// start-up code runs.
#pragma once

#include "astronomy/FixedVectors.h"

// Ecliptic and equinox of J2000 to equator and equinox of J2000: a rotation
// about the x axis by the mean obliquity of J2000, 23.4393022 degrees, with
// rows (1, 0, 0), (0, cos e, -sin e), (0, sin e, cos e).
extern const TFixedMatrix gJ2000EclipticRotation;

// The same for B1950, obliquity 23.4457879 degrees.
extern const TFixedMatrix gB1950EclipticRotation;

// Mean equator and equinox of B1950.0 to those of J2000.0: the positional
// part of the FK4-to-FK5 transformation (IAU 1976 precession with the
// equinox correction), each element truncated to the fixed scale.
// Reference: Standish, E.M. (1982), A&A 115, 20; Explanatory Supplement to
// the Astronomical Almanac (1992), section 3.59, matrix M, upper-left block.
extern const TFixedMatrix gPrecessionB1950ToJ2000;
