// The ninth planet's and the Moon's series as the data tools write them:
// their byte layout and sizes, and their contents summed back into the
// worked examples of Meeus, Astronomical Algorithms, 2nd ed. (1998):
// example 37.a (Pluto, 1992 October 13.0 TD) and example 47.a (the Moon,
// 1992 April 12.0 TD).
#include "astronomy/UFunMath.h"
#include "core/LBufferStream.h"
#include "datatools/BuiltInSeries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

double Sine(double degrees)
{
    return std::sin(degrees * kRadiansPerDegree);
}

double Cosine(double degrees)
{
    return std::cos(degrees * kRadiansPerDegree);
}

// Writes a series into a buffer of its own size plus a guard, and reads the
// written bytes back through a stream.
class WrittenSeries {
public:
    explicit WrittenSeries(void (*writer)(LStream&), SInt32 size)
        : fBytes(size + kGuard, char(0x5A)), fSize(size)
    {
        LBufferStream out(fBytes.data(), SInt32(fBytes.size()));
        writer(out);
        fWritten = out.GetMarker();
        fFailed = out.HasFailed();
    }

    SInt32 Written() const { return fWritten; }
    bool Failed() const { return fFailed; }
    bool GuardIntact() const
    {
        for (SInt32 k = fSize; k < SInt32(fBytes.size()); k++) {
            if (fBytes[k] != char(0x5A))
                return false;
        }
        return true;
    }
    // A stream over the written bytes, from offset.
    std::unique_ptr<LBufferStream> At(SInt32 offset)
    {
        auto in = std::make_unique<LBufferStream>(fBytes.data(), fSize);
        in->MoveMarker(offset, kStreamFromStart);
        return in;
    }
    unsigned char Byte(SInt32 offset) const { return static_cast<unsigned char>(fBytes[offset]); }

private:
    static constexpr SInt32 kGuard = 16;
    std::vector<char> fBytes;
    SInt32 fSize;
    SInt32 fWritten = 0;
    bool fFailed = false;
};

TEST(BuiltInSeries, EachSeriesFillsExactlyItsSize)
{
    const struct {
        const char* name;
        void (*writer)(LStream&);
        SInt32 size;
    } cases[] = {
        {"ninth planet", WritePlutoSeries, 2322},
        {"Moon", WriteLunarSeries, 2400},
    };
    for (const auto& c : cases) {
        WrittenSeries series(c.writer, c.size);
        EXPECT_EQ(series.Written(), c.size) << c.name;
        EXPECT_FALSE(series.Failed()) << c.name;
        EXPECT_TRUE(series.GuardIntact()) << c.name;
    }
    EXPECT_EQ(kPlutoSeriesBytes, 2322);
    EXPECT_EQ(kLunarSeriesBytes, 2400);
}

// Table 37.A, rows 1 and 43: the multipliers first, all 43 rows of them,
// then the coefficients, most significant byte first.
TEST(BuiltInSeries, NinthPlanetLayout)
{
    WrittenSeries series(WritePlutoSeries, kPlutoSeriesBytes);
    EXPECT_EQ(series.Byte(4), 0x00);   // row 1, P = 1, big-endian
    EXPECT_EQ(series.Byte(5), 0x01);

    auto multipliers = series.At(0);
    const SInt16 first[3] = {multipliers->ReadInt16(), multipliers->ReadInt16(),
                             multipliers->ReadInt16()};
    EXPECT_EQ(first[0], 0);
    EXPECT_EQ(first[1], 0);
    EXPECT_EQ(first[2], 1);
    auto last = series.At(42 * 6);
    EXPECT_EQ(last->ReadInt16(), 3);
    EXPECT_EQ(last->ReadInt16(), 0);
    EXPECT_EQ(last->ReadInt16(), 0);

    const double row1[6] = {-19799805, 19850055, -5452852, -14974862, 66865439, 68951812};
    const double row43[6] = {0, 0, 1, 0, 10, 3};
    auto coefficients = series.At(43 * 6);
    for (double expected : row1)
        EXPECT_EQ(coefficients->ReadFloat64(), expected);
    auto lastCoefficients = series.At(43 * 6 + 42 * 48);
    for (double expected : row43)
        EXPECT_EQ(lastCoefficients->ReadFloat64(), expected);
}

// Example 37.a: l 232.74071 deg, b 14.58782 deg, r 29.711111 AU, from the
// arguments and constant parts of chapter 37 and the written terms.
TEST(BuiltInSeries, NinthPlanetTermsGiveTheWorkedExample)
{
    WrittenSeries series(WritePlutoSeries, kPlutoSeriesBytes);
    const double T = (2448908.5 - 2451545.0) / 36525;
    const double J = 34.35 + 3034.9057 * T;
    const double S = 50.08 + 1222.1138 * T;
    const double P = 238.96 + 144.96 * T;

    auto multipliers = series.At(0);
    auto coefficients = series.At(43 * 6);
    double sums[3] = {};
    for (int term = 0; term < kPlutoTermCount; term++) {
        const int j = multipliers->ReadInt16();
        const int s = multipliers->ReadInt16();
        const int p = multipliers->ReadInt16();
        const double alpha = j * J + s * S + p * P;
        for (double& sum : sums) {
            const double A = coefficients->ReadFloat64();
            const double B = coefficients->ReadFloat64();
            sum += A * Sine(alpha) + B * Cosine(alpha);
        }
    }
    EXPECT_NEAR(238.958116 + 144.96 * T + sums[0] * 1e-6, 232.74071, 1e-5);
    EXPECT_NEAR(-3.908239 + sums[1] * 1e-6, 14.58782, 1e-5);
    EXPECT_NEAR(40.7241346 + sums[2] * 1e-7, 29.711111, 1e-6);
}

