/*
 * Turns sky directions into screen points and back. A vector goes from its frame to view
 * coordinates through one matrix, fTransform, made of the localizer's frame matrix and the view's
 * rotation. In view coordinates X points down the screen, Y to the left and Z towards the viewed
 * sky, and the projection classes turn them into rows and columns. The rotation and the transform
 * are kept and rebuilt on demand, so code that changes direction, scale, layout or orientation has
 * to mark them stale. The stereographic class does the arithmetic, by single points or by blocks,
 * and the flipped class mirrors its results about the projection centre.
 */
#include "renderer/TProjector.h"

#include "astronomy/OrbitalElements.h"
#include "astronomy/TInfoLineSink.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/UAngleFormatting.h"
#include "astronomy/UFunMath.h"
#include "core/LString.h"
#include "core/UDebugging.h"
#include "renderer/TLineClipper.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

TViewScalePreferences gFallbackScalePreferences;
TViewScaleSource* gViewScaleSource = nullptr;

namespace {

constexpr TFixedMatrix kFixedIdentity(kUnitFixed, 0, 0, 0, kUnitFixed, 0, 0, 0, kUnitFixed);

// Sub-pixel scales beyond this would leave 31 bits when shifted by 8.
constexpr SInt32 kLargestSubpixelScale = 8388597;

// An empty view has no minimum scale of its own; one pixel per radian keeps
// a pixel's angle finite.
constexpr double kSmallestScale = 1.0;

// Unprojection stops within two pixels (Manhattan, in 1/256 pixel), or after
// this many guesses.
constexpr SInt64 kUnprojectTolerance = 512;
constexpr int kUnprojectPasses = 20;

SInt16 LimitTo16Bits(SInt32 value)
{
    return SInt16(std::clamp<SInt32>(value, -32767, 32767));
}

QDPoint LimitToQDPoint(VPoint point)
{
    return QDPoint{LimitTo16Bits(point.v), LimitTo16Bits(point.h)};
}

// A double of 1.31 units kept inside the unit range.
SInt32 SaturatedFixed(double value)
{
    return SInt32(std::clamp(value, -double(kUnitFixed), double(kUnitFixed)));
}

// How much a guess's component should grow to reach the target: the ratio
// of target to reached, limited and damped towards 1 away from the axis.
double RefinementFactor(SInt32 target, SInt32 reached, double damping, double whenUnreached)
{
    if (reached == 0)
        return whenUnreached;
    const double ratio = std::clamp(double(target) / reached, -2.0, 2.0);
    // With a damping of 1 a ratio of 1.5 is applied whole; with 0.5 it becomes 1.25, so a small
    // damping means small steps.
    return (ratio - 1.0) * damping + 1.0;
}

// The automatic magnitude limit is worked out for this view size, so that
// it depends on the zoom alone.
constexpr double kReferenceRows = 540;
constexpr double kReferenceColumns = 745;
constexpr double kReferenceLimitStars = 450;

void AppendString(LString& text, const LString& tail)
{
    text.AppendText(tail.ConstTextPtr(), tail.Length());
}

double ClampedLatitude(double latitude)
{
    ClampDouble(latitude, -kHalfPi, kHalfPi);
    return latitude;
}

// A block projected one direction at a time by project (a view-frame vector
// to a 32-bit point, answering the near-side flag).
template <class Project>
void ProjectEachDirection(const UDirectionBlock& view, UProjectedBlock& out, Project project)
{
    for (size_t i = 0; i < view.count; ++i) {
        const TFixedVector direction = view.At(i);
        VPoint point{0, 0};
        out.nearSide[i] = project(&direction, &point);
        out.v[i] = point.v;
        out.h[i] = point.h;
    }
}

// The wide arithmetic leaves the near-side flags to its caller.
void MarkNearSide(const UDirectionBlock& view, UProjectedBlock& out)
{
    for (size_t i = 0; i < view.count; ++i)
        out.nearSide[i] = view.z[i] >= 0;
}

void LimitBlockTo16Bits(UProjectedBlock& block, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        block.v[i] = LimitTo16Bits(block.v[i]);
        block.h[i] = LimitTo16Bits(block.h[i]);
    }
}

} // namespace

TViewScalePreferences GetViewScalePreferences()
{
    // Asked for at each call, so a changed preference takes effect at the next scale or layout
    // computation.
    return gViewScaleSource != nullptr ? gViewScaleSource->GetViewScalePreferences()
                                       : gFallbackScalePreferences;
}

// ---------------------------------------------------------------------------
// The view direction

TViewDirection::TViewDirection(double latitude, double longitude)
    : fCentreSpherical(longitude, ClampedLatitude(latitude), 1.0)
{
    SetCentreFromSpherical();
    NoteCentreChanged(true);
}

void TViewDirection::SetCentreFromSpherical()
{
    fCentre = TFixedVector(TVector(fCentreSpherical));
}

