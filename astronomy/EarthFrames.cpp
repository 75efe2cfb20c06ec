#include "astronomy/EarthFrames.h"

namespace {

// trunc(value x 2147483647.0), at compile time.
constexpr SInt32 UnitScaled(double value)
{
    return SInt32(value * 2147483647.0);
}

} // namespace

// The elements are kept as published with the frames, a few units away from
// the cosine and sine of the stated obliquities, so that every user of the
// frames gets the same numbers.
constinit const TFixedMatrix gJ2000EclipticRotation(kUnitFixed, 0, 0,
                                                    0, 1970277559, -854220320,
                                                    0, 854220320, 1970277559);

constinit const TFixedMatrix gB1950EclipticRotation(kUnitFixed, 0, 0,
                                                    0, 1970180852, -854443341,
                                                    0, 854443341, 1970180852);

constinit const TFixedMatrix gPrecessionB1950ToJ2000(
    UnitScaled(0.9999256782), UnitScaled(-0.0111820611), UnitScaled(-0.0048579477),
    UnitScaled(0.0111820610), UnitScaled(0.9999374784), UnitScaled(-0.0000271765),
    UnitScaled(0.0048579479), UnitScaled(-0.0000271474), UnitScaled(0.9999881997));
