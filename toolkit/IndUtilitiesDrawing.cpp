/*
 * Draws through the shared gGDI object, whose pen stays where the last line ended, so the order of
 * calls within a shape matters. The bevels choose their colours by screen depth and only erase
 * their area on shallow screens. The zoom animation computes its rectangles in 16.16 fixed point,
 * then outlines them in XOR on the screen's device context while TScreenDrawing holds the earlier
 * port and target.
 */
#include "toolkit/IndUtilitiesDrawing.h"

#include "core/DrawingColours.h"
#include "core/UScreenArithmetic.h"
#include "toolbox/TbDrawing.h"
#include "toolbox/TbTime.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UScreenDepth.h"

#include <utility>

namespace {

// The greys of the bevels.
constexpr RGBColor kGrey5555 = {0x5555, 0x5555, 0x5555};
constexpr RGBColor kGrey1111c = {0x1111, 0x1111, 0x1111};
constexpr RGBColor kGrey2222 = {0x2222, 0x2222, 0x2222};
constexpr RGBColor kDrab3333 = {0x3333, 0x3333, 0};

constexpr SInt16 kPlainScreenDepth = 4;     // below this: no bevel colours
constexpr SInt16 kFullColourDepth = 8;
constexpr SInt16 kCrossArm = 3;
constexpr int kFramesShown = 3;             // a frame is erased this many frames later

Fixed FixedRatio(SInt32 numerator, SInt32 denominator)
{
    // Widened to 64 bits because the shift would overflow 32 bits from a numerator of 32768. 7/5
    // gives 458752 / 5 = 91750, about 1.4.
    return Fixed((SInt64(numerator) << 16) / denominator);
}

Fixed FixedProduct(Fixed a, Fixed b)
{
    return Fixed((SInt64(a) * SInt64(b)) >> 16);
}

SInt16 Between(SInt16 from, SInt16 to, Fixed fraction)
{
    // A Fixed times a whole distance is still a Fixed, so no shift follows. From 10 to 110 at 5461
    // (1/12) the product is 546100, or 8.33, which gives 18.
    return SInt16(from + RoundFixed(Fixed(SInt64(fraction) * (SInt32(to) - SInt32(from)))));
}

// The depth of the screen under a rectangle: every screen of a system
// shares one depth, so it is the screen's.
SInt16 ScreenDepthUnder(const QDRect&)
{
    return CurrentScreenDepth();
}

RGBColor BevelFillColour(SInt16 depth)
{
    return depth >= kFullColourDepth ? kGrey4444 : kKhaki9999;
}

void Line(SInt32 h1, SInt32 v1, SInt32 h2, SInt32 v2)
{
    gGDI.MovePenTo(h1, v1);
    gGDI.DrawLineTo(h2, v2);
}

void Dot(SInt32 h, SInt32 v)
{
    Line(h, v, h, v);
}

bool IsEmpty(const QDRect& r)
{
    return r.left >= r.right || r.top >= r.bottom;
}

// The black outline with cut corners of a bevel frame.
void DrawFrameOutline(const QDRect& r, bool raised)
{
    // For a rectangle from 0 to 10 the left side runs from (0, 9) to (0, 1) and the pen steps to
    // (1, 0), leaving that corner open. Raised cuts the top right corner the same way; otherwise a
    // line to (10, 0) closes it.
    gGDI.SetForegroundColor(kBlack2);
    Line(r.left, r.bottom - 1, r.left, r.top + 1);
    gGDI.MovePenBy(1, -1);
    gGDI.DrawLineTo(r.right - 1, r.top);
    if (raised)
        gGDI.MovePenBy(1, 1);
    else
        gGDI.DrawLineBy(1, 0);
    gGDI.DrawLineTo(r.right, r.bottom - 1);
    gGDI.MovePenBy(-1, 1);
    gGDI.DrawLineTo(r.left + 1, r.bottom);
}

// The drawing layer on the whole screen for the length of an animation;
// port and target come back at the end.
class TScreenDrawing {
public:
    TScreenDrawing()
        : fPortBefore(gGDI.GetCurrentPort()), fWindowBefore(gGDI.GetCurrentWindowHandle()),
          fDCBefore(gGDI.GetCurrentDC()), fScreen(GetDC(nullptr))
    {
        gGDI.OpenDrawingPort(&fPort);
        gGDI.SetDrawingTarget(nullptr, fScreen);
        gGDI.SetForegroundColor(kBlack2);
        gGDI.SetPenTransferMode(kModePatternXor);
    }
    ~TScreenDrawing()
    {
        // The target goes back before the screen's device context is released, and the port before
        // fPort is closed, so that drawing never continues on either.
        gGDI.SetDrawingTarget(fWindowBefore, fDCBefore);
        ReleaseDC(nullptr, fScreen);
        gGDI.SetCurrentPort(fPortBefore);
        TbClosePort(&fPort);
    }
    TScreenDrawing(const TScreenDrawing&) = delete;
    TScreenDrawing& operator=(const TScreenDrawing&) = delete;

private:
    DrawingPort fPort{};
    PortPtr fPortBefore;
    HWND fWindowBefore;
    HDC fDCBefore;
    HDC fScreen;
};

} // namespace

void LocalRectToGlobal(QDRect& rect)
{
    QDPoint topLeft{rect.top, rect.left}, bottomRight{rect.bottom, rect.right};
    TbLocalToGlobal(&topLeft);
    TbLocalToGlobal(&bottomRight);
    rect = QDRect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}

