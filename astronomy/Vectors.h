// Double-precision 3-vectors, spherical triples and 3 x 3 matrices. Angles in
// radians; a matrix is stored row by row and acts on column vectors.
#pragma once

struct TVector {
    double x, y, z;

    TVector() = default;
    constexpr TVector(double inX, double inY, double inZ) : x(inX), y(inY), z(inZ) {}
};

struct TSphericalVector {
    double longitude, latitude, radius;

    constexpr TSphericalVector() : longitude(0), latitude(0), radius(1) {}
    constexpr TSphericalVector(double inLongitude, double inLatitude, double inRadius)
        : longitude(inLongitude), latitude(inLatitude), radius(inRadius) {}
};

struct TMatrix {
    double m[3][3];

    TMatrix() = default;
    constexpr TMatrix(double m00, double m01, double m02, double m10, double m11, double m12,
                      double m20, double m21, double m22)
        : m{{m00, m01, m02}, {m10, m11, m12}, {m20, m21, m22}} {}
};
