/*
 * Converts vectors and matrices between floating point and 32-bit integers that hold 1.0 as
 * 2147483647, and does vector and rotation arithmetic on the integers. Sums and products stay in
 * integers, while lengths, scaling and trigonometry pass through double and are truncated back.
 * The arithmetic methods write into the object they are called on, so those that would overwrite a
 * component they still need copy their operands first. Truncation errors build up over chains of
 * products; rescaling to unit length reduces them.
 */
#include "astronomy/FixedVectors.h"

#include "astronomy/UFixedScalars.h"
#include "core/LStream.h"
#include "core/UDebugging.h"

#include <cmath>

namespace {

constexpr double kUnitFixedDouble = 2147483647.0;
constexpr double kFixedToDouble = 1.0 / kUnitFixedDouble;
// 1/sqrt 2 in the fixed scale: where a zero vector is sent by NormalizeFixed.
constexpr SInt32 kHalfRootTwoFixed = 0x5A827999;

SInt32 ToFixed(double value)
{
    return TruncateToSInt32(value * kUnitFixedDouble);
}

// Works in double because the square of one full-scale component is already near 2^62, and three
// of them would not fit a signed 64-bit sum.
double LengthOf(const TFixedVector& vector)
{
    const double x = vector.x, y = vector.y, z = vector.z;
    return std::sqrt(x * x + y * y + z * z);
}

// The length must not be zero; both callers rule that out first. For (3, 4, 0) and length 5 the
// factor is 429496729.4, giving (1288490188, 1717986917, 0) after truncation.
void ScaleToUnit(TFixedVector& vector, double length)
{
    const double factor = kUnitFixedDouble / length;
    vector.x = TruncateToSInt32(factor * vector.x);
    vector.y = TruncateToSInt32(factor * vector.y);
    vector.z = TruncateToSInt32(factor * vector.z);
}

TFixedVector Row(const TFixedMatrix& matrix, int row)
{
    return TFixedVector(matrix.m[row][0], matrix.m[row][1], matrix.m[row][2]);
}

TFixedVector Column(const TFixedMatrix& matrix, int column)
{
    return TFixedVector(matrix.m[0][column], matrix.m[1][column], matrix.m[2][column]);
}

} // namespace

TVector::TVector(const TFixedVector& fixed)
    : x(fixed.x * kFixedToDouble), y(fixed.y * kFixedToDouble), z(fixed.z * kFixedToDouble)
{
}

TMatrix::TMatrix(const TFixedMatrix& fixed)
{
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            m[row][column] = fixed.m[row][column] * kFixedToDouble;
    }
}

TFixedVector::TFixedVector(const TVector& vector)
    : x(ToFixed(vector.x)), y(ToFixed(vector.y)), z(ToFixed(vector.z))
{
}

// For a rotation the transpose is the inverse, so this takes a vector back through the matrix.
void TFixedVector::SetToTransposedProduct(const TFixedMatrix& matrix, const TFixedVector& vector)
{
    TFixedMatrix transposed;
    transposed.TransposedMatrix(matrix);
    FixedMatrixTimesVector(*this, transposed, vector);
}

// Either operand may be this vector: each component is read from both before it is written. The
// sum is not rescaled to unit length.
void TFixedVector::SetToSum(const TFixedVector& a, const TFixedVector& b)
{
    x = WrappingSum(a.x, b.x);
    y = WrappingSum(a.y, b.y);
    z = WrappingSum(a.z, b.z);
}

void TFixedVector::SetToDifference(const TFixedVector& a, const TFixedVector& b)
{
    x = WrappingDifference(a.x, b.x);
    y = WrappingDifference(a.y, b.y);
    z = WrappingDifference(a.z, b.z);
}

// For unit vectors the result's length is the sine of the angle between them, so it is not a unit
// vector unless they are perpendicular.
void TFixedVector::SetToCrossProduct(const TFixedVector& a, const TFixedVector& b)
{
    const TFixedVector p = a;
    const TFixedVector q = b;
    x = WrappingDifference(FixedMultiply(p.y, q.z), FixedMultiply(p.z, q.y));
    y = WrappingDifference(FixedMultiply(p.z, q.x), FixedMultiply(p.x, q.z));
    z = WrappingDifference(FixedMultiply(p.x, q.y), FixedMultiply(p.y, q.x));
}

