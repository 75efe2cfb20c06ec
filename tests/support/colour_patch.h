// Where a colour lies in a captured picture: how many pixels are near it and
// their centroid.
#pragma once

#include "support/png_image.h"

#include <cstdlib>

namespace TestSupport {

struct TColourPatch {
    double area = 0;   // pixels
    double h = 0, v = 0;
};

// The pixels (h, v) that pass the test, with their centroid.
template <class Test>
TColourPatch PatchWhere(const TRgbImage& image, Test test)
{
    TColourPatch patch;
    for (int v = 0; v < image.height; ++v) {
        for (int h = 0; h < image.width; ++h) {
            if (!test(h, v))
                continue;
            patch.area += 1;
            patch.h += h;
            patch.v += v;
        }
    }
    if (patch.area > 0) {
        patch.h /= patch.area;
        patch.v /= patch.area;
    }
    return patch;
}

// The pixels within the tolerance of the colour, per component.
inline TColourPatch ColourPatchOf(const TRgbImage& image, const TRgbPixel& colour, int tolerance = 8)
{
    return PatchWhere(image, [&](int h, int v) {
        const TRgbPixel p = image.At(h, v);
        return std::abs(p.red - colour.red) <= tolerance && std::abs(p.green - colour.green) <= tolerance
               && std::abs(p.blue - colour.blue) <= tolerance;
    });
}

} // namespace TestSupport
