#include "toolkit/CSlider.h"

#include "core/DrawingColours.h"
#include "toolkit/LView.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDrawingUtils.h"

namespace {

constexpr RGBColor kFilledGroove = {0x7777, 0x7777, 0x7777};
constexpr RGBColor kEmptyGroove = {0xDDDD, 0xDDDD, 0xDDDD};

constexpr SInt16 kTrackTopOffset = 5;
constexpr SInt16 kTrackHeight = 9;
constexpr SInt16 kThumbHalf = 16;

// a + (x - x0) * (b - a) / (x1 - x0), truncated toward zero, with x below
// x0 giving a and above x1 giving b. 64-bit so that a range spanning most
// of 32 bits cannot overflow; an empty source range answers a instead of
// dividing by zero.
SInt32 MapWithinEnds(SInt32 x, SInt32 x0, SInt32 x1, SInt32 a, SInt32 b)
{
    if (x < x0)
        return a;
    if (x > x1)
        return b;
    if (x1 == x0)
        return a;
    return SInt32(a + (SInt64(x) - x0) * (SInt64(b) - a) / (SInt64(x1) - x0));
}

} // namespace

CSliderBase::CSliderBase(const SPaneInfo& info, SInt32 valueMessage, SInt32 value, SInt32 minimum,
                         SInt32 maximum)
    : LControlPane(info, valueMessage, value, minimum, maximum)
{
}

CSliderBase::CSliderBase(LStream& stream) : LControlPane(stream) {}

// --- Mapping -------------------------------------------------------------------------

void CSliderBase::TrackEnds(SInt32& left, SInt32& right)
{
    QDRect frame{};
    ComputeLocalFrame(frame);
    left = frame.left + mTrackInset;
    right = frame.right - mTrackInset;
}

SInt32 CSliderBase::ValueToTrackPosition(SInt32 value)
{
    SInt32 left = 0, right = 0;
    TrackEnds(left, right);
    return MapWithinEnds(value, mMinimum, mMaximum, left, right);
}

SInt32 CSliderBase::TrackPositionToValue(SInt32 h)
{
    SInt32 left = 0, right = 0;
    TrackEnds(left, right);
    return MapWithinEnds(h, left, right, mMinimum, mMaximum);
}

// --- Drawing -------------------------------------------------------------------------

void CSliderBase::DrawAt(SInt32 value)
{
    DrawSliderTrack(value);
    DrawSliderThumb(value);
}

void CSliderBase::DrawContent()
{
    UseNormalDrawingState();
    DrawAt(mValue);
}

void CSliderBase::MoveThumb(SInt32 shown, SInt32 value)
{
    // The thumb stands out above the track, where drawing the track does not
    // reach: its old place is cleared first, or it leaves a trace there.
    if (shown != value)
        gGDI.EraseRectToBackground(SliderThumbRect(shown));
    DrawAt(value);
}

void CSliderBase::SetValue(SInt32 value)
{
    if (IsShownOnScreen() && FocusForDrawing())
        MoveThumb(mDragging ? mTrackedValue : mValue, value);
    LControlPane::SetValue(value);
}

void CSliderBase::EnabledHook()
{
    DrawInRegion(nullptr);
}

void CSliderBase::DisabledHook()
{
    DrawInRegion(nullptr);
}

// --- Dragging ------------------------------------------------------------------------

Boolean CSliderBase::PointInPressPart(QDPoint localPoint, SInt16)
{
    QDRect thumb = SliderThumbRect(mValue);
    thumb.left -= 1;
    thumb.right += 1;
    return LGDIContext::PointInRectangle(localPoint, thumb);
}

Boolean CSliderBase::TrackPress(SInt16 part, QDPoint localPoint)
{
    UseNormalDrawingState();
    LControlPane::TrackPress(part, localPoint);
    return true;
}

