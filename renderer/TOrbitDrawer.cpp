/*
 * Turns an elliptical orbit into a ring of projected points and draws it in a near and a far half.
 * The constructor does all the computing, in a fixed order: view geometry, four quarter points,
 * the points with a special role, refinement where the outline bends, then shading. DrawOrbitHalf
 * afterwards only reads the ring. The ring is a circular singly linked list in order of anomaly,
 * with the smallest at fFirst, and the drawer owns its points. When fFailed is set, nothing is
 * drawn.
 */
#include "renderer/TOrbitDrawer.h"

#include "astronomy/AstroConstants.h"
#include "renderer/TOrbitPoint.h"
#include "astronomy/TPlanetPath.h"
#include "core/DrawingColours.h"
#include "astronomy/TPlanetOptions.h"
#include "renderer/TLineClipper.h"
#include "renderer/TProjector.h"
#include "renderer/TSkyCanvas.h"
#include "toolkit/PelloryGDI.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// The view rectangle reaches this far beyond the sky area.
constexpr SInt32 kViewMargin = 50;
// Points and segments this far beyond the view radius still count.
constexpr double kVisibleBeyond = 500;
// Segments this long (pixels) are split without a bend test.
constexpr SInt32 kLongSegment = 500;
// Sub-pixel limits of the bend test: 5 and 2 pixels, and the turning
// point's least distance from its neighbours, half a pixel.
constexpr SInt32 kTurnSearchLength = 1280;
constexpr SInt32 kFlatLength = 512;
// Compared with the cross product over the shorter length, so it limits the longer length times
// the sine of the bend: 1536 / 256 = 6 pixels.
constexpr SInt32 kBendFactor = 1536;
constexpr SInt32 kTurningPointSpacing = 128;
// Five steps of shading, each 18 % darker.
constexpr int kShadeSteps = 5;
constexpr double kShadeStep = 0.18;

double NormalAngle(double angle)
{
    // fmod keeps the sign of its argument, so a negative remainder is lifted by one turn.
    angle = std::fmod(angle, kTwoPi);
    return angle < 0 ? angle + kTwoPi : angle;
}

// The anomaly step from a to b, in 0 ... 2 pi.
double AnomalyStep(const TOrbitPoint& a, const TOrbitPoint& b)
{
    // Past the end of the turn the difference is negative: from 6.0 to 0.2 the step is -5.8 +
    // 6.283, about 0.483.
    const double step = b.fAnomaly - a.fAnomaly;
    return step < 0 ? step + kTwoPi : step;
}

SInt32 ScreenLength(const TOrbitPoint& a, const TOrbitPoint& b)
{
    return ApproximateDistance(a.fScreen.h, a.fScreen.v, b.fScreen.h, b.fScreen.v);
}

SInt32 SubpixelLength(const VPoint& a, const VPoint& b)
{
    return ApproximateDistance(a.h, a.v, b.h, b.v);
}

RGBColor Shaded(RGBColor colour, int step)
{
    // Steps run from 0 to 4, so the darkest shade keeps 1 - 0.72 = 0.28 of the colour.
    const double factor = 1 - kShadeStep * step;
    return RGBColor{UInt16(colour.red * factor), UInt16(colour.green * factor), UInt16(colour.blue * factor)};
}

} // namespace

