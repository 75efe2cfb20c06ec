// The epoch of a custom catalogue's positions, and the precession that
// brings them to the mean equator of J2000, where every object of the sky
// is kept.
//
// An epoch is a Julian epoch: 2000.0 is JD 2451545.0 and a year is 365.25
// days (IAU 1976). Epochs within 0.3 day of J2000 are taken as J2000
// itself, since precession over that time is far below the resolution of a
// stored position.
#pragma once

#include "astronomy/Vectors.h"

class TCatalogueEpoch {
public:
    explicit TCatalogueEpoch(double epoch);

    static double JulianDateOfEpoch(double epoch);

    double GetJulianDate() const { return fJulianDate; }
    bool NeedsPrecession() const { return fPrecess; }
    // Mean equator of the epoch to mean equator of J2000, in place; nothing
    // when the epoch is J2000.
    void PrecessToJ2000(TVector& ioDirection) const;

private:
    double fJulianDate;
    bool fPrecess;
    TMatrix fToJ2000;
};
