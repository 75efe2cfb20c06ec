/*
 * Places a body in space and in the observer's view, and derives its size, phase, rotation and
 * paths from that. Positions are held relative to the parent, so absolute ones are sums along the
 * chain of parents. UpdateRelativePosition runs two overridable steps, ComputeOrbitPosition and
 * RotateOrbitPosition, which here follow a Kepler orbit. The situation's fChangeCount serves as a
 * stamp that lets each stage run once per change. GetObserverVector makes a coarse pass before the
 * refined one, which needs its distance. AttachSettings has to run before the methods that need
 * the localizer.
 */
#include "astronomy/TDynamicPlanet.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/PlanetPathLinks.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TLocation.h"
#include "astronomy/TStaticPlanet.h"
#include "astronomy/TTime.h"
#include "astronomy/UFunMath.h"
#include "astronomy/UKepler.h"
#include "astronomy/ULunarSeries.h"
#include "astronomy/VectorConstants.h"
#include "core/LStream.h"
#include "core/UDebugging.h"
#include "astronomy/TSituationModel.h"

#include <algorithm>
#include <cmath>

namespace {

// The observer counts as inside a body within its radius grown by one part
// in 64000 and a metre, so that standing on the surface is inside.
constexpr double kInsideFactor = 1.0000156785520544;
constexpr double kInsideMargin = kAUPerMetre;
// Beyond this ratio of radius to distance the small-angle value is not
// good enough; below the second the disc is not large.
constexpr double kSmallAngleLimit = 0.08;
constexpr double kLargeDiscLimit = 0.4;
// Coma: H at which a comet has none (hundredths), the largest coma (AU)
// and the scale of brightness over distance times radius.
constexpr SInt32 kComaMagnitude = 1100;
constexpr double kLargestComa = 5.0;
constexpr double kComaScale = 4487.936119800003;
// The Sun's radius (AU) and the height the sky keeps its colour below.
constexpr double kSunRadius = 0.004652472636912;
constexpr double kSunElevationMargin = 0.01;

// Deletes the path when there is one, else makes one for the situation;
// true when a new path was made. A path that cannot be made is reported
// with the failure text and stays absent.
Boolean ToggleOwnedPath(TPlanetPath*& path, TSituationModel* situation, const char* failure)
{
    if (path != nullptr) {
        DeletePlanetPath(path);
        path = nullptr;
        return false;
    }
    path = NewPlanetPath(situation);
    if (path == nullptr) {
        SignalAssertion(failure, SITE_FILE_, __LINE__);
        return false;
    }
    return true;
}

} // namespace

// The description is read at once for its object index, so it must not be nil. The destructor does
// not delete it.
TDynamicPlanet::TDynamicPlanet(TStaticPlanet* description, SInt32 id, SInt32 parentID,
                               TTime* time, TSituationModel* situation)
    : TPlanetNode(id, parentID, description->GetObjectIndex()),
      fStaticPlanet(description),
      fSituation(situation),
      fTime(time)
{
}

TDynamicPlanet::~TDynamicPlanet()
{
    // The situation may still remember this body in fPlanetStore, and the pointer would dangle
    // once the body is gone.
    if (fSituation != nullptr && fSituation->fPlanetStore == this)
        fSituation->fPlanetStore = nullptr;
    DeletePlanetPath(fCelestialPath);
    DeletePlanetPath(fLocalPath);
}

TDynamicPlanet* TDynamicPlanet::GetDynamicParent() const
{
    // Run-time trees hold run-time planets only.
    return static_cast<TDynamicPlanet*>(fParent);
}

TDynamicPlanet* TDynamicPlanet::FindPlanetByID(SInt32 id)
{
    return static_cast<TDynamicPlanet*>(TPlanetNode::FindPlanetByID(id));
}

TOrbitalElements* TDynamicPlanet::GetOrbit() const
{
    TOrbitalElements* orbit = fStaticPlanet->GetOrbit();
    // The record reader refuses bodies without an orbit; a body made from
    // values may still lack one.
    SignalIf_(orbit == nullptr);
    return orbit;
}

