// The Moon's geocentric position from the 60 + 60 term truncation of the
// ELP-2000/82 lunar theory, with its eccentricity factor and additive terms,
// a short low-accuracy series, and the accuracy levels shared with the ninth
// planet's series.
//
// Units: angles in radians, T in Julian centuries of dynamical time from
// J2000.0, the position's radius in AU (the theory's distance in km on the
// way). Frame: geocentric ecliptic and mean equinox of date (no nutation).
// Series coefficients: longitude and latitude in millionths of a radian,
// distance in metres. References: Meeus, Astronomical Algorithms, 2nd ed.
// (1998), ch. 47 (tables 47.A and 47.B, eq. 47.1-47.6, the additive terms);
// Chapront-Touze, M. & Chapront, J. (1983), A&A 124, 50 (ELP-2000/82).
#pragma once

#include "astronomy/Vectors.h"
#include "toolbox/ToolboxTypes.h"

#include <string>

enum : SInt16 {
    kSeriesLevels = 4,
    kLunarTermCount = 60,
};

// The levels of the lunar and ninth-planet series in arcseconds, coarsest
// first: 600, 250, 50, 0.
extern const SInt32 gSeriesAccuracyLevels[kSeriesLevels];

struct TSeriesLevelChoice {
    SInt16 level;             // 0 to 3
    double accuracyReached;   // radians, the level's value
};

// The coarsest level whose value does not exceed the accuracy (radians) in
// whole arcseconds, as ChooseLevelIndex.
TSeriesLevelChoice ChooseSeriesLevel(double accuracy, bool lowGrade);

// Multipliers of D, M, M' and F.
struct TLunarMultipliers {
    SInt16 D;
    SInt16 M;
    SInt16 Mprime;
    SInt16 F;
};

// A term of the longitude and distance: Sigma-l += longitude sin(arg),
// Sigma-r += distance cos(arg).
struct TLunarTerm {
    TLunarMultipliers arg;
    double longitude;   // millionths of a radian
    double distance;    // metres
};

// A term of the latitude: Sigma-b += latitude sin(arg).
struct TLunarLatitudeTerm {
    TLunarMultipliers arg;
    double latitude;    // millionths of a radian
};

// The data block of the series as it lies in memory once read: 2400 bytes.
struct TLunarData {
    TLunarTerm terms[kLunarTermCount];
    TLunarLatitudeTerm latitudeTerms[kLunarTermCount];
};

// The mean arguments, each reduced to [0, 2 pi), and the factor E by which
// terms in M shrink with the decreasing eccentricity of the Earth's orbit.
struct TLunarArguments {
    double Lprime;   // mean longitude
    double D;        // mean elongation
    double M;        // the Sun's mean anomaly
    double Mprime;   // the Moon's mean anomaly
    double F;        // argument of latitude
    double E;
    double E2;
};

TLunarArguments LunarArguments(double centuries);

// A short series good to a few arcminutes, computed from nothing (counts
// and any earlier position play no part).
TSphericalVector LowAccuracyMoon(double centuries);

// Adds the terms used to wanted - 1 of both tables to the position. A
// position whose radius is below 1e-7 AU is taken as fresh (zero) and gets
// the mean longitude, the additive terms and the mean distance as well; any
// other position is one level coarser at the same date and gets only the
// further terms. The counts are trusted; CheckSeriesCounts vets them.
void AddLunarSeries(const TLunarData& data, SInt32 used, SInt32 wanted, double centuries,
                    TSphericalVector& ioPosition);

// The Moon's elongation east of the Sun in [0, 2 pi): 0 at new moon, pi at
// full moon, growing with the Moon's motion. Both vectors run from the
// Earth, in the ecliptic of date; only their directions in the ecliptic
// count. A Sun more than 0.001 of the unit out of the ecliptic is reported,
// being a sign of a wrong frame; an angle that is not a number is reported
// and gives 0.
double LunarElongation(const TVector& earthMoonVector, const TVector& earthSunVector);

// Empty when every multiplier keeps within the multiples that are formed
// (D up to 4, M up to 2, M' up to 4, F up to 3); otherwise the first faulty
// term, named with its table and number from 0.
std::string CheckLunarTerms(const TLunarData& data);

// Empty when the four level counts lie within 0 and termCount; otherwise
// the first count that does not, named with its level.
std::string CheckSeriesCounts(const SInt32 counts[kSeriesLevels], SInt32 termCount);
