// Small Milky Way outlines for the tests: a patch with a hole in it that
// crosses grid lines both ways, a patch across right ascension 0, a band
// once around the sky, and a small patch opposite the first one.
#pragma once

#include "datatools/MilkyWayOutline.h"

#include <vector>

namespace TestSupport {

// Around the north galactic pole, far from the real Milky Way.
constexpr double kPatchCentreRA = 192.86;
constexpr double kPatchCentreDec = 27.13;

inline TOutlineContour Contour(int number, std::vector<TPlanePoint> points)
{
    return TOutlineContour{number, std::move(points)};
}

inline std::vector<TOutlineContour> PatchWithHole()
{
    return {Contour(1, {{184.3, 21.4}, {196.2, 18.7}, {207.5, 24.1}, {203.8, 33.6}, {191.1, 36.2}, {182.6, 31.5}}),
            Contour(2, {{191.5, 25.2}, {197.3, 24.4}, {198.1, 31.7}, {192.4, 32.3}})};
}

// Opposite the patch's centre: wholly behind a view of it.
inline std::vector<TOutlineContour> OppositePatch()
{
    return {Contour(3, {{10.3, -29.4}, {15.6, -29.0}, {14.9, -24.8}, {10.9, -25.3}})};
}

inline std::vector<TOutlineContour> AcrossRightAscensionZero()
{
    return {Contour(1, {{355.2, 10.4}, {4.7, 12.2}, {6.1, 22.9}, {357.3, 21.5}})};
}

// Two rings once around the sky, 8 degrees either side of the equator,
// both running west as the outline list's rings do.
inline std::vector<TOutlineContour> BandAroundTheSky()
{
    std::vector<TPlanePoint> north, south;
    for (int i = 0; i < 72; ++i) {
        const double ra = 357.5 - i * 5.0;
        north.push_back({ra, 8.0 + 3.0 * (i % 3)});
        south.push_back({ra, -8.0 - 2.0 * (i % 2)});
    }
    return {Contour(1, north), Contour(2, south)};
}

} // namespace TestSupport
