// 32-bit fixed-point vectors and matrices for the work done per star, per grid
// point and per pixel: frame matrices, unit directions of catalogue objects
// and projections.
//
// Scale: 1.0 is kUnitFixed = 2147483647 (not 2^31), so -1.0 is -2147483647.
// Products use FixedMultiply (the 64-bit product shifted right by 31, rounded
// toward minus infinity); sums of products are plain 32-bit additions.
// Matrices are stored row by row and act on column vectors, with the same
// rotation conventions and axis codes as TMatrix (Vectors.h). Conversions
// from doubles truncate toward zero.
#pragma once

#include "astronomy/Vectors.h"
#include "core/UFixedMath.h"
#include "toolbox/ToolboxTypes.h"

class LStream;

constexpr SInt32 kUnitFixed = 2147483647;

struct TFixedMatrix;

struct TFixedVector {
    SInt32 x, y, z;

    TFixedVector() = default;
    constexpr TFixedVector(SInt32 inX, SInt32 inY, SInt32 inZ) : x(inX), y(inY), z(inZ) {}
    // Each component trunc(v x 2147483647.0).
    explicit TFixedVector(const TVector& vector);

    // this = M x v. Each of the three products of a component is shifted on
    // its own, so a component may be up to three units low. v may be this.
    inline void SetToProduct(const TFixedMatrix& matrix, const TFixedVector& vector);
    // this = M^T x v. v may be this.
    void SetToTransposedProduct(const TFixedMatrix& matrix, const TFixedVector& vector);
    // Component-wise 32-bit sums and differences.
    void SetToSum(const TFixedVector& a, const TFixedVector& b);
    void SetToDifference(const TFixedVector& a, const TFixedVector& b);
    // this = a x b. a or b may be this.
    void SetToCrossProduct(const TFixedVector& a, const TFixedVector& b);

    // The length in raw units, computed in doubles and truncated; a length
    // beyond the 32-bit range (a vector of three large components) gives
    // 2147483647.
    SInt32 FixedLength() const;
    // Scales to unit length with a length found earlier; a length of 0 gives
    // the pole (0, 0, 1.0).
    void DivideByLength(SInt32 length);
    // Scales to unit length; the zero vector becomes (0, 1/sqrt 2, 1/sqrt 2).
    void NormalizeFixed();

    // Three big-endian signed 32-bit values, x first: 12 bytes.
    void ReadFixedVector(LStream& stream);
    void WriteFixedVector(LStream& stream) const;
};

struct TFixedMatrix {
    SInt32 m[3][3];

    constexpr TFixedMatrix() : m{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}} {}
    constexpr TFixedMatrix(SInt32 m00, SInt32 m01, SInt32 m02, SInt32 m10, SInt32 m11, SInt32 m12,
                           SInt32 m20, SInt32 m21, SInt32 m22)
        : m{{m00, m01, m02}, {m10, m11, m12}, {m20, m21, m22}} {}
    // Each element trunc(m x 2147483647.0).
    explicit TFixedMatrix(const TMatrix& matrix);

    // The fixed form of TMatrix::RotationMatrix: sine and cosine from
    // FixedSineCosine and 2147483647 for the 1 on the diagonal. Another axis
    // code is reported and gives the fixed identity.
    static TFixedMatrix RotationMatrix(double angle, UInt8 axisCode);

    // this = A x B; a factor of 0 gives a product of 0. A or B may be this.
    void MatrixProduct(const TFixedMatrix& a, const TFixedMatrix& b);
    // this = M^T. M may be this.
    void TransposedMatrix(const TFixedMatrix& matrix);
    // NormalizeFixed on each row, then on each column. It removes the drift
    // in length that truncating products leave in a rotation matrix; it does
    // not make the rows perpendicular again.
    void Orthonormalize();
};

// a + b + c with 32-bit wrap-around, which a signed addition does not define.
inline SInt32 WrappingSum(SInt32 a, SInt32 b, SInt32 c = 0)
{
    return SInt32(UInt32(a) + UInt32(b) + UInt32(c));
}

inline SInt32 WrappingDifference(SInt32 a, SInt32 b)
{
    return SInt32(UInt32(a) - UInt32(b));
}

// M x v into out, with the arithmetic of SetToProduct.
inline void FixedMatrixTimesVector(TFixedVector& out, const TFixedMatrix& matrix,
                                   const TFixedVector& vector)
{
    const SInt32 vx = vector.x, vy = vector.y, vz = vector.z;   // vector may be out
    const auto& m = matrix.m;
    out.x = WrappingSum(FixedMultiply(m[0][0], vx), FixedMultiply(m[0][1], vy),
                        FixedMultiply(m[0][2], vz));
    out.y = WrappingSum(FixedMultiply(m[1][0], vx), FixedMultiply(m[1][1], vy),
                        FixedMultiply(m[1][2], vz));
    out.z = WrappingSum(FixedMultiply(m[2][0], vx), FixedMultiply(m[2][1], vy),
                        FixedMultiply(m[2][2], vz));
}

inline void TFixedVector::SetToProduct(const TFixedMatrix& matrix, const TFixedVector& vector)
{
    FixedMatrixTimesVector(*this, matrix, vector);
}

// trunc(sin angle x 2147483647.0) and trunc(cos angle x 2147483647.0); the
// angle in radians.
void FixedSineCosine(double angle, SInt32& outSine, SInt32& outCosine);