const TBodyDescription* TDynamicPlanet::GetDescription() const
{
    return fStaticPlanet;
}

double TDynamicPlanet::GetSemiMajorAxis() const
{
    // Asks the description directly, because GetOrbit would report a missing orbit, while here it
    // simply gives 0.
    const TOrbitalElements* orbit = fStaticPlanet->GetOrbit();
    return orbit != nullptr ? orbit->GetSemiMajorAxis() : 0.0;
}

// Copies the situation's pointers into the whole subtree. Bodies keep these copies, so the call
// has to be repeated when the situation gets another localizer or other options.
void TDynamicPlanet::AttachSettings()
{
    fLocalizer = fSituation->fLocalizer;
    fPlanetSettings = fSituation->fPlanetOptions;
    for (TPlanetNode* child : fChildren)
        static_cast<TDynamicPlanet*>(child)->AttachSettings();
}

// Position ------------------------------------------------------------------

void TDynamicPlanet::UpdateRelativePosition(double accuracy, double centuries)
{
    // A smaller accuracy is a finer one, so a result for the same date serves any request that is
    // equal or coarser.
    if (centuries == fPositionDate && accuracy >= fAccuracyReached)
        return;
    fPositionDate = centuries;
    fSphericalPosition = TSphericalVector(0, 0, 0);
    // Set before the orbit is computed, because ComputeOrbitPosition passes it to the Kepler
    // solver as the tolerance.
    fAccuracyReached = accuracy;
    ComputeOrbitPosition(centuries);
    RotateOrbitPosition();
}

// The mean longitude is renewed on each call. The other elements and the orbit matrix change
// slowly and are rebuilt only when the date has moved by the description's fRecomputeInterval, in
// either direction.
void TDynamicPlanet::UpdateElements(double centuries)
{
    TOrbitalElements* orbit = GetOrbit();
    fElements.meanLongitude = orbit->GetMeanLongitude(centuries);
    if (std::fabs(centuries - fElementTime) >= fStaticPlanet->fRecomputeInterval) {
        fElementTime = centuries;
        orbit->ComputeElements(fElements, centuries);
        orbit->BuildOrbitMatrix(fOrbitMatrix, *fTime, fElements, centuries);
    }
}

void TDynamicPlanet::ComputeOrbitPosition(double centuries)
{
    if (GetOrbit() == nullptr)
        return;
    UpdateElements(centuries);
    const double meanAnomaly = GetOrbit()->MeanAnomalyAt(fElements, centuries);
    const TKeplerSolution solution = SolveKepler(meanAnomaly, fElements.eccentricity,
                                                 fElements.semiMajorAxis, fAccuracyReached);
    // Here the first coordinate is the true anomaly in the orbital plane, not an ecliptic
    // longitude. RotateOrbitPosition works from fInPlanePosition, while the radius also serves
    // RefineObserverGeometry.
    fSphericalPosition = TSphericalVector(solution.trueAnomaly, 0, solution.radius);
    fInPlanePosition = solution.position;
}

void TDynamicPlanet::RotateOrbitPosition()
{
    fRelativePosition = MatrixTimesVector(TMatrix(fOrbitMatrix), fInPlanePosition);
}

// Adds the relative positions from the root of the tree down to this body. The sum starts from
// whatever ioPosition holds, so the caller sets the origin.
void TDynamicPlanet::ComputePositionAt(TVector& ioPosition, double centuries, SInt32 stamp,
                                       double accuracy)
{
    if (TDynamicPlanet* parent = GetDynamicParent())
        parent->ComputePositionAt(ioPosition, centuries, stamp, accuracy);
    // Recomputes for a new stamp, or for the same stamp when a finer accuracy is wanted.
    if (stamp != fPositionStamp || accuracy < fAccuracyReached) {
        // The body under the observer keeps the date it was computed for,
        // so that a finer accuracy does not move the observer in time.
        if (stamp == fPositionStamp && IsObserverPlanet()) {
            UpdateRelativePosition(accuracy, fPositionDate);
        } else {
            fPositionStamp = stamp;
            UpdateRelativePosition(accuracy, centuries);
        }
    }
    ioPosition = VectorSum(ioPosition, fRelativePosition);
}

