/*
 * Turns a catalogue epoch into a Julian date and, when that is far enough from J2000, a matrix for
 * precessing positions.
 */
#include "datatools/CatalogueEpoch.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/TimeScales.h"

#include <cmath>

namespace {

constexpr double kDaysPerJulianYear = 365.25;
constexpr double kLeastPrecessedDays = 0.3;

} // namespace

double TCatalogueEpoch::JulianDateOfEpoch(double epoch)
{
    // Epoch 1950.0 gives -50 * 365.25 = -18262.5 days, so JD 2433282.5.
    return (epoch - 2000.0) * kDaysPerJulianYear + kJ2000;
}

TCatalogueEpoch::TCatalogueEpoch(double epoch)
    : fJulianDate(JulianDateOfEpoch(epoch)),
      fPrecess(std::fabs(fJulianDate - kJ2000) >= kLeastPrecessedDays)
{
    const double centuries = (fJulianDate - kJ2000) / kDaysPerJulianCentury;
    // Not computed otherwise, so PrecessToJ2000 must test fPrecess first.
    if (fPrecess)
        fToJ2000 = ComputePrecessionToJ2000(centuries, ComputeMeanObliquity(centuries));
}

void TCatalogueEpoch::PrecessToJ2000(TVector& ioDirection) const
{
    if (fPrecess)
        ioDirection = MatrixTimesVector(fToJ2000, ioDirection);
}
