#include "layers/MessierDrawing.h"

#include "core/UColourConversions.h"
#include "layers/MessierOutline.h"
#include "layers/MessierTextureMap.h"
#include "layers/TMessierObject.h"
#include "renderer/TLineClipper.h"
#include "renderer/TPictTexture.h"
#include "renderer/TProjector.h"
#include "renderer/TScreenEnvironment.h"
#include "renderer/UTexturedTriangle.h"
#include "toolbox/TbGeometry.h"
#include "toolbox/TbPorts.h"
#include "toolkit/LGDIPolygon.h"
#include "toolkit/PelloryGDI.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>

namespace {

// Pictures larger than this on the screen (pixels) are left to the shape.
constexpr SInt32 kLargestPicture = 3000;
// Under this size (16.16 pixels) the shared small texture serves.
constexpr SInt32 kSharedPictureSize = 0x160000;
// Beyond this magnification the picture shows only its own pixels.
constexpr SInt32 kMostMagnification = 15;
// How far a shape's pixels may lie outside its points (pixels): the pen's
// width, the end pixel of a line and the oval's widened rectangle.
constexpr SInt32 kShapePenReach = 4;
// Level thresholds (pixels) before a picture's own size is known.
constexpr SInt32 kFullLevelSize = 300;
constexpr SInt32 kHalfLevelSize = 150;

VPoint Project(TProjector& projector, const TFixedVector& vector)
{
    VPoint point{};
    projector.ProjectToSubpixel(kEquatorJ2000Frame, &vector, &point);
    return point;
}

VPoint ToPixels(VPoint subpixel)
{
    return VPoint{subpixel.v >> 8, subpixel.h >> 8};
}

void TraceCurve(const std::vector<VPoint>& points, Boolean asPolygon)
{
    // An outline's lines go together; a polygon's edges are recorded one
    // by one.
    std::optional<TLineBatch> batch;
    if (!asPolygon)
        batch.emplace();
    gLineClipper.SetCurrentPoint(points.front());
    for (size_t i = 1; i <= points.size(); ++i) {
        const VPoint& to = points[i % points.size()];
        if (asPolygon)
            gLineClipper.ClippedEdgeTo(to);
        else
            gLineClipper.ClippedLineTo(to);
    }
}

UInt8 PictureLevel(SInt32 extent, SInt32 quality, SInt32 low, SInt32 high)
{
    const SInt32 divisor = quality == 1 ? 3 : quality == 2 ? 2 : 1;
    const UInt32 scaled = UInt32(extent) / UInt32(divisor);
    if (scaled < UInt32(low))
        return kTextureLevelQuarter;
    return scaled < UInt32(high) ? kTextureLevelHalf : kTextureLevelFull;
}

SInt32 QualityStep(SInt32 quality)
{
    return quality == 1 ? 3 : quality == 2 ? 2 : 1;
}

SInt32 ManhattanSpan(VPoint a, VPoint b)
{
    return std::abs(a.v - b.v) + std::abs(a.h - b.h);
}

// The pixels the drawing layer gives a small oval of one size when it fills
// and when it outlines it, by offset in a box about the oval: found once by
// drawing an oval of the size, then stored straight into the pixels. Each
// call through the drawing layer costs more than the few pixels it draws.
struct TOvalStamp {
    Boolean made = false;
    std::vector<UInt8> fill, outline;   // 1 where it draws, row after row
};
constexpr SInt32 kStampMargin = 2;
// The largest oval a shape makes (its circle's diameter under 7 pixels).
constexpr SInt32 kLargestStampedOval = 6;
TOvalStamp sOvalStamps[kLargestStampedOval + 1];

// The oval's box: its pixels with a margin all round.
VRect StampBox(const QDRect& oval)
{
    return VRect(oval.top - kStampMargin, oval.left - kStampMargin, oval.bottom + 1 + kStampMargin,
                 oval.right + 1 + kStampMargin);
}

// Stamps stand for the drawing layer only where it would write exactly
// them: a square oval, 32-bit pixels (whose colours it writes as they are),
// a pen of one pixel copied over, and a box that no clip cuts.
Boolean CanStamp(const QDRect& oval, TScreenEnvironment* environment, const VRect& rect)
{
    const SInt32 across = oval.bottom - oval.top;
    if (environment == nullptr || environment->GetBitDepthShift() != 2 || across < 0 ||
        across > kLargestStampedOval || oval.right - oval.left != across)
        return false;
    PenState pen{};
    TbGetPenState(&pen);
    const Boolean solid = std::all_of(std::begin(pen.pnPat.pat), std::end(pen.pnPat.pat),
                                      [](UInt8 row) { return row == 0xFF; });
    if (pen.pnSize.h != 1 || pen.pnSize.v != 1 || pen.pnMode != kModePatternCopy || !solid)
        return false;
    QDRect image{};
    environment->GetBounds(image);
    const VRect box = StampBox(oval);
    const VRect inside = IntersectVRects(IntersectVRects(box, rect), QDRectToVRect(image));
    return inside.top == box.top && inside.left == box.left && inside.bottom == box.bottom &&
           inside.right == box.right;
}

// The box's pixels the drawing does not leave black, on a black box.
template <class Draw>
std::vector<UInt8> DrawnPixels(TScreenEnvironment& environment, const VRect& box, Draw draw)
{
    for (SInt32 v = box.top; v < box.bottom; ++v)
        for (SInt32 h = box.left; h < box.right; ++h)
            environment.SetPixelValue(h, v, 0);
    draw();
    std::vector<UInt8> drawn;
    for (SInt32 v = box.top; v < box.bottom; ++v) {
        for (SInt32 h = box.left; h < box.right; ++h) {
            Ptr address = nullptr;
            drawn.push_back(environment.GetPixelValue(h, v, &address) != 0 ? 1 : 0);
        }
    }
    return drawn;
}

// Made at this oval's place, whose pixels are put back afterwards.
const TOvalStamp& OvalStamp(const QDRect& oval, TScreenEnvironment& environment)
{
    TOvalStamp& stamp = sOvalStamps[oval.bottom - oval.top];
    if (stamp.made)
        return stamp;
    const VRect box = StampBox(oval);
    std::vector<UInt32> saved;
    for (SInt32 v = box.top; v < box.bottom; ++v) {
        for (SInt32 h = box.left; h < box.right; ++h) {
            Ptr address = nullptr;
            saved.push_back(environment.GetPixelValue(h, v, &address));
        }
    }
    gGDI.SetForegroundColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    stamp.fill = DrawnPixels(environment, box, [&] { gGDI.PaintEllipse(oval); });
    stamp.outline = DrawnPixels(environment, box, [&] { gGDI.OutlineEllipse(oval); });
    size_t i = 0;
    for (SInt32 v = box.top; v < box.bottom; ++v)
        for (SInt32 h = box.left; h < box.right; ++h)
            environment.SetPixelValue(h, v, saved[i++]);
    stamp.made = true;
    return stamp;
}

// The 32-bit pixel the drawing layer writes in the colour: its components
// rounded to bytes, where the pixels' own conversion cuts them.
UInt32 DrawnPixel(const RGBColor& colour)
{
    const UInt32 native = UInt32(ColourToPaletteRGB(colour));
    return (native & 0xFF) << 16 | (native & 0xFF00) | (native >> 16 & 0xFF);
}

void StampOval(const QDRect& oval, TScreenEnvironment& environment, Boolean outline, const RGBColor& outlineColour,
               Boolean fill, const RGBColor& fillColour)
{
    environment.LockForDirectAccess();
    const TOvalStamp& stamp = OvalStamp(oval, environment);
    const UInt32 outlinePixel = DrawnPixel(outlineColour);
    const UInt32 fillPixel = DrawnPixel(fillColour);
    const VRect box = StampBox(oval);
    size_t i = 0;
    for (SInt32 v = box.top; v < box.bottom; ++v) {
        for (SInt32 h = box.left; h < box.right; ++h, ++i) {
            if (outline && stamp.outline[i])
                environment.SetPixelValue(h, v, outlinePixel);
            else if (fill && stamp.fill[i])
                environment.SetPixelValue(h, v, fillPixel);
        }
    }
    environment.UnlockDirectAccess();
}

} // namespace