// Tables 47.A and 47.B, first and last rows: longitude and latitude
// coefficients turned from millionths of a degree into millionths of a
// radian, the distance coefficient as it stands.
TEST(BuiltInSeries, LunarLayout)
{
    WrittenSeries series(WriteLunarSeries, kLunarSeriesBytes);
    const struct {
        const char* row;
        SInt32 offset;
        SInt16 multipliers[4];
        double coefficients[2];
        int coefficientCount;
    } cases[] = {
        {"47.A row 1", 0, {0, 0, 1, 0}, {6288774 * kRadiansPerDegree, -20905355}, 2},
        {"47.A row 60", 59 * 24, {2, 0, -1, -2}, {0, 8752}, 2},
        {"47.B row 1", 60 * 24, {0, 0, 0, 1}, {5128122 * kRadiansPerDegree}, 1},
        {"47.B row 60", 60 * 24 + 59 * 16, {2, -2, 0, 1}, {107 * kRadiansPerDegree}, 1},
    };
    for (const auto& c : cases) {
        auto in = series.At(c.offset);
        for (SInt16 multiplier : c.multipliers)
            EXPECT_EQ(in->ReadInt16(), multiplier) << c.row;
        for (int k = 0; k < c.coefficientCount; k++)
            EXPECT_EQ(in->ReadFloat64(), c.coefficients[k]) << c.row;
    }
}

// Example 47.a: the sums of the written terms at the example's arguments,
// with the additive terms of chapter 47, are the book's
// sum l -1127527, sum b -3229126 (millionths of a degree) and
// sum r -16590875 (metres).
TEST(BuiltInSeries, LunarTermsGiveTheWorkedExample)
{
    WrittenSeries series(WriteLunarSeries, kLunarSeriesBytes);
    const double T = (2448724.5 - 2451545.0) / 36525;
    const double arguments[4] = {113.842304, 97.643514, 5.150833, 219.889721};   // D, M, M', F
    const double E = 1.000194;
    const double Lprime = 134.290182;
    const double F = arguments[3];
    const double A1 = 119.75 + 131.849 * T;
    const double A2 = 53.09 + 479264.290 * T;
    const double A3 = 313.45 + 481266.484 * T;

    // A term's argument and its factor E^|multiplier of M|.
    auto readTerm = [&](LStream& in, double& factor) {
        double angle = 0;
        factor = 1;
        for (int k = 0; k < 4; k++) {
            const int multiplier = in.ReadInt16();
            angle += multiplier * arguments[k];
            if (k == 1)
                factor = std::pow(E, std::abs(multiplier));
        }
        return angle;
    };
    auto in = series.At(0);
    double sumL = 0, sumR = 0, sumB = 0;
    for (int term = 0; term < kLunarTermCount; term++) {
        double factor;
        const double angle = readTerm(*in, factor);
        sumL += factor * in->ReadFloat64() / kRadiansPerDegree * Sine(angle);
        sumR += factor * in->ReadFloat64() * Cosine(angle);
    }
    for (int term = 0; term < kLunarTermCount; term++) {
        double factor;
        const double angle = readTerm(*in, factor);
        sumB += factor * in->ReadFloat64() / kRadiansPerDegree * Sine(angle);
    }
    sumL += 3958 * Sine(A1) + 1962 * Sine(Lprime - F) + 318 * Sine(A2);
    sumB += -2235 * Sine(Lprime) + 382 * Sine(A3) + 175 * Sine(A1 - F) + 175 * Sine(A1 + F) +
            127 * Sine(Lprime - arguments[2]) - 115 * Sine(Lprime + arguments[2]);
    EXPECT_NEAR(sumL, -1127527, 2);
    EXPECT_NEAR(sumB, -3229126, 2);
    EXPECT_NEAR(sumR, -16590875, 2);
}

// A coarse level of the ninth planet computes the multiples of fewer
// arguments: its first 6 terms use P alone, its first 14 no J.
TEST(BuiltInSeries, CoarseNinthPlanetLevelsNeedFewerArguments)
{
    for (int term = 0; term < kPlutoLevelTerms[1]; term++) {
        const PlutoTerm& t = kPlutoTerms[term];
        EXPECT_EQ(t.multipliers[0], 0) << "term " << term + 1;
        if (term < kPlutoLevelTerms[0]) {
            EXPECT_EQ(t.multipliers[1], 0) << "term " << term + 1;
        }
    }
    EXPECT_EQ(kPlutoLevelTerms[3], kPlutoTermCount);
    EXPECT_EQ(kLunarLevelTerms[3], kLunarTermCount);
}

} // namespace
