// The numbers the astronomy model and everything above it share: the circle,
// the standard epoch and the Julian century, and the astronomical unit. Each
// has this one home; values derived from them are written as expressions of
// them, so that no copy can drift from another.
#pragma once

#include <numbers>

// --- The circle --------------------------------------------------------------

constexpr double kPi = std::numbers::pi;
constexpr double kHalfPi = kPi / 2;
constexpr double kTwoPi = 2 * kPi;
constexpr double kInverseTwoPi = 1 / kTwoPi;
constexpr double kDegreesPerRadian = 180 / kPi;
constexpr double kRadiansPerDegree = kPi / 180;
constexpr double kArcsecondsPerRadian = 180 * 3600 / kPi;
constexpr double kRadiansPerArcsecond = kPi / (180 * 3600);

// --- Time --------------------------------------------------------------------

// Julian date of the epoch J2000.0, 2000-01-01 12h.
constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerJulianCentury = 36525.0;

// --- Distance ----------------------------------------------------------------

// The astronomical unit, 149 597 870.66 km: the value of the JPL DE200
// ephemeris (Standish 1990, Astron. Astrophys. 233, 252), which every
// stored planet file and location was written with. The IAU's 2012 value
// (149 597 870.7 km) is 40 m longer, far below anything shown or stored,
// but taking it would change the bits of the diameters in the planet file.
constexpr double kMetresPerAU = 149597870660.0;
constexpr double kKilometresPerAU = kMetresPerAU / 1000;
constexpr double kAUPerMetre = 1 / kMetresPerAU;
constexpr double kAUPerKilometre = 1 / kKilometresPerAU;
// The light time of one AU in Julian centuries, to the ten digits every
// light-time correction has been made with.
constexpr double kLightCenturiesPerAU = 1.581250732e-07;
