// Which bodies are worth drawing in a pass, where they are on the screen,
// and which one a click hits. The tests run top-down through the tree, so
// that the children of a body whose system is too small on the screen are
// never computed.
#include "astronomy/TDynamicPlanet.h"

#include "astronomy/TLocalizer.h"
#include "astronomy/TPlanetPath.h"
#include "astronomy/TStaticPlanet.h"
#include "astronomy/TFlowingTime.h"
#include "core/UDebugging.h"
#include "layers/TPlanetDrawList.h"
#include "renderer/TProjector.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "skyview/TPreferences.h"
#include "skyview/TSkyViewHost.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr SInt32 kMoonID = 5;
constexpr SInt32 kCometType = 2;
// Systems spanning fewer pixels than this are not looked into.
constexpr double kResolvablePixels = 4;
constexpr double kAlwaysResolvableDistance = 0.0001;
// The enlarged Moon grows tenfold up to this many pixels.
constexpr double kEnlargedMoonPixels = 25;
// Within 10 000 km of its centre the observer stands on the body.
constexpr double kOnBodyDistance = 0.06684587124055791;
constexpr double kSurfaceDepthFactor = 1.13;
// Depth keys count 1/2147483.647 AU, about 70 metres.
constexpr double kDepthKeyScale = 2147483.647;
// Within 15 degrees of the Sun-planet line, on the Sun's side.
constexpr double kShadowCosine = -0.9659258262890683;
constexpr double kSunBodyMargin = 200;
// Projected points nearer than this to the origin are worth a sub-pixel
// projection.
constexpr SInt32 kSubpixelRange = 3000;
// A click farther than this from every body hits none.
constexpr SInt16 kFarthestHit = 32767;
constexpr SInt32 kChildOnDisc = 3;

} // namespace

SInt32 TDynamicPlanet::GetPixelRadius(const TProjector& projector)
{
    double pixels = projector.fScale * fApparentDiameter;
    TDynamicPlanet* ground = nullptr;
    if (fObjectID == kMoonID && gSkyViewHost != nullptr && gSkyViewHost->GetPreferences().fMagnifyMoon
        && pixels < kEnlargedMoonPixels) {
        ground = fSituation->GetPlanetByID(kEarthID);
    }
    if (ground != nullptr && ground->IsObserverPlanet()) {
        pixels = std::min(pixels * 10, kEnlargedMoonPixels);
        pixels = std::min(pixels, double(ground->GetPixelRadius(projector) / 2));
    }
    return SInt32(pixels);
}

Boolean TDynamicPlanet::IsInView(TScene* scene, VPoint& outPoint)
{
    TProjector& projector = *scene->fProjector;
    VRect view;
    scene->GetSkyVRect(view);
    SInt32 margin = GetPixelRadius(projector);
    if (fStaticPlanet->fBodyType == kCometType && fDistance > 0)
        margin = std::max(margin, SInt32(projector.fScale * fComaRadius / fDistance));
    InsetVRect(view, VPoint{-margin, -margin});
    if (!projector.ProjectToPoint(kEquatorOfDateFrame, &fDirection, &outPoint))
        return fDistance < 2 * fStaticPlanet->fRadius;
    if (std::abs(SInt64(outPoint.h)) + std::abs(SInt64(outPoint.v)) < kSubpixelRange) {
        projector.ProjectToSubpixel(kEquatorOfDateFrame, &fDirection, &outPoint);
        outPoint.h >>= 8;
        outPoint.v >>= 8;
    }
    fScreenH = outPoint.h;
    fScreenV = outPoint.v;
    return VRectContains(view, outPoint);
}

Boolean TDynamicPlanet::IsOrbitResolvable(double scale, double size) const
{
    return fDistance <= kAlwaysResolvableDistance || size / fDistance * scale >= kResolvablePixels;
}