TOrbitDrawer::TOrbitDrawer(const OrbitFigure& figure, TProjector& projector, const TSkyCanvas& scene,
                           const TPlanetOptions& options, RGBColor highlight, Boolean large,
                           SInt32 markerSize, Boolean dark)
    : fMarkerSize(markerSize), fA(figure.fElements.semiMajorAxis), fE(figure.fElements.eccentricity),
      fCentreDistance(figure.fCentre.VectorLength()), fCentre(figure.fCentre),
      fRotation(figure.fOrbitMatrix), fProjector(projector), fPixelsPerRadian(projector.fScale),
      fSkyRadius(projector.GetSkyRadius()), fLarge(large)
{
    // The minor semi-axis; the eccentricity must be below 1. For a = 10 and e = 0.6 it is 10 *
    // sqrt(1.6 * 0.4) = 8.
    fB = fA * std::sqrt((1 + fE) * (1 - fE));
    scene.GetSkyVRect(fViewRect);
    // Half the sum of width and height, 700 for a view of 800 by 600, capped at the sky's radius.
    // PlacePoint reads the radius and the centre, so both must be set before a point is placed,
    // and they are taken before the margin widens the rectangle.
    fViewRadius = std::min(((fViewRect.right - fViewRect.left) + (fViewRect.bottom - fViewRect.top)) / 2.0,
                           fSkyRadius);
    fViewCentre = VPoint{(fViewRect.top + fViewRect.bottom) / 2, (fViewRect.left + fViewRect.right) / 2};
    InsetVRect(fViewRect, VPoint{-kViewMargin, -kViewMargin});
    // These four points are required, so a failed allocation ends the construction. Points added
    // later are optional, and the ring works without them.
    for (int quarter = 0; quarter < 4; ++quarter) {
        if (!AddNewPoint(quarter * kPi / 2)) {
            DeleteRing();
            fFailed = true;
            return;
        }
    }
    AddViewLinePoints(projector);
    FindHalfBoundaryAnomalies();
    AddMarkerPoints(options, figure.fElements);
    RefineOrbitPoints();
    ShadePoints(highlight, options.fOrbitDimming, dark);
}

TOrbitDrawer::~TOrbitDrawer()
{
    DeleteRing();
}

void TOrbitDrawer::DeleteRing()
{
    TOrbitPoint* point = fFirst;
    // The ring has no null end, so the count ends the loop. It is reset below, which makes a
    // second call, as from the destructor, do nothing.
    for (SInt32 i = 0; i < fCount; ++i) {
        TOrbitPoint* next = point->fNext;
        delete point;
        point = next;
    }
    fFirst = nullptr;
    fCount = 0;
}

void TOrbitDrawer::PlacePoint(TOrbitPoint& point) const
{
    // The origin is the focus, with x towards perihelion: at anomaly 0, x is a * (1 - e). Adding
    // fCentre then gives the position as seen by the observer.
    const TVector inPlane(fA * (point.fCosAnomaly - fE), fB * std::sin(point.fAnomaly), 0);
    const TVector position = VectorSum(MatrixTimesVector(fRotation, inPlane), fCentre);
    point.fDistance = position.VectorLength();
    TVector unit = position;
    unit.NormalizeVector();
    const TFixedVector direction(unit);
    point.fNear = fProjector.ProjectToPoint(kEquatorOfDateFrame, &direction, &point.fScreen);
    fProjector.ProjectToSubpixel(kEquatorOfDateFrame, &direction, &point.fSubpixel);
    // Only fScreen is changed for a point on the far side; fSubpixel stays as projected. The pixel
    // distance below is measured after this change.
    if (!point.fNear)
        fProjector.MirrorBeyondSkyEdge(&point.fScreen);
    point.fPixelDistance = ApproximateDistance(fViewCentre.h, fViewCentre.v, point.fScreen.h, point.fScreen.v);
    point.fDrawable = point.fNear && point.fPixelDistance <= fViewRadius + kVisibleBeyond;
}

void TOrbitDrawer::AddPoint(TOrbitPoint* point)
{
    ++fCount;
    if (fFirst == nullptr) {
        // A lone point is its own successor, so the ring is closed from the start.
        fFirst = point->fNext = point;
        return;
    }
    // After the last point whose anomaly is not above the new one.
    TOrbitPoint* before = fFirst;
    // A new smallest anomaly goes behind the last point and becomes fFirst, which keeps the order
    // starting there.
    if (point->fAnomaly < fFirst->fAnomaly) {
        while (before->fNext != fFirst)
            before = before->fNext;
        fFirst = point;
    } else {
        // Equal anomalies go behind those already present, so the perihelion mark at 0 follows the
        // quarter point at 0.
        while (before->fNext != fFirst && before->fNext->fAnomaly <= point->fAnomaly)
            before = before->fNext;
    }
    point->fNext = before->fNext;
    before->fNext = point;
}

