// The slowly changing quantities of a date: ΔT, the mean obliquity of the
// ecliptic and the precession of the mean equator. No nutation is applied
// anywhere in the program: every position is a mean position.
//
// Time: T is Julian centuries of universal time since J2000.0,
// (JD(UT) - 2451545.0) / 36525. The obliquity and the precession take the
// universal date as it is; ΔT would move them by far less than their own
// precision.
//
// References:
//   ΔT: observed values in tenths of a second at two-year steps for
//     1620-1992 (the almanac series behind Meeus, Astronomical Algorithms,
//     2nd ed., chapter 10), interpolated linearly and continued to 2000;
//     parabolas in T before 1620 and after 2000 that meet the table at 1620
//     and 2000.
//   Obliquity: IAU 1976 (Lieske et al. 1977; Meeus, Astronomical Algorithms,
//     2nd ed., eq. 22.2) within two centuries of J2000, Laskar's series
//     (Laskar 1986, A&A 157, 59; Meeus eq. 22.3) further out.
//   Precession: IAU 1976 angles ζ, z, θ (Lieske et al. 1977; Meeus eq. 21.3)
//     within two centuries, Laskar's 1986 general precession with the motion
//     of the ecliptic further out.
#pragma once

#include "astronomy/Vectors.h"

// ΔT = TT - UT in seconds, for T in Julian centuries of UT since J2000.
double ComputeDeltaT(double universalCenturies);

// The mean obliquity of the ecliptic of date, in radians.
double ComputeMeanObliquity(double universalCenturies);

// The precession matrix that takes mean equatorial coordinates of date to
// mean equatorial coordinates of J2000 (its transpose goes the other way).
// obliquity is the mean obliquity of date (ComputeMeanObliquity), which
// Laskar's form needs.
TMatrix ComputePrecessionToJ2000(double universalCenturies, double obliquity);

// The matrix that takes ecliptic coordinates of date to equatorial ones of
// date: a turn of -obliquity about the x axis.
TMatrix ObliquityMatrix(double obliquity);
