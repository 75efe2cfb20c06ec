/*
 * Turns mouse drags into a new view direction or a new viewing place and redraws the sky as it
 * goes. BeginTracking takes the drawing focus, the sky rectangle and the tracking environment, and
 * EndTracking gives the environment back and announces the view direction, so the two must come in
 * pairs. The hand keeps the direction grabbed at the press and turns the view to bring it back
 * under the mouse. The location drag tells by the location's kind whether to turn a globe or move
 * a point over the ecliptic sphere; other kinds stay put.
 */
#include "skyview/TSkyTrackers.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/FixedVectors.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/TStationaryLocation.h"
#include "core/UKeyState.h"
#include "layers/LocationDrag.h"
#include "layers/TPreferences.h"
#include "renderer/TProjector.h"
#include "skyview/FloaterRefresh.h"
#include "skyview/ToolCursors.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "toolbox/w_TbCursors.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The hand stops refining once the grabbed point is this close to the
// mouse (city-block pixels), or after this many refinements.
constexpr SInt32 kGrabTolerance = 4;
constexpr int kMostRecentreSteps = 10;
// About a tenth of a degree of the location per pixel of mouse movement.
constexpr double kLocationStep = 0.00174;
// Alt moves the location ten times more finely.
constexpr double kFineFactor = 0.1;
// Below this length the projected axis of the globe points at the viewer
// and gives no direction.
constexpr double kShortestAxis = 2.0;

// Brings a difference of two longitudes to the short way round: 6.2 becomes about -0.083, so a
// drag across the zero meridian does not spin the view. Only one turn is added or taken, which is
// enough up to three half turns either way.
double IntoHalfTurn(double angle)
{
    if (angle > kPi)
        return angle - kTwoPi;
    if (angle < -kPi)
        return angle + kTwoPi;
    return angle;
}

double ClampLatitude(double latitude)
{
    return std::clamp(latitude, -kHalfPi, kHalfPi);
}

} // namespace

// ---------------------------------------------------------------------------
// TTracker

TTracker::TTracker(TScene* scene, QDPoint start)
    : TMouseTracker(scene, start), fScene(scene), fProjector(scene->fProjector)
{
}

void TTracker::BeginTracking()
{
    fScene->FocusForDrawing();
    fScene->GetSkyRect(fSkyRect);
    fScene->SetUpTrackingEnvironment(true);
    fStep = fProjector->fRadiansPerPixel;
}

void TTracker::EndTracking()
{
    fScene->ForceRedraw();
    fScene->SetUpTrackingEnvironment(false);
    fProjector->AnnounceViewDirection();
}

void TTracker::RedrawScene()
{
    fScene->FocusForDrawing();
    fScene->DrawScene(fSkyRect, kMovingDrawing);
}

// ---------------------------------------------------------------------------
// The hand

void TViewDragTracker::BeginTracking()
{
    TbSetCursor(TbGetCursor(kClosedHandCursor));
    fScene->SetLockedObject(nullptr);
    TTracker::BeginTracking();
    fLastPoint = fStart;
    // A press off the sky leaves nothing to hold, and the whole drag then redraws without turning
    // the view.
    fHasGrab = fProjector->UnprojectPointToOrientation(fStart, &fGrabbed);
}

void TViewDragTracker::EndTracking()
{
    TTracker::EndTracking();
    TbSetCursor(TbGetCursor(kOpenHandCursor));
}

void TViewDragTracker::TrackTo(const QDPoint* /*start*/, const QDPoint* current, Boolean moved)
{
    // With the tracker option the sky keeps moving under a still mouse.
    const Boolean timeMoved = !moved && CurrentPreferences().fTrackerOption && fScene->AdvanceSceneTime();
    if (!moved && !timeMoved)
        return;
    // This also runs when only the time moved, so the grabbed direction is brought back under a
    // still mouse.
    if (fHasGrab)
        Recentre(fGrabbed, *current);
    RedrawScene();
    fLastPoint = *current;
}

void TViewDragTracker::RecentreForTesting(QDPoint from, QDPoint to)
{
    TFixedVector grabbed{};
    if (fProjector->UnprojectPointToOrientation(from, &grabbed))
        Recentre(grabbed, to);
}

