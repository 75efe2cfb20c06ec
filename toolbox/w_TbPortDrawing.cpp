/*
 * Puts pixels on a port's device context through GDI. The constructor of TPortDrawing finds or
 * borrows the context, saves its state and narrows its clip; the painting methods then take client
 * coordinates, and the destructor undoes the set-up. Paint is the centre: it turns a pattern into
 * a brush, clips to the region and fills the region's box with the raster operation of the mode.
 * Regions and brushes from the New functions belong to the caller, who deletes them.
 */
#include "toolbox/w_TbPortDrawing.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

HRGN NativeRegion(RgnHandle region)
{
    return region != nullptr && *region != nullptr ? reinterpret_cast<HRGN>((**region).nativeRegion)
                                                   : nullptr;
}

COLORREF NativeColour(const RGBColor& colour)
{
    return RGB(colour.red >> 8, colour.green >> 8, colour.blue >> 8);
}

int RasterOpForMode(SInt16 mode)
{
    // Modes 8 to 15 map as 0 to 7 do. With black as 0, R2_NOTXORPEN for mode 2 inverts the screen
    // under a black pen, NOT(0 XOR d) = NOT d, and keeps it under a white one.
    switch (mode) {
    case 0: case 8: return R2_COPYPEN;
    case 1: case 9: case 35: return R2_MASKPEN;
    case 2: case 10: return R2_NOTXORPEN;
    case 3: case 11: return R2_MERGENOTPEN;
    case 4: case 12: return R2_NOTCOPYPEN;
    case 5: case 13: return R2_MASKNOTPEN;
    case 6: case 14: return R2_XORPEN;
    case 7: case 15: return R2_MERGEPEN;
    default: return R2_NOP;
    }
}

HBRUSH NewPatternBrush(const Pattern& pattern, COLORREF foreground)
{
    if (std::all_of(pattern.pat, pattern.pat + 8, [](UInt8 row) { return row == 0xFF; }))
        return CreateSolidBrush(foreground);
    // A monochrome pattern brush paints clear bits in the text colour, so the
    // rows go in inverted; each row of the bitmap takes 16 bits.
    BYTE rows[16] = {};
    // Only the even bytes are filled: a row 8 pixels wide uses the first byte of its 16 bits. A
    // pattern row of 0xF0 goes in as 0x0F.
    for (int i = 0; i < 8; ++i)
        rows[2 * i] = BYTE(~pattern.pat[i]);
    HBITMAP bits = CreateBitmap(8, 8, 1, 1, rows);
    if (bits == nullptr)
        return nullptr;
    HBRUSH brush = CreatePatternBrush(bits);
    // The brush keeps its own copy of the pattern, so the bitmap can go at once.
    DeleteObject(bits);
    return brush;
}

namespace {

void AddRect(HRGN to, int left, int top, int right, int bottom)
{
    HRGN strip = CreateRectRgn(left, top, right, bottom);
    if (strip == nullptr)
        return;
    CombineRgn(to, to, strip, RGN_OR);
    DeleteObject(strip);
}

} // namespace

HRGN NewLineRegion(POINT a, POINT b, int penWidth, int penHeight)
{
    HRGN covered = CreateRectRgn(0, 0, 0, 0);
    if (covered == nullptr || penWidth <= 0 || penHeight <= 0)
        return covered;
    // Steep lines are walked along y: swap the axes, walk, swap back when
    // adding each run, so that every run is one rectangle.
    const bool steep = std::abs(b.y - a.y) > std::abs(b.x - a.x);
    if (steep) {
        std::swap(a.x, a.y);
        std::swap(b.x, b.y);
        std::swap(penWidth, penHeight);
    }
    if (a.x > b.x)
        std::swap(a, b);
    // Here dy is at most dx, so one addition of dx brings a negative error back to 0 or more, and
    // y moves at most one step per x. From (0,0) to (4,2) with a 1 by 1 pen, error starts at 2 and
    // falls below 0 at x = 1 and x = 3: the runs are 0-1 in row 0, 2-3 in row 1 and 4 in row 2.
    const int dx = b.x - a.x, dy = std::abs(b.y - a.y), step = a.y < b.y ? 1 : -1;
    int error = dx / 2, y = a.y, runStart = a.x;
    for (int x = a.x; x <= b.x; ++x) {
        error -= dy;
        const bool nextRow = error < 0;
        // The last point closes its run even without a row change; a line whose ends coincide gets
        // its single rectangle this way.
        if (nextRow || x == b.x) {
            if (steep)
                AddRect(covered, y, runStart, y + penWidth, x + penHeight);
            else
                AddRect(covered, runStart, y, x + penWidth, y + penHeight);
            runStart = x + 1;
        }
        if (nextRow) {
            y += step;
            error += dx;
        }
    }
    return covered;
}

