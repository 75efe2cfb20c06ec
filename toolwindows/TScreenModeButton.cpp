/*
 * Draws the flat face and the disabled content of an icon button, choosing colours by the screen's
 * current depth: white at 4 bits or fewer, grey above.
 */
#include "toolwindows/TScreenModeButton.h"

#include "toolkit/PelloryGDI.h"
#include "toolkit/UScreenDepth.h"

namespace {

// At 4 bits per pixel or fewer grey would dither.
constexpr SInt16 kFewColoursDepth = 4;
constexpr RGBColor kFaceGrey{0xC000, 0xC000, 0xC000};
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr RGBColor kBlack{0, 0, 0};
constexpr SInt16 kDisabledLineLength = 8;

Boolean FewColours()
{
    return CurrentScreenDepth() <= kFewColoursDepth;
}

} // namespace

void TScreenModeButton::DrawFaceNormal(QDRect r)
{
    gGDI.SetForegroundColor(FewColours() ? kWhite : kFaceGrey);
    gGDI.FillRectWithPen(r);
    gGDI.SetForegroundColor(kBlack);
}

void TScreenModeButton::DrawContentDisabled(QDRect r)
{
    if (FewColours())
        gGDI.SetForegroundColor(kBlack);
    else
        SetBevelTextColor();
    gGDI.DrawColorIcon(GetIconID(), QDRect{r.top, r.left, SInt16(r.top + 32), SInt16(r.left + 32)});
    // Each call starts where the pen stopped: with left 10 and bottom 40, the first line runs from
    // 12 to 20 at height 37, the second back at 38.
    gGDI.MovePenTo(r.left + 2, r.bottom - 3);
    gGDI.DrawLineBy(kDisabledLineLength, 0);
    gGDI.MovePenBy(0, 1);
    gGDI.DrawLineBy(-kDisabledLineLength, 0);
}