void TDynamicPlanet::ComputePositionAt(double centuries, TSituationModel* situation, double accuracy,
                                       TVector& outPosition)
{
    outPosition = TVector(0, 0, 0);
    ComputePositionAt(outPosition, centuries, situation->fChangeCount, accuracy);
}

// Gives the vector from the Sun to this body, by adding relative positions up to but not including
// the Sun. It uses the positions as last computed and refreshes none, so they must be current for
// the whole chain.
void TDynamicPlanet::GetSunVector(TVector& outVector)
{
    outVector = TVector(0, 0, 0);
    for (TDynamicPlanet* body = this; body != nullptr && body->fObjectID != kSunID;
         body = body->GetDynamicParent())
        outVector = VectorSum(outVector, body->fRelativePosition);
}

// The dates lie so far back that no real date matches them or falls within the recompute interval,
// and the accuracy reached is so coarse that any request counts as finer.
void TDynamicPlanet::InvalidatePositionCache()
{
    fElementTime = -1e25;
    fPoleDate = -1e25;
    fAccuracyReached = 1e25;
    fPositionDate = -1e25;
}

Boolean TDynamicPlanet::IsObserverPlanet()
{
    const TLocation* location = fSituation->fXLocation;
    return location != nullptr && location->GetKind() == locationKind_Planet &&
           location->GetPlanet() == this;
}

// The result is in AU in both cases: the elevation is converted from metres, and the distance
// already is in AU. It is negative when the observer is below the surface of another body.
double TDynamicPlanet::GetHeightAboveSurface()
{
    if (IsObserverPlanet())
        return fSituation->fXLocation->GetElevation() * kAUPerMetre;
    return fDistance - GetStaticPlanet()->GetRadius();
}

// Observer geometry -----------------------------------------------------------

void TDynamicPlanet::UpdateObserverGeometry(const TVector& observer, double centuries,
                                            SInt32 stamp)
{
    if (stamp == fCoarseStamp)
        return;
    fCoarseStamp = stamp;
    // The distance to the body is not known yet, so its light time is estimated as the difference
    // between the description's light time and that over the observer's distance from the parent.
    // The refined pass uses fDistance instead.
    const double lightTime = std::fabs(fStaticPlanet->fLightTime -
                                       observer.VectorLength() * kLightCenturiesPerAU);
    // The position stamp stays, so that the refined geometry still runs.
    if (stamp != fPositionStamp)
        UpdateRelativePosition(kCoarseAccuracy, centuries - lightTime);
    ComputeObserverVector(observer, centuries);
    // The magnitude depends on the geometry, so the old one is dropped.
    fMagnitude = kMagnitudeNotComputed;
}

// An error in the angle at the parent shows to the observer scaled by radius over distance, so the
// tolerance is scaled the other way. With the body at distance 0.5 and orbit radius 1, an accuracy
// of 10 becomes 5. The distance comes from an earlier pass, as does the light time below.
void TDynamicPlanet::RefineObserverGeometry(double accuracy, const TVector& observer,
                                            double centuries, SInt32 stamp)
{
    if (stamp == fRefinedStamp)
        return;
    fRefinedStamp = stamp;
    // An angle seen by the observer is a larger one seen from the parent
    // when the body is nearer the observer than the parent.
    if (!IsObserverPlanet() && fSphericalPosition.radius > 0)
        accuracy = accuracy * fDistance / fSphericalPosition.radius;
    const double date = centuries - fDistance * kLightCenturiesPerAU;
    // A body already placed for this stamp keeps its position; only the vector from the observer
    // is formed again.
    if (stamp != fPositionStamp) {
        fPositionStamp = stamp;
        UpdateRelativePosition(accuracy, date);
    }
    ComputeObserverVector(observer, centuries);
    fApparentDiameter = 2 * GetAngularRadius(fDistance);
}

