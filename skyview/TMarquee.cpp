#include "skyview/TMarquee.h"

#include "toolbox/TbTime.h"
#include "toolkit/LDrawingStateSavers.h"
#include "toolkit/PelloryGDI.h"

#include <algorithm>

namespace {

// Ticks between two steps of the animation.
constexpr UInt32 kStepTicks = 4;

} // namespace

void TMarquee::StartMarquee(PortPtr port, const QDRect* rect)
{
    fNextStepTick = TbTickCount();
    fPort = port;
    fRect = *rect;
    DrawMarquee();
}

void TMarquee::DrawMarquee()
{
    LSavedColorPenState saved;
    Outline(fPatterns.fA);
}

void TMarquee::StepMarquee(Boolean erase)
{
    const UInt32 now = TbTickCount();
    if (!erase && SInt32(now - fNextStepTick) <= 0)
        return;
    {
        LSavedColorPenState saved;
        Outline(fPatterns.fB);
        fPatterns.Rotate();
        if (erase)
            Outline(fPatterns.fA);
    }
    fNextStepTick = now + kStepTicks;
}

void TMarquee::Outline(const Pattern& pattern)
{
    // A marquee that was never started has nothing to outline.
    if (fRect.bottom - fRect.top < 2 || fRect.right - fRect.left < 2)
        return;
    XorOutlineRect(fRect, pattern);
}

void TMarchingPatterns::Rotate()
{
    std::rotate(fA.pat, fA.pat + 1, fA.pat + 8);
    std::rotate(fB.pat, fB.pat + 1, fB.pat + 8);
}

void XorOutlineRect(const QDRect& r, const Pattern& pattern)
{
    gGDI.SetPenTransferMode(kModePatternXor);
    gGDI.ApplyPenState(pattern);
    gGDI.SetForegroundColor(RGBColor{0, 0, 0});
    // The pattern's clear bits paint in the background colour, which in
    // this mode must be white to leave the pixels as they are.
    gGDI.SetBackgroundColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    gGDI.FillRectWithPen(QDRect{r.top, r.left, SInt16(r.top + 1), r.right});
    if (r.bottom - r.top < 2)
        return;
    gGDI.FillRectWithPen(QDRect{SInt16(r.bottom - 1), r.left, r.bottom, r.right});
    // The columns stop short of the rows: a corner drawn twice would
    // cancel itself out.
    gGDI.FillRectWithPen(QDRect{SInt16(r.top + 1), r.left, SInt16(r.bottom - 1), SInt16(r.left + 1)});
    if (r.right - r.left < 2)
        return;
    gGDI.FillRectWithPen(QDRect{SInt16(r.top + 1), SInt16(r.right - 1), SInt16(r.bottom - 1), r.right});
}
