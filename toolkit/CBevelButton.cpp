/*
 * Draws and tracks buttons whose look is a face with a content on top. DrawContent picks the
 * disabled, pushed or normal pair from the enabled state and the value, and subclasses supply the
 * drawing. During a press, TrackPress sets the repeat clock, PressFeedback switches the look on a
 * crossing of the edge and sends repeats, and PressDone changes the value or sends the message,
 * according to the behaviour. Drawing goes through the shared gGDI, so the steps depend on the
 * order in which colours and pen are set.
 */
#include "toolkit/CBevelButton.h"

#include "core/DrawingColours.h"
#include "core/LStream.h"
#include "core/UClassRegistry.h"
#include "toolbox/TbTime.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDrawingUtils.h"
#include "toolkit/UScreenDepth.h"
#include "toolkit/UTextTraits.h"

namespace {

constexpr RGBColor kFaceGrey = {0xAAAA, 0xAAAA, 0xAAAA};
constexpr RGBColor kPushedFaceGrey = {0x7777, 0x7777, 0x7777};
constexpr RGBColor kDisabledContentGrey = {0x5555, 0x5555, 0x5555};

// Below this many bits per pixel faces are black and white only.
constexpr SInt16 kShadedFaceDepth = 4;
// Up to this depth pushed contents are drawn white.
constexpr SInt16 kWhiteTextDepth = 4;

constexpr SInt16 kIconSize = 32;
constexpr SInt16 kCaptionBaselineOffset = 4;

// True once the tick count has reached the tick; right across a wrap.
bool TickReached(UInt32 now, UInt32 tick)
{
    // The unsigned difference is read as signed: tick 0xFFFFFFFE and now 2 give 4, so the tick is
    // reached. This holds while the two are less than 2^31 ticks apart.
    return SInt32(now - tick) >= 0;
}

QDRect IconSquare(const QDRect& r)
{
    return QDRect{r.top, r.left, SInt16(r.top + kIconSize), SInt16(r.left + kIconSize)};
}

void Fill(const QDRect& r, const RGBColor& colour)
{
    gGDI.SetForegroundColor(colour);
    gGDI.FillRectWithPen(r);
}

} // namespace

// --- CBevelButton --------------------------------------------------------------------

CBevelButton::CBevelButton(const SPaneInfo& info, SInt32 valueMessage, SInt32 value, OSType behaviour,
                           Boolean autoRepeat)
    : LControlPane(info, valueMessage, value, 0, 1), mAutoRepeat(autoRepeat), mBehaviour(behaviour)
{
}

CBevelButton::CBevelButton(LStream& stream) : LControlPane(stream)
{
    mBehaviour = stream.ReadUInt32();
    mAutoRepeat = stream.ReadUInt8() != 0;
}

void CBevelButton::SetBevelFrameColor()
{
    gGDI.SetForegroundColor(kBlack2);
}

void CBevelButton::SetBevelTextColor()
{
    // At a depth of exactly 4 the shaded pushed face is already grey, yet its content is still
    // white; above 4 the content is black.
    gGDI.SetForegroundColor(CurrentScreenDepth() <= kWhiteTextDepth ? kWhite : kBlack2);
}

void CBevelButton::SetValue(SInt32 value)
{
    LControlPane::SetValue(value);
    if (IsRadio() && ClampToRange(value) == 1)
        NotifyReceivers(msg_ControlSignalOn, static_cast<LPane*>(this));
    InvalidateFrame();
}

void CBevelButton::DrawContent()
{
    UseNormalDrawingState();
    QDRect frame{};
    ComputeLocalFrame(frame);
    // Anything but triState_On counts as disabled here, and the value then plays no part in the
    // choice: on or off, the same two methods draw.
    if (mEnabled != triState_On) {
        DrawFaceDisabled(frame);
        DrawContentDisabled(frame);
    } else {
        DrawPressLook(mValue == 1);
    }
}

void CBevelButton::DrawPressLook(Boolean pushed)
{
    QDRect frame{};
    ComputeLocalFrame(frame);
    if (pushed) {
        DrawFacePushed(frame);
        DrawContentPushed(frame);
    } else {
        DrawFaceNormal(frame);
        DrawContentNormal(frame);
    }
}

void CBevelButton::EnabledHook()
{
    DrawInRegion(nullptr);
}

void CBevelButton::DisabledHook()
{
    DrawInRegion(nullptr);
}

// --- Pressing ------------------------------------------------------------------------