// The observer must be given relative to the same parent as fRelativePosition. Without a localizer
// fViewDirection keeps its old value.
void TDynamicPlanet::ComputeObserverVector(const TVector& observer, double centuries)
{
    fObserverVector = VectorDifference(fRelativePosition, observer);
    fDistance = fObserverVector.VectorLength();
    // The coma comes before the test for being inside, since GetDisplayRadius takes it into
    // account for comets.
    if (fStaticPlanet->fBodyType == kCometBodyType)
        fComaRadius = ComputeComaRadius();
    fInside = fDistance < GetDisplayRadius();
    fLightTimeDate = centuries - fDistance * kLightCenturiesPerAU;
    // An observer at the very centre gets the pole rather than a direction
    // of zero length divided by zero.
    TVector unit = fObserverVector;
    unit.NormalizeVector();
    fDirection = TFixedVector(unit);
    if (fLocalizer != nullptr)
        fLocalizer->FrameToView(frame_EquatorOfDate, fDirection, fViewDirection);
}

// Works from the Sun, or the root, down to this body, so the parents are refined first.
void TDynamicPlanet::GetObserverVector(double accuracy, const TVector& observer,
                                       double centuries, TVector& outVector)
{
    const SInt32 stamp = fSituation->fChangeCount;
    TDynamicPlanet* parent = GetDynamicParent();
    if (fObjectID == kSunID || parent == nullptr) {
        RefineObserverGeometry(accuracy, observer, centuries, stamp);
    } else {
        TVector fromParent;
        parent->GetObserverVector(accuracy, observer, centuries, fromParent);
        // The parent's vector runs from the observer to the parent; reversed, it is the observer's
        // place as seen from the parent. With the parent at (1, 0, 0), the observer is at (-1, 0,
        // 0), and a body at (0, 1, 0) from the parent appears at (1, 1, 0).
        const TVector relative = NegatedVector(fromParent);
        UpdateObserverGeometry(relative, centuries, stamp);
        RefineObserverGeometry(accuracy, relative, centuries, stamp);
    }
    outVector = fObserverVector;
}

// The distance is written in any case; the result says whether one of the three stamps matches, so
// the caller must test it before relying on the value.
Boolean TDynamicPlanet::GetCachedDistance(SInt32 stamp, double& outDistance) const
{
    outDistance = fDistance;
    return stamp == fCoarseStamp || stamp == fRefinedStamp || stamp == fPositionStamp;
}

// Size, light and horizon -----------------------------------------------------

double TDynamicPlanet::GetAngularRadius(double distance)
{
    // The large-disc flag is a side effect of this call. It stays set when the observer is at or
    // inside the surface, where the disc is given a radius of a quarter turn.
    fLargeDisc = true;
    const double radius = fStaticPlanet->fRadius;
    if (distance < radius * kInsideFactor + kInsideMargin)
        return kHalfPi;
    const double x = radius / distance;
    if (x < kLargeDiscLimit)
        fLargeDisc = false;
    if (x < kSmallAngleLimit)
        return x;
    // This is the arcsine of x. The test above keeps x below 1, so the root is real. A ratio of
    // 0.5 gives 30 degrees and counts as a large disc.
    return std::atan2(x, std::sqrt(1 - x * x));
}

// For a comet the coma counts when it is larger than the body's reach, so an observer within the
// coma is inside.
double TDynamicPlanet::GetDisplayRadius() const
{
    if (fStaticPlanet->fBodyType == kCometBodyType)
        return std::max(fStaticPlanet->fReach, fComaRadius);
    return fStaticPlanet->fReach;
}

double TDynamicPlanet::ComputeComaRadius()
{
    const SInt32 k = kComaMagnitude - fStaticPlanet->fMagnitudeH;
    if (k <= 0)
        return 0;
    TVector sun;
    GetSunVector(sun);
    const double sunPlanetDistance = sun.VectorLength();
    SignalIfNot_(sunPlanetDistance > 0.0);
    return std::min(kLargestComa,
                    k / sunPlanetDistance * fStaticPlanet->fRadius * kComaScale);
}

