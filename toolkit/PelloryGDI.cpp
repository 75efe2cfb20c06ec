#include "toolkit/PelloryGDI.h"

#include "core/UDebugging.h"
#include "toolbox/TbDrawing.h"
#include "toolbox/w_TbPortDrawing.h"
#include "toolkit/LDrawingStateSavers.h"
#include "toolkit/LGDIPolygon.h"
#include "toolkit/LWindow.h"
#include "toolkit/SkyPalette.h"
#include "toolkit/StPictureWorld.h"
#include "toolkit/UScreenDepth.h"
#include "toolkit/w_LWorldLines.h"
#include "toolkit/w_TGDIPortClip.h"
#include "toolkit/w_TGDISelection.h"

#include <algorithm>

LGDIContext gGDI;

namespace {

constexpr SInt16 kColourIconDepth = 8;     // above this, icons come from the program file

bool IsSolid(const Pattern& pattern)
{
    return std::all_of(pattern.pat, pattern.pat + 8, [](UInt8 row) { return row == 0xFF; });
}

// A set pattern bit means foreground to the Toolbox, while a monochrome GDI
// pattern paints its clear bits in the text colour (the foreground) and its
// set bits in the background colour: the rows go in inverted.
HBRUSH NewInvertedPatternBrush(const Pattern& pattern)
{
    WORD rows[8];
    for (int i = 0; i < 8; ++i)
        rows[i] = WORD(UInt8(~pattern.pat[i]));
    HBITMAP bits = CreateBitmap(8, 8, 1, 1, rows);
    if (bits == nullptr)
        return nullptr;
    HBRUSH brush = CreatePatternBrush(bits);
    DeleteObject(bits);
    return brush;
}

Pattern PenPattern(PortPtr port)
{
    Pattern pattern{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    if (port == nullptr || port->pnPixPat == nullptr)
        return pattern;
    LSavedHandleLock lock(reinterpret_cast<Handle>(port->pnPixPat));
    if (*port->pnPixPat != nullptr)
        pattern = (**port->pnPixPat).pat1Data;
    return pattern;
}

HINSTANCE ProgramInstance()
{
    return GetModuleHandleA(nullptr);
}

void DrawToolboxIcon(SInt16 iconID, const QDRect& r)
{
    CIconHandle cicnHandle = TbGetColorIcon(iconID);
    SignalIf_(cicnHandle == NULL);
    if (cicnHandle != nullptr)
        TbPlotColorIcon(&r, cicnHandle);
    TbDisposeColorIcon(cicnHandle);
}

// Copies the top-left of a bitmap, of the given size in device units, to a
// client point of the target.
void CopyBitmap(HDC target, HBITMAP winBitmap, POINT at, SIZE size, LONG sourceTop = 0)
{
    HDC memory = CreateCompatibleDC(target);
    BOOL worked = memory != nullptr;
    SignalIfNot_(worked);
    if (memory == nullptr)
        return;
    HGDIOBJ before = SelectObject(memory, winBitmap);
    SetMapMode(memory, GetMapMode(target));
    // Width and height are distances: converted as the difference of two
    // points, so that a moved viewport origin does not change them.
    POINT corners[2] = {{0, 0}, {size.cx, size.cy}};
    DPtoLP(target, corners, 2);
    POINT source{0, sourceTop};
    DPtoLP(memory, &source, 1);
    worked = BitBlt(target, at.x, at.y, corners[1].x - corners[0].x, corners[1].y - corners[0].y, memory, source.x,
                    source.y, SRCCOPY);
    SignalIfNot_(worked);
    HGDIOBJ shouldBeWinBitMap = SelectObject(memory, before);
    SignalIfNot_(shouldBeWinBitMap == winBitmap);
    worked = DeleteDC(memory);
    SignalIfNot_(worked);
}

} // namespace

RGBColor ColourFromNative(COLORREF colour)
{
    return RGBColor{UInt16(GetRValue(colour) << 8), UInt16(GetGValue(colour) << 8),
                    UInt16(GetBValue(colour) << 8)};
}

LGDIContext::LGDIContext()
{
    // All-clear bits paint in the DC's text colour: a brush of whatever the
    // foreground colour is at the time of each fill.
    const WORD rows[8] = {};
    HBITMAP bits = CreateBitmap(8, 8, 1, 1, rows);
    fSolidBrush = CreatePatternBrush(bits);
    DeleteObject(bits);
}

LGDIContext::~LGDIContext()
{
    // At exit the DC may be gone already: it is forgotten, not touched.
    fCurrentDC = nullptr;
    fCurrentWindow = nullptr;
    DeleteObject(fSolidBrush);
}

// --- Target and port ------------------------------------------------------

void LGDIContext::SetDrawingTarget(HWND window, HDC dc)
{
    if (window == fCurrentWindow && dc == fCurrentDC)
        return;
    LetGoOfDC();
    fCurrentWindow = window;
    fCurrentDC = dc;
    if (dc != nullptr && GetPolyFillMode(dc) != WINDING)
        SetPolyFillMode(dc, WINDING);
    MarkAllDirty();
}

void LGDIContext::ReleaseDrawingTarget(HDC dc)
{
    if (dc == fCurrentDC)
        SetDrawingTarget(nullptr, nullptr);
}

int LGDIContext::SaveDeviceContext()
{
    // The saved state must not hold the layer's objects: they are deleted
    // long before a restore could select them again.
    LetGoOfDC();
    return SaveDC(fCurrentDC);
}

void LGDIContext::ClipToRect(const QDRect& rect)
{
    HRGN region = CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
    SelectClipRgn(fCurrentDC, region);
    DeleteObject(region);
}

void LGDIContext::RestoreDeviceContext(int state)
{
    LetGoOfDC();
    const BOOL worked = RestoreDC(fCurrentDC, state);
    SignalIfNot_(worked);
    // The restored state holds none of the layer's objects: all are made
    // again on next use.
    MarkAllDirty();
}

void LGDIContext::LetGoOfDC()
{
    if (fCurrentDC != nullptr) {
        SelectObject(fCurrentDC, GetStockObject(NULL_PEN));
        SelectObject(fCurrentDC, GetStockObject(NULL_BRUSH));
        if (fHoldsDCFont)
            SelectObject(fCurrentDC, fFontBefore);
    }
    if (fMadePen != nullptr)
        DeleteObject(fMadePen);
    if (fMadeBrush != nullptr)
        DeleteObject(fMadeBrush);
    fMadePen = nullptr;
    fMadeBrush = nullptr;
    fFontBefore = nullptr;
    fHoldsDCFont = false;
    ForgetFontMetrics();
    MarkAllDirty();
}

void LGDIContext::MarkAllDirty()
{
    fFontDirty = fTextColourDirty = fBrushDirty = fPenDirty = true;
}

void LGDIContext::OpenDrawingPort(PortPtr port)
{
    TbOpenPort(port);
    fCurrentPort = port;
}

void LGDIContext::SetCurrentPort(PortPtr port)
{
    TbSetPort(port);
    fCurrentPort = port;
}

PortPtr LGDIContext::GetCurrentPort()
{
    fCurrentPort = TbGetCurrentPort();
    return fCurrentPort;
}

void LGDIContext::SetCurrentWorld(PortPtr port, DeviceHandle device)
{
    TbSetCurrentWorld(port, device);
    fCurrentPort = port;
}

void LGDIContext::GetCurrentWorld(PortPtr* port, DeviceHandle* device)
{
    TbGetCurrentWorld(port, device);
}

PortPtr LGDIContext::Port() const
{
    return TbGetCurrentPort();
}

POINT LGDIContext::ClientPoint(SInt32 h, SInt32 v) const
{
    const PortPtr port = Port();
    if (port == nullptr)
        return POINT{LONG(h), LONG(v)};
    return POINT{LONG(h - port->portRect.left), LONG(v - port->portRect.top)};
}

RECT LGDIContext::ClientRect(const QDRect& r) const
{
    const POINT topLeft = ClientPoint(r.left, r.top);
    const POINT bottomRight = ClientPoint(r.right, r.bottom);
    return RECT{topLeft.x, topLeft.y, bottomRight.x + 1, bottomRight.y + 1};
}

RGBColor LGDIContext::ForegroundColour() const
{
    RGBColor colour;
    TbGetForeColor(&colour);
    return colour;
}

// --- Pen and colours ---------------------------------------------------------

void LGDIContext::SetForegroundColor(const RGBColor& colour)
{
    TbSetForeColor(&colour);
    fTextColourDirty = fPenDirty = fBrushDirty = true;
    if (fCurrentDC == nullptr)
        return;
    SetTextColor(fCurrentDC, ColourToPaletteRGB(colour));
    fTextColourDirty = false;
}

void LGDIContext::SetBackgroundColor(const RGBColor& colour)
{
    TbSetBackColor(&colour);
    if (fCurrentDC != nullptr)
        SetBkColor(fCurrentDC, ColourToPaletteRGB(colour));
}

void LGDIContext::GetBackgroundColor(RGBColor& colour) const
{
    colour = fCurrentDC != nullptr ? ColourFromNative(GetBkColor(fCurrentDC)) : RGBColor{0, 0, 0};
}

void LGDIContext::SetPenThickness(SInt16 width, SInt16 height)
{
    TbSetPenSize(width, height);
    fPenDirty = true;
}

void LGDIContext::HideDrawingPen()
{
    TbHidePen();
    fPenDirty = true;
}

void LGDIContext::ShowDrawingPen()
{
    TbShowPen();
    fPenDirty = true;
}

void LGDIContext::SetPenTransferMode(SInt16 mode)
{
    TbSetPenMode(mode);
    if (fCurrentDC != nullptr)
        SetROP2(fCurrentDC, RasterOpOfMode(mode));
}

void LGDIContext::ApplyPenState(const Pattern& pattern)
{
    TbSetPenPattern(&pattern);
    fBrushDirty = true;
}

void LGDIContext::ResetPen()
{
    TbResetPen();
    if (fCurrentDC != nullptr) {
        SetROP2(fCurrentDC, R2_COPYPEN);
        SetBkMode(fCurrentDC, OPAQUE);
    }
    fBrushDirty = fPenDirty = true;
}

int LGDIContext::RasterOpOfMode(SInt16 mode)
{
    return RasterOpForMode(mode);
}

int LGDIContext::PenWidth()
{
    PenState state;
    TbGetPenState(&state);
    return std::max(0, (state.pnSize.v + state.pnSize.h) / 2);
}

bool LGDIContext::HasThinPen()
{
    return PenWidth() <= 1;
}

void LGDIContext::MakePenIfDirty()
{
    if (!fPenDirty || fCurrentDC == nullptr)
        return;
    const int width = PenWidth();
    const COLORREF colour = ColourToPaletteRGB(ForegroundColour());
    fPenDirty = false;
    // Shapes and their labels take turns setting the colour: a pen like the
    // one still selected is kept rather than made again for each shape.
    if (fMadePen != nullptr && width == fMadePenWidth && colour == fMadePenColour &&
        GetCurrentObject(fCurrentDC, OBJ_PEN) == fMadePen)
        return;
    HPEN pen = CreatePen(PS_SOLID, width, colour);
    SelectObject(fCurrentDC, pen);
    if (fMadePen != nullptr)
        DeleteObject(fMadePen);
    fMadePen = pen;
    fMadePenWidth = width;
    fMadePenColour = colour;
}

void LGDIContext::MakeBrushIfDirty()
{
    // Brushes paint in the text colour, so it must be the foreground's.
    ApplyTextColorIfDirty();
    if (!fBrushDirty || fCurrentDC == nullptr)
        return;
    const Pattern pattern = PenPattern(Port());
    SelectBrush(IsSolid(pattern) ? fSolidBrush : NewInvertedPatternBrush(pattern));
    fBrushDirty = false;
}

void LGDIContext::SelectBrush(HBRUSH brush)
{
    SelectObject(fCurrentDC, brush);
    if (fMadeBrush != nullptr)
        DeleteObject(fMadeBrush);
    fMadeBrush = brush != fSolidBrush ? brush : nullptr;
}

void LGDIContext::ApplyTextColorIfDirty()
{
    if (fTextColourDirty && fCurrentDC != nullptr)
        ApplyTextColor();
}

// --- Lines -----------------------------------------------------------------

void LGDIContext::MovePenTo(SInt32 h, SInt32 v)
{
    // With a port the pen lives in it, and every line starts from there
    // (PenStart): the DC's own position is not worth a system call per move,
    // which polygons and outlines make once per edge.
    if (PortPtr port = Port()) {
        port->pnLoc = QDPoint{SInt16(v), SInt16(h)};
        return;
    }
    if (fCurrentDC == nullptr)
        return;
    const POINT at = ClientPoint(h, v);
    MoveToEx(fCurrentDC, at.x, at.y, nullptr);
}

void LGDIContext::MovePenBy(SInt32 dh, SInt32 dv)
{
    TbMoveTo(SInt16(dh), SInt16(dv));
    if (fCurrentDC == nullptr)
        return;
    QDPoint location;
    TbGetPenLocation(&location);
    const POINT at = ClientPoint(location.h, location.v);
    MoveToEx(fCurrentDC, at.x, at.y, nullptr);
}

void LGDIContext::DrawLineTo(SInt32 h, SInt32 v)
{
    if (fUseQuickDrawLineTo && fQuickDrawLinesAllowed) {
        TbLineTo(SInt16(h), SInt16(v));
        return;
    }
    if (fCurrentDC == nullptr)
        return;
    PortPtr port = Port();
    const bool recording = fOpenPolygon != nullptr && !fOpenPolygon->UsesToolbox();
    // While a polygon records, its lines are not drawn unless the pen was
    // shown beyond normal.
    const SInt32 visibility = (port != nullptr ? port->pnVis : 0) - (recording ? 1 : 0);
    const POINT to = ClientPoint(h, v);
    if (visibility >= 0)
        DrawVisibleLine(PenStart(), to);
    if (port != nullptr)
        port->pnLoc = QDPoint{SInt16(v), SInt16(h)};
    if (recording)
        fOpenPolygon->AddPoint(to);
}

POINT LGDIContext::PenStart() const
{
    POINT start{0, 0};
    if (const PortPtr port = Port())
        start = ClientPoint(port->pnLoc.h, port->pnLoc.v);
    else
        GetCurrentPositionEx(fCurrentDC, &start);
    return start;
}

void LGDIContext::DrawVisibleLine(POINT from, POINT to)
{
    const TGDIPortClip clip(fCurrentDC, Port());
    MakePenIfDirty();
    // The line starts at the port's pen, wherever the DC's own position was
    // left by a change of target or a Toolbox call.
    MoveToEx(fCurrentDC, from.x, from.y, nullptr);
    LineTo(fCurrentDC, to.x, to.y);
    // GDI leaves the end pixel out; the Toolbox draws it.
    if (GetROP2(fCurrentDC) == R2_COPYPEN)
        SetPixelV(fCurrentDC, to.x, to.y, ColourToPaletteRGB(ForegroundColour()));
}

void LGDIContext::DrawLineSegments(const std::vector<LineSegment>& segments)
{
    if (segments.empty())
        return;
    PortPtr port = Port();
    // Toolbox lines, recording polygons and lines without a port go one by
    // one, as they always have.
    if ((fUseQuickDrawLineTo && fQuickDrawLinesAllowed) || fOpenPolygon != nullptr || port == nullptr ||
        fCurrentDC == nullptr) {
        for (const LineSegment& segment : segments) {
            MovePenTo(segment.fromH, segment.fromV);
            DrawLineTo(segment.toH, segment.toV);
        }
        return;
    }
    const LineSegment& last = segments.back();
    if (port->pnVis >= 0) {
        const bool endPixels = GetROP2(fCurrentDC) == R2_COPYPEN;
        DrawVisibleSegments(segments, endPixels, endPixels && HasThinPen());
        const POINT end = ClientPoint(last.toH, last.toV);
        MoveToEx(fCurrentDC, end.x, end.y, nullptr);
    }
    port->pnLoc = QDPoint{SInt16(last.toV), SInt16(last.toH)};
}

void LGDIContext::DrawVisibleSegments(const std::vector<LineSegment>& segments, bool endPixels, bool chained)
{
    // With a pen one pixel wide in copy mode, a line that goes on from
    // where the one before it ended continues its polyline.
    std::vector<POINT> points;
    std::vector<DWORD> counts;
    points.reserve(segments.size() * 2 + 2);
    for (size_t i = 0; i < segments.size(); ++i) {
        const LineSegment& segment = segments[i];
        const bool continues = chained && i > 0 && segments[i - 1].toH == segment.fromH &&
                               segments[i - 1].toV == segment.fromV;
        if (continues) {
            ++counts.back();
        } else {
            points.push_back(ClientPoint(segment.fromH, segment.fromV));
            counts.push_back(2);
        }
        points.push_back(ClientPoint(segment.toH, segment.toV));
    }
    const PortPtr port = Port();
    const TGDIPortClip clip(fCurrentDC, port, BoundsOf(points, PenWidth() + 1));
    const COLORREF colour = ColourToPaletteRGB(ForegroundColour());
    // Such lines go straight into the pixels of an offscreen world, ends
    // and all.
    if (chained && LWorldLines::DrawPolylines(fCurrentDC, port, points.data(), counts.data(), counts.size(), colour))
        return;
    MakePenIfDirty();
    // The end pixels GDI leaves out, as DrawVisibleLine adds them: all in
    // the pen's colour, so that their order does not matter. A polyline's
    // inner ends are drawn by its next line; each polyline's last end is
    // drawn as a line one pixel long (its end left out), in the same call
    // as the lines: a call per pixel would cost more than all the lines
    // together.
    if (chained) {
        const size_t polylines = counts.size();
        for (size_t i = 0, at = 0; i < polylines; at += counts[i], ++i) {
            const POINT runEnd = points[at + counts[i] - 1];
            points.push_back(runEnd);
            points.push_back(POINT{runEnd.x + 1, runEnd.y});
            counts.push_back(2);
        }
    }
    PolyPolyline(fCurrentDC, points.data(), counts.data(), DWORD(counts.size()));
    if (endPixels && !chained) {
        for (size_t i = 1; i < points.size(); i += 2)
            SetPixelV(fCurrentDC, points[i].x, points[i].y, colour);
    }
}

RECT LGDIContext::BoundsOf(const std::vector<POINT>& points, int margin)
{
    if (points.empty())
        return RECT{};
    RECT bounds{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const POINT& point : points) {
        bounds.left = std::min(bounds.left, point.x);
        bounds.top = std::min(bounds.top, point.y);
        bounds.right = std::max(bounds.right, point.x);
        bounds.bottom = std::max(bounds.bottom, point.y);
    }
    return Widened(bounds, margin);
}

RECT LGDIContext::Widened(const RECT& r, int margin)
{
    return RECT{r.left - margin, r.top - margin, r.right + margin, r.bottom + margin};
}

void LGDIContext::DrawLineBy(SInt32 dh, SInt32 dv)
{
    if (fUseQuickDrawLineTo && fQuickDrawLinesAllowed) {
        TbLineBy(SInt16(dh), SInt16(dv));
        return;
    }
    QDPoint location;
    TbGetPenLocation(&location);
    DrawLineTo(location.h + dh, location.v + dv);
}

// --- Shapes ----------------------------------------------------------------

void LGDIContext::OutlineRect(const QDRect& r)
{
    if (fCurrentDC == nullptr)
        return;
    const TGDIPortClip clip(fCurrentDC, Port());
    PenState pen;
    TbGetPenState(&pen);
    if (pen.pnSize.h > 1 || pen.pnSize.v > 1) {
        OutlineRectInside(r, pen.pnSize.h, pen.pnSize.v);
        return;
    }
    MakePenIfDirty();
    TGDISelection hollow(fCurrentDC, GetStockObject(NULL_BRUSH));
    const RECT client = ClientRect(r);
    Rectangle(fCurrentDC, client.left, client.top, client.right - 1, client.bottom - 1);
}

void LGDIContext::OutlineRectInside(const QDRect& r, int width, int height)
{
    // A GDI pen is centred on the edge, so half of a thick one would fall
    // outside r: the frame is four bands inside r instead, in the foreground
    // colour and the pen's mode. The bands never overlap, so that a mode
    // that inverts does not take back what another band drew.
    ApplyTextColorIfDirty();
    TGDISelection solid(fCurrentDC, fSolidBrush);
    TGDISelection noPen(fCurrentDC, GetStockObject(NULL_PEN));
    const POINT topLeft = ClientPoint(r.left, r.top), bottomRight = ClientPoint(r.right, r.bottom);
    const LONG left = topLeft.x, top = topLeft.y, right = bottomRight.x, bottom = bottomRight.y;
    // Without a pen GDI leaves out the last column and row of a rectangle.
    auto band = [this](LONG l, LONG t, LONG rt, LONG b) {
        if (l < rt && t < b)
            Rectangle(fCurrentDC, l, t, rt + 1, b + 1);
    };
    if (2 * width >= right - left || 2 * height >= bottom - top) {
        band(left, top, right, bottom);
        return;
    }
    band(left, top, right, top + height);
    band(left, bottom - height, right, bottom);
    band(left, top + height, left + width, bottom - height);
    band(right - width, top + height, right, bottom - height);
}

void LGDIContext::FillRectWithPen(const QDRect& r)
{
    if (fCurrentDC == nullptr)
        return;
    const TGDIPortClip clip(fCurrentDC, Port());
    MakeBrushIfDirty();
    // Without a pen GDI leaves out the last column and row of the widened
    // rectangle, which covers r exactly.
    TGDISelection noPen(fCurrentDC, GetStockObject(NULL_PEN));
    const RECT client = ClientRect(r);
    Rectangle(fCurrentDC, client.left, client.top, client.right, client.bottom);
}

void LGDIContext::EraseRectToBackground(const QDRect& r)
{
    if (fCurrentDC == nullptr)
        return;
    const TGDIPortClip clip(fCurrentDC, Port());
    const RECT client = ClientRect(r);
    // A window of the framework is erased to its content colour; another
    // window to its class's background.
    if (const LWindow* window = LWindow::FindWindowByHandle(fCurrentWindow)) {
        HBRUSH content = CreateSolidBrush(ColourToPaletteRGB(window->GetContentBackColor()));
        FillRect(fCurrentDC, &client, content);
        DeleteObject(content);
        return;
    }
    if (fCurrentWindow != nullptr) {
        auto backgroundBrush = reinterpret_cast<HBRUSH>(GetClassLongPtrA(fCurrentWindow, GCLP_HBRBACKGROUND));
        SignalIfNot_(backgroundBrush != 0);
        if (backgroundBrush != nullptr)
            FillRect(fCurrentDC, &client, backgroundBrush);
        return;
    }
    HBRUSH background = CreateSolidBrush(GetBkColor(fCurrentDC));
    FillRect(fCurrentDC, &client, background);
    DeleteObject(background);
}

void LGDIContext::FillRectWithPattern(const QDRect& r, const Pattern& pattern)
{
    if (fCurrentDC == nullptr)
        return;
    const TGDIPortClip clip(fCurrentDC, Port());
    ApplyTextColorIfDirty();
    HBRUSH brush = NewInvertedPatternBrush(pattern);
    const RECT client = ClientRect(r);
    FillRect(fCurrentDC, &client, brush);
    DeleteObject(brush);
}

void LGDIContext::InvertRectangle(const QDRect& r)
{
    if (fCurrentDC == nullptr)
        return;
    const TGDIPortClip clip(fCurrentDC, Port());
    const RECT client = ClientRect(r);
    InvertRect(fCurrentDC, &client);
}

void LGDIContext::PaintEllipse(const QDRect& r)
{
    if (fCurrentDC == nullptr)
        return;
    MakeBrushIfDirty();
    // Whether GDI's penless Ellipse leaves out its last column and row, as
    // its Rectangle does, differs between systems. An elliptic region of the
    // widened rectangle leaves them out everywhere, and so covers r.
    const RECT client = ClientRect(r);
    const TGDIPortClip clip(fCurrentDC, Port(), client);
    HRGN oval = CreateEllipticRgn(client.left, client.top, client.right, client.bottom);
    PaintRgn(fCurrentDC, oval);
    DeleteObject(oval);
}

void LGDIContext::OutlineEllipse(const QDRect& r)
{
    if (fCurrentDC == nullptr)
        return;
    MakePenIfDirty();
    TGDISelection hollow(fCurrentDC, GetStockObject(NULL_BRUSH));
    // A pen draws up to the last column and row of its rectangle: as with
    // OutlineRect, the widened rectangle less one keeps the oval inside r.
    const RECT client = ClientRect(r);
    const TGDIPortClip clip(fCurrentDC, Port(), Widened(client, PenWidth() + 1));
    Ellipse(fCurrentDC, client.left, client.top, client.right - 1, client.bottom - 1);
}

void LGDIContext::InsetRectBy(QDRect& r, SInt16 dh, SInt16 dv)
{
    r.left = SInt16(r.left + dh);
    r.right = SInt16(r.right - dh);
    r.top = SInt16(r.top + dv);
    r.bottom = SInt16(r.bottom - dv);
}

bool LGDIContext::PointInRectangle(QDPoint point, const QDRect& r)
{
    return r.left <= point.h && point.h < r.right && r.top <= point.v && point.v < r.bottom;
}

// --- Images and scrolling ----------------------------------------------------

void LGDIContext::DrawColorIcon(SInt16 iconID, const QDRect& r)
{
    if (CurrentScreenDepth() > kColourIconDepth || fCurrentWindow != nullptr)
        DrawProgramIcon(iconID, r);
    else
        DrawToolboxIcon(iconID, r);
}

void LGDIContext::DrawProgramIcon(SInt16 iconID, const QDRect& r)
{
    if (fCurrentDC == nullptr)
        return;
    const TGDIPortClip clip(fCurrentDC, Port());
    const int width = r.right - r.left, height = r.bottom - r.top;
    auto icon = static_cast<HICON>(
        LoadImageA(ProgramInstance(), MAKEINTRESOURCEA(iconID), IMAGE_ICON, width, height, LR_DEFAULTCOLOR));
    if (icon == nullptr)
        return;
    // DrawIcon would draw at the system's icon size whatever r is.
    const POINT at = ClientPoint(r.left, r.top);
    DrawIconEx(fCurrentDC, at.x, at.y, icon, width, height, 0, nullptr, DI_NORMAL);
    DestroyIcon(icon);
}

bool LGDIContext::DrawWin32Bitmap(SInt16 bitmapID, const QDRect& r, bool bottomAligned)
{
    auto winBitmap = static_cast<HBITMAP>(LoadImageA(ProgramInstance(), MAKEINTRESOURCEA(bitmapID), IMAGE_BITMAP, 0,
                                                     0, LR_CREATEDIBSECTION | LR_DEFAULTSIZE));
    if (winBitmap == nullptr)
        return false;
    LONG sourceTop = 0, top = r.top;
    if (bottomAligned) {
        BITMAP size{};
        GetObjectA(winBitmap, sizeof size, &size);
        // A bitmap shorter than r moves down instead of being read from
        // above its first row.
        sourceTop = size.bmHeight - (r.bottom - r.top);
        if (sourceTop < 0) {
            top -= sourceTop;
            sourceTop = 0;
        }
    }
    const TGDIPortClip clip(fCurrentDC, Port());
    CopyBitmap(fCurrentDC, winBitmap, ClientPoint(r.left, top), SIZE{r.right - r.left, r.bottom - top}, sourceTop);
    const BOOL worked = DeleteObject(winBitmap);
    SignalIfNot_(worked);
    return true;
}

bool LGDIContext::DrawStoredPicture(SInt16 pictureID, const QDRect& r)
{
    PicHandle picture = TbGetPicture(pictureID);
    if (picture == nullptr || *picture == nullptr || fCurrentDC == nullptr || r.left >= r.right ||
        r.top >= r.bottom)
        return false;
    const QDRect bounds{0, 0, SInt16(r.bottom - r.top), SInt16(r.right - r.left)};
    StPictureWorld world(bounds);
    if (!world.IsMade())
        return false;
    world.Draw(picture, bounds);
    const POINT at = ClientPoint(r.left, r.top);
    const TGDIPortClip clip(fCurrentDC, Port());
    const BOOL worked = BitBlt(fCurrentDC, at.x, at.y, bounds.right, bounds.bottom, world.DC(), 0, 0, SRCCOPY);
    SignalIfNot_(worked);
    return true;
}

void LGDIContext::ScrollRectBits(const QDRect& r, SInt16 dh, SInt16 dv)
{
    const RECT area{r.left, r.top, r.right, r.bottom};
    HRGN uncovered = CreateRectRgn(0, 0, 0, 0);
    const BOOL worked = ScrollDC(fCurrentDC, -dh, -dv, &area, &area, uncovered, nullptr);
    SignalIfNot_(worked);
    if (fCurrentWindow != nullptr)
        InvalidateRgn(fCurrentWindow, uncovered, FALSE);
    DeleteObject(uncovered);
}
