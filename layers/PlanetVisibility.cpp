/*
 * Chooses which bodies of the tree are drawn in a pass and which one a click hits.
 * AddBodyToDrawList and AddChildrenToDrawList call each other down the tree: a body's geometry
 * comes first, ClassifyBodyForDrawing turns it into flags, and the negated observer vector then
 * becomes the observer position for the children. IsBodyInView stores the screen point in the
 * body, where draw items and hit tests read it. HitTestBodies works back up from the leaves and
 * passes over bodies whose geometry does not carry the situation's current change count.
 */
#include "layers/PlanetVisibility.h"

#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TPlanetOptions.h"
#include "astronomy/TPlanetPath.h"
#include "astronomy/TStaticPlanet.h"
#include "core/UDebugging.h"
#include "layers/MagnitudeLimits.h"
#include "layers/TLayerCanvas.h"
#include "layers/TLayerSituation.h"
#include "layers/TPlanetDrawList.h"
#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"
#include "renderer/TProjector.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The enlarged Moon grows tenfold up to this many pixels.
constexpr double kEnlargedMoonPixels = 25;
// Pixels at print scale 1 by which the view is widened on each side; at print scale 2 it is 400.
constexpr double kSunBodyMargin = 200;
// Projected points nearer than this to the origin are worth a sub-pixel
// projection.
constexpr SInt32 kSubpixelRange = 3000;
// A click farther than this from every body hits none.
constexpr SInt16 kFarthestHit = 32767;
// A child at most this many pixels from the click wins over a parent disc that was hit too, so a
// small moon on a large disc can still be picked.
constexpr SInt32 kChildOnDisc = 3;

Boolean SunBodyNearView(TDynamicPlanet& body, TLayerCanvas* scene, const TPlanetViewBox& box)
{
    VPoint point;
    if (!scene->fProjector->ProjectToPoint(kEquatorOfDateFrame, &body.fDirection, &point))
        return false;
    const SInt32 margin = SInt32(scene->fPrintScale * kSunBodyMargin);
    VRect around(box.fRect);
    InsetVRect(around, VPoint{-margin, -margin});
    return VRectContains(around, point);
}

} // namespace

// The star limit of the view, from the magnitude limits of the situation
// it shows; the defaults for a view without one.
SInt16 ViewStarLimit(TLayerCanvas* scene)
{
    const TLayerSituation* situation = scene->GetLayerSituation();
    const MagnitudeLimits limits
        = situation != nullptr ? situation->fSituationSettings.fMagnitudeLimits : MagnitudeLimits{};
    SInt16 automatic, limit;
    return GetStarLimits(limits, scene, automatic, limit);
}

double BodyPixelSize(TDynamicPlanet& body, const TProjector& projector)
{
    double pixels = projector.fScale * body.fApparentDiameter;
    TDynamicPlanet* ground = nullptr;
    // Only a Moon whose true size is under 25 pixels is enlarged: 2 pixels become 20, 6 become 60
    // and are cut to 25, and 30 stay 30.
    if (body.GetID() == kEarthMoonID && gSkyViewHost != nullptr && gSkyViewHost->GetPreferences().fMagnifyMoon
        && pixels < kEnlargedMoonPixels) {
        ground = body.fSituation->GetPlanetByID(kEarthID);
    }
    if (ground != nullptr && ground->IsObserverPlanet()) {
        pixels = std::min(pixels * 10, kEnlargedMoonPixels);
        // The enlarged Moon stays within half the Earth's whole-pixel diameter: an Earth of 31
        // pixels allows 15. The nested size call ends there, because the Earth's id fails the Moon
        // test above.
        pixels = std::min(pixels, double(BodyPixelRadius(*ground, projector) / 2));
    }
    return pixels;
}

SInt32 BodyPixelRadius(TDynamicPlanet& body, const TProjector& projector)
{
    return SInt32(BodyPixelSize(body, projector));
}

