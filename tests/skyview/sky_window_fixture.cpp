/*
 * Draws green marks at chosen sky directions and supplies the helpers that build those directions
 * and compare captured pixels. The layer keeps no list of its own: Draw reads fDirections from its
 * handler on every call, so a test can change the marks between passes.
 */
#include "sky_window_fixture.h"

#include "toolkit/PelloryGDI.h"

#include <cmath>
#include <cstdlib>

namespace SkyViewTests {

void TMarkLayer::Draw(TLayerCanvas* scene, TScreenEnvironment*, const VRect&, Boolean)
{
    gGDI.ResetPen();
    gGDI.SetForegroundColor(RGBColor{0, 0xFFFF, 0});
    for (const TFixedVector& direction : static_cast<TMarkLayerHandler*>(fHandler)->fDirections) {
        VPoint p{};
        // Directions that do not project are skipped. The far edges are exclusive, so p.h = 20
        // fills columns 19 to 21.
        if (scene->fProjector->ProjectToPoint(frame_EquatorJ2000, &direction, &p))
            gGDI.FillRectWithPen(QDRect{SInt16(p.v - 1), SInt16(p.h - 1), SInt16(p.v + 2), SInt16(p.h + 2)});
    }
}

TLayer* TMarkLayerHandler::MakeLayer(TLayerSituation* situation)
{
    return new TMarkLayer(situation, this);
}

TFixedVector UnitFixed(double latitude, double longitude)
{
    // Angles are in radians; (0, 0) gives (1, 0, 0), and latitude pi/2 points along +z.
    return TFixedVector(TVector(std::cos(latitude) * std::cos(longitude),
                                std::cos(latitude) * std::sin(longitude), std::sin(latitude)));
}

std::string PixelText(const TestSupport::TRgbPixel& p)
{
    return "(" + std::to_string(p.red) + ", " + std::to_string(p.green) + ", " + std::to_string(p.blue) + ")";
}

// Within one 8-bit step per component.
::testing::AssertionResult NearColour(const TestSupport::TRgbPixel& seen, const TestSupport::TRgbPixel& expected)
{
    // Components are judged separately: (1, 254, 1) matches (0, 255, 0), but (2, 255, 0) does not.
    const bool within = std::abs(seen.red - expected.red) <= 1 && std::abs(seen.green - expected.green) <= 1
                        && std::abs(seen.blue - expected.blue) <= 1;
    if (within)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "saw " << PixelText(seen) << ", expected " << PixelText(expected);
}

} // namespace SkyViewTests