void DrawMessierShape(const TMessierObject& object, TProjector& projector, TScreenEnvironment* environment,
                      const VRect& rect, Boolean outline, const RGBColor& outlineColour, Boolean fill,
                      const RGBColor& fillColour)
{
    const VPoint corners[4] = {Project(projector, object.fNorthEast), Project(projector, object.fNorthWest),
                               Project(projector, object.fSouthWest), Project(projector, object.fSouthEast)};
    VPoint centre{};
    projector.ProjectToPoint(kEquatorJ2000Frame, &object.fCentre, &centre);
    const SMessierShape shape = MakeMessierShape(corners, centre);
    // Each system call costs more than the few pixels of most shapes: one
    // that cannot reach the rectangle is passed by.
    VRect reach = MessierShapeBounds(shape);
    InsetVRect(reach, VPoint{-kShapePenReach, -kShapePenReach});
    if (IsEmptyVRect(IntersectVRects(reach, rect)))
        return;
    fill = fill && !shape.noFill;
    if (shape.small && CanStamp(shape.oval, environment, rect)) {
        StampOval(shape.oval, *environment, outline, outlineColour, fill, fillColour);
        return;
    }
    if (fill) {
        gGDI.SetForegroundColor(fillColour);
        if (shape.small) {
            gGDI.PaintEllipse(shape.oval);
        } else {
            LGDIPolygon polygon(false);
            TraceCurve(shape.points, true);
            polygon.ClosePolygon();
            polygon.FillPolygon();
        }
    }
    if (outline) {
        gGDI.SetForegroundColor(outlineColour);
        if (shape.small)
            gGDI.OutlineEllipse(shape.oval);
        else
            TraceCurve(shape.points, false);
    }
}