Boolean TDynamicPlanet::MayBeVisible(TScene* scene, const TPlanetViewBox& box)
{
    if (fInside)
        return true;
    // A brightness not known says nothing about visibility.
    const SInt16 magnitude = ComputeMagnitude();
    SInt16 automatic, limit;
    if (magnitude != kMagnitudeNotComputed
        && magnitude > GetStarLimits(static_cast<TSituation*>(fSituation)->fSituationSettings.fMagnitudeLimits, scene, automatic, limit))
        return false;
    TProjector& projector = *scene->fProjector;
    const double reach = GetDisplayRadius();
    const double pixelsPerAU = projector.fScale / (std::fabs(fDistance - reach) + reach * 0.001);
    const double systemPixels = std::trunc(pixelsPerAU * reach);
    const double uncertaintyPixels = std::trunc(fAccuracyReached * fSphericalPosition.radius * pixelsPerAU);
    const double total = box.fMargin + systemPixels + uncertaintyPixels;
    if (total > projector.fIntScale)
        return true;
    VPoint point;
    const Boolean nearSide = projector.ProjectToPoint(kEquatorOfDateFrame, &fDirection, &point);
    const double dh = std::fabs(double(point.h) - (box.fRect.left + box.fRect.right) / 2);
    const double dv = std::fabs(double(point.v) - (box.fRect.top + box.fRect.bottom) / 2);
    const double outside = std::max(dh - box.fHorizontalExtent, dv - box.fVerticalExtent);
    return nearSide ? outside <= total : 2.0 * projector.fIntScale - outside <= total;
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

SInt32 TDynamicPlanet::ClassifyForDrawing(TScene* scene, const TPlanetViewBox& box,
                                          const TVector& observer, double centuries,
                                          Boolean hasPath, SInt32 stamp)
{
    const Boolean sunBody = PlanetSettings().fKeepSunBodies && IsChildOfSun();
    UpdateObserverGeometry(observer, centuries, stamp);
    if (!hasPath && !sunBody && !MayBeVisible(scene, box) && !MayShadowParent())
        return 0;
    SInt32 flags = hasPath ? kDrawPath : 0;
    try {
        RefineObserverGeometry(scene->fProjector->fRadiansPerPixel, observer, centuries, stamp);
    } catch (ExceptionCode) {
        return 0;
    }
    const Boolean resolvable = !GetChildren().empty()
                               && IsOrbitResolvable(scene->fProjector->fScale, GetDisplayRadius());
    VPoint point;
    if (IsInView(scene, point))
        return flags | (resolvable ? kDrawInView | kDrawChildren : kDrawInView);
    return flags | (resolvable && MayBeVisible(scene, box) ? kDrawChildren : 0);
}

void TDynamicPlanet::AddPathPoints()
{
    const double julianDate = fSituation->fTime->GetJulianDate();
    if (fCelestialPath != nullptr)
        fCelestialPath->AddPathPoint(fDirection, julianDate);
    if (fLocalPath != nullptr && fLocalizer != nullptr) {
        TFixedVector local;
        fLocalizer->ViewToFrame(kLocalFrame, fViewDirection, local);
        fLocalPath->AddPathPoint(local, julianDate);
    }
}

Boolean TDynamicPlanet::SunBodyNearView(TScene* scene, const TPlanetViewBox& box)
{
    VPoint point;
    if (!scene->fProjector->ProjectToPoint(kEquatorOfDateFrame, &fDirection, &point))
        return false;
    const SInt32 margin = SInt32(scene->fPrintScale * kSunBodyMargin);
    VRect around(box.fRect);
    InsetVRect(around, VPoint{-margin, -margin});
    return VRectContains(around, point);
}

SInt32 TDynamicPlanet::DrawListKey()
{
    const Boolean onBody = IsObserverPlanet() && fDistance <= kOnBodyDistance;
    double depth = fDistance;
    if (onBody && fDistance <= kSurfaceDepthFactor * fStaticPlanet->fRadius)
        depth = fDistance - fStaticPlanet->fRadius;
    // Bodies beyond about 1000 AU all sort as the farthest.
    return SInt32(std::clamp(depth * kDepthKeyScale, 0.0, 2147483647.0));
}

void TDynamicPlanet::AddToDrawList(TScene* scene, const TVector& observer, double centuries,
                                   const TPlanetViewBox& box, Boolean moving, SInt32 stamp,
                                   TPlanetDrawList& list)
{
    fDrawnThisPass = false;
    if (fStaticPlanet->fHidden)
        return;
    const TPlanetOptions& settings = PlanetSettings();
    const Boolean hasPath = (fCelestialPath != nullptr || fLocalPath != nullptr)
                            && !(moving && settings.fNoPathsWhileMoving);
    const SInt32 flags = ClassifyForDrawing(scene, box, observer, centuries, hasPath, stamp);
    const Boolean onBody = IsObserverPlanet() && fDistance <= kOnBodyDistance;
    const Boolean shadow = (fObjectID == kEarthID || fObjectID == kMoonID) && settings.fShowEclipses
                           && settings.fEclipseDarkensSky && !onBody;
    const double accuracy = scene->fProjector->fRadiansPerPixel;
    if (shadow) {
        RefineObserverGeometry(accuracy, observer, centuries, stamp);
        TDynamicPlanet* moon = fObjectID == kEarthID ? FindPlanetByID(kMoonID) : nullptr;
        if (moon != nullptr) {
            const TVector fromEarth = NegatedVector(fObserverVector);
            moon->UpdateObserverGeometry(fromEarth, centuries, stamp);
            moon->RefineObserverGeometry(accuracy, fromEarth, centuries, stamp);
        }
    }
    if ((flags & kDrawPath) && !moving)
        AddPathPoints();
    Boolean inView = (flags & kDrawInView) != 0;
    if (!inView && settings.fKeepSunBodies && IsChildOfSun())
        inView = SunBodyNearView(scene, box);
    if (inView || (flags & kDrawPath) || shadow) {
        list.AddItem(new TPlanetBodyDrawItem(fScreenH, fScreenV, DrawListKey(), (flags & kDrawPath) != 0,
                                             inView, shadow, fLightTimeDate, this));
    }
    if (flags & kDrawChildren)
        AddChildrenToDrawList(scene, box, centuries, moving, stamp, list);
}

void TDynamicPlanet::AddChildrenToDrawList(TScene* scene, const TPlanetViewBox& box,
                                           double centuries, Boolean moving, SInt32 stamp,
                                           TPlanetDrawList& list)
{
    const TVector observer = NegatedVector(fObserverVector);
    for (TPlanetNode* node : GetChildren()) {
        auto* child = static_cast<TDynamicPlanet*>(node);
        // A child without an orbit of its own (a series body) has no
        // aphelion to judge by and is always visited.
        const TOrbitalElements* orbit = child->fStaticPlanet->GetOrbit();
        if (!fInside && orbit != nullptr
            && !IsOrbitResolvable(scene->fProjector->fScale, orbit->GetAphelionDistance()))
            continue;
        child->AddToDrawList(scene, observer, centuries, box, moving, stamp, list);
    }
}

TDynamicPlanet* TDynamicPlanet::HitTest(TScene* scene, VPoint click, SInt16& outDistance)
{
    TDynamicPlanet* child = nullptr;
    SInt16 childDistance = kFarthestHit;
    for (TPlanetNode* node : GetChildren()) {
        SInt16 distance = kFarthestHit;
        TDynamicPlanet* hit = static_cast<TDynamicPlanet*>(node)->HitTest(scene, click, distance);
        if (hit != nullptr && distance < childDistance) {
            child = hit;
            childDistance = distance;
        }
    }
    VPoint point;
    if (fRefinedStamp != fSituation->fChangeCount || fLargeDisc || !IsInView(scene, point)) {
        outDistance = childDistance;
        return child;
    }
    const SInt32 distance = ApproximateDistance(click.h, click.v, fScreenH, fScreenV);
    const SInt32 size = GetPixelRadius(*scene->fProjector);
    if (size / 2 >= distance) {
        outDistance = 0;
        return child != nullptr && childDistance <= kChildOnDisc ? child : this;
    }
    if (childDistance >= distance) {
        outDistance = SInt16(distance);
        return this;
    }
    outDistance = childDistance;
    return child;
}
