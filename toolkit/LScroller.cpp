/*
 * Keeps a pair of scroll bars and one scrolled view in agreement, in both directions. The bars are
 * made during construction, but a view named by a stream is looked up only in BuildDone. Changes
 * to the view's image or to the scroller's frame reach the bars through AdjustScrollBars. Line and
 * page clicks move the view by relative steps through ScrollBarAction and ScrollByPart, while a
 * released thumb arrives as a message and sets an absolute position.
 */
#include "toolkit/LScroller.h"

#include "core/LStream.h"
#include "toolkit/LDrawingStateSavers.h"
#include "toolkit/PelloryGDI.h"

#include <algorithm>

namespace {

// Whole units covering count pixels, rounded up (toward zero for a negative
// count).
SInt32 UnitsCovering(SInt64 count, SInt32 unit)
{
    // The 64-bit count keeps the rounding sum from overflowing. With a unit of 16, a count of 33
    // gives 48 / 16 = 3, and -33 gives -2.
    return SInt32(count > 0 ? (count + unit - 1) / unit : count / unit);
}

SScrollerInsets ReadInsets(LStream& stream)
{
    SScrollerInsets insets{};
    insets.horizontalLeft = stream.ReadInt16();
    insets.horizontalRight = stream.ReadInt16();
    insets.verticalTop = stream.ReadInt16();
    insets.verticalBottom = stream.ReadInt16();
    return insets;
}

} // namespace

SScrollBarSetting ScrollBarSetting(SInt32 imageSize, SInt32 frameSize, SInt32 position, SInt32 unit)
{
    // Taking the larger of the two keeps the maximum from falling below the value when the image
    // has shrunk. An image of 210 in a frame of 200 at position 40 with unit 16 has a range of 40,
    // so maximum and value are both 3. An image that fits, at position 0, gives a maximum of 0.
    // The unit must not be zero.
    const SInt32 range = std::max(imageSize - frameSize, position);
    return {range >= 1 ? UnitsCovering(range, unit) : 0, UnitsCovering(position, unit)};
}

LScroller::LScroller(LStream& stream) : LView(stream)
{
    const SScrollerInsets insets = ReadInsets(stream);
    mScrollingViewID = stream.ReadInt32();
    MakeScrollBars(insets);
}

LScroller::LScroller(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const SScrollerInsets& insets,
                     LView* scrollingView)
    : LView(paneInfo, viewInfo)
{
    MakeScrollBars(insets);
    if (scrollingView != nullptr) {
        mScrollingViewID = scrollingView->GetPaneID();
        // During construction this virtual call runs LScroller's own version, even if a subclass
        // overrides it.
        InstallScrollingView(scrollingView);
    }
}

LScroller::~LScroller() = default;

// Needs the frame size, so it runs after the LView constructor. One record serves both bars: the
// shared fields are set once, and each branch sets all the fields that differ.
void LScroller::MakeScrollBars(const SScrollerInsets& insets)
{
    SPaneInfo info{};
    info.visible = true;
    info.enabled = true;
    info.superView = this;
    if (insets.horizontalLeft >= 0) {
        info.paneID = kHorizontalScrollBarID;
        info.width = SInt16(mWidth - insets.horizontalLeft - insets.horizontalRight);
        info.height = kScrollBarThickness;
        // Bound left, right and bottom but not top, so the bar widens with the scroller and rides
        // on its bottom edge at constant thickness.
        info.bindings = {true, false, true, true};
        info.left = insets.horizontalLeft;
        // In a scroller 200 high the 16-pixel bar starts at 183 and leaves one row free below it,
        // or at 184 and leaves none.
        info.top = mHeight - (GetUserCon() == kScrollerBarOnBottomEdge ? 16 : 17);
        mHorizontalBar = MakeScrollBar(info);
    }
    if (insets.verticalTop >= 0) {
        info.paneID = kVerticalScrollBarID;
        info.width = kScrollBarThickness;
        info.height = SInt16(mHeight - insets.verticalTop - insets.verticalBottom);
        info.bindings = {false, true, true, true};
        info.left = mWidth - kScrollBarThickness;
        info.top = insets.verticalTop;
        mVerticalBar = MakeScrollBar(info);
    }
}

LNativeScrollBar* LScroller::MakeScrollBar(const SPaneInfo& info)
{
    // The bar is tied to the scroller twice: as its owner, for ScrollBarAction, and as a receiver,
    // for the released thumb.
    auto* bar = new LNativeScrollBar(info, 0, 0, 0, 0, 0, 0, nullptr, this);
    bar->AddReceiver(this);
    return bar;
}

void LScroller::InstallScrollingView(LView* view)
{
    mScrollingView = view;
    AdjustScrollBars();
}

void LScroller::AdjustScrollBars()
{
    if (mScrollingView == nullptr)
        return;
    SInt32 imageW = 0, imageH = 0, posH = 0, posV = 0, unitH = 1, unitV = 1;
    SInt16 frameW = 0, frameH = 0;
    mScrollingView->GetImageDimensions(imageW, imageH);
    mScrollingView->GetFrameDimensions(frameW, frameH);
    mScrollingView->GetScrollPosition(posH, posV);
    mScrollingView->GetScrollUnit(unitH, unitV);
    if (mVerticalBar != nullptr) {
        const SScrollBarSetting setting = ScrollBarSetting(imageH, frameH, posV, unitV);
        // The maximum goes first, so that the new value is set against the range it belongs to.
        mVerticalBar->SetMaximum(setting.maximum);
        mVerticalBar->SetValue(setting.value);
    }
    if (mHorizontalBar != nullptr) {
        const SScrollBarSetting setting = ScrollBarSetting(imageW, frameW, posH, unitH);
        mHorizontalBar->SetMaximum(setting.maximum);
        mHorizontalBar->SetValue(setting.value);
    }
}

