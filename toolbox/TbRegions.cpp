/*
 * Keeps regions as handles whose record holds a GDI region and a 16-bit bounding box. The GDI
 * region carries the actual pixels; the box is derived from it, so the calls that change the
 * pixels finish with UpdateBox. Calls given an unusable region do nothing or answer as if it were
 * empty. Painting, framing and inverting turn the region into client coordinates of the current
 * port first and delete that temporary copy afterwards.
 */
#include "toolbox/TbRegions.h"

#include "toolbox/TbMemory.h"
#include "toolbox/TbPorts.h"
#include "toolbox/w_TbPortDrawing.h"

#include <algorithm>

namespace {

// GDI coordinates are wider than the box's fields; 40000 becomes 32767 instead of wrapping to a
// negative number.
SInt16 Clamp16(LONG value)
{
    return SInt16(std::clamp<LONG>(value, -32768, 32767));
}

// Brings the bounding box in line with the pixels after every change.
void UpdateBox(RgnHandle region)
{
    RECT box;
    if (GetRgnBox(NativeRegion(region), &box) == NULLREGION || box.left >= box.right ||
        box.top >= box.bottom) {
        (**region).rgnBBox = QDRect{0, 0, 0, 0};
        // Gives an empty region one form, with its box at zero as well.
        SetRectRgn(NativeRegion(region), 0, 0, 0, 0);
        return;
    }
    (**region).rgnBBox = QDRect{Clamp16(box.top), Clamp16(box.left), Clamp16(box.bottom),
                                Clamp16(box.right)};
}

bool Usable(RgnHandle region)
{
    return NativeRegion(region) != nullptr;
}

// The result may be one of the two sources, as CombineRgn allows that. When one of the three is
// unusable, the result keeps its old pixels.
void Combine(RgnHandle a, RgnHandle b, RgnHandle result, int operation)
{
    if (!Usable(a) || !Usable(b) || !Usable(result))
        return;
    CombineRgn(NativeRegion(result), NativeRegion(a), NativeRegion(b), operation);
    UpdateBox(result);
}

} // namespace

RgnHandle TbNewRegion()
{
    auto region = reinterpret_cast<RgnHandle>(TbNewHandle(sizeof(RegionRecord)));
    if (region == nullptr)
        return nullptr;
    HRGN native = CreateRectRgn(0, 0, 0, 0);
    // Without its GDI region the record is of no use, so the handle is given back rather than
    // returned half made.
    if (native == nullptr) {
        TbDisposeHandle(reinterpret_cast<Handle>(region));
        return nullptr;
    }
    (**region).nativeRegion = reinterpret_cast<HRGN__*>(native);
    (**region).rgnBBox = QDRect{0, 0, 0, 0};
    return region;
}

void TbDisposeRegion(RgnHandle region)
{
    if (region == nullptr)
        return;
    // The GDI region goes first, because the record in the handle is where it is found.
    if (HRGN native = NativeRegion(region))
        DeleteObject(native);
    TbDisposeHandle(reinterpret_cast<Handle>(region));
}

void TbSetRegionToRect(RgnHandle region, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom)
{
    if (!Usable(region))
        return;
    // A rectangle without width or height, or turned inside out, gives an empty region: left 10
    // and right 10 hold no pixels.
    if (left < right && top < bottom)
        SetRectRgn(NativeRegion(region), left, top, right, bottom);
    else
        SetRectRgn(NativeRegion(region), 0, 0, 0, 0);
    UpdateBox(region);
}

void TbRectToRegion(RgnHandle region, const QDRect* rect)
{
    TbSetRegionToRect(region, rect->left, rect->top, rect->right, rect->bottom);
}

void TbClearRegion(RgnHandle region)
{
    TbSetRegionToRect(region, 0, 0, 0, 0);
}

void TbCopyRegion(RgnHandle source, RgnHandle destination)
{
    if (!Usable(source) || !Usable(destination))
        return;
    CombineRgn(NativeRegion(destination), NativeRegion(source), nullptr, RGN_COPY);
    UpdateBox(destination);
}

void TbUnionRegions(RgnHandle a, RgnHandle b, RgnHandle result)
{
    Combine(a, b, result, RGN_OR);
}

void TbIntersectRegions(RgnHandle a, RgnHandle b, RgnHandle result)
{
    Combine(a, b, result, RGN_AND);
}