void TViewDirection::SetCentreVector(const TFixedVector* vector, Boolean notify)
{
    // A zero vector names no direction: the view keeps its own.
    if (vector->x == 0 && vector->y == 0 && vector->z == 0)
        return;
    fCentre = *vector;
    fCentre.NormalizeFixed();
    if (vector->x == 0 && vector->y == 0) {
        // At a pole the longitude means nothing: keep the one the view had.
        fCentreSpherical.latitude = vector->z > 0 ? kHalfPi : -kHalfPi;
        fCentreSpherical.radius = 1.0;
    } else {
        fCentreSpherical = TSphericalVector(TVector(fCentre));
    }
    NoteCentreChanged(notify);
}

void TViewDirection::NoteCentreChanged(Boolean notify)
{
    NotifyReceivers(msg_ViewDirectionChanged, nullptr);
    // Set before the second message, so that its receivers get a rebuilt matrix from GetRotation.
    fRotationStale = true;
    if (notify)
        NotifyReceivers(msg_ViewDirectionAnnounced, nullptr);
}

// Sends the message that changes made with notify false left out, for example once after a run of
// them.
void TViewDirection::AnnounceViewDirection()
{
    NotifyReceivers(msg_ViewDirectionAnnounced, nullptr);
}

void TViewDirection::GetRotation(TFixedMatrix& outRotation)
{
    if (fRotationStale)
        RebuildRotation();
    outRotation = fRotation;
}

void TViewDirection::RebuildRotation()
{
    double latitude, longitude;
    GetCentreAngles(&latitude, &longitude);
    SInt32 sinP, cosP, sinL, cosL;
    FixedSineCosine(latitude, sinP, cosP);
    FixedSineCosine(longitude, sinL, cosL);
    // The three rows are the view's axes: down the screen, to its left, and the view direction
    // itself. At latitude and longitude 0 they are (0, 0, -1), (0, 1, 0) and (1, 0, 0), so the
    // direction (1, 0, 0) becomes (0, 0, 1), on the view axis, and the north pole gets X = -1, up
    // the screen.
    fRotation = TFixedMatrix(FixedMultiply(cosL, sinP), FixedMultiply(sinL, sinP), -cosP,
                             -sinL, cosL, 0,
                             FixedMultiply(cosP, cosL), FixedMultiply(cosP, sinL), sinP);
    // The fixed-point products leave small rounding errors; the rows must stay perpendicular and
    // of unit length because the transpose is used as the inverse.
    fRotation.Orthonormalize();
    fRotationStale = false;
}

// ---------------------------------------------------------------------------
// The projector: construction and messages

TProjector::TProjector(VPoint viewSize, double latitude, double longitude, double scale,
                       TLocalizer* localizer, double minScaleFactor)
    : TViewDirection(latitude, longitude), fMinScaleFactor(minScaleFactor), fLocalizer(localizer)
{
    // The order matters: the layout needs the size, and SetScale needs both, since its limits come
    // from the size and it lays the view out again at the new scale, reading the fCentredLayout
    // that UpdateLayout chose.
    fViewSize = viewSize;
    UpdateLayout();
    SetScale(scale);
    if (fLocalizer != nullptr)
        fLocalizer->AddReceiver(this);
    fTransformKind = 0;
}

TProjector::~TProjector() = default;

void TProjector::ReceiveMessage(SInt32 message, void*)
{
    switch (message) {
    case msg_FramesDirty:
        fTransformKind = 0;
        break;
    case msg_OrientationChanging:
        // The centre is saved in a frame that does not turn with the orientation, while the
        // localizer still converts by the old one. The message that follows the change brings it
        // back by the new one, so the view stays on the same place in the sky.
        fSavedCentre = fCentre;
        ConvertToFrame(kEquatorJ2000Frame, fSavedCentre);
        break;
    case msg_OrientationChanged: {
        TFixedVector centre = fSavedCentre;
        ConvertToView(kEquatorJ2000Frame, centre);
        SetCentreVector(&centre, true);
        // Comes after the new centre, because the centre row depends on its latitude as well as on
        // whether the new orientation is local.
        UpdateLayout();
        fTransformKind = 0;
        NotifyReceivers(msg_OrientationChanged, nullptr);
        break;
    }
    default:
        break;
    }
}

// Between frame kind and the orientation frame, through the localizer.
void TProjector::ConvertToFrame(UInt8 kind, TFixedVector& vector) const
{
    // Without a localizer the vector is left as it is: every frame then counts as the orientation
    // frame.
    if (fLocalizer != nullptr)
        fLocalizer->ViewToFrame(kind, vector, vector);
}

void TProjector::ConvertToView(UInt8 kind, TFixedVector& vector) const
{
    if (fLocalizer != nullptr)
        fLocalizer->FrameToView(kind, vector, vector);
}

Boolean TProjector::IsLocalOrientation() const
{
    return fLocalizer != nullptr && fLocalizer->IsLocalOrientation();
}

// ---------------------------------------------------------------------------
// The view direction in any frame

void TProjector::GetCentre(UInt8 kind, TFixedVector& outCentre)
{
    outCentre = fCentre;
    ConvertToFrame(kind, outCentre);
}