void LScroller::ReceiveMessage(SInt32 message, void* parameter)
{
    if (message != msg_ThumbReleased || mScrollingView == nullptr)
        return;
    auto* bar = static_cast<LNativeScrollBar*>(parameter);
    SInt32 posH = 0, posV = 0, unitH = 1, unitV = 1;
    mScrollingView->GetScrollPosition(posH, posV);
    mScrollingView->GetScrollUnit(unitH, unitV);
    if (bar == mVerticalBar)
        posV = bar->GetValue() * unitV;
    else if (bar == mHorizontalBar)
        posH = bar->GetValue() * unitH;
    else
        return;
    mScrollingView->ScrollImageTo(posH, posV, true);
    // Reads the position back, so the bars show where the view really ended up.
    AdjustScrollBars();
}

SInt32 LScroller::StepOfPart(SInt16 part, SInt32 frameSize, SInt32 unit)
{
    switch (part) {
    case kScrollPart_LineUp:
        return -1;
    case kScrollPart_LineDown:
        return 1;
    case kScrollPart_PageUp:
        // A page is the whole units that fit in one pixel less than the frame, so consecutive
        // pages overlap. A frame of 200 with unit 16 gives -199 / 16 = -12. The limit of -1 keeps
        // a frame smaller than a unit moving.
        return std::min((1 - frameSize) / unit, -1);
    case kScrollPart_PageDown:
        return std::max((frameSize - 1) / unit, 1);
    default:
        return 0;
    }
}

void LScroller::VertScrollAction(SInt16 part)
{
    ScrollByPart(mVerticalBar, part, true);
}

void LScroller::HorzScrollAction(SInt16 part)
{
    ScrollByPart(mHorizontalBar, part, false);
}

void LScroller::ScrollByPart(LNativeScrollBar* bar, SInt16 part, bool vertical)
{
    if (mScrollingView == nullptr || bar == nullptr)
        return;
    SInt32 unitH = 1, unitV = 1;
    SInt16 frameW = 0, frameH = 0;
    mScrollingView->GetScrollUnit(unitH, unitV);
    mScrollingView->GetFrameDimensions(frameW, frameH);
    const SInt32 unit = vertical ? unitV : unitH;
    const SInt32 step = StepOfPart(part, vertical ? frameH : frameW, unit);
    if (step == 0)
        return;
    // The bar moves in units and the view in pixels, so the same step is multiplied by the unit
    // below.
    bar->AddToValue(step);
    mScrollingView->ScrollImageWithinBounds(vertical ? 0 : step * unit, vertical ? step * unit : 0, true);
    // Scrolling works on another pane, so the focus is given back to the bar before returning to
    // its action.
    bar->FocusForDrawing();
}

void LScroller::ScrollBarAction(LNativeScrollBar* bar, SInt16 part)
{
    if (bar != nullptr && bar == mVerticalBar)
        VertScrollAction(part);
    else if (bar != nullptr && bar == mHorizontalBar)
        HorzScrollAction(part);
}

void LScroller::GrowFrame(SInt32 dw, SInt32 dh, Boolean refresh)
{
    // Comes first because AdjustScrollBars reads the scrolled view's frame, which may follow this
    // resize.
    LView::GrowFrame(dw, dh, refresh);
    {
        // The bars settle without drawing; the grown frame is drawn anyway.
        LSavedVisibleRegion hidden(GetQuickDrawPort());
        AdjustScrollBars();
    }
    GrowImage(dw, dh, false);
}

void LScroller::DrawContent()
{
    gGDI.ResetPen();
    ApplyContentColors();
}

void LScroller::BuildDone()
{
    // Gives nil both when no pane has the ID and when the pane found is not a view; the bars then
    // stay as they were made.
    auto* view = dynamic_cast<LView*>(FindPaneWithID(mScrollingViewID));
    if (view == nullptr)
        return;
    LSavedVisibleRegion hidden(view->GetQuickDrawPort());
    InstallScrollingView(view);
}

void LScroller::ActivatedHook()
{
    // Either bar may have been left out by a negative inset, so each is tested by itself.
    if (mHorizontalBar != nullptr)
        mHorizontalBar->ShowPane();
    if (mVerticalBar != nullptr)
        mVerticalBar->ShowPane();
}

void LScroller::SubviewImageResized(LView* view)
{
    if (view == mScrollingView)
        AdjustScrollBars();
}

void LScroller::StretchSubpane(LPane* pane, Boolean width, Boolean height)
{
    // Stretched as by any view, then kept off the scroller's edge and bars.
    LView::StretchSubpane(pane, width, height);
    // Read after the base class has stretched the pane; a direction that is not stretched keeps
    // this size below.
    SInt16 paneW = 0, paneH = 0;
    pane->GetFrameDimensions(paneW, paneH);
    pane->ShiftFrame(width ? 1 : 0, height ? 1 : 0, false);
    // Allows for the one-pixel shift above. In a scroller 200 wide with a vertical bar the pane
    // becomes 183 wide, so from a left edge at 1 it ends at 184, where the bar begins. Without a
    // bar it is 198 wide and leaves one pixel on each side.
    const SInt16 stretchedW = SInt16(mWidth - (mVerticalBar != nullptr ? 17 : 2));
    const SInt16 stretchedH = SInt16(mHeight - (mHorizontalBar != nullptr ? 17 : 2));
    pane->SetFrameDimensions(width ? stretchedW : paneW, height ? stretchedH : paneH, false);
}
