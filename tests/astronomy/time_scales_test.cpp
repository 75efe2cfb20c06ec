// ΔT, the mean obliquity and the precession matrices.
#include "astronomy/AstroConstants.h"
#include "astronomy/TimeScales.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kArcsecond = 4.84813681109536e-06;

double Centuries(double year)
{
    return (year - 2000.0) / 100.0;
}

double Hours(double h, double m, double s)
{
    return h + m / 60.0 + s / 3600.0;
}

double Degrees(double d, double m, double s)
{
    return d + m / 60.0 + s / 3600.0;
}

TVector Direction(double rightAscension, double declination)
{
    return TVector(std::cos(declination) * std::cos(rightAscension),
                   std::cos(declination) * std::sin(rightAscension), std::sin(declination));
}

TMatrix Times(const TMatrix& a, const TMatrix& b)
{
    TMatrix r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
    }
    return r;
}

double LargestDifference(const TMatrix& a, const TMatrix& b)
{
    double largest = 0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            largest = std::fmax(largest, std::fabs(a.m[i][j] - b.m[i][j]));
    }
    return largest;
}

const TMatrix kIdentity(1, 0, 0, 0, 1, 0, 0, 0, 1);

} // namespace

TEST(DeltaT, TableEntriesAndTheJoinsBetweenTheForms)
{
    // Expected values are the table's own entries (tenths of a second) and
    // the values where the outer parabolas meet it.
    const struct {
        double year;
        double seconds;
        double tolerance;
    } cases[] = {
        {1620.0, 124.0, 1e-9},      // first entry
        {1619.999999, 124.0, 1e-3}, // the parabola before 1620 meets it
        {1700.0, 9.0, 1e-9},
        {1701.0, 9.0, 1e-9},        // halfway between two equal entries
        {1900.0, -2.7, 1e-9},
        {1901.0, -1.35, 1e-9},      // halfway between -2.7 and 0.0
        {1992.0, 58.0, 1e-9},       // last entry
        {1996.0, 60.2, 1e-9},       // the last interval carried on
        {2000.0, 62.4, 1e-9},
        {2000.000001, 62.4, 1e-3},  // the parabola after 2000 meets it
        {948.0, 1835.6, 0.05},      // the two older parabolas meet
        {947.999999, 1835.6, 0.05},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ComputeDeltaT(Centuries(c.year)), c.seconds, c.tolerance) << c.year;
}

TEST(DeltaT, FarDatesFollowTheParabolas)
{
    // 2100: (32.5 + 123.5) + 62.4; -500: T = -25.
    EXPECT_NEAR(ComputeDeltaT(1.0), 218.4, 1e-9);
    EXPECT_NEAR(ComputeDeltaT(-25.0), (46.5 * -25.0 + 573.36) * -25.0 + 2721.2, 1e-6);
    EXPECT_NEAR(ComputeDeltaT(Centuries(1500.0)), (22.5 * -5 + 67.5) * -5 + 55.6, 1e-9);
}

TEST(DeltaT, PublishedValues)
{
    const struct {
        double julianDate;
        double seconds;
        double tolerance;
        const char* source;
    } cases[] = {
        // Meeus, Astronomical Algorithms, 2nd ed., example 10.a: the New Moon
        // of 1977 February 18, ΔT = +48 s (to the second).
        {2443192.65, 48.0, 0.5, "Meeus example 10.a"},
        // Meeus, example 10.b: 333 February 6, ΔT = +6146 s from his
        // formula 10.1. Sixteen centuries back the published fits differ by
        // about one per cent, as the program's parabola does from his.
        {1842722.75, 6146.0, 100.0, "Meeus example 10.b"},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ComputeDeltaT((c.julianDate - 2451545.0) / 36525.0), c.seconds, c.tolerance)
            << c.source;
}

TEST(MeanObliquity, IAU1976WithinTwoCenturies)
{
    // IAU 1976 value at J2000 (Lieske et al. 1977): 84381.448 arcseconds.
    EXPECT_DOUBLE_EQ(ComputeMeanObliquity(0.0), 0.40909280422232897);
    // Meeus, Astronomical Algorithms, 2nd ed., example 22.a: 1987 April 10
    // 0h, ε0 = 23°26'27.407".
    const double t = (2446895.5 - 2451545.0) / 36525.0;
    EXPECT_NEAR(ComputeMeanObliquity(t) / kArcsecond, Degrees(23, 26, 27.407) * 3600.0, 0.001);
}

TEST(MeanObliquity, LaskarFromTwoCenturiesOn)
{
    // Laskar's series (Meeus eq. 22.3) at U = ±0.02 (T = ±2): 84287.8448"
    // and 84475.0500"; the IAU polynomial would give 84287.8301" and
    // 84475.0612", so these tell which form was used.
    EXPECT_NEAR(ComputeMeanObliquity(2.0) / kArcsecond, 84287.84476, 2e-4);
    EXPECT_NEAR(ComputeMeanObliquity(-2.0) / kArcsecond, 84475.04998, 2e-4);
    // The two forms join within a few hundredths of an arcsecond.
    EXPECT_NEAR(ComputeMeanObliquity(1.9999999), ComputeMeanObliquity(2.0), 0.02 * kArcsecond);
}

