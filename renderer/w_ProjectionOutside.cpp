// The part of a sky view that lies outside the projected sky disc, painted
// through GDI regions on the drawing layer's device context.
#include "renderer/TProjector.h"

#include "skyview/TScene.h"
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

} // namespace

void TStereographicProjection::FillOutsideProjection(TScene* scene, const QDRect* view)
{
    // Only a view zoomed out past the standard scale can show beyond the sky.
    if (!(fScale < GetStandardScale()))
        return;
    const SInt32 radius = SInt32(GetSkyRadius());
    if (scene != nullptr && scene->fPrinting) {
        // Dark on white: a grey band just outside the disc, then its rim.
        gGDI.SetPenThickness(kPrintBandWidth, kPrintBandWidth);
        gGDI.SetForegroundColor(kBlack);
        gGDI.SetBackgroundColor(kWhite);
        gGDI.ApplyPenState(kLightGreyPattern);
        gGDI.OutlineEllipse(SquareAround(fProjectionCentre, radius + kPrintBandWidth));
        gGDI.ResetPen();
        gGDI.OutlineEllipse(SquareAround(fProjectionCentre, radius));
        return;
    }
    HDC dc = gGDI.GetCurrentDC();
    if (dc == nullptr)
        return;
    HRGN outside = CreateRectRgn(view->left, view->top, view->right, view->bottom);
    HRGN disc = CreateEllipticRgn(fProjectionCentre.h - radius, fProjectionCentre.v - radius,
                                  fProjectionCentre.h + radius, fProjectionCentre.v + radius);
    CombineRgn(outside, outside, disc, RGN_DIFF);
    if (PortPtr port = TbGetCurrentPort())
        OffsetRgn(outside, -port->portRect.left, -port->portRect.top);
    HBRUSH brush = CreateSolidBrush(kOutsideColour);
    FillRgn(dc, outside, brush);
    DeleteObject(brush);
    DeleteObject(disc);
    DeleteObject(outside);
}
