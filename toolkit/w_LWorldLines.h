// Thin lines written straight into the pixels of an offscreen world, pixel
// for pixel where GDI's one-pixel solid pens put them: the system's own
// polylines cost several times the writes of their pixels.
#pragma once

#include "toolbox/TbDrawingTypes.h"

#include <windows.h>

#include <cstddef>

class LWorldLines {
public:
    // Draws each polyline (counts[i] points in turn from points, in the
    // DC's logical coordinates) in copy mode in the colour, both ends of
    // every line included, within the DC's clip. False, drawing nothing,
    // unless the DC is the port's offscreen world's, of 16 or 32 bits a
    // pixel, with plain mapping, a rectangular clip and an RGB colour.
    static bool DrawPolylines(HDC dc, PortPtr port, const POINT* points, const DWORD* counts, size_t polylines,
                              COLORREF colour);
};
