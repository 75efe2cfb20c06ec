// Positions from trigonometric term series of the form A cos(B + C tau),
// summed by powers of time, with accuracy levels that bound how many terms of
// each series are summed, and incremental refinement: a finer level at the
// same date adds only the terms a coarser level left out.
//
// Units: A in radians (longitude, latitude) or AU (radius) per millennium to
// the power of the series; B in radians; C in radians per Julian millennium;
// tau in Julian millennia of dynamical time from J2000.0. Frame: whatever the
// terms give; for the planetary theory used here heliocentric ecliptic and
// equinox of date. Accuracies in radians, the level tables in arcseconds.
// References: Bretagnon, P. & Francou, G. (1988), A&A 202, 309 (the series
// and their form); Meeus, Astronomical Algorithms, 2nd ed. (1998), ch. 32
// (truncating a series to its leading terms).
#pragma once

#include "astronomy/Vectors.h"
#include "toolbox/ToolboxTypes.h"

#include <string>

enum : SInt16 {
    kTermCoordinates = 3,   // longitude, latitude, radius
    kTermPowers = 6,        // tau^0 to tau^5
    kTermLevels = 5,
    kTermSpans = 3,
};

// Accuracy levels in arcseconds, coarsest first; the last is 0 (all terms
// the finest table holds): 4600, 1012, 222, 48, 10, 0.
extern const SInt32 gTermAccuracyLevels[kTermLevels + 1];
// Spans of years from J2000 within which a count table applies: 148, 1185,
// 4000. Farther dates use the last table.
extern const SInt32 gTermSpanYears[kTermSpans];

// One term of a series: A cos(B + C tau).
struct PlanetTerm {
    double A;
    double B;
    double C;
};

// The terms of one coordinate and power: the first term's index in the
// term array and the number of terms.
struct TPlanetTermRange {
    SInt32 first;
    SInt32 count;
};

using TTermRanges = TPlanetTermRange[kTermCoordinates][kTermPowers];
// Terms to sum per coordinate and power.
using TTermCounts = SInt32[kTermCoordinates][kTermPowers];
// Per coordinate the number of leading terms of each power a level sums, by
// span of years and level: [coordinate][span][level][power].
using TTermCountTables = SInt32[kTermCoordinates][kTermSpans][kTermLevels][kTermPowers];

struct TTermLevelChoice {
    SInt16 level;             // 0 (4600") to 4 (10")
    SInt16 span;              // 0 to 2, the index into gTermSpanYears
    double accuracyReached;   // radians, the level's value
};

// The first of levels 0 to lastLevel - 1 whose value in the table
// (arcseconds) does not exceed the accuracy (radians) in whole arcseconds;
// lastLevel when there is none. The low-grade option caps the level at 1
// and is reported as an assertion each time, since it is meant for tests of
// the display, not for use. Shared by every series with accuracy levels.
SInt16 ChooseLevelIndex(const SInt32* levels, SInt16 lastLevel, double accuracy, bool lowGrade);

// The level for an accuracy x (radians) and the span for a date T (Julian
// centuries from J2000). The level is the coarsest whose value does not
// exceed x in whole arcseconds, as ChooseLevelIndex.
TTermLevelChoice ChooseTermLevel(double accuracy, double centuries, bool lowGrade);

// The wanted counts of a level and span from the count tables.
void WantedTermCounts(const TTermCountTables& tables, const TTermLevelChoice& choice,
                      TTermCounts& outWanted);

// Adds to the position (longitude, latitude, radius) the terms of each coordinate
// and power from used[c][k] up to wanted[c][k], in their stored order,
// multiplied by tau^k with tau = T / 10. A wanted count not above the used
// one adds nothing. The longitude is reduced to [0, 2 pi) when a longitude
// term was added. The used counts are left as they are: the caller marks
// them when it refines at the same date. The ranges and counts are trusted;
// CheckTermData vets them when the data are read.
void AddTermSeries(const PlanetTerm* terms, const TTermRanges& ranges, const TTermCounts& used,
                   const TTermCounts& wanted, double centuries, TSphericalVector& ioPosition);

// Empty when every range lies within the termCount terms and every count of
// the tables lies within its range; otherwise the first fault, naming the
// coordinate, power and, for a count, the span and level.
std::string CheckTermData(const TTermRanges& ranges, const TTermCountTables& tables,
                          SInt32 termCount);
