#include "toolkit/w_LNativeScrollBar.h"

#include <algorithm>
#include <cmath>

namespace {

bool FitsInt16(SInt32 value)
{
    return value >= -32768 && value <= 32767;
}

} // namespace

LNativeScrollBar::LNativeScrollBar(const SPaneInfo& info, SInt32 valueMessage, SInt32 value,
                                   SInt32 minimum, SInt32 maximum, SInt16, SInt32, ConstStringPtr,
                                   LScrollBarOwner* owner)
    : LStdControl(info, valueMessage, value, minimum, maximum)
{
    CreateScrollBarWindow(owner);
}

void LNativeScrollBar::CreateScrollBarWindow(LScrollBarOwner* owner)
{
    mOwner = owner;
    DWORD style = kNativeControlStyle;
    if (IsVertical())
        style |= SBS_VERT;
    CreateNativeWindow("scrollbar", nullptr, style, kControlID_ScrollBar, NativeFrame());
    // A new bar's own range is not ours: show the bounds and value it was
    // made with until they are set again.
    ShowRange();
    const SInt32 value = ClampToRange(mValue);
    SetNativePosition(mScaled ? ScaledScrollPosition(value) : value);
}

void LNativeScrollBar::ApplyScrollInfo(const SCROLLINFO& info)
{
    if (fWin32Pane != nullptr)
        SetScrollInfo(fWin32Pane, SB_CTL, &info, TRUE);
}

void LNativeScrollBar::SetNativeRange(SInt32 minimum, SInt32 maximum)
{
    SCROLLINFO info{sizeof info, SIF_RANGE};
    info.nMin = minimum;
    info.nMax = maximum;
    ApplyScrollInfo(info);
}

void LNativeScrollBar::SetNativePosition(SInt32 position)
{
    SCROLLINFO info{sizeof info, SIF_POS};
    info.nPos = SInt16(position);
    ApplyScrollInfo(info);
}

// A range of 16 bits is shown as it is; a wider one on 0 to 32767.
void LNativeScrollBar::ShowRange()
{
    mScaled = !FitsInt16(mMinimum) || !FitsInt16(mMaximum);
    if (mScaled)
        SetNativeRange(0, SInt32(std::min<SInt64>(SInt64(mMaximum) - mMinimum, kLargestScrollPosition)));
    else
        SetNativeRange(mMinimum, mMaximum);
}

void LNativeScrollBar::RangeChanged()
{
    ShowRange();
    if (mScaled)
        return;
    if (mMinimum == mMaximum)
        DisablePane();
    else
        EnablePane();
}

void LNativeScrollBar::SetValue(SInt32 value)
{
    value = ClampToRange(value);
    if (value == mValue)
        return;
    SetNativePosition(mScaled ? ScaledScrollPosition(value) : value);
    LStdControl::SetValue(value);
}

void LNativeScrollBar::SetPageSize(SInt32 page)
{
    SCROLLINFO info{sizeof info, SIF_PAGE};
    info.nPage = UINT(page);
    ApplyScrollInfo(info);
}

void LNativeScrollBar::EnableNativeControl()
{
    if (fWin32Pane != nullptr && mMinimum != mMaximum)
        EnableWindow(fWin32Pane, TRUE);
}

// The range is taken in 64 bits: a full 32-bit range does not fit 32.
SInt16 LNativeScrollBar::ScaledScrollPosition(SInt32 value) const
{
    const SInt64 range = SInt64(mMaximum) - mMinimum;
    const SInt64 offset = SInt64(value) - mMinimum;
    if (range > kLargestScrollPosition)
        return SInt16(SInt32(double(offset) * (double(kLargestScrollPosition) / double(range))));
    return SInt16(offset);
}

// A position from the bar of a scaled range stands for the value that
// scales to it; an unscaled position is the value itself.
SInt32 LNativeScrollBar::ValueOfScrollPosition(SInt16 position) const
{
    if (!mScaled)
        return position;
    const SInt64 range = SInt64(mMaximum) - mMinimum;
    if (range <= kLargestScrollPosition)
        return SInt32(mMinimum + position);
    // Rounded up, so that the value scales back to the same position.
    const double scale = double(range) / double(kLargestScrollPosition);
    const SInt64 offset = SInt64(std::ceil(double(position) * scale));
    return SInt32(std::clamp<SInt64>(mMinimum + offset, mMinimum, mMaximum));
}
