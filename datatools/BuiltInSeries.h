// The two periodic-term series the program holds and writes into the shared
// block of the solar-system data file, where the run-time ninth planet and
// Moon read them:
//   the ninth planet: the 43 terms of Meeus, Astronomical Algorithms, 2nd ed.
//     (1998), Table 37.A; arguments J, S, P (mean longitudes of Jupiter,
//     Saturn and Pluto); each term A sin + B cos of its argument;
//   the Moon: the 60 longitude and distance terms of Table 47.A and the 60
//     latitude terms of Table 47.B; arguments D, M, M', F.
// The tables keep the book's integers (tools/make_meeus_tables.py makes them
// from data/meeus/); the writers put them into the units the run-time
// series expect.
//
// Stream form, big-endian:
//   ninth planet, 2322 bytes: 43 rows of the multipliers of J, S, P (int16),
//     then 43 rows of six doubles: longitude A, B and latitude A, B in
//     millionths of a degree, radius vector A, B in ten-millionths of an AU;
//   Moon, 2400 bytes: 60 rows of the multipliers of D, M, M', F (int16), the
//     longitude coefficient (double, millionths of a radian) and the distance
//     coefficient (double, metres); then 60 rows of the four multipliers and
//     the latitude coefficient (double, millionths of a radian).
#pragma once

#include "astronomy/ULunarSeries.h"
#include "astronomy/UPlutoSeries.h"
#include "toolbox/ToolboxTypes.h"

class LStream;

constexpr SInt32 kPlutoSeriesBytes = 2322;
constexpr SInt32 kLunarSeriesBytes = 2400;

// Terms evaluated at the accuracy levels 0 to 3, coarsest first. The ninth
// planet's first 6 terms use P alone and its first 14 no J, so a coarse
// level needs the multiples of fewer arguments.
constexpr SInt32 kPlutoLevelTerms[4] = {6, 14, 22, 43};
constexpr SInt32 kLunarLevelTerms[4] = {10, 21, 35, 60};

struct PlutoTerm {
    SInt16 multipliers[3];   // of J, S, P
    SInt32 longitude[2];     // A, B: millionths of a degree
    SInt32 latitude[2];      // A, B: millionths of a degree
    SInt32 radius[2];        // A, B: ten-millionths of an AU
};

struct LunarDistanceTerm {
    SInt16 multipliers[4];   // of D, M, M', F
    SInt32 longitude;        // millionths of a degree
    SInt32 distance;         // metres
};

struct LunarLatitudeTerm {
    SInt16 multipliers[4];   // of D, M, M', F
    SInt32 latitude;         // millionths of a degree
};

extern const PlutoTerm kPlutoTerms[kPlutoTermCount];
extern const LunarDistanceTerm kLunarDistanceTerms[kLunarTermCount];
extern const LunarLatitudeTerm kLunarLatitudeTerms[kLunarTermCount];

// Write the series at the stream's marker in the stream form above.
void WritePlutoSeries(LStream& stream);
void WriteLunarSeries(LStream& stream);
