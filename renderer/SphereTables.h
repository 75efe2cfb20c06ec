// The shared latitude and longitude tables of textured spheres, built once
// at start-up. Grid nodes of every stride are read from them.
#pragma once

#include "toolbox/ToolboxTypes.h"

constexpr int kSphereLatitudeRows = 61;     // +90 to -90 degrees in 3-degree steps
constexpr int kSphereLongitudeColumns = 121; // 180 degrees onward in 3-degree steps
constexpr int kCoarsestSphereStride = 6;
// A body's radius in the units of its textured sphere: 0.1 in 1.31.
constexpr SInt32 kBodyRadiusFixed = 214748364;

// Cosine and sine of each latitude, scaled to a body radius of 0.1 (1.31).
extern SInt32 gSphereLatitudeCosines[kSphereLatitudeRows];
extern SInt32 gSphereLatitudeSines[kSphereLatitudeRows];
// Cosine and sine of each longitude (1.31), not scaled.
extern SInt32 gSphereLongitudeCosines[kSphereLongitudeColumns];
extern SInt32 gSphereLongitudeSines[kSphereLongitudeColumns];

void BuildSphereTables();

// The latitude sines of a grid whose squares span stride x 3 degrees
// (stride 1 to 6): 60 / stride + 1 values, every stride-th latitude sine.
const SInt32* SphereRowSines(int stride);
int SphereRowSineCount(int stride);

// The stride of a body drawn this many pixels across: the number of grid
// squares grows with the size on screen, from 10 x 20 below 61 pixels to
// 60 x 120 above 1600.
int SphereStrideForDiameter(SInt32 pixelDiameter);
