/*
 * Paints a background or a border for a pane when the pane offers its drawing message. Each
 * reaction receives the frame rectangle as its parameter. The eraser acts on it directly, while
 * the pen add-ons share one React that saves the drawing state, installs pen, mode and colours,
 * and hands the frame to the subclass's DrawWithPen.
 */
#include "toolkit/LPaneDrawingAddOns.h"

#include "toolbox/TbPorts.h"
#include "toolkit/LDrawingStateSavers.h"
#include "toolkit/PelloryGDI.h"

namespace {

constexpr RGBColor kDefaultForeground = {0, 0, 0};
constexpr RGBColor kDefaultBackground = {0xFFFF, 0xFFFF, 0xFFFF};

// The parameter must point to a QDRect that lasts for the whole reaction, because only a reference
// to it is handed on.
const QDRect& FrameOf(void* parameter)
{
    return *static_cast<const QDRect*>(parameter);
}

} // namespace

// --- LEraseBackgroundAddOn ---------------------------------------------------------

LEraseBackgroundAddOn::LEraseBackgroundAddOn(Boolean passToHost) : LAddOn(msg_DrawOrPrint, passToHost)
{
}

void LEraseBackgroundAddOn::React(SInt32, void* parameter)
{
    gGDI.EraseRectToBackground(FrameOf(parameter));
}

// --- LPenDrawingAddOn ------------------------------------------------------------

LPenDrawingAddOn::LPenDrawingAddOn(const PenState& pen, const RGBColor* foreground,
                                   const RGBColor* background, Boolean passToHost)
    : LAddOn(msg_DrawOrPrint, passToHost), mPenState(pen),
      mForeColor(foreground != nullptr ? *foreground : kDefaultForeground),
      mBackColor(background != nullptr ? *background : kDefaultBackground)
{
}

void LPenDrawingAddOn::React(SInt32, void* parameter)
{
    // Must come before the changes below: it captures the state, and its destructor puts it back
    // when React returns.
    LSavedColorPenState saved;
    TbSetPenState(&mPenState);
    // The layer makes its pen and brush again from the new colours and pen,
    // but keeps the DC's raster operation until it is told the mode.
    gGDI.SetPenTransferMode(mPenState.pnMode);
    gGDI.SetForegroundColor(mForeColor);
    gGDI.SetBackgroundColor(mBackColor);
    DrawWithPen(FrameOf(parameter));
}

// --- LFrameBorderAddOn and LPaintFillAddOn -----------------------------------------

void LFrameBorderAddOn::DrawWithPen(const QDRect& frame)
{
    gGDI.OutlineRect(frame);
}

void LPaintFillAddOn::DrawWithPen(const QDRect& frame)
{
    // Works on a copy because the frame belongs to the caller. A pen of 3 by 2 leaves 3 pixels
    // free at left and right and 2 at top and bottom.
    QDRect inside = frame;
    LGDIContext::InsetRectBy(inside, mPenState.pnSize.h, mPenState.pnSize.v);
    gGDI.FillRectWithPen(inside);
}
