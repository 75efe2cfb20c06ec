// Double-precision vectors, spherical triples and rotation matrices.
#include "assertion_log.h"
#include "astronomy/AstroConstants.h"
#include "astronomy/UFunMath.h"
#include "astronomy/VectorConstants.h"
#include "astronomy/Vectors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using AstronomyTestSupport::AssertionLog;

// An absolute tolerance, suited to the values here, which are of the order of 1 to 10.
constexpr double kTight = 1e-12;

// A tolerance of 0 demands equal components; the callers use it where the arithmetic involves no
// rounding.
void ExpectVectorNear(const TVector& actual, const TVector& expected, double tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

double Radians(double degrees)
{
    return degrees * kRadiansPerDegree;
}

} // namespace

TEST(Vectors, SphericalFormOfAxisPointsAndTheOrigin)
{
    struct Case {
        TVector point;
        double longitude, latitude, radius;
    };
    // Longitudes are expected from 0 upwards, so the negative y axis lies at three quarters of a
    // turn, not at minus one quarter. At the poles and the origin, where no longitude is defined,
    // it must be 0.
    const Case cases[] = {
        {{0, 0, 0}, 0, 0, 0},
        {{0, 0, -2}, 0, -kPi / 2, 2},
        {{0, 0, 3}, 0, kPi / 2, 3},
        {{0, -1, 0}, 3 * kPi / 2, 0, 1},
        {{-1, 0, 0}, kPi, 0, 1},
        {{1, 1, 0}, kPi / 4, 0, std::sqrt(2.0)},
    };
    for (const Case& c : cases) {
        const TSphericalVector s(c.point);
        EXPECT_NEAR(s.longitude, c.longitude, kTight) << c.point.x << " " << c.point.y;
        EXPECT_NEAR(s.latitude, c.latitude, kTight);
        EXPECT_NEAR(s.radius, c.radius, kTight);
    }
}

TEST(Vectors, SphericalRoundTripKeepsTheVector)
{
    // Covers mixed signs, an octant with three negative components, and a point on the z axis,
    // where x and y must come back as 0 from a longitude that carries no information.
    const TVector points[] = {{1, 2, 3}, {-4, 0.5, -0.25}, {1e-3, -7, 2}, {-1, -1, -1}, {0, 0, 5}};
    for (const TVector& p : points)
        ExpectVectorNear(TVector(TSphericalVector(p)), p, 1e-12 * 8);
}

TEST(Vectors, DefaultSphericalVectorIsAUnitDirectionWhileTheZeroConstantIsTheOrigin)
{
    const TSphericalVector direction;
    EXPECT_EQ(direction.longitude, 0);
    EXPECT_EQ(direction.latitude, 0);
    EXPECT_EQ(direction.radius, 1);
    EXPECT_EQ(kZeroSphericalVector.radius, 0);
    // Exact, because the sine of 0 is 0 and its cosine is 1.
    ExpectVectorNear(TVector(direction), TVector(1, 0, 0), 0);
}

// Meeus, Astronomical Algorithms, 2nd ed., example 13.a (Pollux): ecliptic
// lambda 113.215630, beta 6.684170 with obliquity 23.4392911 give right
// ascension 116.328942 and declination 28.026183 (degrees).
TEST(Vectors, EclipticToEquatorialRotationReproducesPollux)
{
    const TVector ecliptic(TSphericalVector(Radians(113.215630), Radians(6.684170), 1));
    // The angle is negative because a positive one about x takes y towards -z. Going from the
    // ecliptic to the equator needs the other sense, which raises Pollux from latitude 6.68 to
    // declination 28.03.
    const TMatrix toEquator = TMatrix::RotationMatrix(-Radians(23.4392911), kAxisX);
    const TSphericalVector equatorial(MatrixTimesVector(toEquator, ecliptic));
    // The reference angles are given to 6 decimals of a degree, so a closer tolerance would judge
    // their rounding.
    EXPECT_NEAR(equatorial.longitude / kRadiansPerDegree, 116.328942, 1e-6);
    EXPECT_NEAR(equatorial.latitude / kRadiansPerDegree, 28.026183, 1e-6);
    EXPECT_NEAR(equatorial.radius, 1, kTight);
}

