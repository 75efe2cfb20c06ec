/*
 * Implements a pane that holds subpanes and shows part of a larger image through its frame. Frame
 * and image positions are kept in port coordinates; the port origin, derived from the image
 * position, turns them into local ones, and the revealed rectangle is the frame cut down by the
 * superviews. Scrolling, moving or resizing updates these values, drops the drawing focus and then
 * passes the change to the subpanes. Clicks go down the tree to the pane that takes the hit, and
 * drawing goes down with a region that each view narrows to its revealed part. One global
 * remembers which view the port is set up for, so repeated focusing costs little.
 */
#include "toolkit/LView.h"

#include "core/LStream.h"
#include "core/UDebugging.h"
#include "toolbox/TbPorts.h"
#include "toolbox/TbRegions.h"
#include "toolkit/PelloryGDI.h"

#include <algorithm>
#include <cstdlib>

LView* gFocusedView = nullptr;

namespace {

// The Toolbox port keeps 16-bit coordinates: an origin beyond 16384 keeps
// only its low 14 bits, which leaves local coordinates of images up to
// 16384 pixels exact.
SInt16 LimitOrigin(SInt32 value)
{
    // For example 20000 becomes 3616, while 16384 itself is kept. ImagePointToLocal and
    // LocalPointToImage both use the limited origin, so they still undo each other.
    if (value > 0x4000)
        return SInt16(value & 0x3FFF);
    if (value < -32768)
        return -32768;
    return SInt16(value);
}

// How far a scroll by delta may go along one axis so that no gap opens
// between the image (at image, size imageSize) and the frame.
SInt32 ClampScroll(SInt32 delta, SInt32 image, SInt32 frame, SInt32 frameSize, SInt32 imageSize)
{
    if (delta == 0)
        return 0;
    // The scroll would leave a gap before the image. With the image at -30, the frame at 0 and
    // delta -50, the image would land at 20, so the result is -30 and the edges meet.
    if (image - delta > frame) {
        if (image <= frame)
            return image - frame;
        // A gap is open already: a negative delta would widen it and is refused, a positive one
        // narrows it.
        return delta < 0 ? 0 : delta;
    }
    // The same for the far edge. An image at -30 of size 200 in a frame at 0 of size 100 has 70
    // left to scroll, so a delta of 90 becomes 70.
    if (image - delta + imageSize < frame + frameSize) {
        if (image + imageSize >= frame + frameSize)
            return image - frame + imageSize - frameSize;
        return delta > 0 ? 0 : delta;
    }
    return delta;
}

// Rounds up: an image of 100 in frames of 50 takes 2 sheets, one of 101 takes 3. An empty image or
// frame still counts as one sheet, which also avoids dividing by zero.
SInt32 SheetCount(SInt32 imageSize, SInt32 frameSize)
{
    if (imageSize <= 0 || frameSize <= 0)
        return 1;
    return (imageSize - 1) / frameSize + 1;
}

} // namespace

// The reads must stay in the order of the stream record: six 32-bit values, then one of 16 bits.
SViewInfo ReadViewInfo(LStream& stream)
{
    SViewInfo info{};
    info.imageWidth = stream.ReadInt32();
    info.imageHeight = stream.ReadInt32();
    info.scrollPosH = stream.ReadInt32();
    info.scrollPosV = stream.ReadInt32();
    info.scrollUnitH = stream.ReadInt32();
    info.scrollUnitV = stream.ReadInt32();
    info.reconcileOverhang = stream.ReadInt16();
    return info;
}

// --- Construction --------------------------------------------------------------------

LView::LView() : mSubpanes(sizeof(LPane*)), mDrawingRegion(TbNewRegion()) {}

LView::LView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo)
    : LPane(paneInfo), mSubpanes(sizeof(LPane*))
{
    InitView(viewInfo);
}

LView::LView(LStream& stream) : LPane(stream), mSubpanes(sizeof(LPane*))
{
    InitView(ReadViewInfo(stream));
}