// The view turns by the angles between the grabbed direction and the one
// under the mouse, then again by what is left while the projection's
// curvature leaves the grabbed direction more than a few pixels from the
// mouse.
void TViewDragTracker::Recentre(const TFixedVector& grabbed, QDPoint to)
{
    const TSphericalVector a{TVector(grabbed)};
    const TFixedVector northPole{0, 0, kUnitFixed};
    const TFixedVector southPole{0, 0, -kUnitFixed};
    // The start value only has to exceed the tolerance to let the loop begin; the first step
    // replaces it, even with a larger error.
    SInt32 error = 400;
    SInt32 bestError = error;
    TSphericalVector bestCentre{};
    int steps = 0, bestStep = 0;
    while (error > kGrabTolerance && steps < kMostRecentreSteps) {
        TFixedVector under{};
        // With the mouse off the sky there is no direction to compare. On the first step this
        // leaves the view as it was; later the best centre so far stands.
        if (!fProjector->UnprojectPointToOrientation(to, &under))
            break;
        const TSphericalVector b{TVector(under)};
        const double dLon = IntoHalfTurn(b.longitude - a.longitude);
        const double dLat = b.latitude - a.latitude;
        VPoint north{}, south{};
        fProjector->ProjectOrientationVector(&northPole, &north);
        fProjector->ProjectOrientationVector(&southPole, &south);
        // Past a pole the latitude runs the other way up the screen.
        const Boolean beyond = (b.latitude > 0 && to.v < north.v) || (b.latitude <= 0 && to.v > south.v);
        TSphericalVector centre{};
        fProjector->GetCentreSpherical(centre);
        // Normally the centre moves against the difference: with 10 degrees grabbed and 15 now
        // under the mouse, dLat is 5 and the centre goes down by 5. Beyond a pole, or in a view
        // flipped vertically, the sign turns round; when both hold they cancel out.
        const double latitude =
            beyond != fProjector->IsFlippedVertically() ? centre.latitude + dLat : centre.latitude - dLat;
        const TSphericalVector moved{centre.longitude - dLon, latitude, 1.0};
        fProjector->SetCentreSpherical(kOrientationFrame, &moved, false);
        ++steps;
        VPoint q{};
        fProjector->ProjectOrientationVector(&grabbed, &q);
        error = std::abs(q.h - to.h) + std::abs(q.v - to.v);
        if (steps == 1 || error < bestError) {
            bestError = error;
            bestCentre = moved;
            bestStep = steps;
        }
    }
    // The steps need not converge. With errors of 30, 9 and then 12 or more up to the limit, the
    // centre of step 2 is put back. A loop ended by the tolerance has its best step last and needs
    // nothing.
    if (steps > 0 && bestStep != steps)
        fProjector->SetCentreSpherical(kOrientationFrame, &bestCentre, false);
}

// ---------------------------------------------------------------------------
// The location

TLocationDragTracker::TLocationDragTracker(TScene* scene, QDPoint start, TLocation* location)
    : TTracker(scene, start), fLocation(location)
{
    gLocationDragActive = false;
}

void TLocationDragTracker::BeginTracking()
{
    TTracker::BeginTracking();
    fLastPoint = fStart;
    gLocationDragActive = true;
    if (fLocation->GetKind() == locationKind_Planet) {
        TSphericalVector surface{};
        static_cast<TPlanetLocation*>(fLocation)->GetSurfaceCoordinates(surface);
        fStartLongitude = surface.longitude;
        fStartLatitude = surface.latitude;
    } else if (fLocation->GetKind() == locationKind_Stationary) {
        TVector position{};
        fLocation->GetObserverPosition(position, 0.0);
        // The start angles must be ecliptic ones, because DragThroughSpace adds its offsets to
        // them and hands the sum to SetEclipticPosition.
        fScene->fSituation->fLocalizer->EquatorialToEcliptic(position);
        const TSphericalVector spherical{position};
        fStartLongitude = spherical.longitude;
        fStartLatitude = spherical.latitude;
    }
    // This must follow the base class's BeginTracking, which sets the step to the projector's
    // radians per pixel. The factors set next are those of an upright axis, so a drag that begins
    // looking straight down the axis has something to turn by.
    fStep = kLocationStep;
    fA = fStep;
    fB = 0.0;
}

void TLocationDragTracker::EndTracking()
{
    // The base class redraws first, while the drag still counts as active; the flag falls only
    // afterwards.
    TTracker::EndTracking();
    gLocationDragActive = false;
    fScene->fSituation->SetChanged(true);
}

