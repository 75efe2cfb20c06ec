// The drawing operations of the run-time planets. Until the sky renderer
// draws bodies they draw nothing and answer neutral values: no magnitude
// computed, no texture, rings complete at once.
#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TLocation.h"
#include "astronomy/TSeriesPlanet.h"
#include "astronomy/TStaticPlanet.h"
#include "astronomy/UBodyBrightness.h"
#include "astronomy/TStationaryLocation.h"
#include "core/UDebugging.h"
#include "astronomy/TSituationModel.h"

#include <cmath>

namespace {

// The sea-level horizon of the Earth lies 34' below the mathematical one,
// the refraction at the horizon; as a sine in 1.31 fixed point.
constexpr SInt32 kEarthHorizonDip = SInt32(0xFEBBE779);
// Below this height over the radius (about 333 m on the Earth) the
// geometric dip is smaller than the refraction and the default stands.
constexpr double kLeastDipHeight = 5.220957834102105e-05;
// From the Earth's surface the limb is taken as 9 km away rather than at
// the observer's feet.
constexpr double kEarthSurfaceMargin = 1.5e-10;
constexpr double kEarthSurfaceLimb = 6e-11;

} // namespace

SInt16 TDynamicPlanet::ComputeMagnitude()
{
    if (fMagnitude != kMagnitudeNotComputed)
        return fMagnitude;
    TVector sun;
    GetSunVector(sun);
    const double r = sun.VectorLength();
    const SInt16 h = fStaticPlanet->fMagnitudeH;
    if (fStaticPlanet->fBodyType == kCometBodyType) {
        fMagnitude = CometMagnitude(h, r, fDistance);
    } else {
        const double scale = r * fDistance;
        // A body at the Sun or an observer at its centre sees it at half
        // phase rather than dividing by zero.
        const double cosPhase = scale > 0 ? DotProduct(fObserverVector, sun) / scale : 0;
        fMagnitude = PlanetMagnitude(h, r, fDistance, cosPhase);
    }
    return fMagnitude;
}

void TDynamicPlanet::DrawPhase()
{
}

void TDynamicPlanet::DrawAsPoint()
{
}

void TDynamicPlanet::DrawScenery(SInt32 left, SInt32 right, Boolean shadows,
                                 const RGBColor& groundColour)
{
}

void TDynamicPlanet::DrawSceneryItem(QDPoint point, SInt16 size, SInt32 kind)
{
}

void TDynamicPlanet::DrawTreeSymbol(QDPoint point, SInt16 size)
{
}

TPictTexture* TDynamicPlanet::GetSceneryTexture(SInt32 kind)
{
    return nullptr;
}

void TDynamicPlanet::DrawItemShadow(QDPoint point, SInt16 size, SInt32 kind, SInt32 lengthOffset,
                                    SInt32 widthOffset, const RGBColor& key,
                                    const RGBColor& ground, const RGBColor& shadow)
{
}

void TDynamicPlanet::GetShadowOffsets(SInt32& outLengthOffset, SInt32& outWidthOffset)
{
    outLengthOffset = 0;
    outWidthOffset = 0;
}

Boolean TDynamicPlanet::PaintBodyDisc(const QDRect& rect, TTexture* texture)
{
    return false;
}

void TDynamicPlanet::SetShadeColour(SInt16 mode)
{
}

Boolean TDynamicPlanet::HasRings()
{
    return false;
}

Boolean TDynamicPlanet::DrawRingsBehind(const TFixedVector& direction)
{
    return true;
}

void TDynamicPlanet::DrawRingsInFront(const TFixedVector& direction)
{
}

double TDynamicPlanet::GetLimbDistance(double distance) const
{
    const double radius = fStaticPlanet->fRadius;
    if (GetID() == kEarthID && distance < radius + kEarthSurfaceMargin)
        return kEarthSurfaceLimb;
    return std::sqrt(distance * distance - radius * radius);
}

SInt32 TDynamicPlanet::GetHorizonDip()
{
    const SInt32 standard = GetID() == kEarthID ? kEarthHorizonDip : 0;
    const TLocation* location = fSituation != nullptr ? fSituation->fXLocation : nullptr;
    double elevation = 0;
    if (location != nullptr && location->GetKind() == locationKind_Planet)
        elevation = location->GetElevation() * kAUPerMetre;
    else
        SignalString_("!(false)");
    const double radius = fStaticPlanet->fRadius;
    if (radius <= 0 || elevation / radius <= kLeastDipHeight)
        return standard;
    // The sine of the angle below the mathematical horizon at which the
    // line of sight grazes the sphere.
    const double r = radius + elevation;
    const double d = GetLimbDistance(r);
    const double x = -0.5 * (d * d - radius * radius + r * r) / (r * d);
    return x < -1 ? SInt32(0x80000001) : SInt32(x * 2147483647.0);
}

void TDynamicEarth::SetShadeColour(SInt16 mode)
{
}

void TRingedPlanet::SetShadeColour(SInt16 mode)
{
}

Boolean TRingedPlanet::HasRings()
{
    return true;
}

Boolean TRingedPlanet::DrawRingsBehind(const TFixedVector& direction)
{
    return true;
}

void TRingedPlanet::DrawRingsInFront(const TFixedVector& direction)
{
}
