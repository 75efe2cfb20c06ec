/*
 * Keeps a pane's frame, states, clicks, drawing and optional Win32 child in step with the
 * superview it hangs from. The frame is held in 32-bit port coordinates and is narrowed to 16 bits
 * for drawing and invalidation, so those steps first check that it fits. Requests about the port,
 * window or coordinates climb the superview chain. Visible, active and enabled are each off,
 * latent or on, where latent means wanted but held back by the superview. InitPane attaches and
 * places the pane, and CompleteBuild then lets the superview's states reach it.
 */
#include "toolkit/LPane.h"

#include "core/LStream.h"
#include "core/UDebugging.h"
#include "toolbox/TbPorts.h"
#include "toolbox/TbRegions.h"
#include "toolbox/TbResources.h"
#include "toolkit/LView.h"
#include "toolkit/PelloryGDI.h"

#include <commctrl.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>

// The pane that took the last click. Together with the point, time and count below it decides
// whether the next click continues a run; CountClicks updates all four together.
LPane* gMouseTrackingPane = nullptr;
QDPoint gLastClickPoint{};
UInt32 gLastClickTime = 0;
SInt16 gClickCount = 0;
HWND gToolTipWindow = nullptr;
// The next id for a tool without a child window. It counts up from a nonzero start because an
// mToolTipID of zero means no tip.
UInt32 gNextToolTipID = 1000;
LView* gDefaultView = nullptr;

namespace {

// The largest distance in local units, on each axis separately, between two clicks of one run. A
// shift of 4 across and 4 down still counts; 5 on either axis does not.
constexpr SInt32 kNearEnough = 4;

UInt32 DoubleClickTicks()
{
    // Turns milliseconds into sixtieths of a second, rounding down: 500 ms gives 500 * 60 / 1000 =
    // 30 ticks.
    return UInt32(GetDoubleClickTime()) * 60 / 1000;
}

bool IntersectNonEmpty(const QDRect& a, const QDRect& b, QDRect& result)
{
    result = IntersectQDRects(a, b);
    return !IsEmptyQDRect(result);
}

} // namespace

// The reads must stay in this order, since each takes the next field of the stream. Width and
// height are 16-bit, while the position is 32-bit.
SPaneInfo ReadPaneInfo(LStream& stream)
{
    SPaneInfo info{};
    info.paneID = stream.ReadInt32();
    info.width = stream.ReadInt16();
    info.height = stream.ReadInt16();
    info.visible = stream.ReadBoolean();
    info.enabled = stream.ReadBoolean();
    info.bindings.left = stream.ReadBoolean();
    info.bindings.top = stream.ReadBoolean();
    info.bindings.right = stream.ReadBoolean();
    info.bindings.bottom = stream.ReadBoolean();
    info.left = stream.ReadInt32();
    info.top = stream.ReadInt32();
    info.userCon = stream.ReadInt32();
    const SInt32 super = stream.ReadInt32();
    // Only -1 selects the default superview. Any other stored number leaves the pane without one,
    // as a stream cannot carry a pointer.
    info.superView = super == -1 ? kDefaultSuperView : nullptr;
    return info;
}

// --- Construction --------------------------------------------------------------------

LPane::LPane() = default;

LPane::LPane(const SPaneInfo& info)
{
    InitPane(info);
}

LPane::LPane(LStream& stream)
{
    InitPane(ReadPaneInfo(stream));
}

void LPane::InitPane(const SPaneInfo& info)
{
    mPaneID = info.paneID;
    mWidth = info.width;
    mHeight = info.height;
    mBindings = info.bindings;
    mUserCon = info.userCon;
    // A wanted state starts as latent, not on, because the superview's own state has not been
    // applied yet. CompleteBuild does that later through SyncSubpaneState.
    mVisible = info.visible ? triState_Latent : triState_Off;
    mEnabled = info.enabled ? triState_Latent : triState_Off;
    LView* super = info.superView == kDefaultSuperView ? gDefaultView : info.superView;
    // Joining comes before placing because PlaceFrameAt measures from the superview's image;
    // without a superview the position would be taken from 0, 0.
    JoinSuperview(super, false);
    PlaceFrameAt(info.left, info.top, false);
    // A negative width or height is a request to stretch in that direction, passed on once the
    // pane is attached and placed.
    if (mSuperView != nullptr && (info.width < 0 || info.height < 0))
        mSuperView->StretchSubpane(this, info.width < 0, info.height < 0);
}

