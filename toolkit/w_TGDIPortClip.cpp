#include "toolkit/w_TGDIPortClip.h"

#include "toolbox/w_TbPortDrawing.h"

#include <initializer_list>

TGDIPortClip::TGDIPortClip(HDC dc, PortPtr port)
{
    if (dc == nullptr || port == nullptr)
        return;
    fDC = dc;
    fSaved = CreateRectRgn(0, 0, 0, 0);
    fHadClip = fSaved != nullptr && GetClipRgn(fDC, fSaved) == 1;
    // The regions are local to the port, GDI clips in device units: a local
    // point is its client point plus the viewport's origin.
    POINT origin{0, 0};
    LPtoDP(fDC, &origin, 1);
    for (RgnHandle limit : {port->clipRgn, port->visRgn})
        NarrowTo(NativeRegion(limit), origin.x - port->portRect.left, origin.y - port->portRect.top);
}

TGDIPortClip::~TGDIPortClip()
{
    if (fDC == nullptr)
        return;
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
    CombineRgn(device, local, nullptr, RGN_COPY);
    OffsetRgn(device, dx, dy);
    ExtSelectClipRgn(fDC, device, RGN_AND);
    DeleteObject(device);
}