Boolean TOrbitDrawer::AddNewPoint(double anomaly, SInt16 kind)
{
    auto* point = new (std::nothrow) TOrbitPoint(*this, NormalAngle(anomaly), kind);
    if (point == nullptr)
        return false;
    AddPoint(point);
    return true;
}

Boolean TOrbitDrawer::LineCrossings(double px, double py, double dx, double dy,
                                    double outAnomalies[2]) const
{
    // On the ellipse (x/a + e)^2 + (y/b)^2 = 1. Putting in the line p + t * d gives alpha * t^2 +
    // beta * t + gamma = 0.
    const double alpha = dx * dx / (fA * fA) + dy * dy / (fB * fB);
    const double beta = 2 * (dx * (px / fA + fE) / fA + dy * py / (fB * fB));
    const double gamma = (px / fA + fE) * (px / fA + fE) + (py / fB) * (py / fB) - 1;
    // A line that misses the ellipse has a negative discriminant; taken as 0, it still yields two
    // anomalies instead of a NaN.
    const double root = std::sqrt(std::max(beta * beta - 4 * alpha * gamma, 0.0));
    // The root takes the sign of beta, so no two nearly equal numbers are subtracted. For a unit
    // circle seen from (2, 0) along (1, 0), beta is 4, gamma 3 and q -3, which gives t = -3 and
    // -1.
    const double q = -0.5 * (beta + (beta > 0 ? root : -root));
    // A line along the orbit normal, or one that only touches the ellipse
    // at the origin, has no crossings to place.
    if (alpha == 0 || q == 0)
        return false;
    double t[2] = {q / alpha, gamma / q};
    // The order along the direction matters: FindHalfBoundaryAnomalies takes the first crossing as
    // the start of the near half.
    if (t[0] > t[1])
        std::swap(t[0], t[1]);
    for (int i = 0; i < 2; ++i) {
        const double x = px + t[i] * dx, y = py + t[i] * dy;
        outAnomalies[i] = NormalAngle(std::atan2(y / fB, x / fA + fE));
    }
    return true;
}

void TOrbitDrawer::AddViewLinePoints(TProjector& projector)
{
    TVector observer;
    // The transposed rotation undoes fRotation, which brings the observer, and below the view
    // axis, into the orbit's own plane. Dropping z then leaves a flat line, and its crossings give
    // the ring points near the line of sight that the quarter points may miss.
    observer.SetToTransposedProduct(fRotation, NegatedVector(fCentre));
    TFixedVector axis(0, 0, kUnitFixed);
    projector.ViewVectorToFrame(kEquatorOfDateFrame, &axis);
    TVector direction;
    direction.SetToTransposedProduct(fRotation, TVector(axis));
    double anomalies[2];
    if (LineCrossings(observer.x, observer.y, direction.x, direction.y, anomalies)) {
        AddNewPoint(anomalies[0]);
        AddNewPoint(anomalies[1]);
    }
}

void TOrbitDrawer::FindHalfBoundaryAnomalies()
{
    TVector parent;
    parent.SetToTransposedProduct(fRotation, fCentre);
    // The parent's direction with z set to 0, crossed with the normal (0, 0, 1).
    double anomalies[2];
    // The line passes through the focus at right angles to the parent's direction. With the parent
    // along (1, 0) it runs along (0, -1), so the first crossing has positive y; from there growing
    // anomaly leads through negative x, the observer's side, to the second. The focus lies inside
    // the ellipse, so both crossings are real.
    if (LineCrossings(0, 0, parent.y, -parent.x, anomalies)) {
        AddNewPoint(anomalies[0], kNearHalfStart);
        AddNewPoint(anomalies[1], kNearHalfEnd);
    }
}

