// A view that frames another view, the scrolled view, with a horizontal and
// a vertical Win32 scroll bar, keeps the bars' ranges and values in step
// with the scrolled view's image and scroll position, and scrolls the view
// when the bars are used.
#pragma once

#include "core/LSender.h"
#include "toolkit/LView.h"
#include "toolkit/w_LNativeScrollBar.h"

// Where the bars sit inside the scroller; a negative left (or top) inset
// leaves the horizontal (or vertical) bar out.
struct SScrollerInsets {
    SInt16 horizontalLeft;
    SInt16 horizontalRight;
    SInt16 verticalTop;
    SInt16 verticalBottom;
};

constexpr SInt32 kHorizontalScrollBarID = -3;
constexpr SInt32 kVerticalScrollBarID = -4;
constexpr SInt16 kScrollBarThickness = 16;
// With this user constant the horizontal bar lies one pixel lower, on the
// scroller's bottom edge.
constexpr SInt32 kScrollerBarOnBottomEdge = 1;

class LScroller : public LView, public LReceiver, public LScrollBarOwner {
public:
    // The stream record after the view's: the four insets (int16 each) and
    // the pane ID of the scrolled view (int32, -1 for none).
    explicit LScroller(LStream& stream);
    // Installs the scrolled view at once (nil for none yet).
    LScroller(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const SScrollerInsets& insets,
              LView* scrollingView);
    ~LScroller() override;

    virtual void InstallScrollingView(LView* view);
    virtual void AdjustScrollBars();
    void ReceiveMessage(SInt32 message, void* parameter) override;
    virtual void VertScrollAction(SInt16 part);
    virtual void HorzScrollAction(SInt16 part);
    void ThumbTracked(SInt32 value, LNativeScrollBar* bar) override {}
    void ScrollBarAction(LNativeScrollBar* bar, SInt16 part) override;

    void GrowFrame(SInt32 dw, SInt32 dh, Boolean refresh) override;
    void DrawContent() override;
    void BuildDone() override;
    void ActivatedHook() override;
    void DeactivatedHook() override {}
    void SubviewImageResized(LView* view) override;
    void StretchSubpane(LPane* pane, Boolean width, Boolean height) override;

    LView* GetScrollingViewForTesting() const { return mScrollingView; }
    LNativeScrollBar* GetVerticalBarForTesting() const { return mVerticalBar; }
    LNativeScrollBar* GetHorizontalBarForTesting() const { return mHorizontalBar; }

protected:
    LView* mScrollingView = nullptr;
    LNativeScrollBar* mVerticalBar = nullptr;
    LNativeScrollBar* mHorizontalBar = nullptr;
    SInt32 mScrollingViewID = -1;

private:
    void MakeScrollBars(const SScrollerInsets& insets);
    LNativeScrollBar* MakeScrollBar(const SPaneInfo& info);
    // Moves the bar and the view by the steps of the part in the bar's
    // direction.
    void ScrollByPart(LNativeScrollBar* bar, SInt16 part, bool vertical);
    // One bar's step of a scroll action part, in scroll units; 0 for a part
    // that does not scroll.
    static SInt32 StepOfPart(SInt16 part, SInt32 frameSize, SInt32 unit);
};

// The maximum and value of a bar for an image of imageSize pixels seen
// through frameSize pixels, scrolled to position, moving unit pixels a step.
struct SScrollBarSetting {
    SInt32 maximum;
    SInt32 value;
};
SScrollBarSetting ScrollBarSetting(SInt32 imageSize, SInt32 frameSize, SInt32 position, SInt32 unit);