TEST(Obliquity, MatrixTakesTheEclipticPoleToItsEquatorialPlace)
{
    // The north ecliptic pole lies at right ascension 18h, declination 90° - ε.
    const double obliquity = ComputeMeanObliquity(0.0);
    const TVector pole = MatrixTimesVector(ObliquityMatrix(obliquity), TVector(0, 0, 1));
    EXPECT_NEAR(pole.x, 0.0, 1e-15);
    EXPECT_NEAR(pole.y, -std::sin(obliquity), 1e-15);
    EXPECT_NEAR(pole.z, std::cos(obliquity), 1e-15);
}

TEST(Precession, MeeusExample21bThetaPersei)
{
    // Meeus, Astronomical Algorithms, 2nd ed., example 21.b: θ Persei at
    // 2028 November 13.19 (JD 2462088.69), its J2000 place already moved by
    // its proper motion to α0 = 2h44m12.975s, δ0 = +49°13'39.90", precesses
    // to α = 2h46m11.331s, δ = +49°20'54.54".
    const double t = (2462088.69 - 2451545.0) / 36525.0;
    const TMatrix toJ2000 = ComputePrecessionToJ2000(t, ComputeMeanObliquity(t));
    TVector ofDate;
    TMatrix fromJ2000;
    fromJ2000.TransposedMatrix(toJ2000);
    ofDate = MatrixTimesVector(fromJ2000, Direction(Hours(2, 44, 12.975) * 15 * kPi / 180,
                                                    Degrees(49, 13, 39.90) * kPi / 180));
    const double ra = std::atan2(ofDate.y, ofDate.x) * 180 / kPi / 15;
    const double dec = std::asin(ofDate.z) * 180 / kPi;
    EXPECT_NEAR(ra * 3600, Hours(2, 46, 11.331) * 3600, 0.001);
    EXPECT_NEAR(dec * 3600, Degrees(49, 20, 54.54) * 3600, 0.01);
}

TEST(Precession, IsTheIdentityAtJ2000AndARotationEverywhere)
{
    EXPECT_LT(LargestDifference(ComputePrecessionToJ2000(0.0, ComputeMeanObliquity(0.0)), kIdentity),
              1e-15);
    for (double t : {-100.0, -20.0, -2.0, -0.5, 0.5, 1.99, 2.0, 5.0, 80.0}) {
        const TMatrix m = ComputePrecessionToJ2000(t, ComputeMeanObliquity(t));
        TMatrix transposed;
        transposed.TransposedMatrix(m);
        EXPECT_LT(LargestDifference(Times(m, transposed), kIdentity), 1e-14) << t;
    }
}

TEST(Precession, LaskarJoinsIAUAtTwoCenturies)
{
    // Both forms describe the same motion: at the switch they differ by
    // well under a tenth of an arcsecond.
    for (double t : {2.0, -2.0}) {
        const double inside = t > 0 ? 1.9999999 : -1.9999999;
        const TMatrix iau = ComputePrecessionToJ2000(inside, ComputeMeanObliquity(inside));
        const TMatrix laskar = ComputePrecessionToJ2000(t, ComputeMeanObliquity(t));
        EXPECT_LT(LargestDifference(iau, laskar), 0.1 * kArcsecond) << t;
    }
}

// Far from J2000 the matrix follows Laskar's theory; where the IAU 1976
// angles (Lieske et al. 1977; Meeus, Astronomical Algorithms, 2nd ed.,
// eq. 21.3) are still good, five and ten centuries away, the two agree to
// a fraction of an arcsecond.
TEST(Precession, LaskarAgreesWithIAU1976CenturiesAway)
{
    for (double t : {-10.0, -5.0, 5.0, 10.0}) {
        const double zeta = (2306.2181 + (0.30188 + 0.017998 * t) * t) * t * kArcsecond;
        const double z = (2306.2181 + (1.09468 + 0.018203 * t) * t) * t * kArcsecond;
        const double theta = (2004.3109 + (-0.42665 - 0.041833 * t) * t) * t * kArcsecond;
        const TMatrix iau = Times(
            Times(TMatrix::RotationMatrix(zeta, kAxisZ), TMatrix::RotationMatrix(theta, kAxisY)),
            TMatrix::RotationMatrix(z, kAxisZ));
        const TMatrix program = ComputePrecessionToJ2000(t, ComputeMeanObliquity(t));
        EXPECT_LT(LargestDifference(iau, program), 0.5 * kArcsecond) << t;
    }
}

TEST(Precession, TheEquinoxOfDateMovesWestAlongTheEquator)
{
    // The equinox of date moves west, so a fixed point such as the J2000
    // equinox gains right ascension: ζ + z ≈ 4613.9" in a century (IAU
    // 1976; Meeus, Astronomical Algorithms, 2nd ed., eq. 21.3), to within
    // the second-order effect of θ.
    const TMatrix toJ2000 = ComputePrecessionToJ2000(1.0, ComputeMeanObliquity(1.0));
    TMatrix fromJ2000;
    fromJ2000.TransposedMatrix(toJ2000);
    const TVector equinox = MatrixTimesVector(fromJ2000, TVector(1, 0, 0));
    const double ra = std::atan2(equinox.y, equinox.x) / kArcsecond;
    EXPECT_NEAR(ra, 2306.2181 * 2 + 0.30188 + 1.09468 + 0.017998 + 0.018203, 0.2);
}
