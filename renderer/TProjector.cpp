#include "renderer/TProjector.h"

#include "astronomy/TLocalizer.h"

#include <cmath>

namespace {

constexpr TFixedMatrix kFixedIdentity(kUnitFixed, 0, 0, 0, kUnitFixed, 0, 0, 0, kUnitFixed);

// Sub-pixel scales beyond this would leave 31 bits when shifted by 8.
constexpr SInt32 kLargestSubpixelScale = 8388597;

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
