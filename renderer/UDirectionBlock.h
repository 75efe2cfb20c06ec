// Directions handled a block at a time. Layers that draw many thousand
// points (the stars) turn and project them in blocks: the components lie
// side by side, so that processors with 256-bit integer arithmetic work on
// eight directions at once. Without it the same arithmetic runs one
// direction at a time, to the same results.
#pragma once

#include "astronomy/FixedVectors.h"
#include "toolbox/TbGeometry.h"

#include <array>
#include <cstddef>

constexpr size_t kDirectionBlockSize = 256;

struct UDirectionBlock {
    std::array<SInt32, kDirectionBlockSize> x;
    std::array<SInt32, kDirectionBlockSize> y;
    std::array<SInt32, kDirectionBlockSize> z;
    size_t count = 0;

    Boolean IsFull() const { return count == kDirectionBlockSize; }
    void Add(const TFixedVector& direction)
    {
        x[count] = direction.x;
        y[count] = direction.y;
        z[count] = direction.z;
        ++count;
    }
    TFixedVector At(size_t index) const { return TFixedVector(x[index], y[index], z[index]); }
};

// Where the directions of a block land on the screen: rows and columns (in
// pixels or 1/256 pixel, as the projection asked) and the near-side flags.
struct UProjectedBlock {
    std::array<SInt32, kDirectionBlockSize> v;
    std::array<SInt32, kDirectionBlockSize> h;
    std::array<Boolean, kDirectionBlockSize> nearSide;
};

// Whether this processor (and its system) does 256-bit integer arithmetic;
// asked once.
Boolean HasWideIntegerArithmetic();

// Each direction of in turned by the matrix into out, with the arithmetic
// of FixedMatrixTimesVector; out may be in.
void TransformDirectionBlock(const TFixedMatrix& matrix, const UDirectionBlock& in, UDirectionBlock& out);

// The stereographic projection's arithmetic (TStereographicProjection holds
// it for one direction) over a block, eight directions at a time, for
// processors with HasWideIntegerArithmetic; the near-side flags are left to
// the caller. Points: twice the integer scale and the projection centre in
// pixels. Subpixels: x and y shifted left by shift first, the scale as the
// shift leaves it and the centre in 1/256 pixel.
void WideStereographicPoints(const UDirectionBlock& view, SInt32 twiceScale, VPoint centre, UProjectedBlock& out);
void WideStereographicSubpixels(const UDirectionBlock& view, SInt32 scale, int shift, VPoint centre,
                                UProjectedBlock& out);