void LView::InitView(const SViewInfo& info)
{
    mImageWidth = info.imageWidth;
    mImageHeight = info.imageHeight;
    // A unit below 1 would make ScrollTowardPoint stand still or run backwards, so it is raised to
    // 1.
    mScrollUnitH = std::max<SInt32>(info.scrollUnitH, 1);
    mScrollUnitV = std::max<SInt32>(info.scrollUnitV, 1);
    mKeepCovering = info.reconcileOverhang == 1;
    mDrawingRegion = TbNewRegion();
    // ScrollImageTo works by difference from the present position, so the image ends at mLeft -
    // scrollPosH whatever mImageLeft held before. The frame must already be set by the pane
    // constructor.
    ScrollImageTo(info.scrollPosH, info.scrollPosV, false);
    CalcRevealedRect();
    gDefaultView = this;
}

LView::~LView()
{
    // The subpanes go first, while this view and its list are still whole.
    DeleteAllSubpanes();
    TbDisposeRegion(mDrawingRegion);
    // Without this, gFocusedView would keep pointing at a dead view, and a new view at the same
    // address would be taken for the focused one.
    DropDrawingFocus(this);
    if (gDefaultView == this)
        gDefaultView = nullptr;
}

// Indexes count from 1; an index for which the list has no item gives nullptr.
LPane* LView::SubpaneAt(ArrayIndexT index) const
{
    LPane* pane = nullptr;
    return mSubpanes.CopyItem(index, &pane) ? pane : nullptr;
}

void LView::AttachSubpane(LPane* pane)
{
    mSubpanes.InsertItems(1, kArrayIndexLast, &pane);
}

void LView::DetachSubpane(LPane* pane)
{
    mSubpanes.DeleteItem(&pane);
}

void LView::DeleteAllSubpanes()
{
    // Each pane leaves the list itself as it goes.
    for (UInt32 count = mSubpanes.GetCount(); count > 0; count = mSubpanes.GetCount()) {
        LPane* pane = SubpaneAt(ArrayIndexT(count));
        // The entry is taken out before the pane is deleted, so the count falls in each round even
        // if the pane does not detach itself. Reading the count anew allows for panes that remove
        // others.
        mSubpanes.DeleteItems(1, ArrayIndexT(count));
        delete pane;
    }
}

void LView::CompleteBuild()
{
    ForEachSubpane([](LPane* pane) { pane->CompleteBuild(); });
    LPane::CompleteBuild();
}

// Searches depth first, starting with this view itself. When an ID occurs twice, the first pane
// met in list order wins.
LPane* LView::FindPaneWithID(SInt32 paneID)
{
    if (paneID == mPaneID)
        return this;
    for (ArrayIndexT i = 1; i <= ArrayIndexT(mSubpanes.GetCount()); ++i) {
        if (LPane* found = SubpaneAt(i)->FindPaneWithID(paneID))
            return found;
    }
    return nullptr;
}

// --- Image and scrolling ---------------------------------------------------------------

void LView::GetImageDimensions(SInt32& width, SInt32& height) const
{
    width = mImageWidth;
    height = mImageHeight;
}

void LView::GetImageLocation(SInt32& left, SInt32& top) const
{
    left = mImageLeft;
    top = mImageTop;
}

void LView::UpdatePortOrigin()
{
    mPortOrigin = {LimitOrigin(-mImageTop), LimitOrigin(-mImageLeft)};
}

void LView::GetScrollUnit(SInt32& h, SInt32& v) const
{
    h = mScrollUnitH;
    v = mScrollUnitV;
}

void LView::SetScrollUnit(SInt32 h, SInt32 v)
{
    mScrollUnitH = std::max<SInt32>(h, 1);
    mScrollUnitV = std::max<SInt32>(v, 1);
    if (mSuperView != nullptr)
        mSuperView->SubviewImageResized(this);
}

void LView::GetScrollPosition(SInt32& h, SInt32& v) const
{
    // A frame at 10 with its image at -40 is scrolled by 50.
    h = mLeft - mImageLeft;
    v = mTop - mImageTop;
}

void LView::ScrollImageTo(SInt32 h, SInt32 v, Boolean refresh)
{
    SInt32 nowH = 0, nowV = 0;
    GetScrollPosition(nowH, nowV);
    ShiftImage(h - nowH, v - nowV, refresh);
}

