/*
 * Cuts a DC's clip down to what a port's clip and visible regions allow, and undoes it on
 * destruction. Both constructors ask CommonRect what the regions amount to and let Narrow apply
 * it, as one rectangle where possible and region by region otherwise. A null fDC marks an object
 * that changed nothing, and the destructor then leaves the DC alone.
 */
#include "toolkit/w_TGDIPortClip.h"

#include "toolbox/w_TbPortDrawing.h"

#include <initializer_list>

TGDIPortClip::TGDIPortClip(HDC dc, PortPtr port)
{
    if (dc == nullptr || port == nullptr)
        return;
    RECT common{};
    const ELimit limit = CommonRect(dc, port, common);
    if (limit != kNoLimit)
        Narrow(dc, port, limit, common);
}

TGDIPortClip::TGDIPortClip(HDC dc, PortPtr port, const RECT& drawn)
{
    if (dc == nullptr || port == nullptr)
        return;
    RECT common{};
    const ELimit limit = CommonRect(dc, port, common);
    // An empty drawn rectangle fails the last two tests, so it does not count as held and the clip
    // is narrowed.
    const bool holdsDrawn = limit == kRectangle && common.left <= drawn.left && drawn.right <= common.right &&
                            common.top <= drawn.top && drawn.bottom <= common.bottom &&
                            drawn.left < drawn.right && drawn.top < drawn.bottom;
    if (limit != kNoLimit && !holdsDrawn)
        Narrow(dc, port, limit, common);
}

void TGDIPortClip::Narrow(HDC dc, PortPtr port, ELimit limit, const RECT& common)
{
    fDC = dc;
    fSaved = CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn answers 1 only when the DC has a clip of its own; with none, fSaved stays empty
    // and must not be selected back.
    fHadClip = fSaved != nullptr && GetClipRgn(fDC, fSaved) == 1;
    // Each narrowing makes GDI work out the DC's clip again: rectangles
    // go in one.
    if (limit == kRectangle) {
        IntersectClipRect(fDC, common.left, common.top, common.right, common.bottom);
        return;
    }
    // The regions are local to the port, GDI clips in device units: a local
    // point is its client point plus the viewport's origin.
    POINT origin{0, 0};
    LPtoDP(fDC, &origin, 1);
    for (RgnHandle region : {port->clipRgn, port->visRgn})
        NarrowTo(NativeRegion(region), origin.x - port->portRect.left, origin.y - port->portRect.top);
}

TGDIPortClip::~TGDIPortClip()
{
    if (fDC == nullptr)
        return;
    // Selecting null removes the clip, which is the state of a DC that had none.
    SelectClipRgn(fDC, fHadClip ? fSaved : nullptr);
    if (fSaved != nullptr)
        DeleteObject(fSaved);
}

void TGDIPortClip::NarrowTo(HRGN local, int dx, int dy)
{
    if (local == nullptr)
        return;
    HRGN device = CreateRectRgn(0, 0, 0, 0);
    if (device == nullptr)
        return;
    // The offset is applied to a copy, since the region belongs to the port and must keep its
    // local coordinates.
    CombineRgn(device, local, nullptr, RGN_COPY);
    OffsetRgn(device, dx, dy);
    ExtSelectClipRgn(fDC, device, RGN_AND);
    DeleteObject(device);
}

TGDIPortClip::ELimit TGDIPortClip::CommonRect(HDC dc, PortPtr port, RECT& outRect)
{
    if (dc == nullptr || port == nullptr)
        return kNoLimit;
    if (GetMapMode(dc) != MM_TEXT || GetGraphicsMode(dc) != GM_COMPATIBLE)
        return kRegion;
    bool limited = false;
    for (RgnHandle region : {port->clipRgn, port->visRgn}) {
        HRGN local = NativeRegion(region);
        if (local == nullptr)
            continue;
        RECT box{};
        const int kind = GetRgnBox(local, &box);
        // One empty region leaves nothing to draw whatever the other holds, so the answer is an
        // empty rectangle and not kNoLimit.
        if (kind == NULLREGION) {
            outRect = RECT{0, 0, 0, 0};
            return kRectangle;
        }
        if (kind != SIMPLEREGION)
            return kRegion;
        // From the second region on, the box is cut by the first; two that do not meet give an
        // empty rectangle.
        if (limited)
            IntersectRect(&box, &box, &outRect);
        outRect = box;
        limited = true;
    }
    if (!limited)
        return kNoLimit;
    // Local to client units: with portRect.left at 10, a local left edge of 30 becomes 20.
    OffsetRect(&outRect, -port->portRect.left, -port->portRect.top);
    return kRectangle;
}
