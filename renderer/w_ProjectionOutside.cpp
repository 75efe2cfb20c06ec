// The part of a sky view that lies outside the projected sky disc, painted
// straight into a drawing target's pixels or through GDI regions on the
// drawing layer's device context.
#include "renderer/TProjector.h"

#include "renderer/TScreenEnvironment.h"
#include "renderer/TSkyCanvas.h"
#include "toolbox/TbPorts.h"
#include "toolkit/PelloryGDI.h"

#include <algorithm>
#include <cmath>
#include <windows.h>

namespace {

// The band shaded around the disc on paper, in pixels.
constexpr SInt32 kPrintBandWidth = 3000;
constexpr Pattern kLightGreyPattern{{0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22}};
constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
// The very dark red of the view beyond the sky on screen.
constexpr RGBColor kOutsideColour{0x0F0F, 0, 0};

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

// The whole numbers at or below and at or above a value within the range
// of SInt32, without the runtime's floor and ceil: their calls cost more
// than the rest of a row's arithmetic, and every row of a pass asks twice.
SInt32 FloorToInteger(double value)
{
    const SInt32 truncated = SInt32(value);
    return truncated - SInt32(double(truncated) > value);
}

SInt32 CeilToInteger(double value)
{
    const SInt32 truncated = SInt32(value);
    return truncated + SInt32(double(truncated) < value);
}

} // namespace

void TSkyDisc::GetColumns(SInt32 row, SInt32& first, SInt32& end) const
{
    const double dv = row + 0.5 - centre.v;
    const double squaredHalf = double(radius) * radius - dv * dv;
    first = end = centre.h;
    if (squaredHalf <= 0)
        return;
    const double half = std::sqrt(squaredHalf);
    first = FloorToInteger(centre.h - half - 0.5) + 1;
    end = CeilToInteger(centre.h + half - 0.5);
}

Boolean TStereographicProjection::GetBoundedSky(TSkyDisc& disc) const
{
    // Only a view zoomed out past the standard scale can show beyond the sky.
    if (!(fScale < GetStandardScale()))
        return false;
    disc = TSkyDisc{fProjectionCentre, SInt32(GetSkyRadius())};
    return true;
}

// Each row of the view less its sky, written straight into the target's
// pixels: most of the frame lies there, and the system's fill of a region
// that size costs several times a write of its memory.
void TStereographicProjection::FillOutsideDirectly(TScreenEnvironment& environment, const QDRect& view,
                                                   const TSkyDisc& disc) const
{
    environment.LockForDirectAccess();
    const UInt32 pixel = environment.ColourToPixel(kOutsideColour);
    for (SInt32 row = view.top; row < view.bottom; ++row) {
        SInt32 first = 0, end = 0;
        disc.GetColumns(row, first, end);
        environment.FillRowSpan(row, view.left, std::min<SInt32>(first, view.right), pixel);
        environment.FillRowSpan(row, std::max<SInt32>(end, view.left), view.right, pixel);
    }
    environment.UnlockDirectAccess();
}

void TStereographicProjection::FillOutsideProjection(TSkyCanvas* scene, TScreenEnvironment* environment,
                                                     const QDRect* view)
{
    TSkyDisc disc{};
    if (!GetBoundedSky(disc))
        return;
    const SInt32 radius = disc.radius;
    const VPoint centre = disc.centre;
    const Boolean printing = scene != nullptr && scene->fPrinting;
    if (!printing && environment != nullptr && environment->IsDrawingTarget()
        && environment->GetBitDepthShift() >= 1) {
        FillOutsideDirectly(*environment, *view, disc);
        return;
    }
    HDC dc = gGDI.GetCurrentDC();
    if (dc == nullptr)
        return;
    if (printing) {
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
    HBRUSH brush = CreateSolidBrush(
        PALETTERGB(kOutsideColour.red >> 8, kOutsideColour.green >> 8, kOutsideColour.blue >> 8));
    FillRgn(dc, outside, brush);
    DeleteObject(brush);
    DeleteObject(outside);
}