void TProjector::CentreOnVector(UInt8 kind, const TFixedVector* vector, Boolean notify)
{
    TFixedVector view = *vector;
    ConvertToView(kind, view);
    SetCentreVector(&view, notify);
    // A new latitude can move the centre row, so the layout follows the centre.
    SetLayout(&fViewSize, GetCentreLatitude());
    fTransformKind = 0;
}

void TProjector::SetCentreLatitude(UInt8 kind, double latitude, Boolean notify)
{
    // The other angle is kept as seen in the frame asked for, which is not the view's own
    // longitude unless the frames agree.
    TSphericalVector spherical = CentreSphericalIn(kind);
    spherical.latitude = latitude;
    SetCentreSpherical(kind, &spherical, notify);
}

void TProjector::SetCentreLongitude(UInt8 kind, double longitude, Boolean notify)
{
    TSphericalVector spherical = CentreSphericalIn(kind);
    spherical.longitude = longitude;
    SetCentreSpherical(kind, &spherical, notify);
}

void TProjector::SetCentreSpherical(UInt8 kind, const TSphericalVector* spherical, Boolean notify)
{
    const TSphericalVector wanted(spherical->longitude, ClampedLatitude(spherical->latitude), 1.0);
    // Setting the angles directly keeps the longitude even at a pole, where a vector could not
    // carry it.
    if (IsOrientationFrame(kind)) {
        fCentreSpherical = wanted;
        SetCentreFromSpherical();
        NoteCentreChanged(notify);
        SetLayout(&fViewSize, wanted.latitude);
        fTransformKind = 0;
        return;
    }
    const TFixedVector vector(TVector{wanted});
    CentreOnVector(kind, &vector, notify);
}

// The orientation frame's own angles need no round trip through a vector.
Boolean TProjector::IsOrientationFrame(UInt8 kind) const
{
    if (kind == kOrientationFrame)
        return true;
    return fLocalizer != nullptr && kind == fLocalizer->GetOrientationFrameKind();
}

TSphericalVector TProjector::CentreSphericalIn(UInt8 kind)
{
    if (IsOrientationFrame(kind))
        return fCentreSpherical;
    TFixedVector centre;
    GetCentre(kind, centre);
    return TSphericalVector(TVector(centre));
}

void TProjector::GetLocalCentreSpherical(TSphericalVector& outSpherical)
{
    // When the view is oriented by the local frame its own angles are the answer, with no rounding
    // through a vector and with a longitude at the zenith too.
    if (fLocalizer != nullptr && UInt8(fLocalizer->GetOrientationFrameKind()) == kLocalFrame) {
        outSpherical = fCentreSpherical;
        return;
    }
    TFixedVector centre = fCentre;
    ConvertToFrame(kLocalFrame, centre);
    outSpherical = TSphericalVector(TVector(centre));
}

// ---------------------------------------------------------------------------
// Layout and the tangent direction

Boolean TProjector::UsesLocalLayout()
{
    return fLocalLayout && IsLocalOrientation();
}

void TProjector::UpdateLayout()
{
    // The centre row is lowered only for a view that asks for the local layout, is in a local
    // orientation and is not flipped vertically; every other view is centred.
    fCentredLayout = !(UsesLocalLayout() && !IsFlippedVertically());
    SetLayout(&fViewSize, GetCentreLatitude());
}

void TProjector::SetLayout(const VPoint* size, double latitude)
{
    fViewSize = *size;
    fProjectionCentre.h = fViewSize.h / 2;
    fProjectionCentre.v = ComputeCentreRow(fViewSize.v, latitude);
    fTransformKind = 0;
}

SInt32 TProjector::ComputeCentreRow(SInt32 height, double latitude) const
{
    if (fCentredLayout)
        return height / 2;
    // 0.75 of the height at the horizon, 0.5 at the zenith or nadir.
    const double share = 0.75 - std::fabs(latitude) * kInverseTwoPi;
    if (fScale < GetStandardScale()) {
        // The lowering fades out as the view zooms out towards the whole sky.
        const double t = LinearRamp(GetMinimumScale(), GetStandardScale(), fScale);
        // For a height of 600 at latitude 0 the centre row is 450 at the standard scale, 375
        // halfway (t = 0.5) and 300 at the minimum.
        return SInt32((t * (share - 0.5) + 0.5) * height);
    }
    return SInt32(share * height);
}

// Gives the direction that belongs at the projection centre, not the one in the middle of the
// view: the two differ when the centre row is lowered, and by half a pixel on both axes even when
// it is not.
void TProjector::GetCentreAngles(double* latitude, double* longitude)
{
    *latitude = TangentLatitude(fViewSize.v, GetCentreLatitude());
    *longitude = GetCentreLongitude() - 0.5 * fRadiansPerPixel;
}

double TProjector::TangentLatitude(SInt32 height, double latitude) const
{
    // With 600 rows and the centre row at 450 this is -150. At 1000 pixels per radian t is then
    // -0.1505, so the tangent point lies about that much south of the viewed latitude, which
    // itself falls near the middle row.
    const SInt32 rowsAboveCentre = height / 2 - fProjectionCentre.v;
    const double t = fRadiansPerPixel * (rowsAboveCentre - 0.5);
    // The cubic correction is left out when zoomed in: at 2000 pixels per radian and 150 rows, t
    // is about 0.075 and the term only 0.00007.
    if (fIntScale > 2000)
        return latitude + t;
    return latitude + t * (1 + t * t / 6);
}

