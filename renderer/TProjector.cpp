#include "renderer/TProjector.h"

#include "astronomy/TLocalizer.h"
#include "core/UDebugging.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr TFixedMatrix kFixedIdentity(kUnitFixed, 0, 0, 0, kUnitFixed, 0, 0, 0, kUnitFixed);

// Sub-pixel scales beyond this would leave 31 bits when shifted by 8.
constexpr SInt32 kLargestSubpixelScale = 8388597;

// Beyond this a pixel's angle as a 1.31 fraction would be below one unit.
constexpr double kLargestScale = 71582788.0;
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
    return (ratio - 1.0) * damping + 1.0;
}

} // namespace

TProjector::TProjector(VPoint viewSize, double latitude, double longitude, double scale,
                       TLocalizer* localizer)
    : fViewSize(viewSize), fLocalizer(localizer), fCentreLatitude(latitude),
      fCentreLongitude(longitude)
{
    fProjectionCentre = VPoint{viewSize.v / 2, viewSize.h / 2};
    SetScale(scale);
}

void TProjector::SetScale(double scale)
{
    if (!(scale >= kSmallestScale))   // also a scale that is not a number
        scale = kSmallestScale;
    scale = std::min(scale, kLargestScale);
    fScale = scale;
    fIntScale = SInt32(scale);
    fRadiansPerPixel = 1.0 / scale;
    RebuildRotation();
}

void TProjector::SetCentreAngles(double latitude, double longitude)
{
    fCentreLatitude = latitude;
    fCentreLongitude = longitude;
    RebuildRotation();
}

void TProjector::RebuildRotation()
{
    SInt32 sinP, cosP, sinL, cosL;
    FixedSineCosine(fCentreLatitude, sinP, cosP);
    FixedSineCosine(fCentreLongitude, sinL, cosL);
    fRotation = TFixedMatrix(FixedMultiply(cosL, sinP), FixedMultiply(sinL, sinP), -cosP,
                             -sinL, cosL, 0,
                             FixedMultiply(cosP, cosL), FixedMultiply(cosP, sinL), sinP);
    fRotation.Orthonormalize();
    fTransformKind = 0;
}

void TProjector::MakeTransformValid(UInt8 kind)
{
    if (fTransformKind == kind)
        return;
    TFixedMatrix frame = kFixedIdentity;
    if (fLocalizer != nullptr)
        fLocalizer->GetFrameMatrix(kind, frame);
    fTransform.MatrixProduct(fRotation, frame);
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
    Unproject(&point, out);
    ViewVectorToFrame(kind, out);
}

void TProjector::ViewVectorToFrame(UInt8 kind, TFixedVector* vector)
{
    MakeTransformValid(kind);
    vector->SetToTransposedProduct(fTransform, *vector);
}

void TProjector::FrameVectorToView(UInt8 kind, TFixedVector* vector)
{
    MakeTransformValid(kind);
    vector->SetToProduct(fTransform, *vector);
}

void TProjector::MirrorBeyondSkyEdge(VPoint* point) const
{
    double dv = double(fProjectionCentre.v) - point->v;
    double dh = double(fProjectionCentre.h) - point->h;
    if (dv == 0 && dh == 0)
        dv = dh = 1;
    const double distance = std::sqrt(dv * dv + dh * dh);
    const double radius = GetSkyRadius();
    const double factor = std::fmax(2 * radius - distance, distance) / distance;
    point->v = SInt32(fProjectionCentre.v - std::trunc(dv * factor));
    point->h = SInt32(fProjectionCentre.h - std::trunc(dh * factor));
}

Boolean TStereographicProjection::ProjectLong(const TFixedVector* view, VPoint* out) const
{
    // row = cv + s X (3 - Z) / 2: the factor (3 - Z) / 2 is the first-order
    // expansion of the stereographic 2 / (1 + Z) about the view axis.
    const SInt32 s2 = 2 * fIntScale;
    const SInt32 a = FixedMultiply(view->x, s2);
    const SInt32 b = FixedMultiply(view->y, s2);
    const SInt32 c = FixedMultiply(view->z, s2);
    const SInt32 d = FixedMultiply(c, view->x) >> 1;
    const SInt32 e = FixedMultiply(c, view->y) >> 1;
    out->v = fProjectionCentre.v + ((a + (a >> 1) - d) >> 1);
    out->h = fProjectionCentre.h - ((b + (b >> 1) - e) >> 1);
    return view->z >= 0;
}

Boolean TStereographicProjection::ProjectSubpixel(const TFixedVector* view, VPoint* out) const
{
    SInt32 x = view->x, y = view->y, s = fIntScale << 8;
    if (fIntScale > kLargestSubpixelScale) {
        x = SInt32(UInt32(x) << 4);
        y = SInt32(UInt32(y) << 4);
        s = fIntScale << 4;
    }
    const SInt32 a = FixedMultiply(x, s);
    const SInt32 b = FixedMultiply(y, s);
    const SInt32 d = FixedMultiply(FixedMultiply(x, view->z), s);
    const SInt32 f = FixedMultiply(FixedMultiply(y, view->z), s);
    out->v = (fProjectionCentre.v << 8) + a + (a >> 1) - (d >> 1);
    out->h = (fProjectionCentre.h << 8) - b - (b >> 1) + (f >> 1);
    return view->z >= 0;
}

Boolean TStereographicProjection::IsOnSky(SInt32 h, SInt32 v) const
{
    // The cheap diamond inside the disc and square around it first.
    const SInt64 radius = SInt64(fIntScale) + (fIntScale >> 1);
    const SInt64 dv = std::llabs(SInt64(v) - fProjectionCentre.v);
    const SInt64 dh = std::llabs(SInt64(h) - fProjectionCentre.h);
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
    // projection fell short, keeping the best guess seen.
    const SInt32 cv = fProjectionCentre.v << 8, ch = fProjectionCentre.h << 8;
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
    const double rest = 4611686018427387904.0 - double(guess.x) * guess.x - double(guess.y) * guess.y;
    if (rest > 0) {
        guess.z = SaturatedFixed(std::sqrt(rest));   // 2^31 on the axis is one too many
    } else {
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
}

VPoint TFlippedProjection::Mirrored(VPoint point, int shift) const
{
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

void TFlippedProjection::Unproject(const QDPoint* point, TFixedVector* out) const
{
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