// The thumb follows the mouse anywhere along the track, inside the thumb or
// not; only the receivers hear of it, the value waits for the release.
void CSliderBase::PressFeedback(SInt16, Boolean, Boolean)
{
    if (!mDragging) {
        mDragging = true;
        mTrackedValue = mValue;
    }
    QDPoint mouse{};
    GetMouseInLocal(mouse);
    const SInt32 value = TrackPositionToValue(mouse.h);
    if (value == mTrackedValue)
        return;
    MoveThumb(mTrackedValue, value);
    mTrackedValue = value;
    SInt32 copy = value;
    NotifyReceivers(msg_SliderTracking, &copy);
}

void CSliderBase::PressDone(SInt16)
{
    if (!mDragging)
        mTrackedValue = mValue;
    QDRect thumb = SliderThumbRect(mTrackedValue);
    LocalRectToPort(thumb);
    InvalidatePortRect(thumb, false);
    LView::DropDrawingFocus(nullptr);
    FocusForDrawing();
    SetValue(mTrackedValue);
    SendValueMessage();
    mDragging = false;
    mTrackedValue = kNotTracking;
}

// --- CSlider -------------------------------------------------------------------------

CSlider::CSlider(const SPaneInfo& info, SInt32 valueMessage, SInt32 value, SInt32 minimum, SInt32 maximum)
    : CSliderBase(info, valueMessage, value, minimum, maximum)
{
    SetTrackInset(1);
}

CSlider::CSlider(LStream& stream) : CSliderBase(stream)
{
    SetTrackInset(1);
}

void* CSlider::CreateFromStream(LStream* stream)
{
    return static_cast<LPane*>(new CSlider(*stream));
}

QDRect CSlider::TrackRect()
{
    QDRect frame{};
    ComputeLocalFrame(frame);
    const SInt16 top = SInt16(frame.top + kTrackTopOffset);
    return QDRect{top, SInt16(frame.left - 1), SInt16(top + kTrackHeight), frame.right};
}

void CSlider::DrawSliderTrack(SInt32 value)
{
    UseNormalDrawingState();
    const QDRect track = TrackRect();
    QDRect groove = track;
    LGDIContext::InsetRectBy(groove, 1, 1);
    if (IsEnabledAndShown()) {
        const SInt16 p = SInt16(ValueToTrackPosition(value));
        gGDI.SetForegroundColor(kFilledGroove);
        gGDI.FillRectWithPen(QDRect{groove.top, groove.left, groove.bottom, p});
        gGDI.SetForegroundColor(kEmptyGroove);
        gGDI.FillRectWithPen(QDRect{groove.top, p, groove.bottom, groove.right});
    } else {
        gGDI.FillRectWithPattern(groove, ProgramDrawingGlobals().lightGreyPattern);
    }
    gGDI.SetForegroundColor(kBlack2);
    gGDI.OutlineRect(track);
    // Erasing covers one column more and one row more than it is given: two
    // columns beside each end, and the row just below the track.
    gGDI.EraseRectToBackground(QDRect{track.top, SInt16(track.left - 2), track.bottom, SInt16(track.left - 1)});
    gGDI.EraseRectToBackground(QDRect{track.top, track.right, track.bottom, SInt16(track.right + 1)});
    gGDI.EraseRectToBackground(QDRect{track.bottom, track.left, track.bottom, track.right});
}

QDRect CSlider::SliderThumbRect(SInt32 value)
{
    QDRect frame{};
    ComputeLocalFrame(frame);
    const SInt16 p = SInt16(ValueToTrackPosition(value));
    return QDRect{SInt16(frame.top - kThumbHalf), SInt16(p - kThumbHalf), SInt16(frame.top + kThumbHalf),
                  SInt16(p + kThumbHalf)};
}

void CSlider::DrawSliderThumb(SInt32 value)
{
    gGDI.DrawColorIcon(kSliderThumbIconID, SliderThumbRect(value));
}