// ---------------------------------------------------------------------------
// Scale

double TProjector::GetStandardScale() const
{
    const double field = GetViewScalePreferences().fStandardFieldOfView;
    // The field spans the longer side: a view of 800 by 600 with a field of 1 radian gives 800
    // pixels per radian.
    const double largest = std::max(fViewSize.h, fViewSize.v);
    // A field the preferences should never hold still gives a finite scale.
    return field > 0 ? largest / field : largest;
}

double TProjector::GetMinimumScale() const
{
    if (GetViewScalePreferences().fAllowZoomOut)
        return std::max(fViewSize.h, fViewSize.v) * fMinScaleFactor;
    return GetStandardScale();
}

Boolean TProjector::ClampScale(double* scale) const
{
    const double given = *scale;
    if (*scale >= kLargestScale)
        *scale = kLargestScale;
    // The minimum is applied last, so it wins should it exceed kLargestScale; SetScale applies the
    // upper limit once more.
    const double minimum = GetMinimumScale();
    if (*scale <= minimum)
        *scale = minimum;
    return *scale != given;
}

void TProjector::SetScale(double scale)
{
    if (scale == kStandardScale)
        scale = GetStandardScale();
    else
        ClampScale(&scale);
    if (!(scale >= kSmallestScale))   // also a scale that is not a number
        scale = kSmallestScale;
    scale = std::min(scale, kLargestScale);
    fScale = scale;
    fIntScale = SInt32(scale);
    fRadiansPerPixel = 1.0 / scale;
    // The scale is at least 1 here, so the angle is at most 1 radian and its fixed-point form fits
    // in 32 bits.
    fFixedPixelAngle = SInt32(fRadiansPerPixel * kUnitFixed);
    SetLayout(&fViewSize, GetCentreLatitude());
    // The half-pixel and centre-row corrections in GetCentreAngles are multiples of the radians
    // per pixel, so a new scale turns the rotation slightly.
    fRotationStale = true;
    NotifyReceivers(msg_ScaleChanged, nullptr);
    fMagnitudeLimitStale = true;
}

void TProjector::SetPrintScale(double screenScale, double printScale)
{
    // Kept apart from the screen's scale and not clamped; GetAutoMagnitudeLimit reads it when
    // printing.
    fPrintRadiansPerPixel = 1.0 / printScale;
    SetScale(screenScale);
}

SInt16 TProjector::GetAutoMagnitudeLimit(Boolean printing)
{
    // Before any page was set up the printer counts as the screen.
    if (printing)
        return ComputeMagnitudeLimit(fPrintRadiansPerPixel > 0 ? fPrintRadiansPerPixel : fRadiansPerPixel);
    // Only the screen's limit is kept until SetScale marks it stale; the printer's is worked out
    // each time.
    if (fMagnitudeLimitStale) {
        fAutoMagnitudeLimit = ComputeMagnitudeLimit(fRadiansPerPixel);
        fMagnitudeLimitStale = false;
    }
    return fAutoMagnitudeLimit;
}

// The limit at which about kReferenceLimitStars stars would show in the
// reference view at this zoom.
SInt16 TProjector::ComputeMagnitudeLimit(double radiansPerPixel)
{
    // The share of the whole sphere's 4 pi that the reference view covers. At 0.001 radians per
    // pixel it is 0.032, and 450 / 0.032 stars over the whole sky give a limit of 682.
    double share = kReferenceRows * kReferenceColumns * radiansPerPixel * radiansPerPixel / (4 * kPi);
    // The share stops at half the sphere, and the tiny lower bound keeps the division below
    // finite.
    share = std::clamp(share, 1e-30, 0.5);
    return SInt16(std::clamp(220 * std::log10(kReferenceLimitStars / share) - 230, -32767.0, 32767.0));
}

// ---------------------------------------------------------------------------
// Blocks

void TProjector::ProjectLongBlock(const UDirectionBlock& view, UProjectedBlock& out) const
{
    ProjectEachDirection(view, out, [this](const TFixedVector* direction, VPoint* point) {
        return ProjectLong(direction, point);
    });
}

void TProjector::ProjectQDBlock(const UDirectionBlock& view, UProjectedBlock& out) const
{
    ProjectEachDirection(view, out, [this](const TFixedVector* direction, VPoint* point) {
        QDPoint at{};
        const Boolean nearSide = ProjectQD(direction, &at);
        *point = VPoint{at.v, at.h};
        return nearSide;
    });
}

void TProjector::ProjectSubpixelBlock(const UDirectionBlock& view, UProjectedBlock& out) const
{
    ProjectEachDirection(view, out, [this](const TFixedVector* direction, VPoint* point) {
        return ProjectSubpixel(direction, point);
    });
}

// ---------------------------------------------------------------------------
// Frame transforms

