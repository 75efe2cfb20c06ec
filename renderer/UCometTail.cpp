/*
 * Builds a comet's tail as four corners in space, projects them to the screen and fills the figure
 * with the tail picture. DrawCometTail first rejects what cannot be drawn, then takes the corners
 * from CometTailCorners, projects each one and clips their bounding box to the frame. The picture
 * is loaded only after the box has passed the size test, and it is released once the shape is
 * filled.
 */
#include "renderer/UCometTail.h"

#include "astronomy/TPlanetPath.h"
#include "renderer/TPictTexture.h"
#include "renderer/TProjector.h"
#include "renderer/TScreenEnvironment.h"
#include "renderer/UBodyDrawRules.h"
#include "renderer/UTexturedTriangle.h"

#include <algorithm>
#include <climits>

namespace {

// Tails are never drawn brighter than this (16.16).
constexpr SInt32 kBrightestTail = 65036;
// The base stands this share of the width sunward of the head.
constexpr double kBaseShare = 0.15;

// Only the direction of the vector counts; its own length is normalized away, so callers may pass
// AU vectors of any size.
TVector Scaled(TVector vector, double length)
{
    vector.NormalizeVector();
    return TVector(vector.x * length, vector.y * length, vector.z * length);
}

TVector Sum(const TVector& a, const TVector& b, double sign)
{
    return TVector(a.x + sign * b.x, a.y + sign * b.y, a.z + sign * b.z);
}

// A point beyond the horizon of the projection is pushed out of the sky
// disc, so that the figure never folds back into the view.
VPoint ProjectSkyVector(TProjector& projector, TVector vector)
{
    // The corners are in AU and may be long, while the projection needs only their direction; unit
    // length keeps the components small enough for fixed point.
    vector.NormalizeVector();
    const TFixedVector fixed(vector);
    VPoint point{};
    if (!projector.ProjectToPoint(kEquatorOfDateFrame, &fixed, &point))
        projector.MirrorBeyondSkyEdge(&point);
    return point;
}

VPoint ToFixed(const VPoint& point)
{
    // Whole pixels become 16.16. The shift is done in 64 bits and clamped, because a mirrored
    // point can lie far out: 40000 << 16 is 2621440000, past INT_MAX, and would otherwise turn
    // negative.
    const auto widen = [](SInt32 value) { return SInt32(std::clamp<SInt64>(SInt64(value) << 16, INT_MIN, INT_MAX)); };
    return VPoint{widen(point.v), widen(point.h)};
}

} // namespace

void CometTailCorners(const TVector& fromObserver, const TVector& fromSun, double length, double width,
                      TVector outCorners[4])
{
    const TVector away = Scaled(fromSun, length);
    const TVector tip = Sum(fromObserver, away, 1);
    // Subtracting a vector that points away from the Sun moves the base sunward: a width of 0.02
    // AU puts it 0.003 AU before the head.
    const TVector base = Sum(fromObserver, Scaled(away, kBaseShare * width), -1);
    TVector side;
    // The cross product is perpendicular to both lines of sight, so the width lies across the
    // view. Half the width goes to either side of the axis.
    side.SetToCrossProduct(tip, base);
    side = Scaled(side, 0.5 * width);
    // The order matters to DrawCometTail: 0 and 1 are the base, 2 and 3 the tip, and the even
    // corners share one long edge.
    outCorners[0] = Sum(base, side, 1);
    outCorners[1] = Sum(base, side, -1);
    outCorners[2] = Sum(tip, side, 1);
    outCorners[3] = Sum(tip, side, -1);
}

SInt32 DrawCometTail(const TCometTail& tail, TPictTexture& texture, SInt16 pictureId, TScreenEnvironment& target,
                     TProjector& projector, const QDRect& frame, Boolean daylight8)
{
    if (daylight8 || tail.fBrightness < 1 || !target.IsOffscreen())
        return 0;
    TVector corners[4];
    CometTailCorners(tail.fFromObserver, tail.fFromSun, tail.fLength, tail.fWidth, corners);
    VPoint points[4];
    // The limits start inverted so that the first corner sets all four.
    SInt32 top = INT_MAX, left = INT_MAX, bottom = INT_MIN, right = INT_MIN;
    for (int i = 0; i < 4; ++i) {
        points[i] = ProjectSkyVector(projector, corners[i]);
        top = std::min(top, points[i].v);
        bottom = std::max(bottom, points[i].v);
        left = std::min(left, points[i].h);
        right = std::max(right, points[i].h);
    }
    // Clipping here affects only the emptiness test and the size answered; the projected corners
    // keep their places.
    top = std::max<SInt32>(top, frame.top);
    left = std::max<SInt32>(left, frame.left);
    bottom = std::min<SInt32>(bottom, frame.bottom);
    right = std::min<SInt32>(right, frame.right);
    if (top >= bottom || left >= right)
        return 0;
    const SInt32 size = ApproximateDistance(left, top, right, bottom);
    if (!IsTailDrawable(size))
        return 0;
    if (!texture.LoadPicture(kPictureResourceType, pictureId, kTextureLevelFull, &target, kAnyResourceFile))
        return 0;
    TexturedShape shape{};
    shape.destination = target.GetPixMap();
    shape.destinationBase = target.fBaseAddress;
    // a to b runs along one long edge, from base to tip, and a to c across the base.
    shape.a = ToFixed(points[0]);
    shape.b = ToFixed(points[2]);
    shape.c = ToFixed(points[1]);
    shape.source = texture.GetTexturePixMap();
    shape.sourceBase = texture.GetTextureBase();
    shape.sourceRect = texture.GetTextureRect();
    shape.sourceRows = texture.GetRowTable();
    shape.key = target.ColourToPixel(RGBColor{0, 0, 0});
    shape.mode = target.GetBitDepthShift() == 0 ? kTextureKeyed : kTextureAddDimmed;
    shape.brightness = std::min(tail.fBrightness, kBrightestTail);
    FillTexturedTriangle(shape);
    texture.ReleasePicture();
    return size;
}
