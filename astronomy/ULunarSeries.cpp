/*
 * Sums the Moon's position from term tables, forming each term's angle by the addition theorems
 * from a few precomputed sines and cosines instead of calling sin and cos per term. AddLunarSeries
 * gets the arguments for the date, builds their multiples once and runs both tables through
 * TermAngle and TurnBy. It then either starts the position or refines it, judging by the radius it
 * is handed, so a refining call must use the same date and pass as used the count already summed.
 * TurnBy indexes its arrays without a test, which is why CheckLunarTerms has to pass the data
 * first. The low-accuracy series and the elongation stand apart from the tables.
 */
#include "astronomy/ULunarSeries.h"

#include "astronomy/UFunMath.h"
#include "astronomy/UTermSeries.h"
#include "core/UDebugging.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr double kMeanDistance = 385000.56;   // km
constexpr double kFreshRadius = 1e-07;        // AU, far inside any lunar distance

// Coefficients of T^0 to T^4 in radians (Meeus eq. 47.1-47.5).
constexpr double kLprime[5] = {3.81034102259053, 8399.70911352156, -2.31570285154607e-05,
                               3.23904311237489e-08, -2.67712563304906e-10};
constexpr double kD[5] = {5.19846674102744, 7771.37714681292, -2.84488668075075e-05,
                          3.19734719654475e-08, -1.54365122093863e-10};
// One coefficient fewer than the other arguments, so LunarArguments evaluates it to degree 3
// rather than 4.
constexpr double kM[4] = {6.24006012726234, 628.301955167227, -2.68082573106329e-06,
                          7.12670118933919e-10};
constexpr double kMprime[5] = {2.35555589865365, 8328.69142695477, 0.00015702727280193,
                               2.50409543633559e-07, -1.18632996317783e-09};
constexpr double kF[5] = {1.6279052330321, 8433.46615813073, -5.9391809116115e-05,
                          -4.94988465834981e-09, 2.02166723246259e-11};

// Sines and cosines of the multiples of one argument the tables use.
struct TMultiples {
    // Slot k belongs to k times the argument; five slots reach the multiple 4 that D and M' need.
    // TurnBy does not read slot 0.
    double sines[5];
    double cosines[5];
};

TMultiples Multiples(double x, SInt16 count)
{
    TMultiples multiples{};
    SineCosineMultiples(x, count, multiples.sines, multiples.cosines);
    return multiples;
}

// Formed once per AddLunarSeries call and shared by the terms of both tables.
struct TLunarMultiples {
    TMultiples D, M, Mprime, F;
    double E, E2;
};

// Turns the angle (ioSin, ioCos) further by m times the argument, whose
// multiples are given; scale weights the turned pair (E for M).
void TurnBy(SInt16 m, const TMultiples& multiples, double scale, double& ioSin, double& ioCos)
{
    // Returning here also skips the scale, so a term without M gets no factor E.
    if (m == 0)
        return;
    // Only positive multiples are stored; a negative one uses the same cosine and, below, the
    // negated sine.
    SInt16 k = SInt16(std::abs(m));
    double s = multiples.sines[k] * scale;
    double c = multiples.cosines[k] * scale;
    if (m < 0)
        s = -s;
    // The new sine waits in a local because the cosine on the next line still needs the old ioSin.
    double sine = s * ioCos + c * ioSin;
    ioCos = c * ioCos - s * ioSin;
    ioSin = sine;
}

// sin and cos of the term's argument, times E^|m| for a multiple m of M.
void TermAngle(const TLunarMultipliers& arg, const TLunarMultiples& t, double& outSin,
               double& outCos)
{
    // The pair starts as the angle 0 and each call turns it on by one argument.
    outSin = 0;
    outCos = 1;
    TurnBy(arg.D, t.D, 1, outSin, outCos);
    // Turning is linear in the pair, so weighting this one step weights the final sine and cosine
    // alike. For D = 2, M = -1 and no M' or F the result is E sin(2D - M) and E cos(2D - M).
    TurnBy(arg.M, t.M, std::abs(arg.M) == 2 ? t.E2 : t.E, outSin, outCos);
    TurnBy(arg.Mprime, t.Mprime, 1, outSin, outCos);
    TurnBy(arg.F, t.F, 1, outSin, outCos);
}

