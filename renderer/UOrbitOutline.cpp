#include "renderer/UOrbitOutline.h"

#include "astronomy/AstroConstants.h"
#include "renderer/TCurveSmoother.h"
#include "core/ULightness.h"
#include "renderer/TProjector.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

OrbitScaleLimits gOrbitScaleLimits;

namespace {

constexpr int kOrbitPoints = 40;
// A point nearer the observer than 0.32 a (0.008 of the 40 a scale) is too
// close for its direction to mean anything.
constexpr SInt32 kNearestPointLength = 17179870;
// Figures farther than this off the view, or smaller, are not drawn.
constexpr SInt32 kFarthestFigure = 5000;
constexpr SInt32 kSmallestFigure = 5;

struct OrbitTables {
    SInt32 cosine[kOrbitPoints];
    SInt32 sine[kOrbitPoints];

    OrbitTables()
    {
        for (int k = 0; k < kOrbitPoints; ++k)
            FixedSineCosine(kTwoPi * k / kOrbitPoints, sine[k], cosine[k]);
    }
};

const OrbitTables& Tables()
{
    static const OrbitTables tables;
    return tables;
}

// The half a point lies on: the sign of its position about the parent along
// the parent's direction from the observer, both in the orbit plane. A point
// exactly abreast of the parent goes with the far half, so that an orbit
// seen face-on is still drawn.
Boolean OnRequestedHalf(double dot, SInt16 half, Boolean wholeOrbit)
{
    if (wholeOrbit)
        return true;
    return half == kFarOrbitHalf ? dot >= 0 : dot < 0;
}

// The parent's direction from the observer in orbit-plane coordinates
// (x and y only).
void ParentDirectionInPlane(const OrbitFigure& figure, double& outX, double& outY)
{
    TVector inPlane;
    inPlane.SetToTransposedProduct(TMatrix(figure.fOrbitMatrix), figure.fCentre);
    outX = inPlane.x;
    outY = inPlane.y;
}

class TOrbitOutline {
public:
    TOrbitOutline(TProjector& projector, const OrbitFigure& figure, SInt16 half, Boolean whole)
        : fProjector(projector), fFigure(figure), fHalf(half), fWhole(whole),
          fA(figure.fElements.semiMajorAxis), fE(figure.fElements.eccentricity),
          fMinor(std::sqrt((1 + fE) * (1 - fE)))
    {
        TFixedMatrix view;
        projector.GetTransform(kEquatorOfDateFrame, view);
        fToView.MatrixProduct(view, figure.fOrbitMatrix);
        ParentDirectionInPlane(figure, fParentX, fParentY);
    }

    void PlacePointsInPerspective();
    Boolean PlacePointsAboutParent();
    void Draw() { TCurveSmoother(fPoints, kOrbitPoints).DrawSmoothCurve(false); }

private:
    double HalfDot(int k, double scale) const
    {
        const double x = (OrbitCosine(k) / double(kUnitFixed) - fE) * scale;
        const double y = OrbitSine(k) / double(kUnitFixed) * fMinor * scale;
        return x * fParentX + y * fParentY;
    }
    // Point k of the ellipse, scaled (1.31) and turned into the view frame.
    TFixedVector ViewPoint(int k, SInt32 scale) const
    {
        const SInt32 minor = SInt32(fMinor * kUnitFixed);
        const SInt32 eccentricity = SInt32(fE * kUnitFixed);
        const TFixedVector inPlane(FixedMultiply(OrbitCosine(k) - eccentricity, scale),
                                   FixedMultiply(FixedMultiply(OrbitSine(k), minor), scale), 0);
        TFixedVector point;
        point.SetToProduct(fToView, inPlane);
        return point;
    }
    void Place(int k, VPoint point, Boolean drawable)
    {
        fPoints[k] = CurvePoint{point.h, point.v, drawable ? kCurvePointDrawable : 0};
    }

