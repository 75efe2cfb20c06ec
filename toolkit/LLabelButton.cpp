/*
 * Draws a text label that works as an on/off control. A completed press sets the value to 1, which
 * redraws the label in its other face and notifies the receivers; nothing here turns it off, so
 * that is left to a SetValue call from elsewhere.
 */
#include "toolkit/LLabelButton.h"

#include "core/LStream.h"
#include "toolkit/LDrawingStateSavers.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDrawingUtils.h"
#include "toolkit/UTextTraits.h"

#include <cstring>

LLabelButton::LLabelButton(LStream& stream) : LControlPane(stream)
{
    Str255 label{};
    stream.ReadPascalString(label);
    mLabel = LString255(label);
    mTraitsID = SInt16(stream.ReadInt32());
    mSelectedFace = stream.ReadInt16();
}

StringPtr LLabelButton::GetDescriptor(Str255 descriptor) const
{
    // One byte more than the length, for the Pascal length byte in front.
    std::memcpy(descriptor, mLabel.AsStringPtr(), size_t(mLabel.Length()) + 1);
    return descriptor;
}

void LLabelButton::SetDescriptor(ConstStringPtr descriptor)
{
    mLabel = LString255(descriptor);
    InvalidateFrame();
}

void LLabelButton::SetValue(SInt32 value)
{
    const SInt32 before = mValue;
    LControlPane::SetValue(value);
    if (value != before)
        InvalidateFrame();
    // Sent even when the value was already 1, though the redraw above needs a real change.
    if (value == 1)
        NotifyReceivers(msg_ControlSignalOn, this);
}

void LLabelButton::DrawContent()
{
    LSavedTextState savedText;
    LSavedColorPenState savedColours;
    const SInt16 justification = UTextTraits::ApplyTextTraits(mTraitsID);
    if (mValue != 0) {
        const PortPtr port = CurrentDrawingPort();
        const UInt8 face = port != nullptr ? port->txFace : 0;
        // Exclusive or, so a style the traits already have is taken away: bold (1) over plain
        // gives 1, bold over bold gives 0.
        gGDI.SetTextFace(UInt8(mSelectedFace ^ face));
    }
    QDRect frame{};
    ComputeLocalFrame(frame);
    DrawTextBox(reinterpret_cast<const char*>(mLabel.ConstTextPtr()), mLabel.Length(), frame, justification);
}

// Inverting twice restores the picture, so it must happen only when the mouse crosses the edge.
void LLabelButton::PressFeedback(SInt16, Boolean inside, Boolean wasInside)
{
    if (inside == wasInside)
        return;
    QDRect frame{};
    ComputeLocalFrame(frame);
    gGDI.InvertRectangle(frame);
}

// An "on" label only takes its pressed look back.
void LLabelButton::PressDone(SInt16 part)
{
    if (mValue == 0)
        SetValue(1);
    else
        PressFeedback(part, true, false);
}