// Repeat timing starts again with every press.
Boolean CBevelButton::TrackPress(SInt16 part, QDPoint localPoint)
{
    // Set before the base class takes over, so that RepeatIfDue does not compare with the tick of
    // an earlier press. A press at tick 1000 can first repeat at 1060.
    mNextRepeatTick = TbTickCount() + mRepeatDelay;
    return LControlPane::TrackPress(part, localPoint);
}

// A radio button that is on already neither changes its look nor repeats:
// pressing it cannot change anything.
void CBevelButton::PressFeedback(SInt16, Boolean inside, Boolean wasInside)
{
    if (IsRadio() && mValue == 1)
        return;
    if (mEnabled == triState_On && inside != wasInside) {
        FocusForDrawing();
        UseNormalDrawingState();
        DrawPressLook(inside);
    }
    // Checked on every call with the press inside, not just on a crossing, or a button held still
    // would not repeat.
    if (inside)
        RepeatIfDue();
}

void CBevelButton::RepeatIfDue()
{
    if (!mAutoRepeat || !TickReached(TbTickCount(), mNextRepeatTick))
        return;
    // Counted from now rather than from the tick that was due, so a late call brings no burst: due
    // at 1060 but called at 1065, the next repeat is due at 1073.
    mNextRepeatTick = TbTickCount() + kBevelRepeatInterval;
    SendValueMessage();
    FocusForDrawing();
}

void CBevelButton::PressDone(SInt16 part)
{
    if (IsRadio()) {
        SetValue(1);
    } else if (mBehaviour == kBevelBehaviour_Check) {
        // Turns 0 into 1 and 1 into 0, relying on the range 0 to 1. The value changes before the
        // message goes out.
        SetValue(1 - mValue);
        SendValueMessage();
    } else {
        // Passing inside as false skips the repeat check and, on an enabled button, draws the
        // normal look again. This branch takes every behaviour that is neither radio nor check,
        // and its message comes on top of any repeats already sent.
        PressFeedback(part, false, true);
        SendValueMessage();
    }
}

// --- CShadedBevelButton --------------------------------------------------------------

CShadedBevelButton::CShadedBevelButton(const SPaneInfo& info, SInt32 valueMessage, SInt32 value,
                                       OSType behaviour)
    : CBevelButton(info, valueMessage, value, behaviour, false)
{
}

CShadedBevelButton::CShadedBevelButton(LStream& stream) : CBevelButton(stream) {}

// Light from the top left: a white line down the left side and along the
// top, inside the outline.
void CShadedBevelButton::DrawHighlight(const QDRect& r)
{
    gGDI.SetForegroundColor(kWhite);
    gGDI.MovePenTo(r.left + 1, r.bottom - 1);
    gGDI.DrawLineTo(r.left + 1, r.top + 1);
    gGDI.DrawLineTo(r.right - 1, r.top + 1);
}

void CShadedBevelButton::DrawFaceNormal(QDRect r)
{
    if (CurrentScreenDepth() < kShadedFaceDepth) {
        Fill(r, kWhite);
    } else {
        Fill(r, kFaceGrey);
        DrawHighlight(r);
    }
    SetBevelFrameColor();
    gGDI.OutlineRect(r);
}

// On a shallow screen a dotted outline alone.
void CShadedBevelButton::DrawFaceDisabled(QDRect r)
{
    if (CurrentScreenDepth() < kShadedFaceDepth) {
        gGDI.ApplyPenState(ProgramDrawingGlobals().greyPattern);
    } else {
        Fill(r, kFaceGrey);
        DrawHighlight(r);
    }
    gGDI.SetForegroundColor(kBlack2);
    gGDI.OutlineRect(r);
    // Takes the grey pattern of the shallow case off the pen again, so that it does not carry over
    // into later drawing.
    gGDI.ResetPen();
}

void CShadedBevelButton::DrawFacePushed(QDRect r)
{
    if (CurrentScreenDepth() < kShadedFaceDepth) {
        Fill(r, kBlack2);
    } else {
        Fill(r, kPushedFaceGrey);
        SetBevelFrameColor();
        gGDI.OutlineRect(r);
    }
    gGDI.ResetPen();
}

// --- CIconButton ---------------------------------------------------------------------

CIconButton::CIconButton(const SPaneInfo& info, SInt32 valueMessage, SInt32 value, OSType behaviour,
                         SInt16 pushedIconID, SInt16 normalIconID, Boolean autoRepeat)
    : CBevelButton(info, valueMessage, value, behaviour, autoRepeat), mNormalIconID(normalIconID),
      mPushedIconID(pushedIconID)
{
}

// The icon is the whole look: the content methods stay the empty ones of CBevelButton.
void CIconButton::DrawFaceNormal(QDRect r)
{
    gGDI.SetForegroundColor(kBlack2);
    gGDI.DrawColorIcon(mNormalIconID, IconSquare(r));
}