LPane::~LPane()
{
    // The tip goes first: the tool is identified by its window, which GetWin32Window finds through
    // the superview, and that link is cut below.
    RemoveToolTip();
    if (fWin32Pane != nullptr)
        SignalIfNot_(DestroyWindow(fWin32Pane));
    fWin32Pane = nullptr;
    JoinSuperview(nullptr, false);
    if (gMouseTrackingPane == this)
        gMouseTrackingPane = nullptr;
}

void LPane::CompleteBuild()
{
    if (mSuperView != nullptr)
        mSuperView->SyncSubpaneState(this);
    BuildDone();
}

LPane* LPane::FindPaneWithID(SInt32 paneID)
{
    return paneID == mPaneID ? this : nullptr;
}

// --- Passed up to the window ------------------------------------------------------

PortPtr LPane::GetQuickDrawPort()
{
    // The question climbs from superview to superview until an override answers it, and a pane
    // outside such a chain gets null. The functions after this one follow the same pattern, those
    // without a result simply doing nothing when there is no superview.
    return mSuperView != nullptr ? mSuperView->GetQuickDrawPort() : nullptr;
}

LWindow* LPane::GetContainingWindow()
{
    return mSuperView != nullptr ? mSuperView->GetContainingWindow() : nullptr;
}

HWND LPane::GetWin32Window()
{
    return mSuperView != nullptr ? mSuperView->GetWin32Window() : nullptr;
}

HDC LPane::GetWin32DC()
{
    return mSuperView != nullptr ? mSuperView->GetWin32DC() : nullptr;
}

void LPane::EnsureDropTarget()
{
    if (mSuperView != nullptr)
        mSuperView->EnsureDropTarget();
}

void LPane::InvalidatePortRect(const QDRect& rect, Boolean erase)
{
    if (mSuperView != nullptr)
        mSuperView->InvalidatePortRect(rect, erase);
}

void LPane::InvalidatePortRegion(RgnHandle region, Boolean erase)
{
    if (mSuperView != nullptr)
        mSuperView->InvalidatePortRegion(region, erase);
}

void LPane::ValidatePortRect(const QDRect& rect)
{
    if (mSuperView != nullptr)
        mSuperView->ValidatePortRect(rect);
}

void LPane::ValidatePortRegion(RgnHandle region)
{
    if (mSuperView != nullptr)
        mSuperView->ValidatePortRegion(region);
}

RgnHandle LPane::NewLocalRevealedRegion()
{
    return mSuperView != nullptr ? mSuperView->NewLocalRevealedRegion() : nullptr;
}

void LPane::SetContentColors(const RGBColor* foreground, const RGBColor* background)
{
    if (mSuperView != nullptr)
        mSuperView->SetContentColors(foreground, background);
}

void LPane::SendWindowMessage()
{
    if (mSuperView != nullptr)
        mSuperView->SendWindowMessage();
}

void LPane::ApplyContentColors()
{
    if (mSuperView != nullptr)
        mSuperView->ApplyContentColors();
}

void LPane::PortPointToLocal(QDPoint& point) const
{
    // Without a superview the point stays as it is, so port and local coordinates are then the
    // same.
    if (mSuperView != nullptr)
        mSuperView->PortPointToLocal(point);
}

void LPane::LocalPointToPort(QDPoint& point) const
{
    if (mSuperView != nullptr)
        mSuperView->LocalPointToPort(point);
}

void LPane::ScreenPointToPort(QDPoint& point) const
{
    if (mSuperView != nullptr)
        mSuperView->ScreenPointToPort(point);
}

void LPane::PortPointToScreen(QDPoint& point) const
{
    if (mSuperView != nullptr)
        mSuperView->PortPointToScreen(point);
}

void LPane::PortRectToLocal(QDRect& rect) const
{
    // QDPoint holds the vertical coordinate first, hence top before left. The two corners are
    // converted separately and the rectangle rebuilt from them.
    QDPoint topLeft{rect.top, rect.left}, botRight{rect.bottom, rect.right};
    PortPointToLocal(topLeft);
    PortPointToLocal(botRight);
    rect = {topLeft.v, topLeft.h, botRight.v, botRight.h};
}

void LPane::LocalRectToPort(QDRect& rect) const
{
    QDPoint topLeft{rect.top, rect.left}, botRight{rect.bottom, rect.right};
    LocalPointToPort(topLeft);
    LocalPointToPort(botRight);
    rect = {topLeft.v, topLeft.h, botRight.v, botRight.h};
}

// --- Values and descriptors --------------------------------------------------------

SInt32 LPane::GetValue() const
{
    SignalString_("GetValue undefined");
    return 0;
}

void LPane::SetValue(SInt32)
{
    SignalString_("SetValue undefined");
}