// The common end of scrolling: a positive dh moves the image left, a positive dv moves it up. No
// bounds are checked here; ScrollImageWithinBounds does that beforehand.
void LView::ShiftImage(SInt32 dh, SInt32 dv, Boolean refresh)
{
    if (refresh) {
        const SInt32 revealedW = mRevealedRect.right - mRevealedRect.left;
        const SInt32 revealedH = mRevealedRect.bottom - mRevealedRect.top;
        // Moving the pixels pays only if some of them stay in view; a shift by the full revealed
        // width or height or more redraws everything. This comes before the image position
        // changes, so the port is still focused with the old origin.
        if (std::abs(dh) < revealedW && std::abs(dv) < revealedH)
            ScrollRevealedBits(dh, dv);
        else
            InvalidateFrame();
    }
    mImageLeft -= dh;
    mImageTop -= dv;
    UpdatePortOrigin();
    // The port still has the old origin; dropping the focus makes the next FocusForDrawing set the
    // new one.
    DropDrawingFocus(this);
    ForEachSubpane([=](LPane* pane) { pane->FollowSuperScroll(dh, dv); });
    if (mSuperView != nullptr)
        mSuperView->SubviewImageResized(this);
    if (refresh)
        SendWindowMessage();
}

void LView::ScrollRevealedBits(SInt32 dh, SInt32 dv)
{
    if (FocusForDrawing())
        gGDI.ScrollRectBits(mRevealedRect, SInt16(dh), SInt16(dv));
}

// Returns false when the bounds leave nothing to scroll, so a caller can tell that the image did
// not move.
Boolean LView::ScrollImageWithinBounds(SInt32 dh, SInt32 dv, Boolean refresh)
{
    dh = ClampScroll(dh, mImageLeft, mLeft, mWidth, mImageWidth);
    dv = ClampScroll(dv, mImageTop, mTop, mHeight, mImageHeight);
    if (dh == 0 && dv == 0)
        return false;
    ShiftImage(dh, dv, refresh);
    return true;
}

// Scrolls by one unit per axis towards a point outside the frame. Right and bottom edges lie
// outside, so a point exactly on them scrolls too; a point inside returns false.
Boolean LView::ScrollTowardPoint(QDPoint local)
{
    QDRect frame{};
    if (!ComputeLocalFrame(frame))
        return false;
    SInt32 dh = 0, dv = 0;
    if (local.h < frame.left)
        dh = -mScrollUnitH;
    else if (local.h >= frame.right)
        dh = mScrollUnitH;
    if (local.v < frame.top)
        dv = -mScrollUnitV;
    else if (local.v >= frame.bottom)
        dv = mScrollUnitV;
    return (dh != 0 || dv != 0) && ScrollImageWithinBounds(dh, dv, true);
}

// The image grows or shrinks at its right and bottom, its top left staying put unless
// KeepImageCovering has to pull it back.
void LView::GrowImage(SInt32 dw, SInt32 dh, Boolean refresh)
{
    mImageWidth += dw;
    mImageHeight += dh;
    KeepImageCovering(refresh);
    if (mSuperView != nullptr)
        mSuperView->SubviewImageResized(this);
}

void LView::SetImageDimensions(SInt32 width, SInt32 height, Boolean refresh)
{
    GrowImage(width - mImageWidth, height - mImageHeight, refresh);
}

void LView::KeepImageCovering(Boolean refresh)
{
    if (!mKeepCovering)
        return;
    SInt32 h = 0, v = 0;
    GetScrollPosition(h, v);
    const SInt32 oldH = h, oldV = v;
    // If the image ends above the frame's bottom, scroll back to its end. An image 300 high,
    // scrolled by 250 in a frame of 100, goes back to 200; one shorter than the frame goes to 0.
    if (mImageTop + mImageHeight < mTop + mHeight)
        v = std::max<SInt32>(mImageHeight - mHeight, 0);
    if (mImageLeft + mImageWidth < mLeft + mWidth)
        h = std::max<SInt32>(mImageWidth - mWidth, 0);
    if (h != oldH || v != oldV)
        ScrollImageTo(h, v, refresh);
}

QDPoint LView::ImagePointToLocal(SInt32 h, SInt32 v) const
{
    return VPointToQDPoint({v + mImageTop + mPortOrigin.v, h + mImageLeft + mPortOrigin.h});
}

void LView::LocalPointToImage(QDPoint local, SInt32& h, SInt32& v) const
{
    h = local.h - mPortOrigin.h - mImageLeft;
    v = local.v - mPortOrigin.v - mImageTop;
}

Boolean LView::ImagePointIsInFrame(SInt32 h, SInt32 v) const
{
    return FrameContainsPoint(h + mImageLeft, v + mImageTop);
}