TEST(Vectors, RotationMatricesTurnTheAxesCounterclockwise)
{
    struct Case {
        UInt8 axis;
        TVector in, out;
    };
    // The axes turn and the vector stays, so its coordinates move the other way: after a quarter
    // turn about z, the old x direction reads (0, -1, 0). A vector along the axis of rotation, as
    // in the last case, keeps its coordinates.
    const Case cases[] = {
        {kAxisZ, {1, 0, 0}, {0, -1, 0}},
        {kAxisX, {0, 1, 0}, {0, 0, -1}},
        {kAxisY, {1, 0, 0}, {0, 0, -1}},
        {kAxisZ, {0, 0, 1}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        const TMatrix m = TMatrix::RotationMatrix(kPi / 2, c.axis);
        ExpectVectorNear(MatrixTimesVector(m, c.in), c.out, kTight);
    }
}

TEST(Vectors, UnknownRotationAxisIsReportedAndGivesTheIdentity)
{
    // Made before the call, so that the report lands in this log.
    AssertionLog log;
    const TMatrix m = TMatrix::RotationMatrix(1.0, 3);
    EXPECT_EQ(log.Count(), 1u);
    ExpectVectorNear(MatrixTimesVector(m, TVector(1, 2, 3)), TVector(1, 2, 3), 0);
}

// A rotation's transpose is its inverse, so turning and then applying the transposed product must
// return the start vector for each axis and for angles of either sign.
TEST(Vectors, TransposedProductUndoesEveryRotation)
{
    const TVector v(0.3, -1.7, 2.2);
    for (UInt8 axis : {kAxisZ, kAxisY, kAxisX}) {
        for (double angle : {-2.5, -0.1, 0.0, 0.7, 3.0}) {
            const TMatrix m = TMatrix::RotationMatrix(angle, axis);
            TVector back = MatrixTimesVector(m, v);
            // The vector is both operand and result. The method has to read the three components
            // before it stores the first, or the later sums would use new values.
            back.SetToTransposedProduct(m, back);   // in place
            ExpectVectorNear(back, v, 1e-14 * 8);
        }
    }
}

TEST(Vectors, TransposeInPlaceAndOfAnother)
{
    TMatrix m(1, 2, 3, 4, 5, 6, 7, 8, 9);
    TMatrix t;
    t.TransposedMatrix(m);
    // Source and target are the same matrix, so a plain element-by-element copy would overwrite
    // entries before they had been read.
    m.TransposedMatrix(m);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // The entries run 1 to 9 along the rows, so the original holds 3 * i + j + 1 and the
            // transpose has i and j exchanged: t.m[0][1] is 4.
            EXPECT_EQ(t.m[i][j], 3 * j + i + 1);
            EXPECT_EQ(m.m[i][j], t.m[i][j]);
        }
    }
}

TEST(Vectors, CrossProductIsRightHandedAndMayOverwriteAnOperand)
{
    TVector v;
    v.SetToCrossProduct(TVector(1, 0, 0), TVector(0, 1, 0));
    ExpectVectorNear(v, TVector(0, 0, 1), 0);

    TVector a(1, 2, 3);
    const TVector b(-2, 0.5, 4);
    TVector expected;
    expected.SetToCrossProduct(a, b);
    // Overwrites its own first operand, with (6.5, -10, 4.5) as the result.
    a.SetToCrossProduct(a, b);
    ExpectVectorNear(a, expected, 0);
    // From here on a is the product, so it must be perpendicular to b and to the old a, which has
    // to be spelled out again: 6.5 - 20 + 13.5 is 0.
    EXPECT_NEAR(DotProduct(a, b), 0, kTight);
    EXPECT_NEAR(DotProduct(a, TVector(1, 2, 3)), 0, kTight);
}

TEST(Vectors, SumsDifferencesAndNegation)
{
    const TVector a(1, -2, 3), b(0.5, 4, -1);
    // The components are halves and whole numbers, which doubles hold exactly, so no tolerance is
    // needed.
    ExpectVectorNear(VectorSum(a, b), TVector(1.5, 2, 2), 0);
    ExpectVectorNear(VectorDifference(a, b), TVector(0.5, -6, 4), 0);
    ExpectVectorNear(NegatedVector(a), TVector(-1, 2, -3), 0);
    EXPECT_EQ(DotProduct(a, b), 0.5 - 8 - 3);
}

TEST(Vectors, NormalisingAndScaling)
{
    TVector v(3, 0, 4);
    v.NormalizeVector();
    ExpectVectorNear(v, TVector(0.6, 0, 0.8), kTight);

    TVector w(1, 2, 2);
    // The length of (1, 2, 2) is 3, so scaling to 6 doubles each component.
    w.ScaleToLength(6);
    ExpectVectorNear(w, TVector(2, 4, 4), kTight);
    EXPECT_NEAR(w.VectorLength(), 6, kTight);
}

TEST(Vectors, ZeroVectorsGoToThePole)
{
    TVector normalised(0, 0, 0);
    normalised.NormalizeVector();
    ExpectVectorNear(normalised, TVector(0, 0, 1), 0);

    AssertionLog log;
    TVector safe(0, 0, 0);
    // This variant accepts a zero vector as ordinary input: it points the result along z at the
    // length asked for, and the log stays empty.
    safe.SafeScaleToLength(5);
    ExpectVectorNear(safe, TVector(0, 0, 5), 0);
    EXPECT_EQ(log.Count(), 0u);

    // A zero vector is a caller's mistake for ScaleToLength: reported, and
    // still a usable vector rather than NaNs.
    TVector scaled(0, 0, 0);
    scaled.ScaleToLength(5);
    ExpectVectorNear(scaled, TVector(0, 0, 5), 0);
    EXPECT_EQ(log.Count(), 1u);
}