// The order counts: what remains is a without the pixels of b.
void TbSubtractRegions(RgnHandle a, RgnHandle b, RgnHandle result)
{
    Combine(a, b, result, RGN_DIFF);
}

void TbOffsetRegion(RgnHandle region, SInt16 dh, SInt16 dv)
{
    if (!Usable(region))
        return;
    OffsetRgn(NativeRegion(region), dh, dv);
    // The box is read back from the moved pixels, not shifted itself, so it is clamped when they
    // pass the 16-bit range.
    UpdateBox(region);
}

Boolean TbIsRegionEmpty(RgnHandle region)
{
    RECT box;
    return !Usable(region) || GetRgnBox(NativeRegion(region), &box) == NULLREGION;
}

// One shared pixel is enough; an empty rectangle touches nothing.
Boolean TbRectTouchesRegion(const QDRect* rect, RgnHandle region)
{
    if (!Usable(region) || rect->left >= rect->right || rect->top >= rect->bottom)
        return false;
    const RECT native{rect->left, rect->top, rect->right, rect->bottom};
    return RectInRegion(NativeRegion(region), &native) != FALSE;
}

Boolean TbPointInRegion(QDPoint point, RgnHandle region)
{
    return Usable(region) && PtInRegion(NativeRegion(region), point.h, point.v) != FALSE;
}

namespace {

// The pixels of the region that lie within the pen's width of its edge: the
// region less the pixels whose neighbours up to the pen's width away on
// either side, and up to its height above and below, are all inside.
HRGN NewInsideEdge(HRGN region, int penWidth, int penHeight)
{
    HRGN inner = CreateRectRgn(0, 0, 0, 0);
    HRGN moved = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(inner, region, nullptr, RGN_COPY);
    // Keeps a pixel only if the one lying (-dh, -dv) from it is in the region too.
    auto keepWhereAlsoInsideAt = [&](int dh, int dv) {
        CombineRgn(moved, region, nullptr, RGN_COPY);
        OffsetRgn(moved, dh, dv);
        CombineRgn(inner, inner, moved, RGN_AND);
    };
    // Each distance is tested, not just the full width, so that a gap narrower than the pen is
    // noticed. For a region from x 0 to 10 and a pen 2 wide, the pixels from 2 to 8 remain inside,
    // and the edge is 0 to 2 and 8 to 10.
    for (int k = 1; k <= penWidth; ++k) {
        keepWhereAlsoInsideAt(k, 0);
        keepWhereAlsoInsideAt(-k, 0);
    }
    for (int k = 1; k <= penHeight; ++k) {
        keepWhereAlsoInsideAt(0, k);
        keepWhereAlsoInsideAt(0, -k);
    }
    // The inside is replaced by its opposite, the edge, in the same GDI region, which the caller
    // must delete.
    CombineRgn(inner, region, inner, RGN_DIFF);
    DeleteObject(moved);
    return inner;
}

} // namespace

void TbPaintRegion(RgnHandle region)
{
    PortPtr port = TbGetCurrentPort();
    TPortDrawing drawing(port);
    // The port's fields are read only once the drawing is known to be ready.
    if (!drawing.IsReady() || !Usable(region) || port->pnVis < 0)
        return;
    HRGN client = drawing.NewClientRegion(region);
    drawing.PaintWithPen(client);
    DeleteObject(client);
}

void TbFrameRegion(RgnHandle region)
{
    PortPtr port = TbGetCurrentPort();
    TPortDrawing drawing(port);
    // A pen without width or height draws no frame.
    if (!drawing.IsReady() || !Usable(region) || port->pnVis < 0 || port->pnSize.h <= 0 ||
        port->pnSize.v <= 0)
        return;
    HRGN client = drawing.NewClientRegion(region);
    // The edge is cut from the region itself, so the frame does not reach outside it.
    HRGN edge = NewInsideEdge(client, port->pnSize.h, port->pnSize.v);
    drawing.PaintWithPen(edge);
    DeleteObject(edge);
    DeleteObject(client);
}

// Works without the pen: neither pnVis nor the pen size is looked at, so a hidden pen does not
// prevent it.
void TbInvertRegion(RgnHandle region)
{
    TPortDrawing drawing(TbGetCurrentPort());
    if (!drawing.IsReady() || !Usable(region))
        return;
    HRGN client = drawing.NewClientRegion(region);
    drawing.Invert(client);
    DeleteObject(client);
}
