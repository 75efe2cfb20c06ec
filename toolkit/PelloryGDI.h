// The drawing layer: one context, gGDI, through which all ordinary drawing of
// the program goes. Each call keeps the current Toolbox port up to date (the
// port stays the one record of drawing state) and, while a device context is
// current, mirrors the drawing onto it.
//
// GDI objects are caches of the port's state: pens, brushes, the font and the
// text colour are made or set lazily, just before a call needs them, after a
// dirty flag says the port has changed. They are let go whenever the layer
// leaves a device context or saves its state, so that no device context
// (nor any of its saved states) ever holds an object the layer has deleted.
//
// Coordinates are the current port's: a port point (h, v) is the client
// point (h - portRect.left, v - portRect.top).
#pragma once

#include "core/LString.h"
#include "toolbox/TbDrawingTypes.h"

#include <windows.h>

#include <string>
#include <unordered_map>
#include <vector>

class LGDIPolygon;

// A line from one point to another, in port coordinates.
struct LineSegment {
    SInt32 fromH, fromV, toH, toV;
};

// Whether the Toolbox's own lines may stand in for GDI lines. They may not:
// Toolbox lines are used only while a Toolbox-recorded polygon is open.
constexpr Boolean kWindowsQTMLLinetosWork = false;

class LGDIContext {
public:
    LGDIContext();
    virtual ~LGDIContext();
    LGDIContext(const LGDIContext&) = delete;
    LGDIContext& operator=(const LGDIContext&) = delete;

    // --- Target and port -------------------------------------------------
    void SetDrawingTarget(HWND window, HDC dc);
    // Any pane that can give its device context and window.
    template <class Pane>
    void SetDrawingTargetToPane(Pane* pane)
    {
        SetDrawingTarget(pane->GetWin32Window(), pane->GetWin32DC());
    }
    void ReleaseDrawingTarget(HDC dc);
    int SaveDeviceContext();
    void RestoreDeviceContext(int state);
    // Drawing reaches only the rectangle until the saved state is restored.
    void ClipToRect(const QDRect& rect);
    HDC GetCurrentDC() const { return fCurrentDC; }
    HWND GetCurrentWindowHandle() const { return fCurrentWindow; }
    void SuspendQuickDrawLines() { fQuickDrawLinesAllowed = false; }
    void ResumeQuickDrawLines() { fQuickDrawLinesAllowed = true; }

    void OpenDrawingPort(PortPtr port);
    void SetCurrentPort(PortPtr port);
    // The Toolbox's current port: asked every time, since ports can stop
    // being current (or stop existing) behind the layer's back.
    PortPtr GetCurrentPort();
    void SetCurrentWorld(PortPtr port, DeviceHandle device);
    void GetCurrentWorld(PortPtr* port, DeviceHandle* device);

    // --- Pen and colours -------------------------------------------------
    void SetForegroundColor(const RGBColor& colour);
    void SetBackgroundColor(const RGBColor& colour);
    // The DC's background colour; black while no DC is current.
    void GetBackgroundColor(RGBColor& colour) const;
    void SetPenThickness(SInt16 width, SInt16 height);
    void HideDrawingPen();
    void ShowDrawingPen();
    void SetPenTransferMode(SInt16 mode);
    void ApplyPenState(const Pattern& pattern);
    void ResetPen();

    // The GDI binary raster operation of a Toolbox transfer mode.
    static int RasterOpOfMode(SInt16 mode);

    // --- Lines ---------------------------------------------------------
    void MovePenTo(SInt32 h, SInt32 v);
    void MovePenBy(SInt32 dh, SInt32 dv);
    // Lines include their end pixel in copy mode, as Toolbox lines do; in
    // the other modes a pixel drawn twice would cancel out, so they do not.
    void DrawLineTo(SInt32 h, SInt32 v);
    void DrawLineBy(SInt32 dh, SInt32 dv);
    // Each segment as MovePenTo its start and DrawLineTo its end would draw
    // it, the pen left at the last end; in one system call for the lines
    // where the port allows, not a dozen for each.
    void DrawLineSegments(const std::vector<LineSegment>& segments);

    // --- Shapes (nothing happens while no DC is current) -------------------
    // The frame covers the outermost pixels inside r: as many columns on
    // each side as the pen is wide, as many rows as it is tall.
    void OutlineRect(const QDRect& r);
    // Exactly the pixels of r, with the pen's pattern.
    void FillRectWithPen(const QDRect& r);
    // These three cover r plus one column to the right and one row below.
    // Erasing paints a framework window's content background colour, any
    // other window's class background, or without a window the DC's
    // background colour.
    void EraseRectToBackground(const QDRect& r);
    void FillRectWithPattern(const QDRect& r, const Pattern& pattern);
    void InvertRectangle(const QDRect& r);
    // Both keep within r, like the rectangles.
    void PaintEllipse(const QDRect& r);
    void OutlineEllipse(const QDRect& r);
    static void InsetRectBy(QDRect& r, SInt16 dh, SInt16 dv);
    static bool PointInRectangle(QDPoint point, const QDRect& r);

    // --- Images and scrolling ------------------------------------------
    // The program file's icon, scaled to r; at 8 bits or fewer without a
    // window, the Toolbox colour icon of the same id.
    void DrawColorIcon(SInt16 iconID, const QDRect& r);
    // The program file's bitmap at r's top-left, at its own size clipped to
    // r's width and height; false when there is no such bitmap. Bottom
    // aligned, its last rows are at r's bottom instead.
    bool DrawWin32Bitmap(SInt16 bitmapID, const QDRect& r, bool bottomAligned = false);
    // The data folder's stored picture ('PICT') of the id, scaled to r;
    // false when there is no such picture or nothing to draw into.
    bool DrawStoredPicture(SInt16 pictureID, const QDRect& r);
    // Scrolls the pixels of r (client coordinates) by (-dh, -dv).
    void ScrollRectBits(const QDRect& r, SInt16 dh, SInt16 dv);