void TOrbitDrawer::AddMarkerPoints(const TPlanetOptions& options, const ElementRecord& elements)
{
    const double omega = elements.perihelionLongitude - elements.nodeLongitude;
    const double factor = std::sqrt((1 - fE) / (1 + fE));
    auto anomalyOf = [&](double trueAnomaly) {
        // Converts true to eccentric anomaly by the half-angle formula. With e = 0.6 the factor is
        // 0.5, and a true anomaly of 90 degrees becomes 2 * atan(0.5), about 53.1 degrees.
        return NormalAngle(2 * std::atan(factor * std::tan(trueAnomaly / 2)));
    };
    auto add = [&](TOrbitPoint* point) {
        // If the allocation fails, only that mark is missing. Marks are ring points too, so the
        // outline runs through them and they must be in place before refinement.
        if (point != nullptr)
            AddPoint(point);
    };
    if (options.fAscendingNodes)
        add(new (std::nothrow) TAscendingNodePoint(*this, anomalyOf(-omega)));
    if (options.fDescendingNodes)
        add(new (std::nothrow) TDescendingNodePoint(*this, anomalyOf(kPi - omega)));
    if (options.fPerihelionMarks)
        add(new (std::nothrow) TPerihelionPoint(*this, 0.0));
}

TOrbitPoint* TOrbitDrawer::NextDistinct(TOrbitPoint* p) const
{
    TOrbitPoint* next = p->fNext;
    // Points on the same pixel give no direction for a bend test and are skipped. Null means that
    // the whole ring falls on one pixel.
    for (SInt32 i = 0; i < fCount; ++i, next = next->fNext) {
        if (!VPointsEqual(next->fScreen, p->fScreen))
            return next;
    }
    return nullptr;
}

Boolean TOrbitDrawer::MayBeVisible(const TOrbitPoint& a, const TOrbitPoint& b) const
{
    if (VRectContains(fViewRect, a.fScreen) || VRectContains(fViewRect, b.fScreen))
        return true;
    double possible = AnomalyStep(a, b) * fA;
    if (fE > 0.1)
        possible *= std::sqrt(fE * fE + 1 - 2 * fE * std::min(a.fCosAnomaly, b.fCosAnomaly));
    // The estimated arc length over the smaller distance is an angle, turned here into pixels.
    possible *= fPixelsPerRadian / std::min(a.fDistance, b.fDistance);
    const SInt32 nearest = std::min(a.fPixelDistance, b.fPixelDistance);
    // The arc may come closer to the centre than its nearer end by half its length. With that end
    // at 1500, a length of 1000 and a view radius of 600, 1500 - 500 is within 600 + 500, so it
    // counts.
    return nearest - possible / 2 <= fViewRadius + kVisibleBeyond;
}

Boolean TOrbitDrawer::InsertTurningPoint(TOrbitPoint* p0, TOrbitPoint* p1, TOrbitPoint* p3,
                                         SInt32 la, SInt32 lb)
{
    const double e0 = p0->fAnomaly;
    // Unwrapped so that e0, e1 and e3 rise even across the end of the turn; NormalAngle wraps the
    // result again.
    const double e1 = e0 + AnomalyStep(*p0, *p1);
    const double e3 = e1 + AnomalyStep(*p1, *p3);
    // The vertex of a parabola through la at e0, 0 at e1 and lb at e3. For anomalies 0, 1, 2 and
    // lengths 1 and 3, the numerator is -2 and the denominator -8, so r = 1 - 0.25 = 0.75.
    const double numerator = -lb * (e1 - e0) * (e1 - e0) + la * (e1 - e3) * (e1 - e3);
    const double denominator = 2 * (-lb * (e1 - e0) + la * (e1 - e3));
    // Near zero the three values lie almost on a line, which has no vertex.
    if (std::fabs(denominator) <= 1e-10)
        return false;
    const double r = e1 - numerator / denominator;
    if (r < e0 || r > e3)
        return false;
    auto* turning = new (std::nothrow) TOrbitPoint(*this, NormalAngle(r));
    if (turning == nullptr)
        return false;
    // The walk includes points that NextDistinct skipped. A turning point too close to one of them
    // adds no detail and is dropped before it enters the ring.
    for (const TOrbitPoint* p = p1; p != p3; p = p->fNext) {
        if (SubpixelLength(p->fSubpixel, turning->fSubpixel) < kTurningPointSpacing) {
            delete turning;
            return false;
        }
    }
    AddPoint(turning);
    return true;
}

