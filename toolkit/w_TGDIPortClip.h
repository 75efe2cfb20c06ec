// Narrows a device context's clip to a port's clip and visible regions for
// the length of one drawing call, then gives the DC its own clip back.
#pragma once

#include "toolbox/TbDrawingTypes.h"

#include <windows.h>

// Panes focus by narrowing the port's clip region, and updates by narrowing
// its visible region; GDI knows neither, so without this a pane would draw
// over its neighbours and outside its frame. Only the clip is saved: a saved
// DC state would also take back the pens and brushes the caller selects.
class TGDIPortClip {
public:
    // Nothing happens without a DC or a port, or without regions.
    TGDIPortClip(HDC dc, PortPtr port);
    // For a call that touches nothing outside drawn (logical units): where
    // the regions come to a rectangle holding it, the clip would cut
    // nothing and is left alone, for each narrowing makes GDI work out the
    // DC's clip again, at a cost near that of drawing a small shape.
    TGDIPortClip(HDC dc, PortPtr port, const RECT& drawn);
    ~TGDIPortClip();
    TGDIPortClip(const TGDIPortClip&) = delete;
    TGDIPortClip& operator=(const TGDIPortClip&) = delete;

    // What the port's regions leave of a DC's drawing: nothing more than
    // the DC's own clip; a rectangle, given in the DC's logical units (empty
    // when nothing is left); or a shape only a region can hold (or a DC
    // whose units are not pixels offset from the device's).
    enum ELimit { kNoLimit, kRectangle, kRegion };
    static ELimit CommonRect(HDC dc, PortPtr port, RECT& outRect);

private:
    void Narrow(HDC dc, PortPtr port, ELimit limit, const RECT& common);
    // A region in the port's local coordinates, moved by (dx, dy) to device
    // units, is intersected with the clip.
    void NarrowTo(HRGN local, int dx, int dy);

    HDC fDC = nullptr;
    HRGN fSaved = nullptr;
    bool fHadClip = false;
};