Boolean LView::ImageRectIntersectsFrame(SInt32 left, SInt32 top, SInt32 right, SInt32 bottom) const
{
    // The comparisons are strict, so a rectangle that merely touches an edge of the frame does not
    // intersect it. The test uses the whole frame, not the revealed part.
    return left + mImageLeft < mLeft + mWidth && top + mImageTop < mTop + mHeight &&
           right + mImageLeft > mLeft && bottom + mImageTop > mTop;
}

// --- Frame ---------------------------------------------------------------------------

void LView::CalcRevealedRect()
{
    QDRect frame{};
    if (!ComputePortFrame(frame)) {
        mRevealedRect = {0, 0, 0, 0};
        return;
    }
    mRevealedRect = mSuperView != nullptr ? IntersectQDRects(frame, mSuperView->GetRevealedRect()) : frame;
}

void LView::TellSubpanesOfResize(SInt32 dw, SInt32 dh, Boolean refresh)
{
    ForEachSubpane([=](LPane* pane) { pane->FollowSuperFrameResize(dw, dh, refresh); });
}

void LView::GrowFrame(SInt32 dw, SInt32 dh, Boolean refresh)
{
    LPane::GrowFrame(dw, dh, refresh);
    CalcRevealedRect();
    // The clip set at the last focus was the old revealed rectangle.
    DropDrawingFocus(this);
    TellSubpanesOfResize(dw, dh, refresh);
    KeepImageCovering(refresh);
}

void LView::ShiftFrame(SInt32 dh, SInt32 dv, Boolean refresh)
{
    if (dh == 0 && dv == 0)
        return;
    // Invalidates the old place here and the new one after the move, since InvalidateFrame uses
    // the revealed rectangle of the moment.
    if (refresh)
        InvalidateFrame();
    // The image moves along with the frame, so the scroll position stays the same.
    mImageLeft += dh;
    mImageTop += dv;
    MoveFrameBy(dh, dv);
    UpdatePortOrigin();
    CalcRevealedRect();
    DropDrawingFocus(this);
    // No refresh for the subpanes: what they show lies within this view's revealed area, which is
    // invalidated as a whole.
    ForEachSubpane([=](LPane* pane) { pane->ShiftFrame(dh, dv, false); });
    if (refresh)
        InvalidateFrame();
    SyncNativeWindowFrame(refresh);
}

// Writes the pane's state, the image position and then the subpanes in turn. ReadFrameState reads
// in the same order with no IDs or counts, so the tree must have the same shape and order then.
void LView::WriteFrameState(LStream& stream) const
{
    LPane::WriteFrameState(stream);
    stream.WriteInt32(mImageLeft);
    stream.WriteInt32(mImageTop);
    ForEachSubpane([&](LPane* pane) { pane->WriteFrameState(stream); });
}

void LView::ReadFrameState(LStream& stream)
{
    LPane::ReadFrameState(stream);
    mImageLeft = stream.ReadInt32();
    mImageTop = stream.ReadInt32();
    UpdatePortOrigin();
    CalcRevealedRect();
    DropDrawingFocus(this);
    ForEachSubpane([&](LPane* pane) { pane->ReadFrameState(stream); });
}

void LView::PortOriginChanged()
{
    // Its own rectangle first, because the subpanes intersect theirs with it.
    CalcRevealedRect();
    ForEachSubpane([](LPane* pane) { pane->PortOriginChanged(); });
}

void LView::FollowSuperFrameResize(SInt32 dw, SInt32 dh, Boolean refresh)
{
    LPane::FollowSuperFrameResize(dw, dh, refresh);
    // Needed even if this frame kept its size and place, since the superview may now reveal more
    // or less of it.
    PortOriginChanged();
}

// Makes a subpane fill this frame in the chosen directions. Along the others it keeps its size and
// its offset from the frame's top left.
void LView::StretchSubpane(LPane* pane, Boolean width, Boolean height)
{
    SInt16 paneW = 0, paneH = 0;
    SInt32 paneLeft = 0, paneTop = 0;
    pane->GetFrameDimensions(paneW, paneH);
    pane->GetFramePosition(paneLeft, paneTop);
    const SInt32 h = width ? 0 : paneLeft - mLeft;
    const SInt32 v = height ? 0 : paneTop - mTop;
    pane->MoveFrameInSuperFrame(h, v, false);
    pane->SetFrameDimensions(width ? mWidth : paneW, height ? mHeight : paneH, false);
}