void TProjector::MakeTransformValid(UInt8 kind)
{
    // fRotationStale alone is no proof that fTransform fits: any call to GetRotation clears it.
    // Code that changes the rotation must therefore also set fTransformKind to 0, as SetLayout
    // does.
    if (fTransformKind == kind && !fRotationStale)
        return;
    TFixedMatrix rotation;
    GetRotation(rotation);
    TFixedMatrix frame = kFixedIdentity;
    if (fLocalizer != nullptr)
        fLocalizer->GetFrameMatrix(kind, frame);
    // The frame's matrix acts first and takes the vector to the orientation frame; the rotation
    // then takes it to the view.
    fTransform.MatrixProduct(rotation, frame);
    fTransformKind = kind;
}

void TProjector::GetTransform(UInt8 kind, TFixedMatrix& outMatrix)
{
    MakeTransformValid(kind);
    outMatrix = fTransform;
}

Boolean TProjector::ProjectToPoint(UInt8 kind, const TFixedVector* vector, VPoint* out)
{
    MakeTransformValid(kind);
    TFixedVector view;
    FixedMatrixTimesVector(view, fTransform, *vector);
    return ProjectLong(&view, out);
}

Boolean TProjector::ProjectToSubpixel(UInt8 kind, const TFixedVector* vector, VPoint* out)
{
    MakeTransformValid(kind);
    TFixedVector view;
    FixedMatrixTimesVector(view, fTransform, *vector);
    return ProjectSubpixel(&view, out);
}

Boolean TProjector::ProjectToQDPoint(UInt8 kind, const TFixedVector* vector, QDPoint* out)
{
    MakeTransformValid(kind);
    TFixedVector view;
    FixedMatrixTimesVector(view, fTransform, *vector);
    return ProjectQD(&view, out);
}

Boolean TProjector::UnprojectPoint(UInt8 kind, QDPoint point, TFixedVector* out)
{
    TFixedVector view;
    if (!UnprojectIfOnSky(&point, &view))
        return false;
    ViewVectorToFrame(kind, &view);
    *out = view;
    return true;
}

void TProjector::UnprojectAnyPoint(UInt8 kind, QDPoint point, TFixedVector* out)
{
    // Off the sky the projection answers a direction on the rim, so out is filled for any point,
    // unlike in UnprojectPoint.
    Unproject(&point, out);
    ViewVectorToFrame(kind, out);
}

void TProjector::ViewVectorToFrame(UInt8 kind, TFixedVector* vector)
{
    MakeTransformValid(kind);
    // The transpose serves as the inverse, which holds only because the transform is a pure
    // rotation.
    vector->SetToTransposedProduct(fTransform, *vector);
}

void TProjector::FrameVectorToView(UInt8 kind, TFixedVector* vector)
{
    MakeTransformValid(kind);
    vector->SetToProduct(fTransform, *vector);
}

Boolean TProjector::ProjectOrientationVector(const TFixedVector* vector, VPoint* out)
{
    TFixedMatrix rotation;
    // The vector is already in the orientation frame, so the rotation suffices and the transform
    // kept for another frame is not disturbed.
    GetRotation(rotation);
    TFixedVector view;
    FixedMatrixTimesVector(view, rotation, *vector);
    return ProjectLong(&view, out);
}

Boolean TProjector::UnprojectPointToOrientation(QDPoint point, TFixedVector* out)
{
    TFixedVector view;
    if (!UnprojectIfOnSky(&point, &view))
        return false;
    TFixedMatrix rotation;
    GetRotation(rotation);
    out->SetToTransposedProduct(rotation, view);
    return true;
}

// ---------------------------------------------------------------------------
// Lines, the sky's rim and the information line

Boolean TProjector::ProjectMoveTo(UInt8 kind, const TFixedVector* vector)
{
    VPoint point;
    const Boolean nearSide = ProjectLineEnd(kind, vector, point);
    // The clipper holds the pen position between calls, so a ProjectMoveTo has to come before the
    // first ProjectLineTo.
    gLineClipper.SetCurrentPoint(point);
    return nearSide;
}

Boolean TProjector::ProjectLineTo(UInt8 kind, const TFixedVector* vector)
{
    VPoint point;
    const Boolean nearSide = ProjectLineEnd(kind, vector, point);
    gLineClipper.ClippedEdgeTo(point);
    return nearSide;
}

Boolean TProjector::ProjectLineEnd(UInt8 kind, const TFixedVector* vector, VPoint& outPoint)
{
    const Boolean nearSide = ProjectToPoint(kind, vector, &outPoint);
    if (!nearSide)
        gLineClipper.PushPointToClipCorner(outPoint);
    return nearSide;
}