// Gives a percentage. The angle between the directions from the Sun and from the observer to the
// body is the phase angle, so both vectors pointing the same way means a full disc.
double TDynamicPlanet::GetIlluminatedFraction()
{
    TVector sun;
    GetSunVector(sun);
    const double scale = sun.VectorLength() * fDistance;
    // A body at the Sun, or an observer at the body's centre, has no phase.
    if (!(scale > 0))
        return 100;
    const double c = DotProduct(fObserverVector, sun) / scale;
    // Cosine 1 gives 100, 0 gives 50 and -1 gives 0. Rounding can push the cosine slightly past 1,
    // hence the clamp.
    return std::clamp((c + 1) * 50, 0.0, 100.0);
}

// Returns a value near the sine of the Sun's elevation, not an angle. The observer must be given
// from the same origin as the body's position, because the difference of the two is taken as the
// upward direction.
double TDynamicPlanet::GetSunElevation(const TVector& observer, double centuries, SInt32 stamp,
                                       double accuracy)
{
    TVector sun(0, 0, 0);
    // Positions already computed for this stamp are added up as they stand; otherwise the chain of
    // parents is computed first.
    if (stamp == fPositionStamp)
        GetSunVector(sun);
    else
        ComputePositionAt(sun, centuries, stamp, accuracy);
    const TVector up = VectorDifference(observer, sun);
    const double sunDistance = sun.VectorLength();
    const double c = DotProduct(up, sun) / (up.VectorLength() * sunDistance);
    // The vector runs from the Sun to the body, so c is -1 with the Sun overhead, and subtracting
    // it gives +1. The Sun's apparent radius is taken off as well, about 0.0047 at 1 AU.
    return kSunElevationMargin - kSunRadius / sunDistance - c;
}

// The body under the observer counts as above the horizon.
Boolean TDynamicPlanet::IsAboveHorizon(SInt32 stamp)
{
    if (IsObserverPlanet())
        return true;
    SInt32 dip = 0;
    const TLocation* location = fSituation->fXLocation;
    if (location != nullptr && location->GetKind() == locationKind_Planet &&
        location->GetPlanet() != nullptr)
        dip = location->GetPlanet()->GetHorizonDip();
    // A body without geometry for this stamp borrows the direction of its nearest ancestor that
    // has it. When none has, the answer is false.
    for (TDynamicPlanet* body = this; body != nullptr; body = body->GetDynamicParent()) {
        if (body->fCoarseStamp != stamp && body->fRefinedStamp != stamp)
            continue;
        if (fLocalizer == nullptr) {
            SignalString_("fLocalizer == NULL");
            return false;
        }
        TFixedVector local;
        fLocalizer->ViewToFrame(frame_Local, body->fViewDirection, local);
        // The dip comes from the planet the observer stands on, and is 0 when the observer is not
        // on one.
        return local.z > dip;
    }
    return false;
}

double TDynamicPlanet::GetLunarElongation()
{
    if (fLocalizer == nullptr) {
        SignalString_("!(fLocalizer != 0)");
        return 0;
    }
    TVector moon = fRelativePosition;
    TVector sun;
    GetSunVector(sun);
    // Moon minus parent, less moon minus Sun, leaves the vector from the parent to the Sun: (0, 1,
    // 0) less (5, 1, 0) is (-5, 0, 0). Both vectors then go to the ecliptic before they are
    // compared.
    TVector earthSun = VectorDifference(moon, sun);
    fLocalizer->EquatorialToEcliptic(moon);
    fLocalizer->EquatorialToEcliptic(earthSun);
    return LunarElongation(moon, earthSun);
}

// Rotation --------------------------------------------------------------------

double TDynamicPlanet::GetRotationAngle(double centuries, double offset)
{
    return NormalizeAngle(fStaticPlanet->fWRate * centuries + fStaticPlanet->fW0 + offset);
}