void GlobalRectToLocal(QDRect& rect)
{
    QDPoint topLeft{rect.top, rect.left}, bottomRight{rect.bottom, rect.right};
    TbGlobalToLocal(&topLeft);
    TbGlobalToLocal(&bottomRight);
    rect = QDRect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}

SInt32 PixMapImageBytes(PixMapHandle pixels)
{
    const PixelMap& map = **pixels;
    // The top bits of rowBytes are flags and must be masked off. Padding counts too: 10 rows of 64
    // bytes give 640.
    return SInt32(map.bounds.bottom - map.bounds.top) * SInt32(map.rowBytes & kRowBytesMask);
}

Ptr PixMapBaseAddress(PixMapHandle pixels)
{
    return TbGetPixelsAddress(pixels);
}

void DrawCrossWithLabel(QDPoint point, ConstStringPtr text)
{
    Line(point.h - kCrossArm, point.v, point.h + kCrossArm, point.v);
    Line(point.h, point.v - kCrossArm, point.h, point.v + kCrossArm);
    gGDI.MovePenTo(point.h + kCrossArm, point.v - kCrossArm);
    gGDI.DrawTextAtPen(text);
}

void DrawBevelBox(const QDRect& r)
{
    const SInt16 depth = ScreenDepthUnder(r);
    if (depth < kPlainScreenDepth) {
        gGDI.EraseRectToBackground(r);
        return;
    }
    gGDI.ResetPen();
    gGDI.SetForegroundColor(BevelFillColour(depth));
    gGDI.FillRectWithPen(r);
    gGDI.SetForegroundColor(kGrey2222);
    Line(r.left, r.bottom, r.left, r.top);
    gGDI.DrawLineTo(r.right - 1, r.top);
    gGDI.SetForegroundColor(kGrey1111c);
    // The pen stands at the top right corner; one step down keeps the darker edge off the last
    // pixel of the top line.
    gGDI.MovePenBy(0, 1);
    gGDI.DrawLineTo(r.right - 1, r.bottom - 1);
    gGDI.DrawLineTo(r.left + 1, r.bottom - 1);
    gGDI.SetForegroundColor(kGrey5555);
    Line(r.left + 1, r.bottom - 2, r.left + 1, r.top + 1);
    gGDI.DrawLineTo(r.right - 2, r.top + 1);
}

void DrawBevelFrame(const QDRect& r, bool raised)
{
    const SInt16 depth = ScreenDepthUnder(r);
    if (depth >= kPlainScreenDepth) {
        // From 8 bits up the corner dots are grey around a khaki inside; from 4 to 7 bits both are
        // khaki.
        gGDI.SetForegroundColor(BevelFillColour(depth));
        Dot(r.left, r.top);
        Dot(r.right - 1, r.top);
        Dot(r.left, r.bottom - 1);
        Dot(r.right - 1, r.bottom - 1);
        gGDI.SetForegroundColor(kKhaki9999);
        gGDI.FillRectWithPen(QDRect{SInt16(r.top + 1), SInt16(r.left + 1), r.bottom, r.right});
        gGDI.SetForegroundColor(kDrab3333);
        Line(r.left + 1, r.bottom - 1, r.left + 1, r.top + 1);
        gGDI.DrawLineTo(r.right - 1, r.top + 1);
    } else {
        gGDI.EraseRectToBackground(r);
    }
    DrawFrameOutline(r, raised);
}

std::array<QDRect, kZoomFrameCount> ZoomAnimationFrames(QDRect from, QDRect to, SInt16 mode)
{
    // Mode 0, like any value but 1 and 2, multiplies the fraction by 1.4 per frame, from about
    // 0.018 to 0.714, so the last rectangle stays short of `to`.
    Fixed fraction = FixedRatio(578, 32767), step = FixedRatio(7, 5);
    if (mode == 1) {
        // After the swap a fraction of 1 yields the caller's `from`; the factor 5/7 then moves the
        // frames toward the caller's `to` in shrinking steps, ending about 2.5% short.
        std::swap(from, to);
        fraction = 0x10000;
        step = FixedRatio(5, 7);
    } else if (mode == 2) {
        // 1/12 is cut to 5461, so the twelfth frame stands at 65532 of 65536, on `to` after
        // rounding for ordinary distances.
        fraction = step = FixedRatio(1, 12);
    }
    std::array<QDRect, kZoomFrameCount> frames;
    for (QDRect& frame : frames) {
        frame = QDRect{Between(from.top, to.top, fraction), Between(from.left, to.left, fraction),
                       Between(from.bottom, to.bottom, fraction), Between(from.right, to.right, fraction)};
        fraction = mode == 2 ? fraction + step : FixedProduct(fraction, step);
    }
    return frames;
}

void AnimateZoomRect(const QDRect& from, const QDRect& to, SInt16 mode)
{
    const auto frames = ZoomAnimationFrames(from, to, mode);
    TScreenDrawing screen;
    for (int i = 0; i < kZoomFrameCount; ++i) {
        gGDI.OutlineRect(frames[std::size_t(i)]);
        TbDelayTicks(1);
        // Drawn again in XOR, the older frame disappears.
        if (i >= kFramesShown && !IsEmpty(frames[std::size_t(i - kFramesShown)]))
            gGDI.OutlineRect(frames[std::size_t(i - kFramesShown)]);
    }
    // The loop above erased frames 0 to 8; frames 9, 10 and 11 get their second XOR here.
    for (int i = kZoomFrameCount - kFramesShown; i < kZoomFrameCount; ++i) {
        if (!IsEmpty(frames[std::size_t(i)]))
            gGDI.OutlineRect(frames[std::size_t(i)]);
    }
}
