/*
 * Converts between cartesian and spherical vectors and does the small vector and matrix sums
 * around them. The member setters write into the object they are called on and copy an operand
 * that could be that same object, so a vector or matrix may be its own input; the free functions
 * leave their operands alone and return a new value. Lengths come from VectorLength, and a length
 * of 0 is handled apart before anything is divided by it.
 */
#include "astronomy/Vectors.h"

#include "astronomy/UFunMath.h"
#include "core/UDebugging.h"

#include <cmath>

TVector::TVector(const TSphericalVector& spherical)
{
    // Length of the vector's shadow on the xy plane; the longitude then splits it between x and y.
    const double projected = std::cos(spherical.latitude) * spherical.radius;
    x = std::cos(spherical.longitude) * projected;
    y = std::sin(spherical.longitude) * projected;
    z = std::sin(spherical.latitude) * spherical.radius;
}

TSphericalVector::TSphericalVector(const TVector& vector)
{
    radius = vector.VectorLength();
    // The radius test matters even for a nonzero z: the square of a z near 1e-200 underflows,
    // which makes the length 0 and the quotient infinite.
    latitude = (vector.z == 0 || radius == 0) ? 0 : std::asin(vector.z / radius);
    longitude = FullCircleArcTangent(vector.y, vector.x);
}

void TVector::SetToTransposedProduct(const TMatrix& matrix, const TVector& vector)
{
    const TVector v = vector;   // vector may be *this
    x = matrix.m[0][0] * v.x + matrix.m[1][0] * v.y + matrix.m[2][0] * v.z;
    y = matrix.m[0][1] * v.x + matrix.m[1][1] * v.y + matrix.m[2][1] * v.z;
    z = matrix.m[0][2] * v.x + matrix.m[1][2] * v.y + matrix.m[2][2] * v.z;
}

void TVector::SetToCrossProduct(const TVector& a, const TVector& b)
{
    const TVector p = a;
    const TVector q = b;
    x = p.y * q.z - p.z * q.y;
    y = p.z * q.x - p.x * q.z;
    z = p.x * q.y - p.y * q.x;
}

void TVector::NormalizeVector()
{
    const double length = VectorLength();
    if (length == 0) {
        *this = TVector(0, 0, 1);
        return;
    }
    const double factor = 1.0 / length;
    x *= factor;
    y *= factor;
    z *= factor;
}

void TVector::ScaleToLength(double length)
{
    SignalIf_(VectorLength() == 0);
    SafeScaleToLength(length);
}

void TVector::SafeScaleToLength(double length)
{
    const double current = VectorLength();
    if (current == 0) {
        *this = TVector(0, 0, length);
        return;
    }
    // A negative length turns the vector round: (0, 0, 2) scaled to -1 has factor -0.5 and becomes
    // (0, 0, -1).
    const double factor = length / current;
    x *= factor;
    y *= factor;
    z *= factor;
}

double TVector::VectorLength() const
{
    return std::sqrt(x * x + y * y + z * z);
}

TMatrix TMatrix::RotationMatrix(double angle, UInt8 axisCode)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    switch (axisCode) {
    case kAxisZ:
        // A quarter turn has c = 0 and s = 1, so the fixed vector (0, 1, 0) reads (1, 0, 0) in the
        // turned axes.
        return TMatrix(c, s, 0, -s, c, 0, 0, 0, 1);
    case kAxisY:
        return TMatrix(c, 0, s, 0, 1, 0, -s, 0, c);
    case kAxisX:
        return TMatrix(1, 0, 0, 0, c, s, 0, -s, c);
    default:
        SignalString_("unknown rotation axis");
        return TMatrix(1, 0, 0, 0, 1, 0, 0, 0, 1);
    }
}

void TMatrix::TransposedMatrix(const TMatrix& matrix)
{
    const TMatrix source = matrix;   // matrix may be *this
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            m[row][column] = source.m[column][row];
    }
}

double DotProduct(const TVector& a, const TVector& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

TVector NegatedVector(const TVector& vector)
{
    return TVector(vector.x * -1.0, vector.y * -1.0, vector.z * -1.0);
}

TVector VectorSum(const TVector& a, const TVector& b)
{
    return TVector(a.x + b.x, a.y + b.y, a.z + b.z);
}

TVector VectorDifference(const TVector& a, const TVector& b)
{
    return TVector(a.x - b.x, a.y - b.y, a.z - b.z);
}

TVector MatrixTimesVector(const TMatrix& matrix, const TVector& vector)
{
    const auto& m = matrix.m;
    return TVector(m[0][0] * vector.x + m[0][1] * vector.y + m[0][2] * vector.z,
                   m[1][0] * vector.x + m[1][1] * vector.y + m[1][2] * vector.z,
                   m[2][0] * vector.x + m[2][1] * vector.y + m[2][2] * vector.z);
}