SInt32 TFixedVector::FixedLength() const
{
    return TruncateToSInt32(LengthOf(*this));
}

// The caller's length is used as given, without a check against the vector. Length zero gives the
// z axis, a different fallback from that of NormalizeFixed.
void TFixedVector::DivideByLength(SInt32 length)
{
    if (length == 0) {
        *this = TFixedVector(0, 0, kUnitFixed);
        return;
    }
    ScaleToUnit(*this, length);
}

void TFixedVector::NormalizeFixed()
{
    const double length = LengthOf(*this);
    // An exact comparison is enough: the components are integers, so the length is zero only when
    // all three are.
    if (length == 0) {
        *this = TFixedVector(0, kHalfRootTwoFixed, kHalfRootTwoFixed);
        return;
    }
    ScaleToUnit(*this, length);
}

void TFixedVector::ReadFixedVector(LStream& stream)
{
    x = stream.ReadInt32();
    y = stream.ReadInt32();
    z = stream.ReadInt32();
}

void TFixedVector::WriteFixedVector(LStream& stream) const
{
    stream.WriteInt32(x);
    stream.WriteInt32(y);
    stream.WriteInt32(z);
}

TFixedMatrix::TFixedMatrix(const TMatrix& matrix)
{
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            m[row][column] = ToFixed(matrix.m[row][column]);
    }
}

// The angle is in radians. Applied to column vectors, a quarter turn takes x to -y about z, x to
// -z about y, and y to -z about x.
TFixedMatrix TFixedMatrix::RotationMatrix(double angle, UInt8 axisCode)
{
    SInt32 s, c;
    FixedSineCosine(angle, s, c);
    switch (axisCode) {
    case kAxisZ:
        return TFixedMatrix(c, s, 0, -s, c, 0, 0, 0, kUnitFixed);
    case kAxisY:
        return TFixedMatrix(c, 0, s, 0, kUnitFixed, 0, -s, 0, c);
    case kAxisX:
        return TFixedMatrix(kUnitFixed, 0, 0, 0, c, s, 0, -s, c);
    default:
        SignalString_("unknown rotation axis");
        return TFixedMatrix(kUnitFixed, 0, 0, 0, kUnitFixed, 0, 0, 0, kUnitFixed);
    }
}

// The order matters: on a column vector the product acts as b first, then a.
void TFixedMatrix::MatrixProduct(const TFixedMatrix& a, const TFixedMatrix& b)
{
    const TFixedMatrix p = a;   // a or b may be *this
    const TFixedMatrix q = b;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            m[row][column] = WrappingSum(FixedMultiply(p.m[row][0], q.m[0][column]),
                                         FixedMultiply(p.m[row][1], q.m[1][column]),
                                         FixedMultiply(p.m[row][2], q.m[2][column]));
        }
    }
}

void TFixedMatrix::TransposedMatrix(const TFixedMatrix& matrix)
{
    const TFixedMatrix source = matrix;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            m[row][column] = source.m[column][row];
    }
}

// Corrects lengths only, rows first and then columns, so it suits a matrix that is already close
// to a rotation. The column pass comes last and can shift the row lengths slightly again.
void TFixedMatrix::Orthonormalize()
{
    for (int row = 0; row < 3; ++row) {
        TFixedVector vector = Row(*this, row);
        vector.NormalizeFixed();
        m[row][0] = vector.x;
        m[row][1] = vector.y;
        m[row][2] = vector.z;
    }
    for (int column = 0; column < 3; ++column) {
        TFixedVector vector = Column(*this, column);
        vector.NormalizeFixed();
        m[0][column] = vector.x;
        m[1][column] = vector.y;
        m[2][column] = vector.z;
    }
}

void FixedSineCosine(double angle, SInt32& outSine, SInt32& outCosine)
{
    outSine = ToFixed(std::sin(angle));
    outCosine = ToFixed(std::cos(angle));
}
