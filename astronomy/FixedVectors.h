// 32-bit fixed-point vectors and matrices, in which 1.0 is 2147483647.
#pragma once

#include "toolbox/ToolboxTypes.h"

constexpr SInt32 kUnitFixed = 2147483647;

struct TFixedVector {
    SInt32 x, y, z;

    TFixedVector() = default;
    constexpr TFixedVector(SInt32 inX, SInt32 inY, SInt32 inZ) : x(inX), y(inY), z(inZ) {}
};

struct TFixedMatrix {
    SInt32 m[3][3];

    constexpr TFixedMatrix() : m{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}} {}
    constexpr TFixedMatrix(SInt32 m00, SInt32 m01, SInt32 m02, SInt32 m10, SInt32 m11, SInt32 m12,
                           SInt32 m20, SInt32 m21, SInt32 m22)
        : m{{m00, m01, m02}, {m10, m11, m12}, {m20, m21, m22}} {}
};