// --- Hit testing and clicks ---------------------------------------------------------------

LPane* LView::SubpaneTakingHit(SInt32 h, SInt32 v) const
{
    // Goes from the end of the list, so where subpanes overlap the later one gets the hit.
    for (ArrayIndexT i = ArrayIndexT(mSubpanes.GetCount()); i >= 1; --i) {
        LPane* pane = SubpaneAt(i);
        if (pane->TakesHitAt(h, v))
            return pane;
    }
    return nullptr;
}

LPane* LView::ShallowSubpaneAt(SInt32 h, SInt32 v) const
{
    for (ArrayIndexT i = ArrayIndexT(mSubpanes.GetCount()); i >= 1; --i) {
        LPane* pane = SubpaneAt(i);
        // Unlike SubpaneTakingHit, this asks for position and visibility and not whether the pane
        // accepts a hit.
        if (pane->CoversPoint(h, v) && pane->IsShownOnScreen())
            return pane;
    }
    return nullptr;
}

LPane* LView::DeepestSubpaneAt(SInt32 h, SInt32 v) const
{
    LPane* shallow = ShallowSubpaneAt(h, v);
    if (shallow == nullptr)
        return nullptr;
    // A null answer means that nothing lies deeper, so the subpane found here is the deepest.
    LPane* deeper = shallow->DeepestSubpaneAt(h, v);
    return deeper != nullptr ? deeper : shallow;
}

// Goes from screen to client coordinates, which serve as port coordinates, and then to local ones.
void LView::GetMouseInLocal(QDPoint& point)
{
    POINT where{};
    GetCursorPos(&where);
    ScreenToClient(GetWin32Window(), &where);
    point = {SInt16(where.y), SInt16(where.x)};
    PortPointToLocal(point);
}

// Each view hands the click to the subpane that takes the hit, and handles it as a plain pane when
// none does. The point is in port coordinates and needs no conversion on the way down. The other
// buttons and the cursor follow the same path.
void LView::DispatchClick(SClickRecord& click)
{
    if (LPane* hit = SubpaneTakingHit(click.portPoint.h, click.portPoint.v))
        hit->DispatchClick(click);
    else
        LPane::DispatchClick(click);
}

void LView::DispatchMiddleClick(SClickRecord& click)
{
    if (LPane* hit = SubpaneTakingHit(click.portPoint.h, click.portPoint.v))
        hit->DispatchMiddleClick(click);
    else
        LPane::DispatchMiddleClick(click);
}

void LView::DispatchRightClick(SClickRecord& click)
{
    if (LPane* hit = SubpaneTakingHit(click.portPoint.h, click.portPoint.v))
        hit->DispatchRightClick(click);
    else
        LPane::DispatchRightClick(click);
}

void LView::UpdateCursor(QDPoint point, const EventRecord& event)
{
    if (LPane* hit = SubpaneTakingHit(point.h, point.v))
        hit->UpdateCursor(point, event);
    else
        LPane::UpdateCursor(point, event);
}

// --- Per-ID access ---------------------------------------------------------------------

SInt32 LView::ValueOfSubpane(SInt32 paneID)
{
    if (LPane* pane = FindPaneWithID(paneID))
        return pane->GetValue();
    SignalString_("GetValue For Unknown Pane ID");
    return 0;
}

void LView::SetValueOfSubpane(SInt32 paneID, SInt32 value)
{
    if (LPane* pane = FindPaneWithID(paneID))
        pane->SetValue(value);
    else
        SignalString_("SetValue for Unknown Pane ID");
}

// With an unknown ID the caller's buffer stays untouched.
void LView::DescriptorOfSubpane(SInt32 paneID, Str255 descriptor)
{
    if (LPane* pane = FindPaneWithID(paneID))
        pane->GetDescriptor(descriptor);
    else
        SignalString_("GetValue for Unknown Pane ID");
}

void LView::SetDescriptorOfSubpane(SInt32 paneID, ConstStringPtr descriptor)
{
    if (LPane* pane = FindPaneWithID(paneID))
        pane->SetDescriptor(descriptor);
    else
        SignalString_("SetValue for Unknown Pane ID");
}

// --- States --------------------------------------------------------------------------

