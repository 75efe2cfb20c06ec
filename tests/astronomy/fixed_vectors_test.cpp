// Fixed-point vectors and matrices (1.0 = 2147483647), their conversions to
// and from doubles, their stream form, and the 16.16 and 2.30 helpers.
#include "assertion_log.h"
#include "astronomy/FixedVectors.h"
#include "astronomy/UFixedScalars.h"
#include "astronomy/VectorConstants.h"
#include "core/LBufferStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

using AstronomyTestSupport::AssertionLog;

constexpr SInt32 kHalfRootTwo = 1518500249;   // 0x5A827999
constexpr SInt32 kMostNegative = std::numeric_limits<SInt32>::min();

void ExpectFixedEq(const TFixedVector& actual, const TFixedVector& expected)
{
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

void ExpectMatricesEq(const TFixedMatrix& actual, const TFixedMatrix& expected)
{
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(actual.m[i][j], expected.m[i][j]) << "element " << i << j;
    }
}

SInt32 LargestDifference(const TFixedVector& a, const TFixedVector& b)
{
    return std::max({std::abs(a.x - b.x), std::abs(a.y - b.y), std::abs(a.z - b.z)});
}

} // namespace

TEST(FixedPoint, ConversionsTruncateTowardZero)
{
    const TFixedVector fixed(TVector(1.0, -1.0, 0.5));
    ExpectFixedEq(fixed, TFixedVector(2147483647, -2147483647, 1073741823));

    const TVector back(fixed);
    EXPECT_EQ(back.x, 1.0);
    EXPECT_EQ(back.y, -1.0);
    EXPECT_EQ(back.z, 0.49999999976716936);

    const TFixedMatrix matrix(TMatrix(1, -1, 0.5, -0.5, 0, 1e-10, -1e-10, 0.25, -0.75));
    ExpectMatricesEq(matrix, TFixedMatrix(2147483647, -2147483647, 1073741823, -1073741823, 0, 0,
                                          0, 536870911, -1610612735));
    EXPECT_EQ(TMatrix(matrix).m[0][1], -1.0);
}

// Values outside the fixed range have no defined conversion; they saturate
// instead of turning into the most negative number.
TEST(FixedPoint, OutOfRangeValuesSaturate)
{
    const TFixedVector fixed(TVector(1.5, -1.5, std::nan("")));
    ExpectFixedEq(fixed, TFixedVector(2147483647, kMostNegative, 0));
    EXPECT_EQ(TruncateToSInt32(1e300), 2147483647);
    EXPECT_EQ(TruncateToSInt32(-2147483648.5), kMostNegative);
    EXPECT_EQ(TruncateToSInt32(-2147483647.9), -2147483647);
}

TEST(FixedPoint, FixedMultiplyShiftsBy31AndRoundsDown)
{
    EXPECT_EQ(FixedMultiply(2147483647, 2147483647), 2147483646);
    EXPECT_EQ(FixedMultiply(-1, 1), -1);
    EXPECT_EQ(FixedMultiply(kUnitFixed, 0), 0);
    EXPECT_EQ(FixedMultiply(1073741824, 1073741824), 536870912);
}

TEST(FixedPoint, NormalisingAndLengths)
{
    TFixedVector v(3, 0, 4);
    EXPECT_EQ(v.FixedLength(), 5);
    v.NormalizeFixed();
    ExpectFixedEq(v, TFixedVector(1288490188, 0, 1717986917));

    TFixedVector w(3, 0, 4);
    w.DivideByLength(5);
    ExpectFixedEq(w, TFixedVector(1288490188, 0, 1717986917));
}

TEST(FixedPoint, ZeroVectorsNormaliseToFixedDirections)
{
    TFixedVector normalised(0, 0, 0);
    normalised.NormalizeFixed();
    ExpectFixedEq(normalised, TFixedVector(0, kHalfRootTwo, kHalfRootTwo));

    TFixedVector divided(0, 0, 0);
    divided.DivideByLength(0);
    ExpectFixedEq(divided, TFixedVector(0, 0, kUnitFixed));
}

// sqrt(3) x 2147483647 is beyond 32 bits: the length saturates rather than
// coming back negative.
TEST(FixedPoint, LengthBeyondThirtyTwoBitsSaturates)
{
    const TFixedVector big(kUnitFixed, kUnitFixed, kUnitFixed);
    EXPECT_EQ(big.FixedLength(), 2147483647);
}