    // --- Text and fonts ------------------------------------------------
    void SetTextSize(SInt16 size);
    void SetTextTransferMode(SInt16 mode);
    void SetTextFace(UInt8 style);
    void SetCurrentFontName(ConstStringPtr name);
    void GetCurrentFontName(LString& name) const;
    void SelectCurrentFont();
    void ApplyTextColor();
    // Width of the text in the current font; borrows a DC of the current
    // window (or the screen) when none is current.
    SInt32 MeasureText(ConstStringPtr text);
    void GetFontMetrics(FontMetrics& metrics);
    // Draws the text with its baseline at the pen, which then moves past it.
    void DrawTextAtPen(ConstStringPtr text);
    void DrawCharAtPen(unsigned char character);

    // Whether the layer has this font selected in the current DC; the font
    // table keeps such a font alive.
    bool HasFontSelected(HFONT font) const;
    // Puts the DC's own font back, so that the table may delete its fonts.
    void LetGoOfTableFont();
    // Drops what is kept of the fonts' strings; called before the table
    // deletes a font, whose handle may then come back for another.
    void ForgetGlyphRuns();

private:
    friend class LGDIPolygon;

    PortPtr Port() const;
    POINT ClientPoint(SInt32 h, SInt32 v) const;
    RECT ClientRect(const QDRect& r) const;
    RGBColor ForegroundColour() const;

    // Lazily made GDI state.
    void MakePenIfDirty();
    // The width of the GDI pen the port's pen is drawn with; at most one
    // pixel, a pen of GDI's own cosmetic lines.
    static int PenWidth();
    static bool HasThinPen();
    void MakeBrushIfDirty();
    void SelectBrush(HBRUSH brush);
    void ApplyTextColorIfDirty();
    void SelectCurrentFontIfDirty();
    // Selects the null pen and brush and the DC's own font, deletes the
    // pen and brush the layer made, and marks everything dirty.
    void LetGoOfDC();
    void MarkAllDirty();

    // The rectangle around the points, widened by margin on every side:
    // what a call drawing them may touch, for its clip.
    static RECT BoundsOf(const std::vector<POINT>& points, int margin);
    static RECT Widened(const RECT& r, int margin);
    // Where a line starts: the port's pen (the DC's position without a port).
    POINT PenStart() const;
    void DrawVisibleLine(POINT from, POINT to);
    // The segments of DrawLineSegments with the pen shown: with their end
    // pixels in copy mode, as polylines where the pen is one pixel wide too
    // (chained).
    void DrawVisibleSegments(const std::vector<LineSegment>& segments, bool endPixels, bool chained);
    void DrawProgramIcon(SInt16 iconID, const QDRect& r);
    // A string as a font of the table draws it: its glyphs, found once, and
    // its width. Without a glyph for every character it is drawn as text.
    struct TGlyphRun {
        std::vector<WORD> glyphs;
        SInt32 width = 0;
        bool byGlyphs = false;
    };
    // The run of the text in the font selected, kept for the next time;
    // nil when the DC's font or mapping is not one it can be kept for.
    // Unless make is false: then only a run kept already is answered.
    const TGlyphRun* GlyphRunFor(const char* text, int length, bool make = true);
    // Text at a client point, cut to the port's clip and visible regions;
    // by its glyphs when the run gives them.
    void DrawClippedText(POINT at, const char* text, int length, const TGlyphRun* run);
    void ForgetFontMetrics();
    // The Toolbox frame of a pen wider or taller than one pixel.
    void OutlineRectInside(const QDRect& r, int width, int height);
    // A borrowed DC for measuring when none is current.
    class TMeasuringDC;

public:
    // The context's state, open to the polygons and to checks of the layer.
    HDC fCurrentDC = nullptr;
    HWND fCurrentWindow = nullptr;
    HBRUSH fSolidBrush = nullptr;
    Boolean fUseQuickDrawLineTo = kWindowsQTMLLinetosWork;
    Boolean fFontDirty = true;
    Boolean fTextColourDirty = true;
    Boolean fBrushDirty = true;
    Boolean fPenDirty = true;
    Boolean fQuickDrawLinesAllowed = true;
    LGDIPolygon* fOpenPolygon = nullptr;
    PortPtr fCurrentPort = nullptr;
    LString255 fCurrentFontName;

private:
    // What the layer has selected into the current DC.
    HPEN fMadePen = nullptr;
    int fMadePenWidth = 0;
    COLORREF fMadePenColour = 0;
    HBRUSH fMadeBrush = nullptr;     // never the shared solid brush
    HGDIOBJ fFontBefore = nullptr;   // the DC's font before the layer's
    bool fHoldsDCFont = false;
    // The font last found selected in the current DC, and the metrics last
    // read of a font found there (nil when none are kept).
    HFONT fKnownFont = nullptr;
    HFONT fMetricsFont = nullptr;
    int fMetricsMapMode = 0;
    FontMetrics fMetrics{};
    // Glyph runs by font handle and text.
    std::unordered_map<std::string, TGlyphRun> fGlyphRuns;
    std::string fGlyphRunKey;   // the key of the last lookup
};

extern LGDIContext gGDI;

// A colour as GDI gives it, widened to 16 bits per component.
RGBColor ColourFromNative(COLORREF colour);