void LView::SyncSubpaneState(LPane* pane)
{
    if (mEnabled == triState_On)
        pane->SuperviewEnabled();
    else
        pane->SuperviewDisabled();
    if (mActive == triState_On)
        pane->SuperviewActivated();
    else
        pane->SuperviewDeactivated();
    if (mVisible == triState_On)
        pane->SuperviewShown();
    else
        pane->SuperviewHidden();
}

void LView::ShowPane()
{
    LPane::ShowPane();
    // The base class decides whether the pane is really on now; the subpanes hear of it only then.
    if (mVisible == triState_On)
        ForEachSubpane([](LPane* pane) { pane->SuperviewShown(); });
}

void LView::HidePane()
{
    // Noted beforehand because the base call changes mVisible; subpanes of a view that was not on
    // have nothing to be told.
    const Boolean wasOn = mVisible == triState_On;
    LPane::HidePane();
    if (wasOn)
        ForEachSubpane([](LPane* pane) { pane->SuperviewHidden(); });
}

void LView::ActivatePane()
{
    LPane::ActivatePane();
    if (mActive == triState_On)
        ForEachSubpane([](LPane* pane) { pane->SuperviewActivated(); });
}

void LView::DeactivatePane()
{
    // Switching off runs from the inside out: the subpanes are told while this view is still
    // active. Switching on runs the other way.
    if (mActive == triState_On)
        ForEachSubpane([](LPane* pane) { pane->SuperviewDeactivated(); });
    LPane::DeactivatePane();
}

void LView::EnablePane()
{
    LPane::EnablePane();
    if (mEnabled == triState_On)
        ForEachSubpane([](LPane* pane) { pane->SuperviewEnabled(); });
}

void LView::DisablePane()
{
    if (mEnabled == triState_On)
        ForEachSubpane([](LPane* pane) { pane->SuperviewDisabled(); });
    LPane::DisablePane();
}

void LView::SuperviewShown()
{
    LPane::SuperviewShown();
    if (mVisible == triState_On)
        ForEachSubpane([](LPane* pane) { pane->SuperviewShown(); });
}

void LView::SuperviewHidden()
{
    // When this view is not on, neither it nor its subpanes have a change to make.
    if (mVisible != triState_On)
        return;
    ForEachSubpane([](LPane* pane) { pane->SuperviewHidden(); });
    LPane::SuperviewHidden();
}

void LView::SuperviewActivated()
{
    LPane::SuperviewActivated();
    if (mActive == triState_On)
        ForEachSubpane([](LPane* pane) { pane->SuperviewActivated(); });
}

void LView::SuperviewDeactivated()
{
    if (mActive != triState_On)
        return;
    ForEachSubpane([](LPane* pane) { pane->SuperviewDeactivated(); });
    LPane::SuperviewDeactivated();
}

void LView::SuperviewEnabled()
{
    LPane::SuperviewEnabled();
    if (mEnabled == triState_On)
        ForEachSubpane([](LPane* pane) { pane->SuperviewEnabled(); });
}

void LView::SuperviewDisabled()
{
    if (mEnabled != triState_On)
        return;
    ForEachSubpane([](LPane* pane) { pane->SuperviewDisabled(); });
    LPane::SuperviewDisabled();
}

// --- Invalidation, focus and drawing ------------------------------------------------------

Boolean LView::InvalidateFrame()
{
    if (!IsShownOnScreen())
        return false;
    // Only the revealed part is invalidated, so areas that a superview cuts off cause no drawing.
    InvalidatePortRect(mRevealedRect, false);
    return true;
}

Boolean LView::ValidateFrame(Boolean always)
{
    if (!IsShownOnScreen() && !always)
        return false;
    ValidatePortRect(mRevealedRect);
    return true;
}

// Copies the region being drawn from port to local coordinates. It is a new region that the caller
// has to dispose of. The drawing and printing methods clear mDrawingRegion at their end, so the
// copy is meaningful during a draw.
RgnHandle LView::NewLocalRevealedRegion()
{
    RgnHandle region = TbNewRegion();
    TbCopyRegion(mDrawingRegion, region);
    TbOffsetRegion(region, mPortOrigin.h, mPortOrigin.v);
    return region;
}

void LView::DropDrawingFocus(LView* view)
{
    // A nullptr drops the focus whichever view holds it.
    if (view == nullptr || gFocusedView == view)
        gFocusedView = nullptr;
}

Boolean LView::SetUpDrawingTarget()
{
    // A plain view has no port of its own and asks upwards; at the top of a chain where no view
    // supplies a port the answer is false.
    return mSuperView != nullptr && mSuperView->SetUpDrawingTarget();
}

