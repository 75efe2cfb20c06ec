#include "astronomy/TimeScales.h"

#include "astronomy/AstroConstants.h"

#include <cmath>
#include <iterator>

namespace {

// ΔT in tenths of a second for 1620, 1622, ..., 1992.
constexpr SInt16 kDeltaTTable[] = {
    1240, 1150, 1060, 980, 910, 850, 790, 740, 700, 650,    // 1620
    620,  580,  550,  530, 500, 480, 460, 440, 420, 400,    // 1640
    370,  350,  330,  310, 280, 260, 240, 220, 200, 180,    // 1660
    160,  140,  130,  120, 110, 100, 90,  90,  90,  90,     // 1680
    90,   90,   90,   90,  100, 100, 100, 100, 100, 110,    // 1700
    110,  110,  110,  110, 110, 110, 110, 120, 120, 120,    // 1720
    120,  120,  130,  130, 130, 130, 140, 140, 140, 150,    // 1740
    150,  150,  150,  160, 160, 160, 160, 160, 170, 170,    // 1760
    170,  170,  170,  170, 170, 170, 160, 160, 150, 140,    // 1780
    137,  131,  127,  125, 125, 125, 125, 125, 125, 123,    // 1800
    120,  114,  106,  96,  86,  75,  66,  60,  57,  56,     // 1820
    57,   59,   62,   65,  68,  71,  73,  75,  77,  78,     // 1840
    79,   75,   64,   54,  29,  16,  -10, -27, -36, -47,    // 1860
    -54,  -52,  -55,  -56, -58, -59, -62, -64, -61, -47,    // 1880
    -27,  0,    26,   54,  77,  105, 134, 160, 182, 202,    // 1900
    212,  224,  235,  239, 243, 240, 239, 239, 237, 240,    // 1920
    243,  253,  262,  273, 282, 291, 300, 307, 314, 322,    // 1940
    331,  340,  350,  365, 383, 402, 422, 445, 465, 485,    // 1960
    505,  522,  538,  549, 558, 569, 580,                   // 1980
};
static_assert(std::size(kDeltaTTable) == 187);
// The last interval of the table also carries ΔT from 1992 on to 2000.
constexpr SInt32 kLastDeltaTInterval = 185;

double TabulatedDeltaT(double year)
{
    SInt32 i = SInt32((year - 1620.0) * 0.5);
    if (i > kLastDeltaTInterval)
        i = kLastDeltaTInterval;
    const double fraction = year * 0.5 - i - 810.0;
    const double before = kDeltaTTable[i];
    const double after = kDeltaTTable[i + 1];
    return (before + (after - before) * fraction) * 0.1;
}

// Horner's rule over coefficients given from the highest power down.
template <std::size_t N>
double HighestFirstPolynomial(const double (&coefficients)[N], double x)
{
    double result = 0.0;
    for (double c : coefficients)
        result = result * x + c;
    return result;
}

// Laskar's obliquity in arcseconds, t in Julian millennia (Meeus eq. 22.3).
constexpr double kLaskarObliquity[] = {2.45e-10, 5.79e-9,  2.787e-7, 7.12e-7, -3.905e-5, -2.4967e-3,
                                       -5.138e-3, 1.99925, -0.0155,  -468.093, 84381.448};
// General precession in longitude divided by t, arcseconds.
constexpr double kLaskarPrecession[] = {-8.66e-10, -4.759e-8, 2.424e-7, 1.3095e-5, 1.7451e-4,
                                        -1.8055e-3, -0.235316, 0.07732,  111.1971,  50290.966};
// Longitude of the node of the ecliptic of date on the J2000 ecliptic, radians.
constexpr double kLaskarNode[] = {6.6402e-16,      -2.69151e-15,   -1.547021e-12,  7.521313e-12,
                                  6.3190131e-10,   -3.48388152e-9, -1.813065896e-7, 2.75036225e-8,
                                  7.4394531426e-5, -0.042078604317, 3.052112654975};
// Inclination of the ecliptic of date on the J2000 ecliptic, radians.
constexpr double kLaskarInclination[] = {1.2147e-16,       7.3759e-17,      -8.26287e-14,
                                         2.50341e-13,      2.4650839e-11,   -5.4000441e-11,
                                         1.32115526e-9,    -5.998737027e-7, -1.6242797091e-5,
                                         0.002278495537,   0.0};
// The obliquity of J2000 that Laskar's frame rests on.
constexpr double kCosObliquityJ2000 = 0.9174821316872261;
constexpr double kSinObliquityJ2000 = 0.39777699535627165;

// The IAU 1976 forms hold to two centuries from J2000; Laskar's beyond.
bool UsesLaskar(double universalCenturies)
{
    return std::fabs(universalCenturies) >= 2.0;
}

TMatrix Product(const TMatrix& a, const TMatrix& b)
{
    TMatrix result;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            result.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
    }
    return result;
}

