/*
 * Draws a toggle from the graphic that fits its value and press state, and flips the value when a
 * press is done. While the button is held, PressFeedback draws directly as the mouse crosses the
 * edge; PressDone then shows the optional transition and ends in SetValue, which invalidates the
 * frame so that DrawContent paints the settled look.
 */
#include "toolkit/LTwoStateButton.h"

#include "core/LStream.h"
#include "toolbox/TbTime.h"
#include "toolkit/UDrawingUtils.h"

namespace {

constexpr UInt32 kTransitionTicks = 6;
constexpr SInt16 kNoDrawingID = -1;

} // namespace

LTwoStateButton::LTwoStateButton(const SPaneInfo& info, SInt32 valueMessage, OSType kind, SInt16 onID,
                                 SInt16 onPushedID, SInt16 offID, SInt16 offPushedID, SInt16 transitionID)
    : LControlPane(info, valueMessage, 0, 0, 1), mGraphicKind(kind)
{
    SetGraphicIDs(onID, onPushedID, offID, offPushedID, transitionID);
}

LTwoStateButton::LTwoStateButton(LStream& stream) : LControlPane(stream)
{
    mGraphicKind = stream.ReadUInt32();
    mOnID = stream.ReadInt16();
    mOnPushedID = stream.ReadInt16();
    mOffID = stream.ReadInt16();
    mOffPushedID = stream.ReadInt16();
    mTransitionID = stream.ReadInt16();
}

void LTwoStateButton::SetGraphicIDs(SInt16 onID, SInt16 onPushedID, SInt16 offID, SInt16 offPushedID,
                                    SInt16 transitionID)
{
    mOnID = onID;
    mOnPushedID = onPushedID;
    mOffID = offID;
    mOffPushedID = offPushedID;
    mTransitionID = transitionID;
}

void LTwoStateButton::DrawContent()
{
    DrawGraphic(mValue != 0 ? mOnID : mOffID);
}

void LTwoStateButton::DrawGraphic(SInt16 id)
{
    if (id == kNoDrawingID)
        return;
    QDRect frame{};
    ComputeLocalFrame(frame);
    UseNormalDrawingState();
    DrawButtonGraphic(mGraphicKind, id, frame);
}

void LTwoStateButton::FocusAndDraw(SInt16 id)
{
    FocusForDrawing();
    DrawGraphic(id);
}

void LTwoStateButton::SetValue(SInt32 value)
{
    // Setting the same value again neither reaches the base class nor causes a redraw.
    if (value == mValue)
        return;
    LControlPane::SetValue(value);
    InvalidateFrame();
}

void LTwoStateButton::PressFeedback(SInt16, Boolean inside, Boolean wasInside)
{
    if (inside == wasInside)
        return;
    // With value 1, moving inside picks mOnPushedID and moving out again picks mOnID.
    const SInt16 id = inside ? (mValue != 0 ? mOnPushedID : mOffPushedID) : (mValue != 0 ? mOnID : mOffID);
    if (id != kNoGraphicID)
        FocusAndDraw(id);
}

void LTwoStateButton::PressDone(SInt16)
{
    if (mTransitionID != kNoGraphicID) {
        FocusAndDraw(mTransitionID);
        TbDelayTicks(kTransitionTicks);
        // mValue is still the old one here, so 1 picks mOffPushedID, the pushed look of the state
        // about to begin. The focus set by FocusAndDraw still holds.
        DrawGraphic(mValue != 0 ? mOffPushedID : mOnPushedID);
    }
    SetValue(1 - GetValue());
}