Pattern PenPatternOf(PortPtr port)
{
    Pattern pattern{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    if (port != nullptr && port->pnPixPat != nullptr && *port->pnPixPat != nullptr)
        pattern = (**port->pnPixPat).pat1Data;
    return pattern;
}

TPortDrawing::TPortDrawing(PortPtr port) : fPort(port)
{
    if (port == nullptr)
        return;
    HDC dc = reinterpret_cast<HDC>(port->nativeDC);
    if (dc == nullptr && port->nativeWindow != nullptr) {
        fBorrowedFrom = reinterpret_cast<HWND>(port->nativeWindow);
        dc = GetDC(fBorrowedFrom);
    }
    if (dc == nullptr)
        return;
    // Set before the clip loop, because ClipTo does nothing without a context.
    fDC = dc;
    fSavedState = SaveDC(fDC);
    // Drawing stays within the clip and visible regions; a port without
    // either is not limited by it.
    for (RgnHandle limit : {port->clipRgn, port->visRgn}) {
        // A nil region must be skipped: NewClientRegion would answer an empty region for it, and
        // the clip would shut out all drawing.
        if (NativeRegion(limit) == nullptr)
            continue;
        HRGN client = NewClientRegion(limit);
        ClipTo(client);
        DeleteObject(client);
    }
}

TPortDrawing::~TPortDrawing()
{
    if (fDC == nullptr)
        return;
    // The state goes back before the release; a context that belongs to the port is restored but
    // not released.
    RestoreDC(fDC, fSavedState);
    if (fBorrowedFrom != nullptr)
        ReleaseDC(fBorrowedFrom, fDC);
}

POINT TPortDrawing::ClientPoint(SInt32 h, SInt32 v) const
{
    return POINT{LONG(h - fPort->portRect.left), LONG(v - fPort->portRect.top)};
}

RECT TPortDrawing::ClientRect(const QDRect& rect) const
{
    const POINT topLeft = ClientPoint(rect.left, rect.top);
    const POINT bottomRight = ClientPoint(rect.right, rect.bottom);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

HRGN TPortDrawing::NewClientRegion(RgnHandle region) const
{
    HRGN client = CreateRectRgn(0, 0, 0, 0);
    if (client == nullptr)
        return nullptr;
    if (HRGN native = NativeRegion(region)) {
        CombineRgn(client, native, nullptr, RGN_COPY);
        OffsetRgn(client, -fPort->portRect.left, -fPort->portRect.top);
    }
    return client;
}

void TPortDrawing::ToDevice(HRGN clientRegion) const
{
    // Clip regions are in device units; the caller's viewport may be moved.
    POINT origin{0, 0};
    LPtoDP(fDC, &origin, 1);
    OffsetRgn(clientRegion, origin.x, origin.y);
}

void TPortDrawing::ClipTo(HRGN clientRegion)
{
    if (fDC == nullptr || clientRegion == nullptr)
        return;
    HRGN device = CreateRectRgn(0, 0, 0, 0);
    if (device == nullptr)
        return;
    // Works on a copy, so the caller's region keeps its client coordinates and can be used again.
    // RGN_AND can only shrink the clip.
    CombineRgn(device, clientRegion, nullptr, RGN_COPY);
    ToDevice(device);
    ExtSelectClipRgn(fDC, device, RGN_AND);
    DeleteObject(device);
}

void TPortDrawing::ClipTo(const RECT& clientRect)
{
    HRGN region = CreateRectRgnIndirect(&clientRect);
    ClipTo(region);
    if (region != nullptr)
        DeleteObject(region);
}

void TPortDrawing::Paint(HRGN clientRegion, const Pattern& pattern, const RGBColor& fore,
                         const RGBColor& back, SInt16 mode)
{
    RECT box;
    if (fDC == nullptr || clientRegion == nullptr || GetRgnBox(clientRegion, &box) == NULLREGION)
        return;
    HBRUSH brush = NewPatternBrush(pattern, NativeColour(fore));
    if (brush == nullptr)
        return;
    // The region becomes the clip, and a rectangle over it is filled: unlike
    // the region calls, a rectangle mixes its colours by the raster operation.
    const int state = SaveDC(fDC);
    ClipTo(clientRegion);
    SelectObject(fDC, brush);
    SelectObject(fDC, GetStockObject(NULL_PEN));
    SetTextColor(fDC, NativeColour(fore));
    SetBkColor(fDC, NativeColour(back));
    SetROP2(fDC, RasterOpForMode(mode));
    // A rectangle without a pen leaves out its last column and row.
    Rectangle(fDC, box.left, box.top, box.right + 1, box.bottom + 1);
    // Restoring takes the brush out of the context, which must happen before it is deleted, and
    // also lifts the clip to this region.
    RestoreDC(fDC, state);
    DeleteObject(brush);
}

void TPortDrawing::PaintWithPen(HRGN clientRegion)
{
    Paint(clientRegion, PenPatternOf(fPort), fPort->fgColor, fPort->bkColor, fPort->pnMode);
}

void TPortDrawing::Invert(HRGN clientRegion)
{
    // Under the same clip, a second call with the region brings the old pixels back.
    if (fDC != nullptr && clientRegion != nullptr)
        InvertRgn(fDC, clientRegion);
}