    TProjector& fProjector;
    const OrbitFigure& fFigure;
    SInt16 fHalf;
    Boolean fWhole;
    double fA, fE, fMinor;
    TFixedMatrix fToView;
    double fParentX = 0, fParentY = 0;
    CurvePoint fPoints[kOrbitPoints];
};

void TOrbitOutline::PlacePointsInPerspective()
{
    const SInt32 fraction = gOrbitScaleLimits.fFraction;
    const double scale = 1.0 / gOrbitScaleLimits.fNearLimit;
    TFixedVector centre(TVector(fFigure.fCentre.x * scale, fFigure.fCentre.y * scale,
                                fFigure.fCentre.z * scale));
    fProjector.FrameVectorToView(kEquatorOfDateFrame, &centre);
    for (int k = 0; k < kOrbitPoints; ++k) {
        TFixedVector point = ViewPoint(k, fraction);
        point.SetToSum(point, centre);
        const SInt32 length = point.FixedLength();
        // Only the point itself: the points after it lie elsewhere on the
        // orbit and may be far from the observer.
        const Boolean tooClose = length < kNearestPointLength;
        point.DivideByLength(length);
        VPoint screen;
        const Boolean nearSide = fProjector.ProjectLong(&point, &screen);
        Place(k, screen, !tooClose && nearSide && OnRequestedHalf(HalfDot(k, 1.0), fHalf, fWhole));
    }
}

Boolean TOrbitOutline::PlacePointsAboutParent()
{
    const double distance = fFigure.fCentre.VectorLength();
    TFixedVector direction(TVector(fFigure.fCentre.x / distance, fFigure.fCentre.y / distance,
                                   fFigure.fCentre.z / distance));
    VPoint parent;
    if (!fProjector.ProjectToPoint(kEquatorOfDateFrame, &direction, &parent))
        return false;
    const VPoint offset = SubtractVPoints(parent, fProjector.fProjectionCentre);
    const double r = fA / distance;
    const SInt32 size = SInt32(fProjector.fScale * r);
    if (std::abs(SInt64(offset.h)) + std::abs(SInt64(offset.v)) - size > kFarthestFigure
        || size < kSmallestFigure)
        return false;
    const SInt32 radius = SInt32(r * kUnitFixed);
    for (int k = 0; k < kOrbitPoints; ++k) {
        TFixedVector point = ViewPoint(k, radius);
        // About the view axis, so that the figure keeps its size in pixels.
        point.z = kUnitFixed;
        VPoint screen;
        fProjector.ProjectLong(&point, &screen);
        AddToVPoint(screen, offset);
        Place(k, screen, OnRequestedHalf(HalfDot(k, r), fHalf, fWhole));
    }
    return true;
}

} // namespace

void SetOrbitScaleLimits(double semiMajorAxis)
{
    gOrbitScaleLimits.fNearLimit = 40 * semiMajorAxis;
    gOrbitScaleLimits.fFarLimit = 34 * semiMajorAxis;
}

SInt32 OrbitCosine(int k)
{
    return Tables().cosine[k];
}

SInt32 OrbitSine(int k)
{
    return Tables().sine[k];
}

Boolean DrawOrbitOutline(TProjector& projector, const OrbitFigure& figure, SInt16 half)
{
    const double a = figure.fElements.semiMajorAxis;
    if (!(a > 0))
        return false;
    SetOrbitScaleLimits(a);
    const double parentDistance = figure.fCentre.VectorLength();
    const Boolean inside = parentDistance < a + 0.5 * figure.fParentRadius;
    if (inside && half == kNearOrbitHalf)
        return true;
    TOrbitOutline outline(projector, figure, half, inside);
    if (parentDistance < gOrbitScaleLimits.fFarLimit)
        outline.PlacePointsInPerspective();
    else if (!outline.PlacePointsAboutParent())
        return false;
    outline.Draw();
    return inside;
}

RGBColor DimmedOrbitColour(RGBColor highlight, SInt32 dimming)
{
    const SInt32 amount = 0xFFFF - 2 * std::clamp<SInt32>(dimming, 0, 65536);
    if (amount > 0)
        DarkenColor(highlight, UInt16(amount));
    return highlight;
}

double EstimatedOrbitSize(double semiMajorAxis, double parentDistance, double pixelsPerRadian,
                          double skyRadius)
{
    const double span = 2 * semiMajorAxis;
    const double gap = parentDistance - span;
    return gap > 0 ? span / gap * pixelsPerRadian : 2 * skyRadius;
}
