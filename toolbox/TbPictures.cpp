/*
 * Draws a stored picture into the current port, stretched or shrunk so that its frame fills a
 * destination rectangle. TbDrawPicture checks the picture, locks its handle and lets ReadPicture
 * call a TDeviceCanvas for each drawing instruction. The canvas maps picture coordinates to the
 * port, then to client coordinates. Lines and shapes become GDI regions that are painted and
 * freed, while text and images go straight to the device context.
 */
#include "toolbox/TbPictures.h"

#include "toolbox/TbMemory.h"
#include "toolbox/TbPictureReader.h"
#include "toolbox/TbPorts.h"
#include "toolbox/TbResources.h"
#include "toolbox/w_TbFonts.h"
#include "toolbox/w_TbPortDrawing.h"

#include <algorithm>

namespace {

// Floor division, so that points left of or above the frame map outward.
SInt64 FloorDivide(SInt64 numerator, SInt64 denominator)
{
    // C++ division rounds towards zero: -50 / 100 gives 0, the same as 50 / 100, and points on
    // both sides of the frame's edge would fall on one pixel. Here -50 / 100 gives -1.
    const SInt64 quotient = numerator / denominator;
    return (numerator % denominator != 0 && (numerator < 0) != (denominator < 0)) ? quotient - 1 : quotient;
}

// Draws a picture's instructions on a port's device context, mapping the
// picture's frame onto the destination.
class TDeviceCanvas : public TPictureCanvas {
public:
    TDeviceCanvas(TPortDrawing& drawing, const QDRect& frame, const QDRect& destination)
        : fDrawing(drawing), fFrame(frame), fDestination(destination)
    {
        // Drawing is held to the destination from the start, for pictures that set no clip of
        // their own.
        fDrawing.ClipTo(fDrawing.ClientRect(destination));
        SetStretchBltMode(fDrawing.DC(), COLORONCOLOR);
    }

    void ClipToRect(const QDRect& rect) override { fDrawing.ClipTo(Map(rect)); }

    void DrawLine(QDPoint from, QDPoint to, const TPictureState& state) override
    {
        HRGN covered = NewLineRegion(Map(from), Map(to), ScaledH(state.penSize.h), ScaledV(state.penSize.v));
        Paint(covered, state.penPattern, state, state.penMode);
    }

    void DrawRect(EShapeVerb verb, const QDRect& rect, const TPictureState& state) override
    {
        const RECT box = Map(rect);
        DrawShape(verb, state, [&](int inset) {
            const RECT inner = InsetBox(box, inset ? ScaledH(state.penSize.h) : 0,
                                        inset ? ScaledV(state.penSize.v) : 0);
            return CreateRectRgnIndirect(&inner);
        });
    }

    void DrawOval(EShapeVerb verb, const QDRect& rect, const TPictureState& state) override
    {
        const RECT box = Map(rect);
        DrawShape(verb, state, [&](int inset) {
            const RECT inner = InsetBox(box, inset ? ScaledH(state.penSize.h) : 0,
                                        inset ? ScaledV(state.penSize.v) : 0);
            // A box used up by the inset gives an empty region, so the frame covers the whole
            // oval: a box 6 wide with a pen of 3 leaves nothing inside.
            if (inner.left >= inner.right || inner.top >= inner.bottom)
                return CreateRectRgn(0, 0, 0, 0);
            // GDI leaves the last column and row out of an elliptic region; the + 1 makes the oval
            // reach the edges of its box.
            return CreateEllipticRgn(inner.left, inner.top, inner.right + 1, inner.bottom + 1);
        });
    }