// Builds the rotation from the equator of date to the body's own axes.
void TDynamicPlanet::ComputePoleMatrix(double centuries, TFixedMatrix& outMatrix)
{
    const double alpha = fStaticPlanet->fPoleRA[0] + fStaticPlanet->fPoleRA[1] * centuries;
    const double delta = fStaticPlanet->fPoleDec[0] + fStaticPlanet->fPoleDec[1] * centuries;
    TFixedMatrix toJ2000;
    fTime->GetPrecessionMatrix(toJ2000, true);
    TFixedMatrix tilt;
    // The pole's right ascension and declination refer to J2000, so the precession to J2000 stands
    // rightmost and acts first. Then come the turn to the node, the tilt to the body's equator and
    // last the body's spin. Matrix products do not commute, so this order must be kept.
    tilt.MatrixProduct(TFixedMatrix::RotationMatrix(kHalfPi - delta, kAxisX),
                       TFixedMatrix::RotationMatrix(alpha + kHalfPi, kAxisZ));
    tilt.MatrixProduct(tilt, toJ2000);
    outMatrix.MatrixProduct(
        TFixedMatrix::RotationMatrix(GetRotationAngle(centuries, 0), kAxisZ), tilt);
}

void TDynamicPlanet::UpdatePoleOrientation(double centuries)
{
    // The test is for the very same date; InvalidatePositionCache resets fPoleDate to force a
    // rebuild.
    if (centuries == fPoleDate)
        return;
    TFixedMatrix pole;
    ComputePoleMatrix(centuries, pole);
    // The transpose of a rotation is its inverse, so fPoleMatrix leads from body axes to the
    // equator of date. BuildBodyFrame transposes it back.
    fPoleMatrix.TransposedMatrix(pole);
    fPoleMatrix.Orthonormalize();
    fPoleDate = centuries;
}

// Gives the frame of a place on the surface: first to body axes, then to the place's longitude and
// latitude, then a half turn. The longitude and latitude are in radians.
void TDynamicPlanet::BuildBodyFrame(const TSphericalVector& surface, double centuries,
                                    TFixedMatrix& outFrame)
{
    UpdatePoleOrientation(centuries);
    TFixedMatrix pole;
    pole.TransposedMatrix(fPoleMatrix);
    TFixedMatrix place;
    // At latitude 90 degrees the second turn is zero, as the body's pole is then already overhead.
    place.MatrixProduct(TFixedMatrix::RotationMatrix(surface.latitude - kHalfPi, kAxisY),
                        TFixedMatrix::RotationMatrix(surface.longitude, kAxisZ));
    place.MatrixProduct(place, pole);
    outFrame.MatrixProduct(kHalfTurnFixedMatrix, place);
    outFrame.Orthonormalize();
}

// Display state ---------------------------------------------------------------

void TDynamicPlanet::HideAllOrbits()
{
    // Hiding reaches the whole subtree, unlike ShowAllOrbits.
    fOrbitShown = false;
    for (TPlanetNode* child : fChildren)
        static_cast<TDynamicPlanet*>(child)->HideAllOrbits();
}

// Shows this body and its direct children only. Children marked hidden and all deeper bodies keep
// the flag they had.
void TDynamicPlanet::ShowAllOrbits()
{
    fOrbitShown = true;
    for (TPlanetNode* child : fChildren) {
        auto* body = static_cast<TDynamicPlanet*>(child);
        if (!body->fStaticPlanet->fHidden)
            body->fOrbitShown = true;
    }
}

void TDynamicPlanet::RemoveAllCelestialPaths()
{
    DeletePlanetPath(fCelestialPath);
    // The pointer is cleared at once, since the toggles and WriteDisplayFlags take a non-nil
    // pointer to mean that a path is shown.
    fCelestialPath = nullptr;
    for (TPlanetNode* child : fChildren)
        static_cast<TDynamicPlanet*>(child)->RemoveAllCelestialPaths();
}

void TDynamicPlanet::RemoveAllLocalPaths()
{
    DeletePlanetPath(fLocalPath);
    fLocalPath = nullptr;
    for (TPlanetNode* child : fChildren)
        static_cast<TDynamicPlanet*>(child)->RemoveAllLocalPaths();
}