Boolean DrawMessierPicture(TMessierObject& object, TProjector& projector, TScreenEnvironment& environment,
                           const VRect& rect, SInt32 quality, SInt32 brightness)
{
    // The object's own picture decides the level, whichever texture is
    // drawn: its size is read from the picture, so that it is known from
    // the first pass on, before (or without) a load of its own.
    if (object.fLevelHeight == -1)
        ReadPictureSize(kPictureResourceType, object.fPictureID, kAnyResourceFile, object.fLevelWidth,
                        object.fLevelHeight);
    SInt32 high = kFullLevelSize << 16, low = kHalfLevelSize << 16;
    if (object.fLevelHeight != -1) {
        const SInt32 size = std::max(object.fLevelWidth, object.fLevelHeight);
        high = size << 16;
        low = (size / 2) << 16;
    }
    const VPoint northEast = Project(projector, object.fNorthEast);
    const VPoint southWest = Project(projector, object.fSouthWest);
    const SInt32 across = ManhattanSpan(ToPixels(northEast), ToPixels(southWest));
    if (across > kLargestPicture)
        return false;
    const VPoint middle{(northEast.v + southWest.v) >> 9, (northEast.h + southWest.h) >> 9};
    const SInt32 half = across / 2;
    const VRect square(middle.v - half, middle.h - half, middle.v + half + 1, middle.h + half + 1);
    if (IsEmptyVRect(IntersectVRects(square, rect)))
        return false;
    const auto toFixed16 = [](VPoint p) { return VPoint{p.v << 8, p.h << 8}; };
    const VPoint ne = toFixed16(northEast), sw = toFixed16(southWest);
    const VPoint nw = toFixed16(Project(projector, object.fNorthWest));
    const VPoint se = toFixed16(Project(projector, object.fSouthEast));
    const SInt32 extent = ManhattanSpan(ne, sw);
    const UInt8 level = PictureLevel(extent, quality, low, high);
    TPictTexture* texture = &object.fPicture;
    SInt16 pictureID = object.fPictureID;
    if (extent < kSharedPictureSize && GetMessierTextureMap() != nullptr) {
        texture = GetMessierTextureMap();
        pictureID = kMessierSharedPictureID;
    }
    environment.LockForDirectAccess();
    Boolean drawn = false;
    if (texture->LoadPicture(kPictureResourceType, pictureID, level, &environment, kAnyResourceFile)) {
        const VRect source = texture->GetTextureRect();
        const SInt32 sourceExtent = VRectExtent(source, true) + VRectExtent(source, false);
        if (sourceExtent > 0 && extent / sourceExtent <= kMostMagnification) {
            TexturedShape shape{};
            shape.destination = environment.GetPixMap();
            shape.destinationBase = environment.fBaseAddress;
            shape.a = ne;
            shape.b = nw;
            shape.c = se;
            shape.source = texture->GetTexturePixMap();
            shape.sourceBase = texture->GetTextureBase();
            shape.sourceRect = source;
            shape.sourceRows = texture->GetRowTable();
            shape.step = QualityStep(quality);
            shape.key = environment.ColourToPixel(RGBColor{0, 0, 0});
            shape.keyBlocks = texture->GetKeyBlocks();
            // Added to what lies below, dimmed by the brightness, where the
            // pixels allow it; copied without their black elsewhere.
            shape.mode = environment.GetBitDepthShift() >= 1 ? kTextureAddDimmed : kTextureKeyed;
            shape.brightness = brightness;
            FillTexturedTriangle(shape);
            drawn = true;
        }
        texture->ReleasePicture();
    }
    environment.UnlockDirectAccess();
    return drawn;
}

