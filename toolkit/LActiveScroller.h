// A scroller that also scrolls while the thumb of a bar is being dragged.
#pragma once

#include "toolkit/LScroller.h"

class LActiveScroller : public LScroller {
public:
    using LScroller::LScroller;

    // Scrolls the view to value scroll units in the bar's direction.
    void ThumbTracked(SInt32 value, LNativeScrollBar* bar) override;
};