StringPtr LPane::GetDescriptor(Str255 descriptor) const
{
    // The result is a Pascal string, with its length in byte 0 and the characters after it.
    // Clearing the length first gives an empty string on the path without a child window.
    descriptor[0] = 0;
    if (fWin32Pane == nullptr) {
        SignalString_("GetDescriptor undefined");
        return descriptor;
    }
    char text[256] = {};
    const LRESULT length = SendMessageA(fWin32Pane, WM_GETTEXT, sizeof text, LPARAM(text));
    // The length must fit one byte, so the reply is held to 0 to 255. A control showing "OK" gives
    // 2, then the two letters.
    descriptor[0] = UInt8(std::clamp<LRESULT>(length, 0, 255));
    std::memcpy(descriptor + 1, text, descriptor[0]);
    return descriptor;
}

void LPane::SetDescriptor(ConstStringPtr descriptor)
{
    if (fWin32Pane == nullptr) {
        SignalString_("SetDescriptor undefined");
        return;
    }
    // The length byte is at most 255, so the zeroed buffer of 256 always keeps a terminating zero
    // after the copied text.
    char text[256] = {};
    std::memcpy(text, descriptor + 1, descriptor[0]);
    SendMessageA(fWin32Pane, WM_SETTEXT, 0, LPARAM(text));
    InvalidateFrame();
}

// --- Frame --------------------------------------------------------------------------

Boolean LPane::FrameFitsPort16() const
{
    // Tests all four edges in 32 bits before anything is narrowed. With left 32000, a width of 700
    // ends at 32700 and fits, while 800 ends at 32800 and does not.
    return mLeft > -32768 && mTop > -32768 && mLeft + mWidth < 32767 && mTop + mHeight < 32767;
}

Boolean LPane::ComputePortFrame(QDRect& frame) const
{
    // On failure the caller's rectangle is left untouched; SyncNativeWindowFrame relies on this to
    // keep its own fallback position.
    if (!FrameFitsPort16())
        return false;
    frame = {SInt16(mTop), SInt16(mLeft), SInt16(mTop + mHeight), SInt16(mLeft + mWidth)};
    return true;
}

Boolean LPane::ComputeLocalFrame(QDRect& frame)
{
    if (!ComputePortFrame(frame))
        return false;
    PortRectToLocal(frame);
    return true;
}

void LPane::GetFrameDimensions(SInt16& width, SInt16& height) const
{
    width = mWidth;
    height = mHeight;
}

void LPane::GetFramePosition(SInt32& left, SInt32& top) const
{
    left = mLeft;
    top = mTop;
}

void LPane::ResizeFrameBy(SInt32 dw, SInt32 dh)
{
    mWidth = SInt16(mWidth + dw);
    mHeight = SInt16(mHeight + dh);
}

Boolean LPane::SuperRevealed(QDRect& revealed) const
{
    // False means there is no superview to limit what can be seen, and revealed is then not set.
    if (mSuperView == nullptr)
        return false;
    revealed = mSuperView->GetRevealedRect();
    return true;
}

void LPane::GrowFrame(SInt32 dw, SInt32 dh, Boolean refresh)
{
    QDRect oldFrame{};
    // The old frame has to be taken before the resize, since both frames are needed to work out
    // what to redraw. If the old one did not fit the port, nothing is invalidated, but the child
    // window and tool rectangle are still brought up to date.
    const Boolean oldFits = ComputePortFrame(oldFrame);
    ResizeFrameBy(dw, dh);
    if (refresh && oldFits)
        InvalidateGrownFrame(oldFrame);
    SyncNativeWindowFrame(refresh);
}

// Invalidates what the size change touched: both frames whole, or with the
// full-refresh flag off only the part that changed hands.
void LPane::InvalidateGrownFrame(const QDRect& oldFrame)
{
    QDRect newFrame{}, revealed{};
    if (!IsShownOnScreen() || !ComputePortFrame(newFrame) || !SuperRevealed(revealed))
        return;
    // Both frames are cut to the superview's revealed part, so nothing outside it is invalidated.
    const QDRect oldPart = IntersectQDRects(oldFrame, revealed);
    const QDRect newPart = IntersectQDRects(newFrame, revealed);
    RgnHandle oldRgn = TbNewRegion(), newRgn = TbNewRegion(), both = TbNewRegion();
    TbRectToRegion(oldRgn, &oldPart);
    TbRectToRegion(newRgn, &newPart);
    TbUnionRegions(oldRgn, newRgn, both);
    // Takes the part common to both frames out of the union, reusing newRgn for the overlap. A
    // pane widened from 100 to 120 then redraws only the 20 new columns, not the whole frame.
    if (!mRefreshAllWhenResized) {
        TbIntersectRegions(oldRgn, newRgn, newRgn);
        TbSubtractRegions(both, newRgn, both);
    }
    InvalidatePortRegion(both, false);
    TbDisposeRegion(oldRgn);
    TbDisposeRegion(newRgn);
    TbDisposeRegion(both);
}

