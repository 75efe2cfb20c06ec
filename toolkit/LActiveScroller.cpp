/*
 * Scrolls the view while a thumb is dragged, by the distance between the thumb's target and the
 * current position.
 */
#include "toolkit/LActiveScroller.h"

#include "core/UDebugging.h"

void LActiveScroller::ThumbTracked(SInt32 value, LNativeScrollBar* bar)
{
    if (bar == nullptr) {
        SignalString_("!(inScrollbar != 0)");
        return;
    }
    if (mScrollingView == nullptr)
        return;
    // With value 5, unit 16 and position 48 the distance is 32.
    SInt32 posH = 0, posV = 0, unitH = 1, unitV = 1;
    mScrollingView->GetScrollPosition(posH, posV);
    mScrollingView->GetScrollUnit(unitH, unitV);
    if (bar == mVerticalBar)
        mScrollingView->ScrollImageWithinBounds(0, value * unitV - posV, true);
    else if (bar == mHorizontalBar)
        mScrollingView->ScrollImageWithinBounds(value * unitH - posH, 0, true);
}