TEST(FixedPoint, RotationMatricesMatchTheDoubleForms)
{
    for (UInt8 axis : {kAxisZ, kAxisY, kAxisX}) {
        for (double angle : {-2.0, -0.3, 0.0, 0.4091, 1.5707963267948966, 3.0}) {
            ExpectMatricesEq(TFixedMatrix::RotationMatrix(angle, axis),
                             TFixedMatrix(TMatrix::RotationMatrix(angle, axis)));
        }
    }
    SInt32 s, c;
    FixedSineCosine(0.5235987755982988, s, c);   // 30 degrees
    EXPECT_EQ(s, 1073741823);
    EXPECT_EQ(c, 1859775392);
}

TEST(FixedPoint, UnknownRotationAxisIsReportedAndGivesTheIdentity)
{
    AssertionLog log;
    const TFixedMatrix m = TFixedMatrix::RotationMatrix(1.0, 7);
    EXPECT_EQ(log.Count(), 1u);
    ExpectMatricesEq(m, TFixedMatrix(kUnitFixed, 0, 0, 0, kUnitFixed, 0, 0, 0, kUnitFixed));
}

// Each product is shifted on its own: a component is at most three units
// below the exact value, and the transposed product undoes a rotation within
// a few more.
TEST(FixedPoint, MatrixTimesVectorStaysWithinThreeUnits)
{
    const TMatrix rotation = TMatrix::RotationMatrix(0.7, kAxisZ);
    TMatrix tilt = TMatrix::RotationMatrix(-0.3, kAxisX);
    const TFixedMatrix m(rotation);
    TFixedMatrix product;
    product.MatrixProduct(m, TFixedMatrix(tilt));

    const TVector directions[] = {{0.6, 0, 0.8}, {-0.48, 0.6, -0.64}, {0, -1, 0}};
    for (const TVector& d : directions) {
        const TFixedVector v(d);
        TFixedVector out;
        out.SetToProduct(m, v);
        const TFixedVector exact(MatrixTimesVector(TMatrix(m), TVector(v)));
        EXPECT_LE(LargestDifference(out, exact), 3);

        TFixedVector sameByFunction;
        FixedMatrixTimesVector(sameByFunction, m, v);
        ExpectFixedEq(sameByFunction, out);

        TFixedVector back = out;
        back.SetToTransposedProduct(m, back);   // in place
        EXPECT_LE(LargestDifference(back, v), 8);
    }
}

TEST(FixedPoint, ProductsMayOverwriteAnOperand)
{
    const TFixedMatrix a = TFixedMatrix::RotationMatrix(0.4, kAxisZ);
    const TFixedMatrix b = TFixedMatrix::RotationMatrix(-1.1, kAxisX);
    TFixedMatrix expected;
    expected.MatrixProduct(a, b);
    TFixedMatrix left = a;
    left.MatrixProduct(left, b);
    ExpectMatricesEq(left, expected);
    TFixedMatrix right = b;
    right.MatrixProduct(a, right);
    ExpectMatricesEq(right, expected);

    TFixedMatrix transposed = a;
    transposed.TransposedMatrix(transposed);
    EXPECT_EQ(transposed.m[0][1], a.m[1][0]);
    EXPECT_EQ(transposed.m[1][0], a.m[0][1]);

    TFixedVector v(100, 200, 300);
    TFixedVector expectedProduct;
    expectedProduct.SetToProduct(a, v);
    v.SetToProduct(a, v);
    ExpectFixedEq(v, expectedProduct);
}

TEST(FixedPoint, SumsDifferencesAndCrossProducts)
{
    TFixedVector v;
    v.SetToSum(TFixedVector(1, -2, 3), TFixedVector(10, 20, -30));
    ExpectFixedEq(v, TFixedVector(11, 18, -27));
    v.SetToDifference(TFixedVector(1, -2, 3), TFixedVector(10, 20, -30));
    ExpectFixedEq(v, TFixedVector(-9, -22, 33));
    // Plain 32-bit arithmetic: a sum past the range wraps around.
    v.SetToSum(TFixedVector(kUnitFixed, 0, 0), TFixedVector(1, 0, 0));
    EXPECT_EQ(v.x, kMostNegative);

    TFixedVector z;
    z.SetToCrossProduct(TFixedVector(kUnitFixed, 0, 0), TFixedVector(0, kUnitFixed, 0));
    ExpectFixedEq(z, TFixedVector(0, 0, 2147483646));
    TFixedVector a(0, kUnitFixed, 0);
    a.SetToCrossProduct(a, TFixedVector(0, 0, kUnitFixed));
    ExpectFixedEq(a, TFixedVector(2147483646, 0, 0));
}

