// The ninth planet's heliocentric position from its 43-term periodic series
// in the mean longitudes of Jupiter (J), Saturn (S) and the planet (P), valid
// from 1885 to 2099.
//
// Units: angles in radians, T in Julian centuries of dynamical time from
// J2000.0, the radius in AU. Series coefficients: longitude and latitude in
// millionths of a degree, radius in ten-millionths of an AU. Frame:
// heliocentric ecliptic and equinox of J2000. References: Meeus,
// Astronomical Algorithms, 2nd ed. (1998), ch. 37 (table 37.A); the series
// is a fit to the DE200 ephemeris by Chapront, J. & Francou, G.
#pragma once

#include "astronomy/Vectors.h"
#include "toolbox/ToolboxTypes.h"

#include <string>

enum : SInt16 {
    kPlutoTermCount = 43,
    kPlutoOnlyPTerms = 6,     // terms 0-5 are in P alone
    kPlutoNoJTerms = 14,      // terms 0-13 have no J
};

// Multipliers of J, S and P.
struct TPlutoMultipliers {
    SInt16 J;
    SInt16 S;
    SInt16 P;
};

// Sine and cosine coefficients of one term: coordinate c (longitude,
// latitude, radius) gets coefficients[2c] sin(arg) + coefficients[2c+1] cos(arg).
struct TPlutoCoefficients {
    double values[6];
};

// Adds the terms used to wanted - 1 to the position. A position whose radius
// is below 5 AU is taken as fresh (zero) and gets the constant parts too;
// any other only the further terms. The multiples of S and of J are formed
// only when the wanted count reaches past the terms in P (and S) alone;
// CheckPlutoTerms vets that the terms keep to that order.
void AddPlutoSeries(const TPlutoMultipliers* multipliers, const TPlutoCoefficients* coefficients,
                    SInt32 used, SInt32 wanted, double centuries, TSphericalVector& ioPosition);

// The cartesian position in the equator and equinox of J2000 from the
// series' position in the ecliptic of J2000 (the frame matrix R1(-eps) with
// the J2000 obliquity eps = 0.4090926292045318 rad, 23 deg 26' 21.448").
// The caller turns it on to the equator of date with the precession.
TVector PlutoEquatorialJ2000(const TSphericalVector& eclipticPosition);

// Empty when the multipliers keep within the multiples that are formed
// (J up to 3, S up to 2, P up to 6) and to the order above; otherwise the
// first faulty term, numbered from 0.
std::string CheckPlutoTerms(const TPlutoMultipliers* multipliers, SInt32 termCount);
