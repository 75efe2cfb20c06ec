// Double-precision geometry of the astronomy model: cartesian 3-vectors,
// spherical triples (longitude, latitude, radius) and 3 x 3 matrices.
//
// Units: angles in radians; lengths in whatever unit the caller uses, the same
// for a vector and its spherical form.
// Matrices: stored row by row (m[row][column]) and applied to column
// vectors, so component i of M x v is row i of M dotted with v. A rotation
// matrix M gives the coordinates of a fixed vector in axes turned by the
// angle: M x v expresses v in the new axes, and the transpose goes back.
// The fixed-point forms (1.0 = 2147483647) are in FixedVectors.h.
#pragma once

#include "toolbox/ToolboxTypes.h"

struct TFixedVector;
struct TFixedMatrix;
struct TSphericalVector;
struct TMatrix;

// Axis codes of RotationMatrix, shared with the fixed-point form.
enum : UInt8 {
    kAxisZ = 0,
    kAxisY = 1,
    kAxisX = 2,
};

struct TVector {
    double x, y, z;

    TVector() = default;    // components left unset: built in bulk and filled later
    constexpr TVector(double inX, double inY, double inZ) : x(inX), y(inY), z(inZ) {}
    // x = cos(lon) cos(lat) r, y = sin(lon) cos(lat) r, z = sin(lat) r.
    explicit TVector(const TSphericalVector& spherical);
    // Each component divided by 2147483647 (FixedVectors.cpp).
    explicit TVector(const TFixedVector& fixed);

    // this = M^T x v: undoes the rotation M. v may be this vector.
    void SetToTransposedProduct(const TMatrix& matrix, const TVector& vector);
    // this = a x b (right-handed). a or b may be this vector.
    void SetToCrossProduct(const TVector& a, const TVector& b);
    // Unit length; a zero vector becomes (0, 0, 1), the pole, so that
    // directions built from degenerate input still point somewhere.
    void NormalizeVector();
    // Length L in the same direction. The vector must not be zero: a zero
    // vector is reported and becomes (0, 0, L).
    void ScaleToLength(double length);
    // As ScaleToLength, but a zero vector silently becomes (0, 0, L).
    void SafeScaleToLength(double length);
    double VectorLength() const;
};

struct TSphericalVector {
    double longitude;   // radians, [0, 2 pi) when made from a TVector
    double latitude;    // radians, [-pi/2, pi/2]
    double radius;      // the unit of the cartesian vector

    // The unit vector along the x axis: direction only, length 1.
    constexpr TSphericalVector() : longitude(0), latitude(0), radius(1) {}
    constexpr TSphericalVector(double inLongitude, double inLatitude, double inRadius)
        : longitude(inLongitude), latitude(inLatitude), radius(inRadius) {}
    // The origin gives (0, 0, 0); a point on the z axis longitude 0.
    explicit TSphericalVector(const TVector& vector);
};

struct TMatrix {
    double m[3][3];

    TMatrix() = default;    // elements left unset
    constexpr TMatrix(double m00, double m01, double m02, double m10, double m11, double m12,
                      double m20, double m21, double m22)
        : m{{m00, m01, m02}, {m10, m11, m12}, {m20, m21, m22}} {}
    // Each element divided by 2147483647 (FixedVectors.cpp).
    explicit TMatrix(const TFixedMatrix& fixed);

    // The matrix that takes coordinates into axes turned by angle (radians)
    // about the axis of the code, with c = cos and s = sin:
    //   z: (c, s, 0), (-s, c, 0), (0, 0, 1)
    //   y: (c, 0, s), (0, 1, 0), (-s, 0, c)
    //   x: (1, 0, 0), (0, c, s), (0, -s, c)
    // +s always stands above the diagonal. Another code is reported and gives
    // the identity.
    static TMatrix RotationMatrix(double angle, UInt8 axisCode);

    // this = M^T. M may be this matrix.
    void TransposedMatrix(const TMatrix& matrix);
};

double DotProduct(const TVector& a, const TVector& b);
TVector NegatedVector(const TVector& vector);
TVector VectorSum(const TVector& a, const TVector& b);
TVector VectorDifference(const TVector& a, const TVector& b);
TVector MatrixTimesVector(const TMatrix& matrix, const TVector& vector);