void LPane::ShiftFrame(SInt32 dh, SInt32 dv, Boolean refresh)
{
    if (dh == 0 && dv == 0)
        return;
    // Invalidated once before and once after the move, because InvalidateFrame works from the
    // current frame: first the place being left, then the place arrived at.
    if (refresh)
        InvalidateFrame();
    MoveFrameBy(dh, dv);
    if (refresh)
        InvalidateFrame();
    SyncNativeWindowFrame(refresh);
}

void LPane::PlaceFrameAt(SInt32 h, SInt32 v, Boolean refresh)
{
    SInt32 imageLeft = 0, imageTop = 0;
    if (mSuperView != nullptr)
        mSuperView->GetImageLocation(imageLeft, imageTop);
    // The position is relative to the superview's image and is turned into a shift from the
    // current frame. With the image's left at -100, h = 20 and the pane at 0, the shift is -80 and
    // the pane ends at -80, 20 inside the image.
    ShiftFrame(imageLeft + h - mLeft, imageTop + v - mTop, refresh);
}

void LPane::SetFrameDimensions(SInt16 width, SInt16 height, Boolean refresh)
{
    const SInt32 dw = width - mWidth, dh = height - mHeight;
    if (dw != 0 || dh != 0)
        GrowFrame(dw, dh, refresh);
}

void LPane::MoveFrameInSuperFrame(SInt32 h, SInt32 v, Boolean refresh)
{
    // Measures from the superview's frame, not from its image as PlaceFrameAt does, so the result
    // does not depend on where the image lies.
    SInt32 superLeft = 0, superTop = 0;
    if (mSuperView != nullptr)
        mSuperView->GetFramePosition(superLeft, superTop);
    ShiftFrame(superLeft + h - mLeft, superTop + v - mTop, refresh);
}

void LPane::WriteFrameState(LStream& stream) const
{
    stream.WriteInt16(mWidth);
    stream.WriteInt16(mHeight);
    stream.WriteInt32(mLeft);
    stream.WriteInt32(mTop);
}

void LPane::ReadFrameState(LStream& stream)
{
    // Reads the fields in the order WriteFrameState wrote them. They are set directly, with no
    // invalidation and no move of a child window.
    mWidth = stream.ReadInt16();
    mHeight = stream.ReadInt16();
    mLeft = stream.ReadInt32();
    mTop = stream.ReadInt32();
}

void LPane::FollowSuperFrameResize(SInt32 dw, SInt32 dh, Boolean refresh)
{
    SInt32 growH = 0, growV = 0, moveH = 0, moveV = 0;
    // Bound on both sides, the pane grows with the superview; bound only on the right or bottom,
    // it moves with that edge; otherwise it stays. If the superview widens by 30, these give a
    // pane 30 wider, a pane shifted by 30, and no change.
    if (mBindings.right)
        (mBindings.left ? growH : moveH) = dw;
    if (mBindings.bottom)
        (mBindings.top ? growV : moveV) = dh;
    if (growH != 0 || growV != 0)
        GrowFrame(growH, growV, refresh);
    if (moveH != 0 || moveV != 0)
        ShiftFrame(moveH, moveV, refresh);
}

void LPane::FollowSuperScroll(SInt32 dh, SInt32 dv)
{
    // A pane bound on either side of an axis stays put along it. An unbound one moves against the
    // scroll, so a scroll of 10 shifts it by -10. ShiftFrame is told not to refresh, but still
    // moves the child window.
    const SInt32 moveH = (mBindings.left || mBindings.right) ? 0 : -dh;
    const SInt32 moveV = (mBindings.top || mBindings.bottom) ? 0 : -dv;
    if (moveH != 0 || moveV != 0)
        ShiftFrame(moveH, moveV, false);
}

void LPane::JoinSuperview(LView* superView, Boolean takeStates)
{
    // The old superview lets go before the link is replaced. Passing null therefore only detaches
    // the pane, which is how the destructor uses it.
    if (mSuperView != nullptr)
        mSuperView->DetachSubpane(this);
    mSuperView = superView;
    if (superView != nullptr) {
        superView->AttachSubpane(this);
        // InitPane passes false here and leaves the states to CompleteBuild; a caller passing true
        // has them matched to the new superview at once.
        if (takeStates)
            superView->SyncSubpaneState(this);
    }
    PortOriginChanged();
}

LPane* LPane::GetTopPane()
{
    LPane* top = this;
    while (top->mSuperView != nullptr)
        top = top->mSuperView;
    return top;
}

