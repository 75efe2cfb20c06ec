// What the drawing pass asks of a body's geometry: whether its system is
// large enough on the screen to look into, whether a moon may shadow its
// planet, where the observer stands, and the depth it sorts by.
#include "astronomy/TDynamicPlanet.h"

#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TPlanetPath.h"
#include "astronomy/TSituationModel.h"
#include "astronomy/TStaticPlanet.h"

#include <algorithm>

namespace {

// Systems spanning fewer pixels than this are not looked into.
constexpr double kResolvablePixels = 4;
constexpr double kAlwaysResolvableDistance = 0.0001;
// Within 10 000 km of its centre the observer stands on the body.
constexpr double kOnBodyDistance = 0.06684587124055791;
constexpr double kSurfaceDepthFactor = 1.13;
// Depth keys count 1/2147483.647 AU, about 70 metres.
constexpr double kDepthKeyScale = 2147483.647;
// Within 15 degrees of the Sun-planet line, on the Sun's side.
constexpr double kShadowCosine = -0.9659258262890683;

} // namespace

Boolean TDynamicPlanet::IsOrbitResolvable(double scale, double size) const
{
    return fDistance <= kAlwaysResolvableDistance || size / fDistance * scale >= kResolvablePixels;
}

Boolean TDynamicPlanet::IsChildOfSun() const
{
    const TDynamicPlanet* parent = GetDynamicParent();
    return parent != nullptr && parent->GetDynamicParent() == nullptr;
}

Boolean TDynamicPlanet::MayShadowParent()
{
    TDynamicPlanet* parent = GetDynamicParent();
    if (parent == nullptr || IsChildOfSun())
        return false;
    const double r = fSphericalPosition.radius;
    if (fStaticPlanet->fUmbraLength < r - parent->fStaticPlanet->fRadius)
        return false;
    TVector sun;
    GetSunVector(sun);
    const double c = DotProduct(fRelativePosition, sun);
    if (c > 0)
        return false;
    const double scale = parent->fSphericalPosition.radius * r;
    return scale > 0 && c / scale <= kShadowCosine;
}

void TDynamicPlanet::AddPathPoints()
{
    const double julianDate = fSituation->fTime->GetJulianDate();
    if (fCelestialPath != nullptr)
        fCelestialPath->AddPathPoint(fDirection, julianDate);
    if (fLocalPath != nullptr && fLocalizer != nullptr) {
        TFixedVector local;
        fLocalizer->ViewToFrame(frame_Local, fViewDirection, local);
        fLocalPath->AddPathPoint(local, julianDate);
    }
}

Boolean TDynamicPlanet::IsObserverOnBody()
{
    return IsObserverPlanet() && fDistance <= kOnBodyDistance;
}

SInt32 TDynamicPlanet::DrawListKey()
{
    const Boolean onBody = IsObserverOnBody();
    double depth = fDistance;
    if (onBody && fDistance <= kSurfaceDepthFactor * fStaticPlanet->fRadius)
        depth = fDistance - fStaticPlanet->fRadius;
    // Bodies beyond about 1000 AU all sort as the farthest.
    return SInt32(std::clamp(depth * kDepthKeyScale, 0.0, 2147483647.0));
}