// Empties the paths of the whole subtree but keeps them in place, so the bodies still count as
// having paths.
void TDynamicPlanet::UpdateAllPaths()
{
    if (fCelestialPath != nullptr)
        ClearPlanetPath(fCelestialPath);
    if (fLocalPath != nullptr)
        ClearPlanetPath(fLocalPath);
    for (TPlanetNode* child : fChildren)
        static_cast<TDynamicPlanet*>(child)->UpdateAllPaths();
}

void TDynamicPlanet::ToggleCelestialPath()
{
    if (!ToggleOwnedPath(fCelestialPath, fSituation, "fCelestialPath == NULL"))
        return;
    // The first point is added only when the direction belongs to the present state of the
    // situation; otherwise the new path starts empty.
    if (fRefinedStamp == fSituation->fChangeCount)
        AddPlanetPathPoint(fCelestialPath, fDirection, fSituation->fTime->GetJulianDate());
}

void TDynamicPlanet::ToggleLocalPath()
{
    if (!ToggleOwnedPath(fLocalPath, fSituation, "fLocalPath == NULL"))
        return;
    // Leaving here, or for want of a localizer, keeps the new path, but without a point.
    if (fRefinedStamp != fSituation->fChangeCount)
        return;
    if (fLocalizer == nullptr) {
        SignalString_("fLocalizer == NULL");
        return;
    }
    TFixedVector local;
    fLocalizer->ViewToFrame(frame_Local, fViewDirection, local);
    AddPlanetPathPoint(fLocalPath, local, fSituation->fTime->GetJulianDate());
}

void TDynamicPlanet::GetHighlightColour(RGBColor& outColour) const
{
    if (fHighlighted) {
        outColour = kHighlightColour;
        return;
    }
    const PlanetColour& colour = fStaticPlanet->fColour2;
    outColour = RGBColor{colour.red, colour.green, colour.blue};
}

// Writes a record only for bodies with something shown, then goes on to the children. The zero id
// that ends the list for ReadDisplayFlags is not written here, as the method calls itself for each
// child.
void TDynamicPlanet::WriteDisplayFlags(LStream& stream, SInt16 version)
{
    if (fOrbitShown || fCelestialPath != nullptr || fLocalPath != nullptr) {
        if (version > 2)
            stream.WriteInt32(fObjectID);
        else
            stream.WriteUInt8(UInt8(fObjectID));
        stream.WriteBoolean(fOrbitShown);
        stream.WriteBoolean(fCelestialPath != nullptr);
        stream.WriteBoolean(fLocalPath != nullptr);
    }
    for (TPlanetNode* child : fChildren)
        static_cast<TDynamicPlanet*>(child)->WriteDisplayFlags(stream, version);
}

// Only turns things on: a flag that is false leaves the body as it is, so a caller who wants
// exactly the stored state must clear the tree first.
void TDynamicPlanet::ReadDisplayFlags(LStream& stream, SInt16 version)
{
    for (;;) {
        // Up to version 2 an id is one signed byte: -1 is written as 255 and comes back as -1.
        const SInt32 id = version > 2 ? stream.ReadInt32() : SInt32(SInt8(stream.ReadUInt8()));
        if (id == 0)
            return;
        // The three flags are read before the body is looked up, so that an unknown id is skipped
        // without losing the place in the stream.
        const Boolean orbit = stream.ReadBoolean();
        const Boolean celestialPath = stream.ReadBoolean();
        const Boolean localPath = stream.ReadBoolean();
        TDynamicPlanet* body = FindPlanetByID(id);
        if (body == nullptr)
            continue;
        if (orbit && !body->IsOrbitVisible())
            body->fOrbitShown = !body->fOrbitShown;
        // The test for nil matters, because toggling a path that exists would delete it.
        if (celestialPath && body->fCelestialPath == nullptr)
            body->ToggleCelestialPath();
        if (localPath && body->fLocalPath == nullptr)
            body->ToggleLocalPath();
    }
}
