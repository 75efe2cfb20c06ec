/*
 * Fits a moon's shadow to the size the Moon is drawn at, then darkens disc pixels one circle at a
 * time. The adjustment rewrites the spot in place, so it has to come before painting and be
 * applied once per spot. Painting takes its radius separately from the spot.
 */
#include "renderer/UShadowSpots.h"

#include "renderer/TScreenEnvironment.h"
#include "renderer/UBodyDiscs.h"

#include <algorithm>
#include <cmath>

namespace {

// The Moon counts as magnified once it is drawn this many pixels off.
constexpr double kMagnifiedMoonSlack = 2;

SInt32 RoundedPixels(SInt32 fixed)
{
    return (fixed + 0x8000) >> 16;
}

} // namespace

void AdjustShadowForMagnifiedMoon(TShadowSpot& spot, SInt32 discV, SInt32 discH, SInt32 drawnDiameter,
                                  double trueDiameter)
{
    if (!(std::fabs(drawnDiameter - trueDiameter) > kMagnifiedMoonSlack) || !(trueDiameter > 0))
        return;
    double oh = (spot.fH - discH * 256.0) / 256, ov = (spot.fV - discV * 256.0) / 256;
    const double distance = std::hypot(oh, ov);
    const double f = drawnDiameter / trueDiameter;
    spot.fUmbra = SInt32(spot.fUmbra * f);
    spot.fPenumbra = SInt32(spot.fPenumbra * f);
    const double penumbra = RoundedPixels(spot.fPenumbra);
    const double reach = penumbra + drawnDiameter / 2;
    // Spots beyond 2 * penumbra + drawnDiameter / 2, with the penumbra already grown, stay put;
    // nearer ones move by f but stop at that limit. Drawn 40, true 20 and a grown penumbra of 6
    // give a limit of 32: distance 10 becomes 20, 18 becomes 32, 40 stays.
    if (distance - reach < penumbra) {
        const double scale = f * distance - reach < penumbra || !(distance > 0) ? f : (2 * penumbra + drawnDiameter / 2) / distance;
        oh *= scale;
        ov *= scale;
    }
    spot.fH = SInt32(256 * oh + discH * 256.0);
    spot.fV = SInt32(256 * ov + discV * 256.0);
}

void PaintShadowCircle(TScreenEnvironment& target, const TDiscShape& disc, const TShadowSpot& spot, SInt32 radius,
                       const TShadowShade& shade)
{
    if (radius <= 0)
        return;
    const double r = std::max(1, RoundedPixels(radius));
    const double h = spot.fH / 256.0, v = spot.fV / 256.0;
    for (SInt32 y = SInt32(std::ceil(v - r)); y <= SInt32(std::floor(v + r)); ++y) {
        for (SInt32 x = SInt32(std::ceil(h - r)); x <= SInt32(std::floor(h + r)); ++x) {
            const double dh = x - h, dv = y - v;
            const double ch = x - disc.fH, cv = y - disc.fV;
            if (dh * dh + dv * dv > r * r || ch * ch + cv * cv > disc.fRadius * disc.fRadius)
                continue;
            Ptr address = nullptr;
            // This reads the pixel as it is now, so one darkened by an earlier circle is compared
            // with fDark by its darkened value.
            const UInt32 seen = target.GetPixelValue(x, y, &address);
            if (address != nullptr)
                target.SetPixelValue(x, y, seen == shade.fDark ? shade.fOnDark : shade.fOnLit);
        }
    }
}
