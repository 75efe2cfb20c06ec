#include "layers/LabelDrawing.h"

#include "toolkit/LFontSpec.h"
#include "toolkit/LGDIPolygon.h"
#include "toolkit/PelloryGDI.h"

#include <algorithm>
#include <cstring>

LFontSpec* gLabelFont = nullptr;

namespace {

// Small marks are filled; at printing scales an outline reads better.
constexpr double kLargestFilledScale = 2.0;

// The sizes of a mark at a drawing scale, each cut to whole pixels: s the
// gap between the object and the mark (and the mark and the text), w and q
// the mark's short and long sides, r half the short side.
struct MarkSizes {
    explicit MarkSizes(double scale)
    {
        const double m = MarkScale(scale);
        s = SInt32(2.0 * m);
        w = SInt32(5.0 * m);
        q = SInt32(7.0 * m);
        r = w / 2;
    }
    SInt32 s;
    SInt32 w;
    SInt32 q;
    SInt32 r;
};

SInt32 Cut(double value)
{
    return SInt32(value);
}

// The lines drawn by the shape become a polygon that is closed and then
// filled or outlined.
template <class Shape>
void DrawMarkShape(double scale, Shape shape)
{
    LGDIPolygon polygon(false);
    shape();
    polygon.ClosePolygon();
    if (scale < kLargestFilledScale)
        polygon.FillPolygon();
    else
        polygon.OutlinePolygon();
}

void DrawLeftArrow(SInt32 h, SInt32 v, const MarkSizes& z)
{
    gGDI.MovePenTo(h + z.s / 2, v);
    gGDI.DrawLineBy(z.q, -z.r);
    gGDI.DrawLineBy(0, 2 * z.r);
    gGDI.DrawLineTo(h + z.s / 2, v);
}

// The slanted triangles above (sign -1) and below (sign 1) the object.
void DrawSlantedArrow(SInt32 h, SInt32 v, const MarkSizes& z, SInt32 sign)
{
    const SInt32 startV = Cut(v + sign * 0.25 * z.q);
    gGDI.MovePenTo(h + z.s / 2, startV);
    gGDI.DrawLineBy(Cut(0.5 * z.r + 0.866 * z.q), Cut(sign * (0.866 * z.r - 0.5 * z.q)));
    gGDI.DrawLineBy(Cut(-0.866 * 2.0 * z.r), Cut(-sign * 0.5 * 2.0 * z.r));
    gGDI.DrawLineTo(h + z.s / 2, startV);
}

// The hooks above (sign -1) and below (sign 1) the object.
void DrawHook(SInt32 h, SInt32 v, const MarkSizes& z, SInt32 sign)
{
    const SInt32 startV = v + sign * (z.q / 2);
    gGDI.MovePenTo(h, startV);
    gGDI.DrawLineBy(0, Cut(-sign * 0.8 * z.q));
    gGDI.DrawLineBy(z.w, 0);
    gGDI.DrawLineBy(0, sign * z.r);
    gGDI.DrawLineBy(-z.r, 0);
    gGDI.DrawLineTo(h, startV);
}

// The part of the text after its first character, as a Pascal string.
void CopyRest(ConstStringPtr text, Str255 outRest)
{
    outRest[0] = UInt8(text[0] - 1);
    std::memcpy(outRest + 1, text + 2, outRest[0]);
}

// The text sits a third of the font's ascent below the point, so that it
// looks centred on the object.
SInt32 TextDrop()
{
    FontMetrics metrics{};
    gGDI.GetFontMetrics(metrics);
    return metrics.ascent / 3;
}

void DrawLabelText(ConstStringPtr text, LFontSpec* traits, double scale, Boolean symbolFirst)
{
    traits->ApplyScaledFont(scale);
    const SInt32 drop = TextDrop();
    gGDI.MovePenBy(0, drop);
    if (symbolFirst) {
        traits->ApplyScaledSymbolFont(scale);
        gGDI.DrawCharAtPen(text[1]);
        traits->ApplyScaledFont(scale);
        if (text[0] > 1) {
            Str255 rest;
            CopyRest(text, rest);
            gGDI.DrawTextAtPen(rest);
        }
    } else {
        gGDI.DrawTextAtPen(text);
    }
    gGDI.MovePenBy(0, -drop);
}

void DrawAnyLabel(QDPoint point, ConstStringPtr text, SInt16 markStyle, LFontSpec* traits,
                  double scale, Boolean symbolFirst)
{
    if (text == nullptr || text[0] == 0)
        return;
    DrawMark(point, markStyle, scale);
    DrawLabelText(text, traits, scale, symbolFirst);
    FinishMark(markStyle, scale);
}

} // namespace

void DrawLabel(QDPoint point, ConstStringPtr text, SInt16 markStyle, LFontSpec* traits,
               double scale)
{
    DrawAnyLabel(point, text, markStyle, traits, scale, false);
}

void DrawSymbolLabel(QDPoint point, ConstStringPtr text, SInt16 markStyle, LFontSpec* traits,
                     double scale)
{
    DrawAnyLabel(point, text, markStyle, traits, scale, true);
}

double MarkScale(double scale)
{
    if (scale < 1.0)
        return scale;
    return std::max(1.0, 0.6 * scale);
}

void DrawMark(QDPoint point, SInt16 markStyle, double scale)
{
    const SInt32 h = point.h;
    const SInt32 v = point.v;
    const MarkSizes z(scale);
    switch (markStyle) {
    case 1:
        DrawMarkShape(scale, [&] { DrawLeftArrow(h, v, z); });
        gGDI.MovePenTo(h + z.s / 2 + z.q + z.s, v);
        break;
    case 2:
    case 4:
        DrawMarkShape(scale, [&] { DrawSlantedArrow(h, v, z, markStyle == 2 ? -1 : 1); });
        gGDI.MovePenTo(h + z.q + z.s, v);
        break;
    case 3:
    case 5:
        DrawMarkShape(scale, [&] { DrawHook(h, v, z, markStyle == 3 ? -1 : 1); });
        gGDI.MovePenTo(h + z.w + z.s, v);
        break;
    case kLabelMarkAfterText:
        gGDI.MovePenTo(h, v);
        break;
    default:
        gGDI.MovePenTo(h + z.s, v);
        break;
    }
}

// A triangle after the text, pointing right at the object.
void FinishMark(SInt16 markStyle, double scale)
{
    if (markStyle != kLabelMarkAfterText)
        return;
    const MarkSizes z(scale);
    DrawMarkShape(scale, [&] {
        gGDI.MovePenBy(z.s, -z.r);
        gGDI.DrawLineBy(z.q, z.r);
        gGDI.DrawLineBy(-z.q, z.r);
        gGDI.DrawLineBy(0, -2 * z.r);
    });
}

SInt16 LabelLead(Boolean arrows, double scale)
{
    const SInt32 a = SInt32(2.0 * scale);
    if (!arrows)
        return SInt16(a);
    return SInt16(a + SInt32(7.0 * MarkScale(scale)) + a / 2);
}