// These limits match the counts AddLunarSeries passes to Multiples (4, 2, 4, 3) and must change
// together with them; the limit on M also reflects that TermAngle knows only E and E2.
bool WithinMultiples(const TLunarMultipliers& arg)
{
    return std::abs(arg.D) <= 4 && std::abs(arg.M) <= 2 && std::abs(arg.Mprime) <= 4 &&
           std::abs(arg.F) <= 3;
}

} // namespace

const SInt32 gSeriesAccuracyLevels[kSeriesLevels] = {600, 250, 50, 0};

TSeriesLevelChoice ChooseSeriesLevel(double accuracy, bool lowGrade)
{
    // The last index is 3, whose value is 0. For 100 arcseconds, 600 and 250 are too coarse and 50
    // fits, so level 2 is chosen and 50 arcseconds, in radians, is returned as reached.
    SInt16 level = ChooseLevelIndex(gSeriesAccuracyLevels, kSeriesLevels - 1, accuracy, lowGrade);
    return {level, gSeriesAccuracyLevels[level] * kRadiansPerArcsecond};
}

TLunarArguments LunarArguments(double centuries)
{
    double T = centuries;
    TLunarArguments args;
    // The second argument is the degree, one less than the number of coefficients.
    args.Lprime = NormalizeAngle(EvaluatePolynomial(kLprime, 4, T));
    args.D = NormalizeAngle(EvaluatePolynomial(kD, 4, T));
    args.M = NormalizeAngle(EvaluatePolynomial(kM, 3, T));
    args.Mprime = NormalizeAngle(EvaluatePolynomial(kMprime, 4, T));
    args.F = NormalizeAngle(EvaluatePolynomial(kF, 4, T));
    // E is 1 at J2000 and about 0.99748 one century later.
    args.E = 1 - 0.002516 * T - 7.4e-06 * T * T;
    args.E2 = args.E * args.E;
    return args;
}

TSphericalVector LowAccuracyMoon(double centuries)
{
    double T = centuries;
    // Only the constant and linear parts of the arguments are used here, and they go into the
    // sines unreduced.
    double D = kD[0] + kD[1] * T;
    double M = kM[0] + kM[1] * T;
    double Mp = kMprime[0] + kMprime[1] * T;
    double F = kF[0] + kF[1] * T;
    double Lprime = kLprime[0] + kLprime[1] * T;
    double sinMp = std::sin(Mp), cosMp = std::cos(Mp);
    double sin2D = std::sin(2 * D), cos2D = std::cos(2 * D);
    double sinF = std::sin(F);
    TSphericalVector position;
    // Products replace sines of double angles: sinMp * cosMp is half of sin 2M', so its
    // coefficient is twice that of the sin 2M' term, and likewise for F.
    position.longitude = NormalizeAngle(
        Lprime + 0.109759812213814 * sinMp + 0.0222359659093058 * std::sin(2 * D - Mp) +
        0.0114897468119739 * sin2D + 0.00745667488305048 * sinMp * cosMp -
        0.00323088369812182 * std::sin(M) - 0.00399093968078032 * sinF * std::cos(F));
    position.latitude = 0.0895026133439566 * sinF + 0.00489742878768112 * std::sin(Mp + F) +
                        0.00484665715974061 * std::sin(Mp - F) +
                        0.00302355603627741 * std::sin(2 * D - F);
    // The constant and the sinMp squared term together make -3.8097e-06 cos 2M', and the two
    // products with equal coefficients make one term in cos(2D - M'). A change to one of such a
    // pair breaks the identity.
    position.radius = 0.00257356978613027 - 3.8097133166775e-06 +
                      7.619426633355e-06 * sinMp * sinMp - 0.000139743666856815 * cosMp -
                      2.47270297610531e-05 * cosMp * cos2D - 1.97594256319209e-05 * cos2D -
                      2.47270297610531e-05 * sinMp * sin2D;
    return position;
}