const std::vector<QDPoint>& MessierIconDots(UInt8 type)
{
    using Dots = std::vector<QDPoint>;
    static const Dots kSquare = {{-2, -2}, {-2, 0}, {-2, 2}, {0, 2}, {2, -2}, {0, -2}, {2, 2}, {2, 0}};
    static const Dots kByType[] = {
        {{0, 0}, {-4, -4}, {-4, 4}, {4, -4}, {4, 4}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1},
         {-2, -2}, {-2, 2}, {2, -2}, {2, 2}, {-3, -3}, {-3, 3}, {3, -3}, {3, 3}},
        {{0, 0}, {-2, -2}, {-2, 0}, {-2, 2}, {0, 2}, {2, -2}, {0, -2}, {2, 2}, {2, 0},
         {-1, -1}, {-1, 1}, {1, -1}, {1, 1}},
        kSquare,
        {{0, 0}, {-1, -1}},
        {{-2, -2}, {-2, 0}, {-2, 2}, {0, 2}, {2, -2}, {0, -2}, {2, 2}, {2, 0}, {-1, 1}, {1, -1}},
        {{-2, 0}, {-3, 1}, {0, 2}, {1, 3}, {0, -2}, {-1, -3}, {2, 0}, {3, -1}},
        {{0, 0}, {-2, -2}, {-3, 1}, {-3, -1}, {-2, 2}, {1, 3}, {-1, 3}, {2, -2}, {-1, -3}, {1, -3},
         {2, 2}, {3, -1}, {3, 1}},
        {{0, 0}, {-1, 1}, {-2, 2}, {-3, 1}, {-3, -1}, {-2, -2}, {1, -1}, {2, -2}, {3, -1}, {3, 1}, {2, 2}},
        {{0, 0}, {-1, -1}},
    };
    static const Dots kUnknown = {{0, 0}};
    return type < std::size(kByType) ? kByType[type] : kUnknown;
}

void DrawMessierIcon(UInt8 type, QDPoint point, SInt32 q, UInt32 pixel, TScreenEnvironment* environment,
                     const VRect& rect)
{
    for (const QDPoint& dot : MessierIconDots(type)) {
        const VPoint at{point.v + dot.v * q, point.h + dot.h * q};
        if (!VRectContains(rect, at))
            continue;
        if (environment != nullptr)
            environment->SetPixelValue(at.h, at.v, pixel);
        else
            gGDI.PaintEllipse(VRectToQDRect(VRect(at.v, at.h, at.v + q, at.h + q)));
    }
}
