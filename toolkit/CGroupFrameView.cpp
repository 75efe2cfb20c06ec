/*
 * Draws an etched frame with a gap for a title, and builds a group whose title is a check box
 * governing its other subpanes. Each drawing asks mTitlePane for its width, so the gap follows
 * whatever pane is stored there. A click, SetValue and BuildDone all lead to UpdateSubpanes, which
 * takes the state from the check box itself.
 */
#include "toolkit/CGroupFrameView.h"

#include "core/DrawingColours.h"
#include "core/LStream.h"
#include "toolkit/LDrawingStateSavers.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UTextTraits.h"
#include "toolkit/w_LNativeCheckBox.h"

namespace {

// The frame's top edge runs half a title line below the view's top.
constexpr SInt16 kTitleMiddle = 8;
// The gap starts this far right of the left edge, before the title's width.
constexpr SInt16 kGapStart = 9;
// The check box: beside its title's width room for the box itself.
constexpr SInt16 kCheckBoxRoom = 24;
constexpr SInt16 kCheckBoxHeight = 20;
constexpr SInt16 kCheckBoxLeft = 11;

} // namespace

CGroupFrameView::CGroupFrameView(LStream& stream) : LView(stream) {}

void CGroupFrameView::DrawContent()
{
    LSavedColorPenState savedPen;
    gGDI.ResetPen();
    SInt16 gap = 0, height = 0;
    if (mTitlePane != nullptr)
        mTitlePane->GetFrameDimensions(gap, height);
    QDRect frame{};
    ComputeLocalFrame(frame);
    const SInt32 T = frame.top + kTitleMiddle, L = frame.left, B = frame.bottom - 1, R = frame.right - 1;
    // With the left edge at 0 and a title pane 84 wide, the gap runs from 9 to 93.
    const SInt32 gapEnd = L + kGapStart + gap;

    // One unbroken grey line, from the gap's left end round the frame to its right end.
    gGDI.SetForegroundColor(kGrey9088);
    gGDI.MovePenTo(L + kGapStart, T);
    gGDI.DrawLineTo(L, T);
    gGDI.DrawLineTo(L, B);
    gGDI.DrawLineTo(R, B);
    gGDI.DrawLineTo(R, T);
    gGDI.DrawLineTo(gapEnd, T);

    // The white line lies one pixel right of or below the grey one: inside the frame at the top
    // and left, outside it at the bottom and right. That offset makes the etched look.
    gGDI.SetForegroundColor(kWhite);
    gGDI.MovePenTo(L + kGapStart, T + 1);
    gGDI.DrawLineTo(L + 1, T + 1);
    gGDI.DrawLineTo(L + 1, B - 1);
    gGDI.MovePenTo(L, B + 1);
    gGDI.DrawLineTo(R + 1, B + 1);
    gGDI.DrawLineTo(R + 1, T);
    gGDI.MovePenTo(R - 1, T + 1);
    gGDI.DrawLineTo(gapEnd, T + 1);
}

// --- Check-box groups -------------------------------------------------------------

CCheckBoxGroup::CCheckBoxGroup(LStream& stream) : CGroupFrameView(stream)
{
    const Boolean on = stream.ReadUInt8() != 0;
    const SInt16 traitsID = stream.ReadInt16();
    Str255 title{};
    stream.ReadPascalString(title);
    MakeCheckBox(on, traitsID, title);
}

void* CCheckBoxGroup::CreateFromStream(LStream* stream)
{
    return static_cast<LPane*>(new CCheckBoxGroup(*stream));
}

void CCheckBoxGroup::MakeCheckBox(Boolean on, SInt16 traitsID, ConstStringPtr title)
{
    SInt32 titleWidth = 0;
    {
        // The title must be measured in its own text traits; the block's end restores the text
        // state before the box is built.
        LSavedTextState savedText;
        UTextTraits::ApplyTextTraits(traitsID);
        titleWidth = gGDI.MeasureText(title);
    }
    SPaneInfo info{};
    info.paneID = mPaneID;
    info.width = SInt16(titleWidth + kCheckBoxRoom);
    info.height = kCheckBoxHeight;
    info.visible = true;
    info.enabled = true;
    info.left = kCheckBoxLeft;
    info.top = 0;
    info.superView = this;
    // The box sends the group's own pane ID, which ReceiveMessage tests for and can pass on
    // unchanged.
    const SControlInfo control{mPaneID, on ? 1 : 0, 0, 1};
    mCheckBox = new LNativeCheckBox(info, control, title, traitsID);
    mCheckBox->CompleteBuild();
    mCheckBox->AddReceiver(this);
    mTitlePane = mCheckBox;
    // Needs mCheckBox to be stored already, as both SetValue and UpdateSubpanes use it.
    SetValue(on ? 1 : 0);
}

void CCheckBoxGroup::SetValue(SInt32 value)
{
    {
        // The box's own message would come back here and be passed on.
        StReceivingStopped quiet(*this);
        mCheckBox->SetValue(value);
    }
    UpdateSubpanes();
}

void CCheckBoxGroup::ReceiveMessage(SInt32 message, void* parameter)
{
    if (message != mPaneID)
        return;
    // Done before the receivers are told, so they find the subpanes already switched.
    UpdateSubpanes();
    NotifyReceivers(message, parameter);
}

void CCheckBoxGroup::BuildDone()
{
    CGroupFrameView::BuildDone();
    // The pass made in the constructor came before the layout's subpanes were added.
    UpdateSubpanes();
}

void CCheckBoxGroup::UpdateSubpanes()
{
    const bool on = mCheckBox->GetValue() == 1;
    for (ArrayIndexT index = ArrayIndexT(CountSubpanes()); index >= 1; --index) {
        LPane* pane = SubpaneAt(index);
        // The box must stay enabled, or a group switched off could not be clicked on again.
        if (pane == mCheckBox)
            continue;
        if (on)
            pane->EnablePane();
        else
            pane->DisablePane();
    }
}