Boolean IsBodyInView(TDynamicPlanet& body, TLayerCanvas* scene, VPoint& outPoint)
{
    TProjector& projector = *scene->fProjector;
    VRect view;
    scene->GetSkyVRect(view);
    SInt32 margin = BodyPixelRadius(body, projector);
    if (body.fStaticPlanet->fBodyType == kCometBodyType && body.fDistance > 0)
        margin = std::max(margin, SInt32(projector.fScale * body.fComaRadius / body.fDistance));
    InsetVRect(view, VPoint{-margin, -margin});
    // Without a projected point the body still counts as in view when the observer is within two
    // radii of its centre, where its disc spans more than 60 degrees. The stored screen point then
    // keeps its former value.
    if (!projector.ProjectToPoint(kEquatorOfDateFrame, &body.fDirection, &outPoint))
        return body.fDistance < 2 * body.fStaticPlanet->fRadius;
    // The 64-bit sum keeps large coordinates from overflowing. Sub-pixel points carry 8 fraction
    // bits, which the shifts drop: 25728 becomes 100.
    if (std::abs(SInt64(outPoint.h)) + std::abs(SInt64(outPoint.v)) < kSubpixelRange) {
        projector.ProjectToSubpixel(kEquatorOfDateFrame, &body.fDirection, &outPoint);
        outPoint.h >>= 8;
        outPoint.v >>= 8;
    }
    body.fScreenH = outPoint.h;
    body.fScreenV = outPoint.v;
    return VRectContains(view, outPoint);
}

Boolean MayBodyBeVisible(TDynamicPlanet& body, TLayerCanvas* scene, const TPlanetViewBox& box)
{
    if (body.fInside)
        return true;
    // A brightness not known says nothing about visibility.
    const SInt16 magnitude = body.ComputeMagnitude();
    if (magnitude != kMagnitudeNotComputed && magnitude > ViewStarLimit(scene))
        return false;
    TProjector& projector = *scene->fProjector;
    const double reach = body.GetDisplayRadius();
    // Pixels per AU at the near edge of the body's system; the added thousandth of the reach keeps
    // the divisor above zero when the observer is right on that edge. With scale 1000, reach 0.01
    // and distance 4.01 this is just under 250, which makes systemPixels 2.
    const double pixelsPerAU = projector.fScale / (std::fabs(body.fDistance - reach) + reach * 0.001);
    const double systemPixels = std::trunc(pixelsPerAU * reach);
    const double uncertaintyPixels
        = std::trunc(body.fAccuracyReached * body.fSphericalPosition.radius * pixelsPerAU);
    const double total = box.fMargin + systemPixels + uncertaintyPixels;
    if (total > projector.fIntScale)
        return true;
    VPoint point;
    const Boolean nearSide = projector.ProjectToPoint(kEquatorOfDateFrame, &body.fDirection, &point);
    const double dh = std::fabs(double(point.h) - (box.fRect.left + box.fRect.right) / 2);
    const double dv = std::fabs(double(point.v) - (box.fRect.top + box.fRect.bottom) / 2);
    const double outside = std::max(dh - box.fHorizontalExtent, dv - box.fVerticalExtent);
    // When the projection fails, the comparison runs the other way round: with fIntScale 500 and a
    // total of 150, an outside of 900 passes as 1000 - 900 = 100, while 800 leaves 200 and fails.
    return nearSide ? outside <= total : 2.0 * projector.fIntScale - outside <= total;
}

SInt32 ClassifyBodyForDrawing(TDynamicPlanet& body, TLayerCanvas* scene, const TPlanetViewBox& box,
                              const TVector& observer, double centuries, Boolean hasPath,
                              SInt32 stamp)
{
    const Boolean sunBody = body.PlanetSettings().fKeepSunBodies && body.IsChildOfSun();
    // This geometry must precede the tests, which read direction and distance; the refinement
    // follows only for bodies that get past them.
    body.UpdateObserverGeometry(observer, centuries, stamp);
    if (!hasPath && !sunBody && !MayBodyBeVisible(body, scene, box) && !body.MayShadowParent())
        return 0;
    SInt32 flags = hasPath ? kDrawPath : 0;
    try {
        body.RefineObserverGeometry(scene->fProjector->fRadiansPerPixel, observer, centuries, stamp);
    } catch (ExceptionCode) {
        return 0;
    }
    const Boolean resolvable = !body.GetChildren().empty()
                               && body.IsOrbitResolvable(scene->fProjector->fScale, body.GetDisplayRadius());
    VPoint point;
    if (IsBodyInView(body, scene, point))
        return flags | (resolvable ? kDrawInView | kDrawChildren : kDrawInView);
    // The body's own disc is outside, but its system may still reach into the view, now judged
    // with the refined geometry.
    return flags | (resolvable && MayBodyBeVisible(body, scene, box) ? kDrawChildren : 0);
}