// A zero row becomes (0, 1/sqrt 2, 1/sqrt 2) before the columns are
// normalised, so the columns see that row.
TEST(FixedPoint, OrthonormalizeDoesRowsThenColumns)
{
    TFixedMatrix m(kUnitFixed, 0, 0, 0, 0, 0, 0, 0, kUnitFixed);
    m.Orthonormalize();
    ExpectMatricesEq(m, TFixedMatrix(kUnitFixed, 0, 0, 0, kUnitFixed, 1239850261, 0, 0,
                                     1753413055));
}

// Two hundred small turns shrink the rows by hundreds of units; normalising
// rows and then columns leaves them within a few tens (the columns' pass
// undoes a little of the rows').
TEST(FixedPoint, OrthonormalizeRemovesLengthDriftOfARotation)
{
    TFixedMatrix drifted = TFixedMatrix::RotationMatrix(0.9, kAxisY);
    for (int i = 0; i < 200; ++i)
        drifted.MatrixProduct(drifted, TFixedMatrix::RotationMatrix(0.01, kAxisY));
    const TFixedMatrix exact = TFixedMatrix::RotationMatrix(2.9, kAxisY);
    for (int row : {0, 2}) {
        const TFixedVector r(drifted.m[row][0], drifted.m[row][1], drifted.m[row][2]);
        EXPECT_GT(kUnitFixed - r.FixedLength(), 100) << "row " << row;
    }

    drifted.Orthonormalize();
    for (int row = 0; row < 3; ++row) {
        const TFixedVector r(drifted.m[row][0], drifted.m[row][1], drifted.m[row][2]);
        EXPECT_LE(std::abs(kUnitFixed - r.FixedLength()), 30) << "row " << row;
        const TFixedVector e(exact.m[row][0], exact.m[row][1], exact.m[row][2]);
        EXPECT_LE(LargestDifference(r, e), 200);
    }
}

TEST(FixedPoint, StreamFormIsThreeBigEndianLongs)
{
    std::vector<UInt8> bytes(16, 0xAA);
    LBufferStream out(bytes.data(), SInt32(bytes.size()));
    TFixedVector(0x12345678, -2, kUnitFixed).WriteFixedVector(out);
    EXPECT_EQ(out.GetMarker(), 12);
    const std::vector<UInt8> expected = {0x12, 0x34, 0x56, 0x78, 0xFF, 0xFF, 0xFF, 0xFE,
                                         0x7F, 0xFF, 0xFF, 0xFF, 0xAA, 0xAA, 0xAA, 0xAA};
    EXPECT_EQ(bytes, expected);

    LBufferStream in(bytes.data(), 12);
    TFixedVector read;
    read.ReadFixedVector(in);
    ExpectFixedEq(read, TFixedVector(0x12345678, -2, kUnitFixed));
    EXPECT_FALSE(in.HasFailed());
}

TEST(FixedPoint, HalfTurnConstantsAgree)
{
    const TMatrix halfTurn(kHalfTurnFixedMatrix);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(halfTurn.m[i][j], kHalfTurnMatrix.m[i][j]);
    }
}

TEST(FixedScalars, SixteenSixteenHelpers)
{
    struct Case {
        SInt32 a, b, product;
    };
    const Case products[] = {
        {65536, -98304, -98304},
        {1, 1, 0},
        {1, 32768, 1},       // 0.5 rounds away from zero
        {-1, 32768, -1},
        {196608, 32768, 98304},
        {0, -5, 0},
    };
    for (const Case& c : products)
        EXPECT_EQ(MultiplyFixed16(c.a, c.b), c.product) << c.a << " x " << c.b;

    EXPECT_EQ(ArcTangentFixed16(0, 1), 102943);
    EXPECT_EQ(ArcTangentFixed16(-1, 0), 205887);
    EXPECT_EQ(ArcTangentFixed16(1, 0), 0);
    EXPECT_EQ(ArcTangentFixed16(0, -1), -102943);
    EXPECT_EQ(DivideToFixed16(1, 2), 32768);
    EXPECT_EQ(DivideToFixed16(-7, 2), -229376);
    EXPECT_EQ(DivideToFixed16(1, 3), 21845);
}

TEST(FixedScalars, TwoThirtyHelpers)
{
    EXPECT_EQ(DivideToFixed30(1, 4), 268435456);
    EXPECT_EQ(DivideToFixed30(-1, 3), -357913941);
    EXPECT_EQ(SquareRootFixed30(1073741824), 1073741824);
    EXPECT_EQ(SquareRootFixed30(268435456), 536870912);    // sqrt(0.25) = 0.5
    EXPECT_EQ(SquareRootFixed30(536870912), 759250124);    // sqrt(0.5)
    EXPECT_EQ(SquareRootUnitFixed(kUnitFixed), kUnitFixed);
    EXPECT_EQ(SquareRootUnitFixed(536870911), 1073741822);   // 1073741822.99...
}

