#include "toolkit/TFrameAddOns.h"

#include "core/DrawingColours.h"
#include "toolkit/IndUtilitiesDrawing.h"
#include "toolkit/LDrawingStateSavers.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UScreenDepth.h"

namespace {

// Below this depth the frames have no greys to draw with.
constexpr SInt16 kInsetFrameDepth = 4;
constexpr SInt16 kGreyBoxPlainDepth = 4;

QDRect FrameOf(void* parameter)
{
    return *static_cast<const QDRect*>(parameter);
}

void Line(SInt32 h1, SInt32 v1, SInt32 h2, SInt32 v2)
{
    gGDI.MovePenTo(h1, v1);
    gGDI.DrawLineTo(h2, v2);
}

} // namespace

// --- TBevelFrameAddOn --------------------------------------------------------------

TBevelFrameAddOn::TBevelFrameAddOn(Boolean passToHost) : LAddOn(msg_DrawOrPrint, passToHost)
{
}

void TBevelFrameAddOn::React(SInt32, void* parameter)
{
    LSavedColorPenState saved;
    gGDI.ResetPen();
    QDRect frame = FrameOf(parameter);
    frame.right = SInt16(frame.right - 1);
    frame.bottom = SInt16(frame.bottom - 1);
    DrawBevelFrame(frame, true);
}

// --- TBlankFrameAddOn --------------------------------------------------------------

TBlankFrameAddOn::TBlankFrameAddOn(Boolean passToHost) : LAddOn(msg_DrawOrPrint, passToHost)
{
}

// --- TInsetFrameAddOn --------------------------------------------------------------

TInsetFrameAddOn::TInsetFrameAddOn(Boolean passToHost, UInt8 blackRightEdge)
    : LAddOn(msg_DrawOrPrint, passToHost), mBlackRightEdge(blackRightEdge)
{
}

void TInsetFrameAddOn::React(SInt32, void* parameter)
{
    LSavedColorPenState saved;
    const QDRect frame = FrameOf(parameter);
    if (CurrentScreenDepth() < kInsetFrameDepth)
        gGDI.EraseRectToBackground(frame);
    else
        DrawInsetFrame(frame);
}

// The edges are lines through the outermost pixels, which the reduced right
// and bottom name.
void TInsetFrameAddOn::DrawInsetFrame(QDRect frame) const
{
    frame.right = SInt16(frame.right - 1);
    frame.bottom = SInt16(frame.bottom - 1);
    gGDI.SetForegroundColor(kGreyEEEE);
    gGDI.FillRectWithPen(frame);
    gGDI.SetForegroundColor(kWhite);
    Line(frame.left, frame.bottom, frame.left, frame.top);
    gGDI.DrawLineTo(frame.right, frame.top);
    if (mBlackRightEdge != 0) {
        // Down the frame's own right edge: a pane's frame need not start at
        // the top of its superview.
        gGDI.SetForegroundColor(kBlack2);
        Line(frame.right, frame.top, frame.right, frame.bottom);
        frame.right = SInt16(frame.right - 1);
    }
    gGDI.SetForegroundColor(kGrey9088);
    Line(frame.right, frame.top + 1, frame.right, frame.bottom);
    gGDI.DrawLineTo(frame.left + 1, frame.bottom);
}

// --- TGreyBoxAddOn -----------------------------------------------------------------

TGreyBoxAddOn::TGreyBoxAddOn(Boolean passToHost) : LAddOn(msg_DrawOrPrint, passToHost)
{
}

void TGreyBoxAddOn::React(SInt32, void* parameter)
{
    const QDRect frame = FrameOf(parameter);
    // Every screen of a system shares one depth, so the one under the frame
    // is the screen's.
    if (CurrentScreenDepth() <= kGreyBoxPlainDepth) {
        gGDI.EraseRectToBackground(frame);
        return;
    }
    LSavedColorPenState saved;
    gGDI.ResetPen();
    gGDI.SetForegroundColor(kGreyC000);
    gGDI.FillRectWithPen(frame);
}
