/*
 * Draws buttons as pictures, one for the normal and one for the pushed look, and reports the
 * press. A plain button shows the pushed picture while the mouse is inside and sends its value
 * message at the end; a signal button is drawn pushed as long as its value is not zero. Both draw
 * through DrawGraphic, and tracking sets the focus first through FocusAndDraw.
 */
#include "toolkit/LGraphicButton.h"

#include "core/LStream.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDrawingUtils.h"

namespace {

constexpr Pattern kLightGreyPattern = {{0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22}};

} // namespace

// A picture is the program's own bitmap where it has one; the data folder's
// stored pictures give the rest (the display toggles' rows, for one).
void DrawButtonGraphic(OSType kind, SInt16 id, const QDRect& frame)
{
    // Both icon kinds draw alike; a kind outside the three named here draws nothing.
    if (kind == kGraphicKind_IconFamily || kind == kGraphicKind_Icon)
        gGDI.DrawColorIcon(id, frame);
    else if (kind == kGraphicKind_Picture && !gGDI.DrawWin32Bitmap(id, frame))
        gGDI.DrawStoredPicture(id, frame);
}

LGraphicButton::LGraphicButton(const SPaneInfo& info, SInt32 valueMessage, OSType kind, SInt16 normalID,
                               SInt16 pushedID)
    : LControlPane(info, valueMessage, 0, 0, 1), mGraphicKind(kind), mNormalID(normalID), mPushedID(pushedID)
{
}

LGraphicButton::LGraphicButton(LStream& stream) : LControlPane(stream)
{
    // The reads follow the stored order of kind, normal and pushed, after the base class has taken
    // its part; another order would misread stored buttons.
    mGraphicKind = stream.ReadUInt32();
    mNormalID = stream.ReadInt16();
    mPushedID = stream.ReadInt16();
}

void LGraphicButton::SetGraphicIDs(SInt16 normalID, SInt16 pushedID)
{
    mNormalID = normalID;
    mPushedID = pushedID;
}

void LGraphicButton::DrawContent()
{
    DrawGraphic(mNormalID);
}

void LGraphicButton::DrawGraphic(SInt16 id)
{
    QDRect frame{};
    ComputeLocalFrame(frame);
    UseNormalDrawingState();
    if (id == kNoGraphicID) {
        gGDI.FillRectWithPattern(frame, kLightGreyPattern);
        gGDI.OutlineRect(frame);
        return;
    }
    DrawButtonGraphic(mGraphicKind, id, frame);
}

void LGraphicButton::FocusAndDraw(SInt16 id)
{
    FocusForDrawing();
    DrawGraphic(id);
}

void LGraphicButton::PressFeedback(SInt16, Boolean inside, Boolean wasInside)
{
    // Draws only when the mouse crosses the edge, not on every move.
    if (inside != wasInside)
        FocusAndDraw(inside ? mPushedID : mNormalID);
}

void LGraphicButton::PressDone(SInt16 part)
{
    // Reporting that the mouse has just left brings the normal picture back before the message
    // goes out.
    PressFeedback(part, false, true);
    SendValueMessage();
}

// --- Signal buttons -----------------------------------------------------------------

LSignalButton::LSignalButton(const SPaneInfo& info, SInt32 valueMessage, OSType kind, SInt16 normalID,
                             SInt16 pushedID)
    : LGraphicButton(info, valueMessage, kind, normalID, pushedID)
{
}

LSignalButton::LSignalButton(LStream& stream) : LGraphicButton(stream) {}

void LSignalButton::DrawContent()
{
    DrawGraphic(mValue != 0 ? mPushedID : mNormalID);
}

void LSignalButton::SetValue(SInt32 value)
{
    LGraphicButton::SetValue(value);
    // A value of 1 notifies the receivers even if it was 1 already; nothing here compares it with
    // the old one.
    if (value == 1)
        NotifyReceivers(msg_ControlSignalOn, this);
    InvalidateFrame();
}

// A button that is on already shows itself pushed.
void LSignalButton::PressFeedback(SInt16, Boolean inside, Boolean wasInside)
{
    if (inside == wasInside || mValue == 1)
        return;
    FocusAndDraw(inside ? mPushedID : mNormalID);
}

void LSignalButton::PressDone(SInt16)
{
    // A press only turns the button on; a second press does not turn it off.
    SetValue(1);
}