void AddBodyToDrawList(TDynamicPlanet& body, TLayerCanvas* scene, const TVector& observer,
                       double centuries, const TPlanetViewBox& box, Boolean moving, SInt32 stamp,
                       TPlanetDrawList& list)
{
    // Cleared before the hidden test, so that a hidden body keeps no mark from an earlier pass.
    body.fDrawnThisPass = false;
    if (body.fStaticPlanet->fHidden)
        return;
    const TPlanetOptions& settings = body.PlanetSettings();
    const Boolean hasPath = (body.fCelestialPath != nullptr || body.fLocalPath != nullptr)
                            && !(moving && settings.fNoPathsWhileMoving);
    const SInt32 flags = ClassifyBodyForDrawing(body, scene, box, observer, centuries, hasPath, stamp);
    const SInt32 id = body.GetID();
    const Boolean shadow = (id == kEarthID || id == kEarthMoonID) && settings.fShowEclipses
                           && settings.fEclipseDarkensSky && !body.IsObserverOnBody();
    const double accuracy = scene->fProjector->fRadiansPerPixel;
    if (shadow) {
        // Classification may have returned before refining, so the shadow case refines here. For
        // the Earth the Moon is brought up to date as well, even if the children are not visited
        // below.
        body.RefineObserverGeometry(accuracy, observer, centuries, stamp);
        TDynamicPlanet* moon = id == kEarthID ? body.FindPlanetByID(kEarthMoonID) : nullptr;
        if (moon != nullptr) {
            const TVector fromEarth = NegatedVector(body.fObserverVector);
            moon->UpdateObserverGeometry(fromEarth, centuries, stamp);
            moon->RefineObserverGeometry(accuracy, fromEarth, centuries, stamp);
        }
    }
    if ((flags & kDrawPath) && !moving)
        body.AddPathPoints();
    Boolean inView = (flags & kDrawInView) != 0;
    if (!inView && settings.fKeepSunBodies && body.IsChildOfSun())
        inView = SunBodyNearView(body, scene, box);
    if (inView || (flags & kDrawPath) || shadow) {
        list.AddItem(new TPlanetBodyDrawItem(body.fScreenH, body.fScreenV, body.DrawListKey(),
                                             (flags & kDrawPath) != 0, inView, shadow,
                                             body.fLightTimeDate, &body));
    }
    if (flags & kDrawChildren)
        AddChildrenToDrawList(body, scene, box, centuries, moving, stamp, list);
}

void AddChildrenToDrawList(TDynamicPlanet& body, TLayerCanvas* scene, const TPlanetViewBox& box,
                           double centuries, Boolean moving, SInt32 stamp, TPlanetDrawList& list)
{
    const TVector observer = NegatedVector(body.fObserverVector);
    for (TPlanetNode* node : body.GetChildren()) {
        auto* child = static_cast<TDynamicPlanet*>(node);
        // A child without an orbit of its own (a series body) has no
        // aphelion to judge by and is always visited.
        const TOrbitalElements* orbit = child->fStaticPlanet->GetOrbit();
        // A child whose aphelion is too small on the screen is skipped with its whole subtree,
        // unless fInside is set.
        if (!body.fInside && orbit != nullptr
            && !body.IsOrbitResolvable(scene->fProjector->fScale, orbit->GetAphelionDistance()))
            continue;
        AddBodyToDrawList(*child, scene, observer, centuries, box, moving, stamp, list);
    }
}

TDynamicPlanet* HitTestBodies(TDynamicPlanet& body, TLayerCanvas* scene, VPoint click,
                              SInt16& outDistance)
{
    TDynamicPlanet* child = nullptr;
    SInt16 childDistance = kFarthestHit;
    for (TPlanetNode* node : body.GetChildren()) {
        SInt16 distance = kFarthestHit;
        TDynamicPlanet* hit = HitTestBodies(*static_cast<TDynamicPlanet*>(node), scene, click, distance);
        if (hit != nullptr && distance < childDistance) {
            child = hit;
            childDistance = distance;
        }
    }
    VPoint point;
    // Stale geometry, a large disc or a place outside the view rules out the body itself but not
    // its children. IsBodyInView also refreshes fScreenH and fScreenV, used next.
    if (body.fRefinedStamp != body.fSituation->fChangeCount || body.fLargeDisc
        || !IsBodyInView(body, scene, point)) {
        outDistance = childDistance;
        return child;
    }
    const SInt32 distance = ApproximateDistance(click.h, click.v, body.fScreenH, body.fScreenV);
    const SInt32 size = BodyPixelRadius(body, *scene->fProjector);
    // A size of 9 pixels gives a disc hit up to 4 pixels from the centre. The distance is 0 even
    // when a close child is returned, so the levels above see an exact hit.
    if (size / 2 >= distance) {
        outDistance = 0;
        return child != nullptr && childDistance <= kChildOnDisc ? child : &body;
    }
    // A tie goes to the body over its child. With no child hit childDistance is still 32767, so a
    // distance accepted here also fits SInt16.
    if (childDistance >= distance) {
        outDistance = SInt16(distance);
        return &body;
    }
    outDistance = childDistance;
    return child;
}