void AddLunarSeries(const TLunarData& data, SInt32 used, SInt32 wanted, double centuries,
                    TSphericalVector& ioPosition)
{
    double T = centuries;
    TLunarArguments args = LunarArguments(T);
    TLunarMultiples t;
    t.D = Multiples(args.D, 4);
    t.M = Multiples(args.M, 2);
    t.Mprime = Multiples(args.Mprime, 4);
    t.F = Multiples(args.F, 3);
    t.E = args.E;
    t.E2 = args.E2;

    double sumL = 0, sumR = 0, sumB = 0;
    // One index runs through both tables, so a count covers as many latitude terms as longitude
    // terms. With used at or above wanted the sums stay 0.
    for (SInt32 i = used; i < wanted; ++i) {
        double s, c;
        TermAngle(data.terms[i].arg, t, s, c);
        sumL += data.terms[i].longitude * s;
        sumR += data.terms[i].distance * c;
        TermAngle(data.latitudeTerms[i].arg, t, s, c);
        sumB += data.latitudeTerms[i].latitude * s;
    }

    // This branch overwrites the position, so a fresh position needs used = 0; otherwise the
    // leading terms would be missing from the result.
    if (ioPosition.radius < kFreshRadius) {
        // The additive terms (Venus, Jupiter, the Earth's flattening) belong
        // to the series as a whole, so they enter with the first terms only.
        double A1 = 2.09003177926321 + 2.301199165462 * T;
        double A2 = 0.926595299883789 + 8364.73984773293 * T;
        double A3 = 5.47073454037622 + 8399.6847252966 * T;
        double L = args.Lprime;
        sumL += 69.0801317939355 * std::sin(A1) + 34.2433599241287 * std::sin(L - args.F) +
                5.55014702134196 * std::sin(A2);
        sumB += -39.0081087820732 * std::sin(L) + 6.66715774261833 * std::sin(A3) +
                6.10865238198015 * std::sin(A1) * std::cos(args.F) +
                2.2165681500328 * std::sin(L - args.Mprime) -
                2.00712863979348 * std::sin(L + args.Mprime);
        ioPosition.longitude = NormalizeAngle(L + sumL * 1e-06);
        ioPosition.latitude = sumB * 1e-06;
        // sumR is in metres: 0.001 brings it to kilometres to match the mean distance, and the
        // whole is then converted to AU.
        ioPosition.radius = (sumR * 0.001 + kMeanDistance) * kAUPerKilometre;
    } else {
        ioPosition.longitude = NormalizeAngle(ioPosition.longitude + sumL * 1e-06);
        ioPosition.latitude += sumB * 1e-06;
        ioPosition.radius += sumR * 0.001 * kAUPerKilometre;
    }
}

double LunarElongation(const TVector& earthMoonVector, const TVector& earthSunVector)
{
    // The report does not stop the calculation; the z parts are simply dropped below.
    if (std::fabs(earthSunVector.z) >= 1e-3)
        SignalString_("!(fabs(earthSunVector.z) < 1e-3)");
    TVector moon(earthMoonVector.x, earthMoonVector.y, 0);
    TVector sun(earthSunVector.x, earthSunVector.y, 0);
    moon.NormalizeVector();
    sun.NormalizeVector();
    TVector normal;
    normal.SetToCrossProduct(sun, moon);
    // Both vectors lie in the plane, so their cross product points along z and its length is the
    // size of the sine; the sign of z tells east from west. With the Sun at (1, 0), a Moon at (0,
    // 1) gives pi/2 and one at (0, -1) gives 3 pi/2.
    double sine = normal.z < 0 ? -normal.VectorLength() : normal.VectorLength();
    double angle = FullCircleArcTangent(sine, DotProduct(sun, moon));
    if (std::isnan(angle)) {
        SignalString_("!(!isnan(angle))");
        return 0;
    }
    return angle;
}

std::string CheckLunarTerms(const TLunarData& data)
{
    // The tables are tested side by side, so a fault in latitude term 4 is named before one in
    // longitude term 5.
    for (int i = 0; i < kLunarTermCount; ++i) {
        if (!WithinMultiples(data.terms[i].arg))
            return "lunar longitude term " + std::to_string(i) + ": multiplier beyond the tables";
        if (!WithinMultiples(data.latitudeTerms[i].arg))
            return "lunar latitude term " + std::to_string(i) + ": multiplier beyond the tables";
    }
    return {};
}

std::string CheckSeriesCounts(const SInt32 counts[kSeriesLevels], SInt32 termCount)
{
    for (int level = 0; level < kSeriesLevels; ++level) {
        // A count equal to termCount is allowed, since counts serve as the exclusive end of the
        // summing loop.
        if (counts[level] < 0 || counts[level] > termCount)
            return "term count " + std::to_string(counts[level]) + " of level " +
                   std::to_string(level) + " outside the " + std::to_string(termCount) +
                   " terms of the data block";
    }
    return {};
}
