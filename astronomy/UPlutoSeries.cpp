/*
 * Sums the ninth planet's periodic terms into an ecliptic position and turns such a position into
 * equatorial coordinates. AddPlutoSeries builds multiples of the three mean longitudes, combines
 * them per term with TurnBy, and starts or refines the position according to its radius.
 * Refinement relies on the same date and on used being the count already summed. CheckPlutoTerms
 * guards both the array bounds and the term order on which the skipped multiples depend.
 */
#include "astronomy/UPlutoSeries.h"

#include "astronomy/UFunMath.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr double kFreshRadius = 5;   // AU, far inside the planet's perihelion
// These bounds serve both as the multiples formed and as the limits CheckPlutoTerms enforces;
// kMostP, the largest, sizes the arrays for all three.
constexpr SInt16 kMostP = 6, kMostS = 2, kMostJ = 3;

struct TMultiples {
    double sines[kMostP + 1];
    double cosines[kMostP + 1];
};

// Turns the angle (ioSin, ioCos) further by m times the argument.
void TurnBy(SInt16 m, const TMultiples& multiples, double& ioSin, double& ioCos)
{
    if (m == 0)
        return;
    SInt16 k = SInt16(std::abs(m));
    double s = m < 0 ? -multiples.sines[k] : multiples.sines[k];
    double c = multiples.cosines[k];
    // The old ioSin is still needed for the cosine, so the new sine is held back.
    double sine = s * ioCos + c * ioSin;
    ioCos = c * ioCos - s * ioSin;
    ioSin = sine;
}

std::string TermFault(SInt32 i, const char* what)
{
    return "ninth-planet term " + std::to_string(i) + ": " + what;
}

} // namespace

void AddPlutoSeries(const TPlutoMultipliers* multipliers, const TPlutoCoefficients* coefficients,
                    SInt32 used, SInt32 wanted, double centuries, TSphericalVector& ioPosition)
{
    double T = centuries;
    TMultiples J{}, S{}, P{};
    SineCosineMultiples((238.96 + 144.96 * T) * kRadiansPerDegree, kMostP, P.sines, P.cosines);
    // With wanted at 5 or less S stays zeroed, and at 13 or less J does too. The terms then summed
    // have 0 for those multipliers, so TurnBy returns before reading the zeros.
    if (wanted > kPlutoOnlyPTerms - 1)
        SineCosineMultiples((50.08 + 1222.1138 * T) * kRadiansPerDegree, kMostS, S.sines,
                            S.cosines);
    if (wanted > kPlutoNoJTerms - 1)
        SineCosineMultiples((34.35 + 3034.9057 * T) * kRadiansPerDegree, kMostJ, J.sines,
                            J.cosines);

    // Kept in the units of the coefficients and scaled only when added to the position.
    double sums[3] = {0, 0, 0};
    for (SInt32 i = used; i < wanted; ++i) {
        double s = 0, c = 1;
        TurnBy(multipliers[i].J, J, s, c);
        TurnBy(multipliers[i].S, S, s, c);
        TurnBy(multipliers[i].P, P, s, c);
        for (int k = 0; k < 3; ++k)
            sums[k] += coefficients[i].values[2 * k] * s + coefficients[i].values[2 * k + 1] * c;
    }

    if (ioPosition.radius < kFreshRadius) {
        // The constant parts that belong with these terms (the second
        // edition's table); the first edition's, 238.956785, -3.908202 and
        // 40.7247248, put the planet 4.8" off the worked example with them.
        ioPosition.longitude = (144.96 * T + sums[0] * 1e-06 + 238.958116) * kRadiansPerDegree;
        ioPosition.latitude = (sums[1] * 1e-06 - 3.908239) * kRadiansPerDegree;
        ioPosition.radius = sums[2] * 1e-07 + 40.7241346;
    } else {
        // The constants and the 144.96 T drift are already in a position being refined, so only
        // the sums are added.
        ioPosition.longitude += sums[0] * 1e-06 * kRadiansPerDegree;
        ioPosition.latitude += sums[1] * 1e-06 * kRadiansPerDegree;
        ioPosition.radius += sums[2] * 1e-07;
    }
    ioPosition.longitude = NormalizeAngle(ioPosition.longitude);
}

TVector PlutoEquatorialJ2000(const TSphericalVector& eclipticPosition)
{
    // Built on the first call and reused, as the J2000 obliquity is fixed. The ecliptic direction
    // (0, 1, 0) becomes about (0, 0.9175, 0.3978).
    static const TMatrix sEclipticToEquator = TMatrix::RotationMatrix(-0.4090926292045318, kAxisX);
    return MatrixTimesVector(sEclipticToEquator, TVector(eclipticPosition));
}

std::string CheckPlutoTerms(const TPlutoMultipliers* multipliers, SInt32 termCount)
{
    for (SInt32 i = 0; i < termCount; ++i) {
        const TPlutoMultipliers& m = multipliers[i];
        if (std::abs(m.J) > kMostJ || std::abs(m.S) > kMostS || std::abs(m.P) > kMostP)
            return TermFault(i, "multiplier beyond 3 J, 2 S or 6 P");
        // An early term with a J multiplier could meet the zeroed table: with wanted = 13, term 12
        // would turn to sine 0 and cosine 0 and vanish from the sums without notice.
        if (i < kPlutoNoJTerms && m.J != 0)
            return TermFault(i, "multiple of J before term 14");
        if (i < kPlutoOnlyPTerms && m.S != 0)
            return TermFault(i, "multiple of S before term 6");
    }
    return {};
}