void TProjector::MirrorBeyondSkyEdge(VPoint* point) const
{
    double dv = double(fProjectionCentre.v) - point->v;
    double dh = double(fProjectionCentre.h) - point->h;
    // At the centre no ray is defined; a diagonal one is taken, which also avoids dividing by
    // zero.
    if (dv == 0 && dh == 0)
        dv = dh = 1;
    const double distance = std::sqrt(dv * dv + dh * dh);
    const double radius = GetSkyRadius();
    // A point inside the rim moves out along its ray, as far beyond the rim as it was inside; one
    // outside stays. With a radius of 300, a distance of 100 gets the factor 5 and lands at 500,
    // while 400 gets the factor 1.
    const double factor = std::fmax(2 * radius - distance, distance) / distance;
    point->v = SInt32(fProjectionCentre.v - std::trunc(dv * factor));
    point->h = SInt32(fProjectionCentre.h - std::trunc(dh * factor));
}

void TProjector::DrawCentreAltAzLine(TInfoLineSink* infoLayer)
{
    TSphericalVector local;
    GetLocalCentreSpherical(local);
    const TViewScalePreferences preferences = GetViewScalePreferences();
    LString255 line(kViewInfoStrings, kAltitudeInfoItem);
    LString255 angle;
    FormatAltitude(local.latitude, angle, preferences.fAltitudeFormat);
    AppendString(line, angle);
    AppendString(line, LString255(kViewInfoStrings, kAzimuthInfoItem));
    // Longitude in the local frame runs against azimuth: a quarter turn of longitude gives three
    // quarters of a turn of azimuth.
    FormatAzimuth(2 * kPi - local.longitude, angle, preferences.fAzimuthFormat);
    AppendString(line, angle);
    infoLayer->DrawInfoLine(line.AsStringPtr());
}

// ---------------------------------------------------------------------------
// The stereographic projection

Boolean TStereographicProjection::ProjectLong(const TFixedVector* view, VPoint* out) const
{
    // row = cv + s X (3 - Z) / 2: the factor (3 - Z) / 2 is the first-order
    // expansion of the stereographic 2 / (1 + Z) about the view axis.
    const SInt32 s2 = 2 * fIntScale;
    // Twice the scale keeps one more bit until the last shift. For a scale of 1000, X = 0.6 and Z
    // = 0.8, a is 1200 and d is 480, and (1200 + 600 - 480) / 2 = 660, equal to 600 * 2.2 / 2.
    const SInt32 a = FixedMultiply(view->x, s2);
    const SInt32 b = FixedMultiply(view->y, s2);
    const SInt32 c = FixedMultiply(view->z, s2);
    const SInt32 d = FixedMultiply(c, view->x) >> 1;
    const SInt32 e = FixedMultiply(c, view->y) >> 1;
    out->v = fProjectionCentre.v + ((a + (a >> 1) - d) >> 1);
    out->h = fProjectionCentre.h - ((b + (b >> 1) - e) >> 1);
    return view->z >= 0;
}

SInt32 TStereographicProjection::SubpixelScale(int& outShift) const
{
    // Beyond the limit, four of the eight bits go to X and Y instead of the scale, so the product
    // stays the same while the scale fits in 32 bits.
    outShift = fIntScale > kLargestSubpixelScale ? 4 : 0;
    return fIntScale << (8 - outShift);
}

Boolean TStereographicProjection::ProjectSubpixel(const TFixedVector* view, VPoint* out) const
{
    int shift = 0;
    const SInt32 s = SubpixelScale(shift);
    // Shifted as unsigned to keep negative values well defined. With a shift of 4 only an X or Y
    // below 1/16 of the unit keeps its value, which limits such scales to directions near the view
    // axis.
    const SInt32 x = SInt32(UInt32(view->x) << shift);
    const SInt32 y = SInt32(UInt32(view->y) << shift);
    const SInt32 a = FixedMultiply(x, s);
    const SInt32 b = FixedMultiply(y, s);
    const SInt32 d = FixedMultiply(FixedMultiply(x, view->z), s);
    const SInt32 f = FixedMultiply(FixedMultiply(y, view->z), s);
    // The same formula as in ProjectLong, written as 1.5 sX - sXZ / 2: the 660 pixels of the
    // example there come out here as 168960, which is 660 * 256.
    out->v = (fProjectionCentre.v << 8) + a + (a >> 1) - (d >> 1);
    out->h = (fProjectionCentre.h << 8) - b - (b >> 1) + (f >> 1);
    return view->z >= 0;
}

void TStereographicProjection::ProjectLongBlock(const UDirectionBlock& view, UProjectedBlock& out) const
{
    if (!HasWideIntegerArithmetic()) {
        ProjectEachDirection(view, out, [this](const TFixedVector* direction, VPoint* point) {
            // The qualified call bypasses the override in the flipped class, which mirrors the
            // whole block afterwards; a virtual call would mirror twice.
            return TStereographicProjection::ProjectLong(direction, point);
        });
        return;
    }
    WideStereographicPoints(view, 2 * fIntScale, fProjectionCentre, out);
    MarkNearSide(view, out);
}

void TStereographicProjection::ProjectQDBlock(const UDirectionBlock& view, UProjectedBlock& out) const
{
    TStereographicProjection::ProjectLongBlock(view, out);
    LimitBlockTo16Bits(out, view.count);
}

