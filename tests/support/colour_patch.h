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

// The pixels within the tolerance of the colour, per component.
inline TColourPatch ColourPatchOf(const TRgbImage& image, const TRgbPixel& colour, int tolerance = 8)
{
    TColourPatch patch;
    for (int v = 0; v < image.height; ++v) {
        for (int h = 0; h < image.width; ++h) {
            const TRgbPixel p = image.At(h, v);
            if (std::abs(p.red - colour.red) > tolerance || std::abs(p.green - colour.green) > tolerance
                || std::abs(p.blue - colour.blue) > tolerance)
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

} // namespace TestSupport
