// Kepler's equation for elliptic orbits, E - e sin E = M, and the position in
// the orbit plane that follows from it.
//
// Units: angles in radians; the radius and the position in the unit of the
// semi-major axis. Frame: the orbit plane, x toward the perihelion, y 90
// degrees further along the motion, z along the orbit's angular momentum.
// References: Meeus, Astronomical Algorithms, 2nd ed. (1998), chapter 30
// (the equation and Newton's method); Mikkola, S. (1987), Celestial
// Mechanics 40, 329 (the cubic starting value for nearly parabolic orbits).
#pragma once

#include "astronomy/Vectors.h"
#include "toolbox/ToolboxTypes.h"

struct TKeplerSolution {
    double eccentricAnomaly;   // E, radians, near the reduced M in [-pi, pi)
    double trueAnomaly;        // radians, [0, 2 pi)
    double radius;             // a (1 - e cos E)
    TVector position;          // (a (cos E - e), a sqrt(1 - e^2) sin E, 0)
    SInt32 steps;              // Newton steps taken, 1 to 100
};

// The first guess for E with M in [-pi, pi): M itself, except for e > 0.97
// and |M| < 0.6, where Newton's method started at M can wander, and
// Mikkola's cubic approximation is used.
double KeplerStartingValue(double meanAnomaly, double eccentricity);

// Solves for e in [0, 1). Newton steps run until a step is no larger than
// (1 - e) x accuracy x 0.001 + 2e-13 (2e-11 more above e = 0.99999, where
// rounding keeps the steps from getting smaller), at most 100 steps.
TKeplerSolution SolveKepler(double meanAnomaly, double eccentricity, double semiMajorAxis,
                            double accuracy);