// Rz(ζ) × Ry(θ) × Rz(z), written out.
TMatrix IAUPrecessionToJ2000(double t)
{
    const double zeta = (2306.2181 + (0.30188 + 0.017998 * t) * t) * t * kRadiansPerArcsecond;
    const double z = (2306.2181 + (1.09468 + 0.018203 * t) * t) * t * kRadiansPerArcsecond;
    const double theta = (2004.3109 + (-0.42665 - 0.041833 * t) * t) * t * kRadiansPerArcsecond;
    const double cZeta = std::cos(zeta), sZeta = std::sin(zeta);
    const double cZ = std::cos(z), sZ = std::sin(z);
    const double cTheta = std::cos(theta), sTheta = std::sin(theta);
    return TMatrix(cZeta * cTheta * cZ - sZeta * sZ, cZeta * cTheta * sZ + sZeta * cZ, cZeta * sTheta,
                   -sZeta * cTheta * cZ - cZeta * sZ, -sZeta * cTheta * sZ + cZeta * cZ,
                   -sZeta * sTheta, -sTheta * cZ, -sTheta * sZ, cTheta);
}

// From the equator of date to the ecliptic of date, along it by the
// precession, down to the J2000 ecliptic through the node, and up to the
// J2000 equator: X(-ε0) Z(-W) X(-π) Z(W + p) X(ε).
TMatrix LaskarPrecessionToJ2000(double universalCenturies, double obliquity)
{
    const double t = 0.1 * universalCenturies;
    const double p = t * kRadiansPerArcsecond * HighestFirstPolynomial(kLaskarPrecession, t);
    const double node = HighestFirstPolynomial(kLaskarNode, t);
    const double inclination = HighestFirstPolynomial(kLaskarInclination, t);
    const TMatrix toJ2000Equator(1, 0, 0, 0, kCosObliquityJ2000, -kSinObliquityJ2000, 0,
                                 kSinObliquityJ2000, kCosObliquityJ2000);
    TMatrix result = Product(toJ2000Equator, TMatrix::RotationMatrix(-node, kAxisZ));
    result = Product(result, TMatrix::RotationMatrix(-inclination, kAxisX));
    result = Product(result, TMatrix::RotationMatrix(node + p, kAxisZ));
    return Product(result, TMatrix::RotationMatrix(obliquity, kAxisX));
}

} // namespace

double ComputeDeltaT(double universalCenturies)
{
    const double t = universalCenturies;
    const double year = 100.0 * t + 2000.0;
    if (year > 2000.0)
        return (32.5 * t + 123.5) * t + 62.4;
    if (year >= 1620.0)
        return TabulatedDeltaT(year);
    if (year >= 948.0)
        return (22.5 * t + 67.5) * t + 55.6;
    return (46.5 * t + 573.36) * t + 2721.2;
}

double ComputeMeanObliquity(double universalCenturies)
{
    const double t = universalCenturies;
    if (!UsesLaskar(t))
        return (((0.001813 * t - 0.00059) * t - 46.815) * t + 84381.448) * kRadiansPerArcsecond;
    return HighestFirstPolynomial(kLaskarObliquity, 0.1 * t) * kRadiansPerArcsecond;
}

TMatrix ComputePrecessionToJ2000(double universalCenturies, double obliquity)
{
    if (!UsesLaskar(universalCenturies))
        return IAUPrecessionToJ2000(universalCenturies);
    return LaskarPrecessionToJ2000(universalCenturies, obliquity);
}

TMatrix ObliquityMatrix(double obliquity)
{
    return TMatrix::RotationMatrix(-obliquity, kAxisX);
}