Boolean TOrbitDrawer::RefinePair(TOrbitPoint* p0, TOrbitPoint* p1, TOrbitPoint* p3)
{
    // Answers true when a point was added, which makes the caller test again from the same p0.
    const Boolean firstVisible = MayBeVisible(*p0, *p1);
    const Boolean secondVisible = MayBeVisible(*p1, *p3);
    const SInt32 firstLength = ScreenLength(*p0, *p1);
    const SInt32 secondLength = ScreenLength(*p1, *p3);
    auto middle = [](const TOrbitPoint* a, const TOrbitPoint* b) {
        return a->fAnomaly + AnomalyStep(*a, *b) / 2;
    };
    if (firstVisible && secondVisible && firstLength < kLongSegment && secondLength < kLongSegment) {
        const VPoint u = SubtractVPoints(p1->fSubpixel, p0->fSubpixel);
        const VPoint w = SubtractVPoints(p3->fSubpixel, p1->fSubpixel);
        const SInt32 la = SubpixelLength(p0->fSubpixel, p1->fSubpixel);
        const SInt32 lb = SubpixelLength(p1->fSubpixel, p3->fSubpixel);
        const double dot = double(u.h) * w.h + double(u.v) * w.v;
        const double cross = double(u.h) * w.v - double(u.v) * w.h;
        // A negative dot product means a turn of more than 90 degrees. With both segments short
        // this is the tip of a narrow ellipse, where halving would miss the extreme point.
        if (dot < 0 && la < kTurnSearchLength && lb < kTurnSearchLength)
            return InsertTurningPoint(p0, p1, p3, la, lb);
        if (dot > 0 && la < kFlatLength && lb < kFlatLength)
            return false;
        // With both segments 30 pixels long, 7680 units, the sine must exceed 1536 / 7680 = 0.2, a
        // bend of about 11.5 degrees.
        if (std::fabs(cross) > double(kBendFactor) * std::min(la, lb) || dot < 0) {
            const Boolean firstLonger = firstLength >= secondLength;
            return AddNewPoint(firstLonger ? middle(p0, p1) : middle(p1, p3));
        }
        return false;
    }
    Boolean inserted = false;
    if (firstVisible && firstLength >= kLongSegment)
        inserted = AddNewPoint(middle(p0, p1));
    // AddNewPoint stands before the ||, so the second segment is split even if the first already
    // was.
    if (secondVisible && secondLength >= kLongSegment)
        inserted = AddNewPoint(middle(p1, p3)) || inserted;
    return inserted;
}

void TOrbitDrawer::RefineOrbitPoints()
{
    TOrbitPoint* p0 = fFirst;
    SInt32 settled = 0;
    // The settled count covers consecutive triples that needed no point; once it reaches the
    // ring's size, a full round has passed without change. The other two limits stop a ring that
    // keeps growing.
    for (int step = 0; step < kMostRefinementSteps && fCount <= kMostPoints && settled < fCount; ++step) {
        TOrbitPoint* p1 = NextDistinct(p0);
        TOrbitPoint* p3 = p1 != nullptr ? NextDistinct(p1) : nullptr;
        if (p3 == nullptr) {
            fFailed = true;
            return;
        }
        // Already tested between the same two neighbours, so the result would be the same; a new
        // point in between changes a neighbour and brings the test back.
        if (p1->fTestedBefore == p0 && p1->fTestedAfter == p3) {
            ++settled;
            p0 = p1;
        } else if (RefinePair(p0, p1, p3)) {
            // p0 stays in place, so the triple with the new point is tested next.
            settled = 0;
        } else {
            p1->fTestedBefore = p0;
            p1->fTestedAfter = p3;
            ++settled;
            p0 = p1;
        }
    }
}