// --- Hit testing -------------------------------------------------------------------

Boolean LPane::FrameContainsPoint(SInt32 h, SInt32 v) const
{
    // The right and bottom edges are outside. A frame with left 10 and width 5 contains 10 to 14,
    // so two panes side by side never both contain a point on their shared edge.
    return mLeft <= h && h < mLeft + mWidth && mTop <= v && v < mTop + mHeight;
}

Boolean LPane::TakesHitAt(SInt32 h, SInt32 v) const
{
    // Latent is not enough: a pane whose superview is hidden or disabled takes no hits.
    // CoversPoint looks at the frame alone.
    return FrameContainsPoint(h, v) && mEnabled == triState_On && mVisible == triState_On;
}

LPane* LPane::SubpaneTakingHit(SInt32, SInt32) const
{
    // A plain pane has no subpanes, so this and the two other subpane searches below find nothing.
    return nullptr;
}

Boolean LPane::CoversPoint(SInt32 h, SInt32 v) const
{
    return FrameContainsPoint(h, v);
}

LPane* LPane::DeepestSubpaneAt(SInt32, SInt32) const
{
    return nullptr;
}

LPane* LPane::ShallowSubpaneAt(SInt32, SInt32) const
{
    return nullptr;
}

void LPane::GetMouseInLocal(QDPoint& point)
{
    if (mSuperView != nullptr) {
        mSuperView->GetMouseInLocal(point);
        return;
    }
    point = {0, 0};
    SignalString_("Focus Pane with no SuperView");
}

// --- Clicks and the cursor -----------------------------------------------------------

void LPane::DispatchClick(SClickRecord& click)
{
    if (click.delay != 0)
        return;
    // The click is converted in place before counting, since CountClicks compares local points and
    // both the add-ons and the handler read the same record. An add-on can keep the click from
    // HandleClick by making RunAddOns return false.
    PortPointToLocal(click.localPoint);
    CountClicks(click);
    if (RunAddOns(msg_Click, &click))
        HandleClick(click);
}

void LPane::DispatchMiddleClick(SClickRecord& click)
{
    if (click.delay != 0)
        return;
    PortPointToLocal(click.localPoint);
    CountClicks(click);
    if (RunAddOns(msg_Click, &click))
        HandleMiddleClick(click);
}

void LPane::DispatchRightClick(SClickRecord& click)
{
    if (click.delay != 0)
        return;
    PortPointToLocal(click.localPoint);
    CountClicks(click);
    // Add-ons get the same msg_Click as for the other two buttons; only the handler called
    // afterwards differs.
    if (RunAddOns(msg_Click, &click))
        HandleRightClick(click);
}

void LPane::CountClicks(const SClickRecord& click)
{
    // Compares with the previous click, not the first of the run, so a run may last as long as
    // each click is close to the one before. With a limit of 30 ticks, clicks at 1000, 1020 and
    // 1100 on one spot count 1, 2, 1. The button is not part of the test.
    const Boolean again = gMouseTrackingPane == this && IsWithinDoubleClickTime(click.macEvent.when) &&
                          PointsNearEnough(gLastClickPoint, click.localPoint);
    gClickCount = again ? SInt16(gClickCount + 1) : SInt16(1);
    gMouseTrackingPane = this;
    gLastClickPoint = click.localPoint;
    gLastClickTime = click.macEvent.when;
}

Boolean LPane::PointsNearEnough(QDPoint a, QDPoint b) const
{
    return std::abs(a.h - b.h) <= kNearEnough && std::abs(a.v - b.v) <= kNearEnough;
}

// A click's time comes from its message, rescaled from milliseconds to
// ticks against another clock, so a second click may be dated a tick before
// the first: that is as quick as a double click gets, not a wrap-around.
Boolean LPane::IsWithinDoubleClickTime(UInt32 when) const
{
    // The signed difference also holds when the tick counter wraps: from 4294967290 to 5 is 11
    // ticks. A click dated one tick early gives -1, which is within the limit.
    return SInt32(when - gLastClickTime) <= SInt32(DoubleClickTicks());
}

void LPane::UpdateCursor(QDPoint point, const EventRecord& event)
{
    SCursorRequest request{point, &event};
    // The add-ons are asked first, and ChooseCursor runs only if they let it.
    if (RunAddOns(msg_AdjustCursor, &request))
        ChooseCursor(point, event);
}