    void DrawTextRun(QDPoint baseline, const std::string& text, const TPictureState& state) override;
    void DrawImage(const TPictureImage& image, const QDRect& destination) override;

private:
    // Picture coordinates to client coordinates of the port.
    SInt32 MapH(SInt32 h) const
    {
        // With a frame from 10, 200 wide, and a destination from 50, 100 wide, h 30 becomes 50 +
        // 20 * 100 / 200 = 60, and h 9 becomes 49. The frame's width must not be zero, which
        // TbDrawPicture makes sure of.
        return SInt32(fDestination.left + FloorDivide(SInt64(h - fFrame.left) * Width(fDestination),
                                                      Width(fFrame)));
    }
    SInt32 MapV(SInt32 v) const
    {
        return SInt32(fDestination.top + FloorDivide(SInt64(v - fFrame.top) * Height(fDestination),
                                                     Height(fFrame)));
    }
    POINT Map(QDPoint point) const { return fDrawing.ClientPoint(MapH(point.h), MapV(point.v)); }
    RECT Map(const QDRect& rect) const
    {
        // Edges are mapped, not sizes, so two rectangles that share an edge in the picture still
        // share it after scaling, without a gap or overlap.
        const POINT topLeft = fDrawing.ClientPoint(MapH(rect.left), MapV(rect.top));
        const POINT bottomRight = fDrawing.ClientPoint(MapH(rect.right), MapV(rect.bottom));
        return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    }
    static SInt32 Width(const QDRect& rect) { return rect.right - rect.left; }
    static SInt32 Height(const QDRect& rect) { return rect.bottom - rect.top; }
    // Pen sizes scale with the picture, but a pen keeps at least one pixel.
    static int Scaled(SInt32 size, SInt32 to, SInt32 from)
    {
        // Adding half of from rounds to the nearest pixel: size 3 from 200 to 100 gives (300 +
        // 100) / 200 = 2. Size 1 from 400 to 100 would give 0 and is raised to 1, but a pen of
        // size 0 stays 0.
        return size <= 0 ? 0 : std::max(1, int((SInt64(size) * to + from / 2) / from));
    }
    int ScaledH(SInt32 size) const { return Scaled(size, Width(fDestination), Width(fFrame)); }
    int ScaledV(SInt32 size) const { return Scaled(size, Height(fDestination), Height(fFrame)); }
    static RECT InsetBox(const RECT& box, int dh, int dv)
    {
        return RECT{box.left + dh, box.top + dv, box.right - dh, box.bottom - dv};
    }

    // shapeAt(0) is the shape, shapeAt(1) the shape inset by the pen.
    template <class ShapeAt>
    void DrawShape(EShapeVerb verb, const TPictureState& state, ShapeAt shapeAt)
    {
        // The shape belongs to this method until Paint takes it over and frees it; inverting does
        // not pass through Paint, so that case frees it itself.
        HRGN shape = shapeAt(0);
        switch (verb) {
        case EShapeVerb::frame: {
            HRGN inner = shapeAt(1);
            // Taking the inset shape out of the whole one leaves a ring as thick as the pen, lying
            // inside the box.
            CombineRgn(shape, shape, inner, RGN_DIFF);
            DeleteObject(inner);
            Paint(shape, state.penPattern, state, state.penMode);
            return;
        }
        case EShapeVerb::paint: Paint(shape, state.penPattern, state, state.penMode); return;
        case EShapeVerb::fill: Paint(shape, state.fillPattern, state, kModePatternCopy); return;
        case EShapeVerb::erase: {
            // Erasing is painting solid with the background colour, whatever the pen mode. A copy
            // is changed because the settings still serve later instructions.
            TPictureState background = state;
            background.fore = state.back;
            Paint(shape, kSolid, background, kModePatternCopy);
            return;
        }
        case EShapeVerb::invert:
            fDrawing.Invert(shape);
            DeleteObject(shape);
            return;
        }
        DeleteObject(shape);
    }

    // Paints and frees the region.
    void Paint(HRGN region, const Pattern& pattern, const TPictureState& state, SInt16 mode)
    {
        fDrawing.Paint(region, pattern, state.fore, state.back, mode);
        DeleteObject(region);
    }