void CIconButton::DrawFaceDisabled(QDRect r)
{
    gGDI.DrawColorIcon(mNormalIconID, IconSquare(r));
}

void CIconButton::DrawFacePushed(QDRect r)
{
    gGDI.DrawColorIcon(mPushedIconID, IconSquare(r));
}

// --- CIconBevelButton ----------------------------------------------------------------

CIconBevelButton::CIconBevelButton(const SPaneInfo& info, SInt32 valueMessage, SInt32 value, OSType behaviour,
                                   SInt16 iconID)
    : CShadedBevelButton(info, valueMessage, value, behaviour), mIconID(iconID)
{
}

CIconBevelButton::CIconBevelButton(LStream& stream) : CShadedBevelButton(stream)
{
    mIconID = stream.ReadInt16();
}

void* CIconBevelButton::CreateFromStream(LStream* stream)
{
    // The pointer leaves as void* made from an LPane*, so whoever receives it must turn it back
    // into an LPane*, not straight into the derived class.
    return static_cast<LPane*>(new CIconBevelButton(*stream));
}

void CIconBevelButton::DrawContentNormal(QDRect r)
{
    SetBevelFrameColor();
    gGDI.DrawColorIcon(mIconID, IconSquare(r));
}

void CIconBevelButton::DrawContentDisabled(QDRect r)
{
    gGDI.SetForegroundColor(kDisabledContentGrey);
    gGDI.DrawColorIcon(mIconID, IconSquare(r));
    gGDI.ResetPen();
}

void CIconBevelButton::DrawContentPushed(QDRect r)
{
    SetBevelTextColor();
    gGDI.DrawColorIcon(mIconID, IconSquare(r));
}

// --- CTextBevelButton ----------------------------------------------------------------

CTextBevelButton::CTextBevelButton(LStream& stream) : CShadedBevelButton(stream)
{
    mTraitsID = stream.ReadInt16();
    Str255 caption{};
    stream.ReadPascalString(caption);
    SetDescriptor(caption);
}

void* CTextBevelButton::CreateFromStream(LStream* stream)
{
    return static_cast<LPane*>(new CTextBevelButton(*stream));
}

StringPtr CTextBevelButton::GetDescriptor(Str255 descriptor) const
{
    // The size is that of the type, because the parameter itself is only a pointer. The caller's
    // buffer must hold a full Str255.
    LString(descriptor, sizeof(Str255)).Assign(mCaption.AsStringPtr());
    return descriptor;
}

void CTextBevelButton::SetDescriptor(ConstStringPtr descriptor)
{
    const LString255 text(descriptor);
    if (mCaption == text)
        return;
    mCaption = text;
    InvalidateFrame();
}

void CTextBevelButton::DrawCaption(const QDRect& r)
{
    // The width is measured with the text settings in force, so callers apply the traits first.
    // Left 10, right 110 and width 41 give 10 + 50 - 20 = 40; a caption wider than the frame
    // starts to the left of it.
    const SInt32 width = gGDI.MeasureText(mCaption.AsStringPtr());
    gGDI.MovePenTo(r.left + (r.right - r.left) / 2 - width / 2, r.bottom - kCaptionBaselineOffset);
    gGDI.DrawTextAtPen(mCaption.AsStringPtr());
}

void CTextBevelButton::DrawContentNormal(QDRect r)
{
    UTextTraits::ApplyTextTraits(mTraitsID);
    // Set after the traits, so that this colour holds whatever the traits bring.
    SetBevelFrameColor();
    DrawCaption(r);
}

void CTextBevelButton::DrawContentDisabled(QDRect r)
{
    UTextTraits::ApplyTextTraits(mTraitsID);
    gGDI.SetForegroundColor(kDisabledContentGrey);
    DrawCaption(r);
    gGDI.ResetPen();
    // Leaves black behind, so that the grey does not colour what is drawn next.
    gGDI.SetForegroundColor(kBlack2);
}

void CTextBevelButton::DrawContentPushed(QDRect r)
{
    UTextTraits::ApplyTextTraits(mTraitsID);
    SetBevelTextColor();
    DrawCaption(r);
}

// --- Registration --------------------------------------------------------------------

void RegisterBevelButtonClasses()
{
    // Must run before anything looks these class IDs up. Only the two classes with a
    // CreateFromStream are entered.
    RegisterClassCreator(CIconBevelButton::kClassID, CIconBevelButton::CreateFromStream);
    RegisterClassCreator(CTextBevelButton::kClassID, CTextBevelButton::CreateFromStream);
}