void TLocationDragTracker::TrackTo(const QDPoint* start, const QDPoint* current, Boolean moved)
{
    gLocationDragActive = true;
    if (!moved)
        return;
    if (fLocation->GetKind() == locationKind_Planet)
        DragOverGlobe(current);
    else if (fLocation->GetKind() == locationKind_Stationary)
        DragThroughSpace(start, current);
}

// A place in space moves over the ecliptic sphere at its distance.
void TLocationDragTracker::DragThroughSpace(const QDPoint* start, const QDPoint* current)
{
    // The offset is counted from the press, not from the last point, so Alt scales the whole way:
    // 100 pixels to the right take 0.174 radians off the longitude, or 0.0174 with Alt down.
    const double factor = IsAltKeyDown() ? kFineFactor : 1.0;
    const double longitude = fStartLongitude - fStep * factor * (current->h - start->h);
    const double latitude = ClampLatitude(fStartLatitude + fStep * factor * (current->v - start->v));
    TVector position{};
    fLocation->GetObserverPosition(position, 0.0);
    fScene->fSituation->fLocalizer->EquatorialToEcliptic(position);
    // Only the angles change in the drag; the distance is read back from the present position and
    // kept.
    const double distance = TSphericalVector(position).radius;
    static_cast<TStationaryLocation*>(fLocation)->SetEclipticPosition(
        TVector(TSphericalVector(longitude, latitude, distance)));
    fLastPoint = *current;
    RedrawAfterMove();
}

// The globe turns under the mouse along its axis as the view shows it.
void TLocationDragTracker::DragOverGlobe(const QDPoint* current)
{
    auto* location = static_cast<TPlanetLocation*>(fLocation);
    TLocationBody* body = location->GetBody();
    if (body == nullptr)
        return;
    TFixedMatrix frame;
    body->BuildBodyFrame(TSphericalVector(0.0, kHalfPi, 1.0), fScene->fSituation->fTime->GetDynamicalCenturies(),
                         frame);
    TFixedVector northPole{}, southPole{};
    northPole.SetToTransposedProduct(frame, TFixedVector{0, 0, kUnitFixed});
    southPole.SetToTransposedProduct(frame, TFixedVector{0, 0, -kUnitFixed});
    VPoint north{}, south{};
    fProjector->ProjectToPoint(kEquatorOfDateFrame, &northPole, &north);
    fProjector->ProjectToPoint(kEquatorOfDateFrame, &southPole, &south);
    // The axis on the screen runs from the north pole to the south pole, with v growing downwards,
    // so an upright globe has dx near 0 and dy positive.
    const double dx = double(south.h) - north.h;
    const double dy = double(south.v) - north.v;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double fine = IsAltKeyDown() ? kFineFactor : 1.0;
    // Unlike the drag through space, this counts from the last point, so Alt affects only the
    // movement made while it is down. Left and down are positive.
    const double dH = (fLastPoint.h - current->h) * fine;
    double dV = (current->v - fLastPoint.v) * fine;
    TSphericalVector surface{};
    location->GetSurfaceCoordinates(surface);
    if (length >= kShortestAxis) {
        // The step is split along the axis's direction. For an upright axis fA is the step and fB
        // is 0: 10 pixels down add 0.0174 radians of latitude, 10 pixels left as much longitude.
        // For an axis lying across the screen the two movements swap their roles.
        fA = fStep * dy / length;
        fB = fStep * dx / length;
    } else {
        // Looking down the axis: keep turning as before, away from the pole.
        dV = std::min(dV, 0.0);
        // With dV never positive here, a positive fA lowers the latitude near the north pole and a
        // negative one raises it near the south pole. Between 45 degrees south and north fA keeps
        // its sign.
        if (surface.latitude > kPi / 4)
            fA = std::abs(fA);
        else if (surface.latitude < -kPi / 4)
            fA = -std::abs(fA);
    }
    const double latitude = surface.latitude - dH * fB + dV * fA;
    const double longitude = surface.longitude + dH * fA + dV * fB;
    location->SetLongitude(longitude, true);
    location->SetLatitude(ClampLatitude(latitude));
    fLastPoint = *current;
    RedrawAfterMove();
}

void TLocationDragTracker::RedrawAfterMove()
{
    RedrawScene();
    RefreshLocationDisplay();
    // The focus is taken again because refreshing the location display comes between the redraw
    // and the next tracking step.
    fScene->FocusForDrawing();
}
