// The part of a sky view that lies outside the projected sky disc, painted
// through GDI regions on the drawing layer's device context.
#include "renderer/TProjector.h"

#include "renderer/TSkyCanvas.h"
#include "toolbox/TbPorts.h"
#include "toolkit/PelloryGDI.h"

#include <algorithm>
#include <windows.h>

namespace {

// The band shaded around the disc on paper, in pixels.
constexpr SInt32 kPrintBandWidth = 3000;
constexpr Pattern kLightGreyPattern{{0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22}};
constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
// The very dark red of the view beyond the sky on screen.
constexpr COLORREF kOutsideColour = PALETTERGB(15, 0, 0);

SInt16 LimitTo16Bits(SInt32 value)
{
    return SInt16(std::clamp<SInt32>(value, -32767, 32767));
}

// The square around the centre, widened by extra pixels on every side.
QDRect SquareAround(VPoint centre, SInt32 radius)
{
    return QDRect{LimitTo16Bits(centre.v - radius), LimitTo16Bits(centre.h - radius),
                  LimitTo16Bits(centre.v + radius), LimitTo16Bits(centre.h + radius)};
}

// The area less the disc about the centre, in the device context's
// coordinates.
HRGN NewRegionOutsideDisc(HRGN area, VPoint centre, SInt32 radius)
{
    HRGN disc = CreateEllipticRgn(centre.h - radius, centre.v - radius, centre.h + radius,
                                  centre.v + radius);
    CombineRgn(area, area, disc, RGN_DIFF);
    DeleteObject(disc);
    if (PortPtr port = TbGetCurrentPort())
        OffsetRgn(area, -port->portRect.left, -port->portRect.top);
    return area;
}

} // namespace

void TStereographicProjection::FillOutsideProjection(TSkyCanvas* scene, const QDRect* view)
{
    // Only a view zoomed out past the standard scale can show beyond the sky.
    if (!(fScale < GetStandardScale()))
        return;
    HDC dc = gGDI.GetCurrentDC();
    if (dc == nullptr)
        return;
    const SInt32 radius = SInt32(GetSkyRadius());
    const VPoint centre = fProjectionCentre;
    if (scene != nullptr && scene->fPrinting) {
        // Dark on white: a grey band just outside the disc, then its rim.
        const SInt32 outer = radius + kPrintBandWidth;
        HRGN band = NewRegionOutsideDisc(
            CreateEllipticRgn(centre.h - outer, centre.v - outer, centre.h + outer, centre.v + outer),
            centre, radius);
        gGDI.SetForegroundColor(kBlack);
        gGDI.SetBackgroundColor(kWhite);
        const int state = gGDI.SaveDeviceContext();
        ExtSelectClipRgn(dc, band, RGN_AND);
        gGDI.FillRectWithPattern(*view, kLightGreyPattern);
        gGDI.RestoreDeviceContext(state);
        DeleteObject(band);
        gGDI.ResetPen();
        gGDI.OutlineEllipse(SquareAround(centre, radius));
        return;
    }
    HRGN outside = NewRegionOutsideDisc(CreateRectRgn(view->left, view->top, view->right, view->bottom),
                                        centre, radius);
    HBRUSH brush = CreateSolidBrush(kOutsideColour);
    FillRgn(dc, outside, brush);
    DeleteObject(brush);
    DeleteObject(outside);
}
