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
    if (FitsInt16(mMinimum) && FitsInt16(mMaximum)) {
        SetNativeRange(mMinimum, mMaximum);
        SetNativePosition(std::clamp(mValue, std::min(mMinimum, mMaximum), std::max(mMinimum, mMaximum)));
    } else {
        mScaled = true;
        SetNativeRange(0, SInt32(std::min<SInt64>(SInt64(mMaximum) - mMinimum, kLargestScrollPosition)));
        SetNativePosition(ScaledScrollPosition(mValue));
    }
}

void LNativeScrollBar::SetNativeRange(SInt32 minimum, SInt32 maximum)
{
    SCROLLINFO info{sizeof info, SIF_RANGE};
    info.nMin = minimum;
    info.nMax = maximum;
    if (fWin32Pane != nullptr)
        SetScrollInfo(fWin32Pane, SB_CTL, &info, TRUE);
}

void LNativeScrollBar::SetNativePosition(SInt32 position)
{
    SCROLLINFO info{sizeof info, SIF_POS};
    info.nPos = SInt16(position);
    if (fWin32Pane != nullptr)
        SetScrollInfo(fWin32Pane, SB_CTL, &info, TRUE);
}

void LNativeScrollBar::RangeChanged()
{
    if (FitsInt16(mMinimum) && FitsInt16(mMaximum)) {
        mScaled = false;
        SetNativeRange(mMinimum, mMaximum);
        if (mMinimum == mMaximum)
            DisablePane();
        else
            EnablePane();
        return;
    }
    mScaled = true;
    SetNativeRange(0, SInt32(std::min<SInt64>(SInt64(mMaximum) - mMinimum, kLargestScrollPosition)));
}

void LNativeScrollBar::SetValue(SInt32 value)
{
    if (value < mMinimum)
        value = mMinimum;
    else if (value > mMaximum)
        value = mMaximum;
    if (value == mValue)
        return;
    SetNativePosition(mScaled ? ScaledScrollPosition(value) : value);
    LStdControl::SetValue(value);
}

void LNativeScrollBar::SetPageSize(SInt32 page)
{
    SCROLLINFO info{sizeof info, SIF_PAGE};
    info.nPage = UINT(page);
    if (fWin32Pane != nullptr)
        SetScrollInfo(fWin32Pane, SB_CTL, &info, TRUE);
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