void TStereographicProjection::ProjectSubpixelBlock(const UDirectionBlock& view, UProjectedBlock& out) const
{
    if (!HasWideIntegerArithmetic()) {
        ProjectEachDirection(view, out, [this](const TFixedVector* direction, VPoint* point) {
            return TStereographicProjection::ProjectSubpixel(direction, point);
        });
        return;
    }
    int shift = 0;
    const SInt32 scale = SubpixelScale(shift);
    WideStereographicSubpixels(view, scale, shift, VPoint{fProjectionCentre.v << 8, fProjectionCentre.h << 8}, out);
    MarkNearSide(view, out);
}

Boolean TStereographicProjection::IsOnSky(SInt32 h, SInt32 v) const
{
    // The cheap diamond inside the disc and square around it first.
    const SInt64 radius = SInt64(fIntScale) + (fIntScale >> 1);
    const SInt64 dv = std::llabs(SInt64(v) - fProjectionCentre.v);
    const SInt64 dh = std::llabs(SInt64(h) - fProjectionCentre.h);
    // For a scale of 1000 the radius is 1500. A point 1000 off in both directions is settled by
    // neither quick test and goes on to the squares: 2000000 is within 2250000, so it is on the
    // sky.
    if (dv + dh < radius)
        return true;
    if (dv > radius || dh > radius)
        return false;
    return double(dh) * dh + double(dv) * dv <= double(radius) * radius;
}

Boolean TStereographicProjection::ProjectQD(const TFixedVector* view, QDPoint* out) const
{
    VPoint point;
    const Boolean nearSide = TStereographicProjection::ProjectLong(view, &point);
    *out = LimitToQDPoint(point);
    return nearSide;
}

void TStereographicProjection::Unproject(const QDPoint* point, TFixedVector* out) const
{
    UnprojectPixel(VPoint{point->v, point->h}, out);
}

Boolean TStereographicProjection::UnprojectIfOnSky(const QDPoint* point, TFixedVector* out) const
{
    if (!TStereographicProjection::IsOnSky(point->h, point->v))
        return false;
    UnprojectPixel(VPoint{point->v, point->h}, out);
    return true;
}

void TStereographicProjection::UnprojectPixel(VPoint pixel, TFixedVector* out) const
{
    // The projection has no closed inverse in fixed point: start from the
    // orthographic inverse and correct each component by how far its
    // projection fell short, keeping the best guess seen. A pixel beyond the
    // rim has no direction to converge on: the nearest the sky comes is the
    // rim along its ray, which is the first guess there.
    if (!TStereographicProjection::IsOnSky(pixel.h, pixel.v)) {
        *out = FirstUnprojectGuess(pixel);
        return;
    }
    const SInt32 cv = fProjectionCentre.v << 8, ch = fProjectionCentre.h << 8;
    // Offsets from the centre in the vector's own sense, X down and Y to the left, so that each
    // can be compared with the guess component that makes it.
    const VPoint target{(pixel.v << 8) - cv, ch - (pixel.h << 8)};
    TFixedVector guess = FirstUnprojectGuess(pixel);
    TFixedVector best = guess;
    SInt64 bestError = 2147483647;
    for (int pass = 0; pass < kUnprojectPasses; ++pass) {
        VPoint projected;
        TStereographicProjection::ProjectSubpixel(&guess, &projected);
        const VPoint reached{projected.v - cv, ch - projected.h};
        const SInt64 error = std::llabs(SInt64(reached.h) - target.h)
            + std::llabs(SInt64(reached.v) - target.v);
        // A correction can overshoot, so the last guess is not always the nearest.
        if (error < bestError) {
            bestError = error;
            best = guess;
        }
        if (error <= kUnprojectTolerance)
            break;
        RefineUnprojectGuess(guess, target, reached);
    }
    *out = best;
}

TFixedVector TStereographicProjection::FirstUnprojectGuess(VPoint pixel) const
{
    double x = (double(pixel.v) - fProjectionCentre.v) * fRadiansPerPixel;
    double y = (double(fProjectionCentre.h) - pixel.h) * fRadiansPerPixel;
    double r2 = x * x + y * y;
    if (r2 > 0.75) {   // the rim lies at 1.5 times the scale
        // A pixel on the rim at scale 1000 lies 1500 away: 1.5 shrinks to 1, which gives Z = 0.
        x *= 2.0 / 3.0;
        y *= 2.0 / 3.0;
        r2 = x * x + y * y;
    }
    if (r2 > 1.0) {   // far outside the disc: onto the rim, along the ray
        const double length = std::sqrt(r2);
        x /= length;
        y /= length;
        r2 = 1.0;
    }
    return TFixedVector(SaturatedFixed(x * kUnitFixed), SaturatedFixed(y * kUnitFixed),
                        SaturatedFixed(std::sqrt(1.0 - r2) * kUnitFixed));
}