    static constexpr Pattern kSolid{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};

    TPortDrawing& fDrawing;
    QDRect fFrame;
    QDRect fDestination;
};

void TDeviceCanvas::DrawTextRun(QDPoint baseline, const std::string& text, const TPictureState& state)
{
    const std::string face = state.fontName.empty() ? FaceNameOfFontNumber(state.fontNumber) : state.fontName;
    // A size of 0 or less stands for 12 points. The vertical scale alone sets the font's height,
    // and letter widths follow the font.
    const SInt32 size = state.textSize > 0 ? state.textSize : 12;
    HFONT font = NewTextFont(face, std::max(1, ScaledV(size)), state.textFace);
    if (font == nullptr)
        return;
    HDC dc = fDrawing.DC();
    // Restoring the saved state also takes the font out of the context. That must come before
    // DeleteObject, as GDI does not delete a font that is still selected.
    const int saved = SaveDC(dc);
    SelectObject(dc, font);
    SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    SetTextColor(dc, NativeColour(state.fore));
    SetBkColor(dc, NativeColour(state.back));
    SetBkMode(dc, state.textMode == kModeSourceCopy ? OPAQUE : TRANSPARENT);
    const POINT at = Map(baseline);
    TextOutA(dc, at.x, at.y, text.data(), int(text.size()));
    RestoreDC(dc, saved);
    DeleteObject(font);
}

void TDeviceCanvas::DrawImage(const TPictureImage& image, const QDRect& destination)
{
    // The part to draw, rows bottom to top: GDI reads a part of a top-down
    // image from the wrong end on some systems, a whole bottom-up one never.
    const SInt32 width = image.source.right - image.source.left;
    const SInt32 height = image.source.bottom - image.source.top;
    // The reader hands over only a source part that is not empty and lies inside the image, so
    // these sizes are positive and the copy stays within the pixels.
    std::vector<UInt32> rows(std::size_t(width) * std::size_t(height));
    for (SInt32 y = 0; y < height; ++y) {
        const UInt32* from = image.pixels.data() + std::size_t(image.source.top + y) * std::size_t(image.width) +
                             std::size_t(image.source.left);
        // The order of rows is reversed: with a height of 3, row 0 goes to place 2. The positive
        // biHeight below tells GDI that the rows are stored this way.
        std::copy(from, from + width, rows.data() + std::size_t(height - 1 - y) * std::size_t(width));
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const RECT place = Map(destination);
    StretchDIBits(fDrawing.DC(), place.left, place.top, place.right - place.left, place.bottom - place.top, 0, 0,
                  width, height, rows.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

} // namespace

PicHandle TbGetPicture(SInt16 id)
{
    return TbGetResource(FourCharCode("PICT"), id);
}

void TbDrawPicture(PicHandle picture, const QDRect* destination)
{
    if (picture == nullptr || *picture == nullptr || destination->left >= destination->right ||
        destination->top >= destination->bottom)
        return;
    const auto* bytes = reinterpret_cast<const UInt8*>(*picture);
    // A negative size becomes 0, as its conversion to an unsigned type would give a huge one.
    const std::size_t size = std::size_t(std::max<SInt32>(TbGetHandleSize(picture), 0));
    QDRect frame;
    // An empty frame must stop here, because the canvas divides by its width and height.
    if (!ReadPictureFrame(bytes, size, frame) || frame.left >= frame.right || frame.top >= frame.bottom)
        return;
    TPortDrawing drawing(TbGetCurrentPort());
    if (!drawing.IsReady())
        return;
    // The handle must not move while it is read.
    const UInt8 state = TbGetHandleState(picture);
    TbLockHandle(picture);
    TDeviceCanvas canvas(drawing, frame, *destination);
    // The result is not used: a picture that breaks off leaves what was drawn up to that point.
    ReadPicture(bytes, size, canvas);
    TbSetHandleState(picture, state);
}
