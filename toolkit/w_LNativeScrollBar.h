// A Win32 scroll bar made by a scroller. Its range may be any 32-bit range:
// one that does not fit the 16-bit positions of the bar is shown scaled
// onto 0 to 32767.
#pragma once

#include "toolkit/w_LStdControl.h"

class LNativeScrollBar;

// Sent by a scroll bar before each scroll action and when scrolling ends
// (parameter: the bar), and after a thumb release set its value.
constexpr SInt32 msg_ScrollActionStarts = 10100;
constexpr SInt32 msg_ScrollingEnds = 10101;
constexpr SInt32 msg_ThumbReleased = 204;

// The parts of a scroll action.
enum : SInt16 {
    kScrollPart_LineUp = 20,
    kScrollPart_LineDown = 21,
    kScrollPart_PageUp = 22,
    kScrollPart_PageDown = 23,
};

// What a scroll bar's owner (a scroller) does with the user's actions. An
// owner that is a pane is focused for drawing before each action.
class LScrollBarOwner {
public:
    virtual ~LScrollBarOwner() = default;
    virtual void ScrollBarAction(LNativeScrollBar* bar, SInt16 part) = 0;
    virtual void ThumbTracked(SInt32 value, LNativeScrollBar* bar) = 0;
};

constexpr SInt32 kLargestScrollPosition = 32767;

class LNativeScrollBar : public LStdControl {
public:
    // The control kind, reference value and title are not used by the bar.
    LNativeScrollBar(const SPaneInfo& info, SInt32 valueMessage, SInt32 value, SInt32 minimum,
                     SInt32 maximum, SInt16 controlKind, SInt32 referenceValue, ConstStringPtr title,
                     LScrollBarOwner* owner);

    // A range that fits 16 bits is shown as it is, and the pane is disabled
    // while the range is empty; a wider one is scaled.
    void RangeChanged() override;
    void SetValue(SInt32 value) override;
    virtual void SetPageSize(SInt32 page);
    // Enables the child only while there is something to scroll.
    void EnableNativeControl() override;

    LScrollBarOwner* GetOwner() const { return mOwner; }
    Boolean IsVertical() const { return mWidth <= mHeight; }
    // The bar's position of a value, and the value of a position.
    SInt16 ScaledScrollPosition(SInt32 value) const;
    SInt32 ValueOfScrollPosition(SInt16 position) const;

private:
    void CreateScrollBarWindow(LScrollBarOwner* owner);
    void ShowRange();
    void ApplyScrollInfo(const SCROLLINFO& info);
    void SetNativeRange(SInt32 minimum, SInt32 maximum);
    void SetNativePosition(SInt32 position);

    LScrollBarOwner* mOwner = nullptr;
};