// Callers never divide by zero or take roots of negative values; if one did,
// the result is a saturated or zero value rather than an undefined one.
TEST(FixedScalars, DegenerateArgumentsGiveDefinedResults)
{
    EXPECT_EQ(DivideToFixed16(5, 0), 2147483647);
    EXPECT_EQ(DivideToFixed16(-5, 0), kMostNegative);
    EXPECT_EQ(DivideToFixed16(0, 0), 0);
    EXPECT_EQ(DivideToFixed30(5, 0), 2147483647);
    EXPECT_EQ(SquareRootFixed30(-4), 0);
    EXPECT_EQ(SquareRootUnitFixed(-1), 0);
    EXPECT_EQ(MultiplyFixed16(2147483647, 2147483647), 2147483647);
}

// Signed edge cases of the 1.31 product: bits 31 to 62 of the 64-bit
// product, so negative products round toward minus infinity, while every
// conversion and normalisation truncates toward zero.
TEST(FixedPoint, SignedEdgeCasesOfProductsAndTruncation)
{
    const struct {
        SInt32 a, b, product;
    } products[] = {
        {kUnitFixed, kUnitFixed, 2147483646},      // 1.0 is 2^31 - 1, not 2^31
        {-kUnitFixed, kUnitFixed, -2147483647},
        {-kUnitFixed, -kUnitFixed, 2147483646},
        {kMostNegative, kUnitFixed, -2147483647},
        {kUnitFixed, 12345, 12344},                // positive: one unit low
        {kUnitFixed, -12345, -12345},              // negative: exact
        {1, 1, 0},
        {-1, 1, -1},
        {-1, -1, 0},
        {3, 1073741824, 1},                        // 1.5 rounds down
        {3, -1073741824, -2},                      // -1.5 rounds down too
        {1073741824, 1073741824, 536870912},       // 0.5 x 0.5, exact
        {-1073741824, 1073741824, -536870912},
        {0, kMostNegative, 0},
    };
    for (const auto& c : products)
        EXPECT_EQ(FixedMultiply(c.a, c.b), c.product) << c.a << " x " << c.b;

    TFixedVector negative(-3, 0, -4);
    negative.NormalizeFixed();
    ExpectFixedEq(negative, TFixedVector(-1288490188, 0, -1717986917));
    TFixedVector divided(-3, 0, -4);
    divided.DivideByLength(5);
    ExpectFixedEq(divided, TFixedVector(-1288490188, 0, -1717986917));
    ExpectFixedEq(TFixedVector(TVector(-0.5, -1e-10, -0.9999999999)),
                  TFixedVector(-1073741823, 0, -2147483646));
}

// A rotation applied in fixed point to a unit vector agrees with the same
// rotation in doubles: each of the three products of a component rounds
// down by up to a unit, and the truncated matrix and vector are each up to
// a unit off, so a component may be up to six units from the double result
// (measured worst 5.7 units, 2.7e-9 radian).
TEST(FixedPoint, RotationsOfUnitVectorsAgreeWithDoubles)
{
    for (int i = 0; i < 2000; ++i) {
        const TMatrix z = TMatrix::RotationMatrix(i * 0.0137 - 13, kAxisZ);
        const TMatrix x = TMatrix::RotationMatrix(i * 0.0071 + 0.3, kAxisX);
        const TMatrix y = TMatrix::RotationMatrix(-i * 0.0029, kAxisY);
        TMatrix r;
        for (int p = 0; p < 3; ++p) {
            for (int q = 0; q < 3; ++q) {
                double sum = 0;
                for (int k = 0; k < 3; ++k)
                    sum += z.m[p][k] * (x.m[k][0] * y.m[0][q] + x.m[k][1] * y.m[1][q] +
                                        x.m[k][2] * y.m[2][q]);
                r.m[p][q] = sum;
            }
        }
        const TVector d(std::cos(i * 0.37) * std::cos(i * 0.11),
                        std::sin(i * 0.37) * std::cos(i * 0.11), std::sin(i * 0.11));
        TFixedVector out;
        out.SetToProduct(TFixedMatrix(r), TFixedVector(d));
        const TVector exact = MatrixTimesVector(r, d);
        EXPECT_NEAR(out.x, exact.x * kUnitFixed, 6.0) << i;
        EXPECT_NEAR(out.y, exact.y * kUnitFixed, 6.0) << i;
        EXPECT_NEAR(out.z, exact.z * kUnitFixed, 6.0) << i;
    }
}
