/*
 * Builds the points of an orbit ring and draws the marker signs at the special ones. Each
 * constructor hands the point to the drawer, which fills in its place on the screen. The marker
 * classes share MarkerTriangle, which looks along the ring for the orbit's direction and lays out
 * its corners from that. The ring must be closed through fNext before a marker is drawn.
 */
#include "renderer/TOrbitPoint.h"

#include "renderer/TOrbitDrawer.h"
#include "astronomy/TPlanetPath.h"
#include "toolkit/LGDIPolygon.h"
#include "toolkit/PelloryGDI.h"

#include <cmath>
#include <initializer_list>

TOrbitPoint::TOrbitPoint(TOrbitDrawer& drawer, double anomaly, SInt16 kind)
    : fAnomaly(anomaly), fCosAnomaly(std::cos(anomaly)), fKind(kind)
{
    drawer.PlacePoint(*this);
}

Boolean TOrbitPoint::MarkerTriangle(const TOrbitDrawer& drawer, VPoint outCorners[3]) const
{
    if (!drawer.IsLarge() || !fDrawable || !VRectContains(drawer.fViewRect, fScreen))
        return false;
    // The orbit's direction: towards the first following point at least two
    // marker sizes away.
    const SInt32 reach = 2 * drawer.fMarkerSize * 256;
    const TOrbitPoint* ahead = fNext;
    // Coming back to this point means that the whole ring lies within reach, and then no marker is
    // drawn.
    for (SInt32 i = 0; i < drawer.CountPoints() && ahead != this; ++i, ahead = ahead->fNext) {
        if (ApproximateDistance(fSubpixel.h, fSubpixel.v, ahead->fSubpixel.h, ahead->fSubpixel.v) >= reach)
            break;
    }
    const double dh = ahead->fSubpixel.h - double(fSubpixel.h);
    const double dv = ahead->fSubpixel.v - double(fSubpixel.v);
    const double length = std::hypot(dh, dv);
    if (ahead == this || length == 0)
        return false;
    const double size = drawer.fMarkerSize;
    const double uh = dh / length, uv = dv / length;
    // For a direction to the right and a size of 5, the other corners lie 5 rows below and 10
    // columns to the right of the point.
    outCorners[0] = fScreen;
    outCorners[1] = VPoint{fScreen.v + SInt32(std::lround(uh * size)), fScreen.h - SInt32(std::lround(uv * size))};
    outCorners[2] = VPoint{fScreen.v + SInt32(std::lround(2 * uv * size)),
                           fScreen.h + SInt32(std::lround(2 * uh * size))};
    return true;
}

namespace {

void TraceTriangle(const VPoint corners[3])
{
    gGDI.MovePenTo(corners[0].h, corners[0].v);
    for (int i : {1, 2, 0})
        gGDI.DrawLineTo(corners[i].h, corners[i].v);
}

} // namespace

void TAscendingNodePoint::DrawMarker(const TOrbitDrawer& drawer) const
{
    VPoint corners[3];
    if (!MarkerTriangle(drawer, corners))
        return;
    LGDIPolygon polygon(false);
    TraceTriangle(corners);
    polygon.ClosePolygon();
    polygon.FillPolygon();
}

void TDescendingNodePoint::DrawMarker(const TOrbitDrawer& drawer) const
{
    VPoint corners[3];
    if (MarkerTriangle(drawer, corners))
        TraceTriangle(corners);
}

void TPerihelionPoint::DrawMarker(const TOrbitDrawer& drawer) const
{
    VPoint corners[3];
    if (!MarkerTriangle(drawer, corners))
        return;
    gGDI.SetPenThickness(2, 2);
    gGDI.MovePenTo(corners[0].h, corners[0].v);
    gGDI.DrawLineTo(corners[1].h, corners[1].v);
    // The thick pen must not carry over to what is drawn next.
    gGDI.ResetPen();
}