Boolean LView::FocusForDrawing()
{
    // The port is taken to be set up already, and origin and clip are not set again. That is why
    // ShiftImage, GrowFrame and ShiftFrame drop the focus after changing them.
    if (gFocusedView == this)
        return HasRevealedArea();
    if (!SetUpDrawingTarget()) {
        SignalString_("Focus View with no GrafPort");
        return false;
    }
    TbSetPortOrigin(mPortOrigin.h, mPortOrigin.v);
    // The revealed rectangle is in port coordinates, but clipping works in local ones once the
    // origin is set.
    QDRect clip = mRevealedRect;
    PortRectToLocal(clip);
    TbClipToRect(&clip);
    gFocusedView = this;
    // False means that nothing of the view shows; the focus is set all the same.
    return HasRevealedArea();
}

Boolean LView::FocusIfExposed(Boolean always)
{
    return (IsShownOnScreen() || always) ? FocusForDrawing() : false;
}

void LView::DrawInRegion(RgnHandle region)
{
    if (!IsShownOnScreen() || !FocusForDrawing())
        return;
    if (SetDrawingRegion(region)) {
        DrawFrameWithAddOns();
        // The subpanes get the region already cut to this view, so none draws outside its
        // superviews.
        DrawSubpanes(mDrawingRegion);
    }
    TbClearRegion(mDrawingRegion);
}

// Cuts the region, given in port coordinates, to the revealed rectangle; nullptr stands for all of
// it. Returns false when nothing is left to draw.
Boolean LView::SetDrawingRegion(RgnHandle region)
{
    TbRectToRegion(mDrawingRegion, &mRevealedRect);
    if (region != nullptr)
        TbIntersectRegions(mDrawingRegion, region, mDrawingRegion);
    return !TbIsRegionEmpty(mDrawingRegion);
}

void LView::DrawSubpanes(RgnHandle region)
{
    ForEachSubpane([=](LPane* pane) { pane->DrawInRegion(region); });
}

// One frame is one sheet: an image of 250 by 100 in a frame of 100 by 100 gives 3 across and 1
// down.
void LView::CountPrintSheets(SInt32& across, SInt32& down)
{
    across = SheetCount(mImageWidth, mWidth);
    down = SheetCount(mImageHeight, mHeight);
}

Boolean LView::ScrollToPrintSheet(SInt32 h, SInt32 v)
{
    SInt32 across = 0, down = 0;
    CountPrintSheets(across, down);
    if (h < 1 || v < 1 || h > across || v > down)
        return false;
    // Sheets count from 1, so sheet 3 of a frame 100 wide starts at 200. The scroll is not held to
    // the bounds, so the last sheet may reach past the end of the image.
    ScrollImageTo((h - 1) * mWidth, (v - 1) * mHeight, false);
    return true;
}

Boolean LView::PrintSheet(SInt32 h, SInt32 v, RgnHandle region)
{
    return ScrollToPrintSheet(h, v) && PrintSheetFromSuper(h, v, region);
}

// Prints without scrolling, so a subview prints at its present scroll position; only the view that
// PrintSheet is called on moves to the sheet.
Boolean LView::PrintSheetFromSuper(SInt32 h, SInt32 v, RgnHandle region)
{
    if (!IsShownOnScreen() || !FocusForDrawing())
        return false;
    if (SetDrawingRegion(region)) {
        QDRect local{};
        ComputeLocalFrame(local);
        // The add-ons can suppress this view's own content, but the subpanes are printed either
        // way.
        if (RunAddOns(msg_DrawOrPrint, &local))
            PrintContent(h, v);
        ForEachSubpane([=, this](LPane* pane) { pane->PrintSheetFromSuper(h, v, mDrawingRegion); });
    }
    TbClearRegion(mDrawingRegion);
    return true;
}

void LView::PortPointToLocal(QDPoint& point) const
{
    point.v = SInt16(point.v + mPortOrigin.v);
    point.h = SInt16(point.h + mPortOrigin.h);
}

// The inverse of PortPointToLocal; both keep their results in 16 bits.
void LView::LocalPointToPort(QDPoint& point) const
{
    point.v = SInt16(point.v - mPortOrigin.v);
    point.h = SInt16(point.h - mPortOrigin.h);
}
