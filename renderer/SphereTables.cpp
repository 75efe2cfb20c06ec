/*
 * Fills the fixed-point sine and cosine tables from which sphere grids of each coarseness are
 * read, and picks the coarseness for a size on screen. BuildSphereTables has to run before the
 * tables are used. A stride of n takes every n-th row of the full 3-degree grid.
 */
#include "renderer/SphereTables.h"

#include "core/UDebugging.h"
#include "core/UFixedMath.h"

#include <cmath>
#include <numbers>

SInt32 gSphereLatitudeCosines[kSphereLatitudeRows];
SInt32 gSphereLatitudeSines[kSphereLatitudeRows];
SInt32 gSphereLongitudeCosines[kSphereLongitudeColumns];
SInt32 gSphereLongitudeSines[kSphereLongitudeColumns];

namespace {

// 2^31 - 1 rather than 2^31, so that a cosine of 1 still fits a signed 32-bit value.
constexpr double kFixedOne = 2147483647.0;
constexpr int kLatitudeSteps = kSphereLatitudeRows - 1;
constexpr int kLongitudeSteps = kSphereLongitudeColumns - 1;

// Sine tables of strides 2 to 6; stride 1 reads the latitude sines themselves.
SInt32 sCoarseRowSines[kCoarsestSphereStride - 1][kLatitudeSteps / 2 + 1];

SInt32 FixedOfDouble(double value)
{
    return SInt32(value * kFixedOne);   // truncated toward zero
}

void BuildLatitudeTables()
{
    const SInt32 scale = FixedMultiply(kBodyRadiusFixed, 0x7FFFFFFF);
    for (int i = 0; i < kSphereLatitudeRows; ++i) {
        // Row 0 is +90 degrees, row 20 is +30 and row 60 is -90.
        double latitude = std::numbers::pi / 2 - i * std::numbers::pi / kLatitudeSteps;
        gSphereLatitudeCosines[i] = FixedMultiply(scale, FixedOfDouble(std::cos(latitude)));
        gSphereLatitudeSines[i] = FixedMultiply(scale, FixedOfDouble(std::sin(latitude)));
    }
}

void BuildCoarseRowSines()
{
    for (int stride = 2; stride <= kCoarsestSphereStride; ++stride) {
        // Stride 2 has slot 0. Strides 2 to 6 all divide 60, so each table ends exactly at the
        // south pole: stride 4 has 16 values, the last from row 60.
        SInt32* table = sCoarseRowSines[stride - 2];
        for (int row = 0; row < SphereRowSineCount(stride); ++row)
            table[row] = gSphereLatitudeSines[row * stride];
    }
}

void BuildLongitudeTables()
{
    for (int i = 0; i < kSphereLongitudeColumns; ++i) {
        // Column 0 is at 180 degrees and column 120 a full turn on, repeating the first meridian
        // to close the sphere.
        double longitude = i * 2 * std::numbers::pi / kLongitudeSteps + std::numbers::pi;
        gSphereLongitudeCosines[i] = FixedOfDouble(std::cos(longitude));
        gSphereLongitudeSines[i] = FixedOfDouble(std::sin(longitude));
    }
}

} // namespace

void BuildSphereTables()
{
    // Must come first: the coarse tables are copied from the latitude sines.
    BuildLatitudeTables();
    BuildCoarseRowSines();
    BuildLongitudeTables();
}

int SphereRowSineCount(int stride)
{
    return kLatitudeSteps / stride + 1;
}

const SInt32* SphereRowSines(int stride)
{
    SignalIfNot_(stride >= 1 && stride <= kCoarsestSphereStride);
    // A stride out of range gets the full table.
    if (stride <= 1 || stride > kCoarsestSphereStride)
        return gSphereLatitudeSines;
    return sCoarseRowSines[stride - 2];
}

int SphereStrideForDiameter(SInt32 pixelDiameter)
{
    // The smallest diameter of each stride from 1 up, exclusive.
    static constexpr SInt32 kFloors[] = {1600, 600, 225, 110, 60};
    int stride = 1;
    for (SInt32 floor : kFloors) {
        // 300 pixels pass over 1600 and 600 and stop at 225, giving stride 3; exactly 1600 gives
        // stride 2.
        if (pixelDiameter > floor)
            return stride;
        ++stride;
    }
    return kCoarsestSphereStride;
}