void TStereographicProjection::RefineUnprojectGuess(TFixedVector& guess, VPoint target,
                                                    VPoint reached) const
{
    // Near the rim the projection stretches less per unit of X and Y, so the
    // correction is damped by the guess's Z.
    const double damping = std::max(std::fabs(double(guess.z) / kUnitFixed), 0.04);
    guess.x = SaturatedFixed(RefinementFactor(target.v, reached.v, damping, 1.05) * guess.x);
    guess.y = SaturatedFixed(RefinementFactor(target.h, reached.h, damping, 0.95) * guess.y);
    // The unit squared, 2^62, less the two squares leaves Z squared; the positive root keeps the
    // guess on the near side.
    const double rest = 4611686018427387904.0 - double(guess.x) * guess.x - double(guess.y) * guess.y;
    if (rest > 0) {
        guess.z = SaturatedFixed(std::sqrt(rest));   // 2^31 on the axis is one too many
    } else {
        // X and Y alone are already as long as the unit or longer: the guess goes onto the rim,
        // scaled back to unit length.
        guess.z = 0;
        guess.NormalizeFixed();
    }
}

TFlippedProjection::TFlippedProjection(VPoint viewSize, double latitude, double longitude,
                                       double scale, TLocalizer* localizer, SInt32 projectionKind)
    : TStereographicProjection(viewSize, latitude, longitude, scale, localizer),
      fProjectionKind(projectionKind),
      fHFlipped(projectionKind == kFlippedHorizontallyKind || projectionKind == kFlippedBothWaysKind),
      fVFlipped(projectionKind == kFlippedVerticallyKind || projectionKind == kFlippedBothWaysKind)
{
    SignalIfNot_(fHFlipped || fVFlipped);
    // The base laid the view out before this class could say it flips: a
    // vertically flipped view is always centred.
    fLocalLayout = true;
    UpdateLayout();
}

VPoint TFlippedProjection::Mirrored(VPoint point, int shift) const
{
    // A reflection about the centre: with the centre at 400, column 300 becomes 500. The shift
    // puts the centre into the same unit as the point, 1/256 pixel for a shift of 8. Mirroring
    // twice gives the point back, so the same method serves projecting and unprojecting.
    if (fHFlipped)
        point.h = ((2 * fProjectionCentre.h) << shift) - point.h;
    if (fVFlipped)
        point.v = ((2 * fProjectionCentre.v) << shift) - point.v;
    return point;
}

Boolean TFlippedProjection::IsOnSky(SInt32 h, SInt32 v) const
{
    const VPoint mirrored = Mirrored(VPoint{v, h}, 0);
    return TStereographicProjection::IsOnSky(mirrored.h, mirrored.v);
}

Boolean TFlippedProjection::ProjectQD(const TFixedVector* view, QDPoint* out) const
{
    // Mirrored before the limit, so that a point beyond it stays beyond it
    // on the mirrored side.
    VPoint point;
    const Boolean nearSide = ProjectLong(view, &point);
    *out = LimitToQDPoint(point);
    return nearSide;
}

Boolean TFlippedProjection::ProjectLong(const TFixedVector* view, VPoint* out) const
{
    const Boolean nearSide = TStereographicProjection::ProjectLong(view, out);
    *out = Mirrored(*out, 0);
    return nearSide;
}

Boolean TFlippedProjection::ProjectSubpixel(const TFixedVector* view, VPoint* out) const
{
    const Boolean nearSide = TStereographicProjection::ProjectSubpixel(view, out);
    *out = Mirrored(*out, 8);
    return nearSide;
}

void TFlippedProjection::MirrorBlock(UProjectedBlock& block, size_t count, int shift) const
{
    for (size_t i = 0; i < count; ++i) {
        const VPoint mirrored = Mirrored(VPoint{block.v[i], block.h[i]}, shift);
        block.v[i] = mirrored.v;
        block.h[i] = mirrored.h;
    }
}

void TFlippedProjection::ProjectLongBlock(const UDirectionBlock& view, UProjectedBlock& out) const
{
    // The base block comes out unmirrored, since it uses only its own class's arithmetic; one
    // mirroring follows.
    TStereographicProjection::ProjectLongBlock(view, out);
    MirrorBlock(out, view.count, 0);
}

void TFlippedProjection::ProjectQDBlock(const UDirectionBlock& view, UProjectedBlock& out) const
{
    // Mirrored before the limit, as ProjectQD does.
    ProjectLongBlock(view, out);
    LimitBlockTo16Bits(out, view.count);
}

void TFlippedProjection::ProjectSubpixelBlock(const UDirectionBlock& view, UProjectedBlock& out) const
{
    TStereographicProjection::ProjectSubpixelBlock(view, out);
    MirrorBlock(out, view.count, 8);
}

void TFlippedProjection::Unproject(const QDPoint* point, TFixedVector* out) const
{
    // The pixel is mirrored back first; the base then inverts its own, unmirrored projection, and
    // the direction needs no mirroring.
    UnprojectPixel(Mirrored(VPoint{point->v, point->h}, 0), out);
}

Boolean TFlippedProjection::UnprojectIfOnSky(const QDPoint* point, TFixedVector* out) const
{
    const VPoint mirrored = Mirrored(VPoint{point->v, point->h}, 0);
    if (!TStereographicProjection::IsOnSky(mirrored.h, mirrored.v))
        return false;
    UnprojectPixel(mirrored, out);
    return true;
}