void TOrbitDrawer::ShadePoints(RGBColor highlight, SInt32 dimming, Boolean dark)
{
    if (fFirst == nullptr)
        return;
    double nearest = fFirst->fDistance, farthest = fFirst->fDistance;
    TOrbitPoint* point = fFirst;
    for (SInt32 i = 0; i < fCount; ++i, point = point->fNext) {
        nearest = std::min(nearest, point->fDistance);
        farthest = std::max(farthest, point->fDistance);
    }
    const RGBColor base = DimmedOrbitColour(highlight, dimming);
    // After fCount steps point is back at fFirst, so this loop covers the ring again without a
    // reset.
    for (SInt32 i = 0; i < fCount; ++i, point = point->fNext) {
        if (dark) {
            point->fColour = kBlack2;
            continue;
        }
        int step = 0;
        // Equal distances would divide by zero and keep step 0. From 1 to 2, a distance of 1.5
        // gives int(2.5) = 2; the farthest point gives 5 and is clamped to 4.
        if (farthest > nearest)
            step = std::clamp(int((point->fDistance - nearest) * kShadeSteps / (farthest - nearest)), 0,
                              kShadeSteps - 1);
        point->fColour = Shaded(base, step);
    }
}

const TOrbitPoint* TOrbitDrawer::FindKind(SInt16 kind) const
{
    const TOrbitPoint* point = fFirst;
    // The ring never reaches null, so the step limit ends the search for a kind that is absent.
    for (int i = 0; i < kMostRefinementSteps && point != nullptr; ++i, point = point->fNext) {
        if (point->fKind == kind)
            return point;
    }
    return nullptr;
}

void TOrbitDrawer::DrawOrbitHalf(SInt16 half) const
{
    if (fFailed || fFirst == nullptr)
        return;
    // Both halves run with growing anomaly, the far one from the near half's end round to its
    // start.
    const TOrbitPoint* start = FindKind(half == kNearOrbitHalf ? kNearHalfStart : kNearHalfEnd);
    const TOrbitPoint* end = FindKind(half == kNearOrbitHalf ? kNearHalfEnd : kNearHalfStart);
    if (start == nullptr || end == nullptr) {
        // Without boundaries (a parent seen along the orbit normal) the far
        // pass draws the whole ring.
        if (half == kNearOrbitHalf)
            return;
        start = end = fFirst;
    }
    RGBColor current = start->fColour;
    gGDI.SetForegroundColor(current);
    const TOrbitPoint* point = start;
    for (SInt32 i = 0; i < fCount; ++i, point = point->fNext) {
        // The test on i lets the whole ring be drawn when start and end are the same point. A half
        // stops before its end point, whose marker belongs to the other half.
        if (i > 0 && point == end)
            break;
        point->DrawMarker(*this);
        const TOrbitPoint* next = point->fNext;
        // A segment with one drawable end is still drawn, and the clipper cuts it at the bounds.
        if (!point->fDrawable && !next->fDrawable)
            continue;
        if (point->fColour != current) {
            current = point->fColour;
            gGDI.SetForegroundColor(current);
        }
        // Set for each segment, because skipped ones leave the clipper's current point behind.
        gLineClipper.SetCurrentPoint(point->fScreen);
        gLineClipper.ClippedLineTo(next->fScreen);
    }
}
