// What the drawing calls share to put pixels on a port's device context: the
// conversion to client coordinates, the clip of the port, brushes from
// patterns, transfer modes, and the pixels a pen line covers.
#pragma once

#include "toolbox/TbDrawingTypes.h"

#include <windows.h>

// The Win32 region of a region record; nil for a nil record.
HRGN NativeRegion(RgnHandle region);

// The 8-bit colour of a 16-bit-per-component colour: each high byte.
COLORREF NativeColour(const RGBColor& colour);

// The binary raster operation of a transfer mode (R2_NOP for a mode that has
// none). Black is all ones to the Toolbox and all zeros to GDI, which is why
// an "or" of the pattern is a GDI "and".
int RasterOpForMode(SInt16 mode);

// A new brush that paints the pattern, set bits in the device context's text
// colour and clear bits in its background colour. A pattern of all set bits
// gives a solid brush of the text colour.
HBRUSH NewPatternBrush(const Pattern& pattern, COLORREF foreground);

// The pixels that a line from a to b covers with a pen of the size, which
// hangs below and to the right of each point, as a new region. A pen without
// width or height covers nothing.
HRGN NewLineRegion(POINT a, POINT b, int penWidth, int penHeight);

// A port's device context made ready for drawing calls: borrowed from the
// port's window when the port has none of its own, its state saved, and its
// clip narrowed to the port's clip and visible regions. Everything is put
// back when the object goes. Not ready when the port has nowhere to draw.
class TPortDrawing {
public:
    explicit TPortDrawing(PortPtr port);
    ~TPortDrawing();
    TPortDrawing(const TPortDrawing&) = delete;
    TPortDrawing& operator=(const TPortDrawing&) = delete;

    bool IsReady() const { return fDC != nullptr; }
    HDC DC() const { return fDC; }
    PortPtr Port() const { return fPort; }

    POINT ClientPoint(SInt32 h, SInt32 v) const;
    RECT ClientRect(const QDRect& rect) const;
    // A new Win32 region in client coordinates.
    HRGN NewClientRegion(RgnHandle region) const;

    // Narrows the clip further to a region or rectangle in client coordinates,
    // for the rest of this object's life.
    void ClipTo(HRGN clientRegion);
    void ClipTo(const RECT& clientRect);

    // Paints the region (client coordinates) with the pattern in the
    // colours, the mode deciding how it mixes with what is there.
    void Paint(HRGN clientRegion, const Pattern& pattern, const RGBColor& fore,
               const RGBColor& back, SInt16 mode);
    // The same with the port's pen pattern, colours and mode.
    void PaintWithPen(HRGN clientRegion);
    void Invert(HRGN clientRegion);

private:
    // Moves a client region to device coordinates, where GDI clips.
    void ToDevice(HRGN clientRegion) const;

    PortPtr fPort = nullptr;
    HDC fDC = nullptr;
    HWND fBorrowedFrom = nullptr;
    int fSavedState = 0;
};

// The pen's pattern of a port (black when it has none).
Pattern PenPatternOf(PortPtr port);
