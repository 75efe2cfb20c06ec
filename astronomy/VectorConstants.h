// The zero vectors and the half-turn matrices that the bodies' frames start
// from. Each is a constant of its own and is set before the program's entry
// point runs (they are constant-initialised).
#pragma once

#include "astronomy/FixedVectors.h"
#include "astronomy/Vectors.h"

constexpr TSphericalVector kZeroSphericalVector(0, 0, 0);
constexpr TVector kZeroVector(0, 0, 0);
// A half turn about the z axis.
constexpr TMatrix kHalfTurnMatrix(-1, 0, 0, 0, -1, 0, 0, 0, 1);
constexpr TFixedMatrix kHalfTurnFixedMatrix(-kUnitFixed, 0, 0, 0, -kUnitFixed, 0, 0, 0,
                                                   kUnitFixed);
