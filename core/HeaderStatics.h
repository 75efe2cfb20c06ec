// The colours and geometry defaults that nearly every source file uses. Each
// is a constant of its own, even where two carry the same value, and each is
// set before the program's entry point runs (they are constant-initialised).
#pragma once

#include "astronomy/FixedVectors.h"
#include "astronomy/Vectors.h"
#include "toolbox/ToolboxTypes.h"

constexpr RGBColor kGrey1111 = {0x1111, 0x1111, 0x1111};
constexpr RGBColor kGrey4444 = {0x4444, 0x4444, 0x4444};
constexpr RGBColor kKhaki9999 = {0x9999, 0x9999, 0x6666};
constexpr RGBColor kBlack = {0, 0, 0};

constexpr TSphericalVector kZeroSphericalVector(0, 0, 0);
constexpr TVector kZeroVector(0, 0, 0);
// A half turn about the z axis.
constexpr TMatrix kHalfTurnMatrix(-1, 0, 0, 0, -1, 0, 0, 0, 1);
constexpr TFixedMatrix kHalfTurnFixedMatrix(-kUnitFixed, 0, 0, 0, -kUnitFixed, 0, 0, 0,
                                                   kUnitFixed);