void LPane::ChooseCursor(QDPoint, const EventRecord&)
{
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

QDPoint LPane::GetScreenMousePoint()
{
    POINT where{};
    GetCursorPos(&where);
    return {SInt16(where.y), SInt16(where.x)};
}

// --- States ------------------------------------------------------------------------

void LPane::ShowPane()
{
    if (mVisible != triState_Off)
        return;
    // With no superview, or one that is not fully visible, the wish is only recorded;
    // SuperviewShown turns it on later.
    if (mSuperView == nullptr || mSuperView->GetVisibleState() != triState_On) {
        mVisible = triState_Latent;
        return;
    }
    mVisible = triState_On;
    ShowNativeIfRevealed();
    InvalidateFrame();
    ShownHook();
}

void LPane::HidePane()
{
    if (mVisible == triState_Off)
        return;
    const Boolean wasShown = mVisible == triState_On;
    // Invalidated before the state changes, because InvalidateFrame does nothing for a pane that
    // is not shown on screen.
    InvalidateFrame();
    mVisible = triState_Off;
    if (wasShown) {
        HideNative();
        HiddenHook();
    }
}

void LPane::SuperviewShown()
{
    // Only a latent pane reacts, so one hidden by its own HidePane stays hidden when the superview
    // comes back. Unlike ShowPane, this invalidates nothing.
    if (mVisible != triState_Latent)
        return;
    mVisible = triState_On;
    ShowNativeIfRevealed();
    ShownHook();
}

void LPane::SuperviewHidden()
{
    if (mVisible != triState_On)
        return;
    // Falls back to latent rather than off, which keeps the pane's own wish to be visible for the
    // next SuperviewShown.
    mVisible = triState_Latent;
    HideNative();
    HiddenHook();
}

void LPane::ActivatePane()
{
    if (mActive != triState_Off)
        return;
    const Boolean superOn = mSuperView != nullptr && mSuperView->GetActiveState() == triState_On;
    // Follows the same three states as visibility, but leaves the child window alone; the hook
    // runs only when the pane really becomes active.
    mActive = superOn ? triState_On : triState_Latent;
    if (superOn)
        ActivatedHook();
}

void LPane::DeactivatePane()
{
    const Boolean wasOn = mActive == triState_On;
    mActive = triState_Off;
    // A latent pane also goes off, but without the hook, as its activation never took effect.
    if (wasOn)
        DeactivatedHook();
}

void LPane::SuperviewActivated()
{
    if (mActive != triState_Latent)
        return;
    mActive = triState_On;
    ActivatedHook();
}

void LPane::SuperviewDeactivated()
{
    if (mActive != triState_On)
        return;
    mActive = triState_Latent;
    DeactivatedHook();
}

void LPane::EnablePane()
{
    if (mEnabled != triState_Off)
        return;
    const Boolean superOn = mSuperView != nullptr && mSuperView->GetEnabledState() == triState_On;
    mEnabled = superOn ? triState_On : triState_Latent;
    // The child window is enabled only when the superview is enabled too; otherwise
    // SuperviewEnabled does it later.
    if (superOn) {
        EnableNativeControl();
        EnabledHook();
    }
}

void LPane::DisablePane()
{
    const Boolean wasOn = mEnabled == triState_On;
    mEnabled = triState_Off;
    if (wasOn) {
        DisableNative();
        DisabledHook();
    }
}

void LPane::SuperviewEnabled()
{
    if (mEnabled != triState_Latent)
        return;
    mEnabled = triState_On;
    EnableNativeControl();
    EnabledHook();
}

void LPane::SuperviewDisabled()
{
    if (mEnabled != triState_On)
        return;
    mEnabled = triState_Latent;
    DisableNative();
    DisabledHook();
}

// --- Invalidation and drawing --------------------------------------------------------

Boolean LPane::InvalidateFrame()
{
    QDRect frame{}, revealed{}, part{};
    if (!IsShownOnScreen() || !ComputePortFrame(frame) || !SuperRevealed(revealed))
        return false;
    if (IntersectNonEmpty(frame, revealed, part))
        InvalidatePortRect(part, false);
    // True means the frame could be worked out, not that something was invalidated: a pane
    // scrolled wholly out of the revealed part also gives true.
    return true;
}

Boolean LPane::ValidateFrame(Boolean always)
{
    QDRect frame{}, revealed{}, part{};
    // The flag waives only the test for being shown; the frame must still fit the port and there
    // must be a superview.
    if ((!IsShownOnScreen() && !always) || !ComputePortFrame(frame) || !SuperRevealed(revealed))
        return false;
    if (IntersectNonEmpty(frame, revealed, part))
        ValidatePortRect(part);
    return true;
}

Boolean LPane::FocusForDrawing()
{
    if (mSuperView != nullptr)
        return mSuperView->FocusForDrawing();
    SignalString_("Focus Pane with no SuperView");
    return false;
}

Boolean LPane::FocusIfExposed(Boolean always)
{
    QDRect frame{}, revealed{}, part{};
    const Boolean exposed = IsShownOnScreen() && ComputePortFrame(frame) && SuperRevealed(revealed) &&
                            IntersectNonEmpty(frame, revealed, part);
    // With the flag set, the focus is taken even for a pane out of sight, but the result still
    // reports only whether some of it is exposed.
    if (exposed || always)
        FocusForDrawing();
    return exposed;
}

void LPane::DrawInRegion(RgnHandle region)
{
    QDRect frame{};
    if (!IsShownOnScreen() || !ComputePortFrame(frame))
        return;
    // A null region means draw regardless. Otherwise the test uses the frame in port coordinates,
    // before any conversion to local ones.
    if (region != nullptr && !TbRectTouchesRegion(&frame, region))
        return;
    if (FocusForDrawing())
        DrawFrameWithAddOns();
}

// Offers the local frame to the add-ons, which may draw instead of the pane.
void LPane::DrawFrameWithAddOns()
{
    QDRect local{};
    ComputeLocalFrame(local);
    if (RunAddOns(msg_DrawOrPrint, &local))
        DrawContent();
}

void LPane::CountPrintSheets(SInt32& across, SInt32& down)
{
    across = 1;
    down = 1;
}

Boolean LPane::PrintSheet(SInt32 h, SInt32 v, RgnHandle region)
{
    QDRect frame{};
    if (!IsShownOnScreen() || !ComputePortFrame(frame))
        return false;
    if (region != nullptr && !TbRectTouchesRegion(&frame, region))
        return false;
    if (!FocusForDrawing())
        return false;
    QDRect local = frame;
    PortRectToLocal(local);
    // Printing sends the add-ons the same message as drawing. The result is true even when an
    // add-on prevents PrintContent.
    if (RunAddOns(msg_DrawOrPrint, &local))
        PrintContent(h, v);
    return true;
}

Boolean LPane::PrintSheetFromSuper(SInt32 h, SInt32 v, RgnHandle region)
{
    return PrintSheet(h, v, region);
}

void LPane::MovePenToLocal(SInt16 h, SInt16 v)
{
    // The pen works in port coordinates, so the local point is converted first; QDPoint takes the
    // vertical value first, unlike the parameters.
    QDPoint point{v, h};
    LocalPointToPort(point);
    gGDI.MovePenTo(point.h, point.v);
}

void LPane::DrawLineToLocal(SInt16 h, SInt16 v)
{
    QDPoint point{v, h};
    LocalPointToPort(point);
    gGDI.DrawLineTo(point.h, point.v);
}

// --- The Win32 child -----------------------------------------------------------------

void LPane::ShowNativeIfRevealed()
{
    QDRect frame{}, revealed{}, part{};
    if (fWin32Pane == nullptr || !ComputePortFrame(frame))
        return;
    // A child scrolled out of the revealed part stays hidden although the pane is on;
    // SyncNativeWindowFrame shows it once a move brings it back. Without a superview there is no
    // such limit.
    if (SuperRevealed(revealed) && !IntersectNonEmpty(frame, revealed, part))
        return;
    ShowWindow(fWin32Pane, SW_SHOW);
}

void LPane::HideNative()
{
    if (fWin32Pane != nullptr)
        ShowWindow(fWin32Pane, SW_HIDE);
}

void LPane::DisableNative()
{
    if (fWin32Pane != nullptr)
        EnableWindow(fWin32Pane, FALSE);
}

void LPane::EnableNativeControl()
{
    if (fWin32Pane != nullptr)
        EnableWindow(fWin32Pane, TRUE);
}

void LPane::SyncNativeWindowFrame(Boolean repaint)
{
    SyncToolRect();
    if (fWin32Pane == nullptr)
        return;
    // The fallback for a frame that does not fit the port: the child is parked at -32768, -32768
    // at its real size, so a height of 20 gives a bottom of -32748. ComputePortFrame overwrites
    // this only when it succeeds.
    QDRect frame{-32768, -32768, SInt16(mHeight - 32768), SInt16(mWidth - 32768)};
    const Boolean fits = ComputePortFrame(frame);
    QDRect revealed{}, part{};
    const Boolean hidden = !fits || (SuperRevealed(revealed) && !IntersectNonEmpty(frame, revealed, part));
    // Hiding comes before the move and showing after it, so the child is not seen at a place where
    // it should be out of sight.
    if (hidden && IsWindowVisible(fWin32Pane))
        ShowWindow(fWin32Pane, SW_HIDE);
    SignalIfNot_(MoveWindow(fWin32Pane, frame.left, frame.top, mWidth, mHeight, repaint));
    if (!hidden && !IsWindowVisible(fWin32Pane) && IsShownOnScreen())
        ShowWindow(fWin32Pane, SW_SHOW);
}

// --- Tool tips -----------------------------------------------------------------------

// Made again when it is gone: the system takes the window away with the
// rest of the thread's windows when one that owned them goes, and a handle
// kept past its end would leave every later control without its tip.
HWND LPane::GetToolTipWindow()
{
    if (gToolTipWindow != nullptr && !IsWindow(gToolTipWindow))
        gToolTipWindow = nullptr;
    if (gToolTipWindow == nullptr)
        gToolTipWindow = CreateWindowExA(WS_EX_TOPMOST, "tooltips_class32", nullptr, 1, CW_USEDEFAULT,
                                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                         GetModuleHandleA(nullptr), nullptr);
    return gToolTipWindow;
}

void LPane::InstallToolTip(SInt32, SInt32, SInt16 listBase, SInt16 item)
{
    Str255 text{};
    TbGetIndexedString(text, SInt16(listBase + 1000), item);
    // An empty string means the item has no tip, so no tool is added.
    if (text[0] != 0)
        AddTool(text);
}

void LPane::AddTool(ConstStringPtr text)
{
    HWND tips = GetToolTipWindow();
    if (tips == nullptr)
        return;
    char cText[256] = {};
    std::memcpy(cText, text + 1, text[0]);
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = GetWin32Window();
    tool.lpszText = cText;
    // This flag lets the tip control watch the window's mouse messages itself, so nothing here has
    // to relay them.
    tool.uFlags = TTF_SUBCLASS;
    if (fWin32Pane != nullptr) {
        // A child window is its own tool, identified by its handle. A pane without one becomes a
        // numbered rectangle inside the containing window.
        tool.uFlags |= TTF_IDISHWND;
        tool.uId = UINT_PTR(fWin32Pane);
    } else {
        tool.uId = gNextToolTipID++;
        QDRect frame{};
        // If the frame does not fit the port the rectangle stays empty, and SyncToolRect supplies
        // it once a later move or resize makes it fit.
        ComputePortFrame(frame);
        tool.rect = {frame.left, frame.top, frame.right, frame.bottom};
    }
    const Boolean success = SendMessageA(tips, TTM_ADDTOOLA, 0, LPARAM(&tool)) != 0;
    SignalIfNot_(success);
    // The id is kept only after success, so SyncToolRect and RemoveToolTip skip a tool that was
    // never added.
    if (success)
        mToolTipID = tool.uId;
}

void LPane::SyncToolRect()
{
    QDRect frame{};
    // Uses the existing tip window directly, as GetToolTipWindow would create one just to update a
    // rectangle. A frame that does not fit leaves the old rectangle in place.
    if (mToolTipID == 0 || gToolTipWindow == nullptr || !ComputePortFrame(frame))
        return;
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = GetWin32Window();
    tool.uId = mToolTipID;
    tool.rect = {frame.left, frame.top, frame.right, frame.bottom};
    SendMessageA(gToolTipWindow, TTM_NEWTOOLRECTA, 0, LPARAM(&tool));
}

void LPane::RemoveToolTip()
{
    if (mToolTipID == 0 || gToolTipWindow == nullptr)
        return;
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    // The control finds a tool by window and id together, so both must match what AddTool passed.
    tool.hwnd = GetWin32Window();
    tool.uId = mToolTipID;
    SendMessageA(gToolTipWindow, TTM_DELTOOLA, 0, LPARAM(&tool));
    // Clearing the id makes a second call do nothing.
    mToolTipID = 0;
}

// --- Clip holder ---------------------------------------------------------------------

LNativeClipHolder::LNativeClipHolder(LPane* pane)
{
    LView* super = pane->GetSuperView();
    // The target is set before focusing, so inside an offscreen pass the drawing goes to the
    // image. If there is no superview or no target, the focus is not attempted.
    const Boolean target = super != nullptr && super->SetUpDrawingTarget();
    if (target && pane->FocusIfExposed(true))
        return;
    // With no target or nothing exposed, the old clip is saved and replaced by an empty one, so
    // drawing through the port leaves no mark while the holder lives.
    mSavedClip = TbNewRegion();
    TbGetClipRegion(mSavedClip);
    const QDRect nothing{0, 0, 0, 0};
    TbClipToRect(&nothing);
}

LNativeClipHolder::~LNativeClipHolder()
{
    // Null means the constructor left the clip alone, so there is nothing to restore. Otherwise
    // the holder owns the saved region and frees it after putting the clip back.
    if (mSavedClip == nullptr)
        return;
    TbSetClipRegion(mSavedClip);
    TbDisposeRegion(mSavedClip);
}
