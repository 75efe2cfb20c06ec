// Views: panes that contain panes. A view has an image, a scrollable plane
// whose origin lies at the image location (port coordinates); its frame is
// the window through which part of the image is seen. A view owns its
// subpanes, passes events, drawing and size changes on to them, keeps the
// part of itself that shows in the window (the revealed rectangle), and sets
// up the port's origin and clip for itself and its subpanes.
#pragma once

#include "core/LArray.h"
#include "core/LArrayCursor.h"
#include "toolkit/LPane.h"

// The fields of the 26-byte view record, in host order.
struct SViewInfo {
    SInt32 imageWidth;
    SInt32 imageHeight;
    SInt32 scrollPosH;
    SInt32 scrollPosV;
    SInt32 scrollUnitH;
    SInt32 scrollUnitV;
    SInt16 reconcileOverhang;   // 1: keep the image covering the frame
};

constexpr SInt32 kViewRecordSize = 26;

class LView : public LPane {
public:
    LView();
    LView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    explicit LView(LStream& stream);
    ~LView() override;

    // LPane operations.
    void CompleteBuild() override;
    LPane* FindPaneWithID(SInt32 paneID) override;
    void GrowFrame(SInt32 dw, SInt32 dh, Boolean refresh) override;
    void ShiftFrame(SInt32 dh, SInt32 dv, Boolean refresh) override;
    void WriteFrameState(LStream& stream) const override;
    void ReadFrameState(LStream& stream) override;
    void PortOriginChanged() override;
    void FollowSuperFrameResize(SInt32 dw, SInt32 dh, Boolean refresh) override;
    LPane* SubpaneTakingHit(SInt32 h, SInt32 v) const override;
    LPane* DeepestSubpaneAt(SInt32 h, SInt32 v) const override;
    LPane* ShallowSubpaneAt(SInt32 h, SInt32 v) const override;
    void GetMouseInLocal(QDPoint& point) override;
    void DispatchClick(SClickRecord& click) override;
    void DispatchMiddleClick(SClickRecord& click) override;
    void DispatchRightClick(SClickRecord& click) override;
    void UpdateCursor(QDPoint point, const EventRecord& event) override;
    void ShowPane() override;
    void HidePane() override;
    void ActivatePane() override;
    void DeactivatePane() override;
    void EnablePane() override;
    void DisablePane() override;
    Boolean InvalidateFrame() override;
    Boolean ValidateFrame(Boolean always) override;
    RgnHandle NewLocalRevealedRegion() override;
    Boolean FocusForDrawing() override;
    Boolean FocusIfExposed(Boolean always) override;
    void DrawInRegion(RgnHandle region) override;
    void CountPrintSheets(SInt32& across, SInt32& down) override;
    Boolean ScrollToPrintSheet(SInt32 h, SInt32 v) override;
    Boolean PrintSheet(SInt32 h, SInt32 v, RgnHandle region) override;
    Boolean PrintSheetFromSuper(SInt32 h, SInt32 v, RgnHandle region) override;
    void PortPointToLocal(QDPoint& point) const override;
    void LocalPointToPort(QDPoint& point) const override;
    void SuperviewShown() override;
    void SuperviewHidden() override;
    void SuperviewActivated() override;
    void SuperviewDeactivated() override;
    void SuperviewEnabled() override;
    void SuperviewDisabled() override;

    // Operations added by views.
    virtual void GetImageDimensions(SInt32& width, SInt32& height) const;
    virtual void UpdatePortOrigin();
    virtual void QueryPortOrigin(QDPoint& origin) const { origin = mPortOrigin; }
    virtual Boolean SetUpDrawingTarget();
    virtual Boolean ScrollImageWithinBounds(SInt32 dh, SInt32 dv, Boolean refresh);
    virtual void ShiftImage(SInt32 dh, SInt32 dv, Boolean refresh);
    virtual void ScrollRevealedBits(SInt32 dh, SInt32 dv);
    virtual Boolean ScrollTowardPoint(QDPoint local);
    virtual void GrowImage(SInt32 dw, SInt32 dh, Boolean refresh);
    virtual void SubviewImageResized(LView*) {}
    virtual SInt32 ValueOfSubpane(SInt32 paneID);
    virtual void SetValueOfSubpane(SInt32 paneID, SInt32 value);
    virtual void DescriptorOfSubpane(SInt32 paneID, Str255 descriptor);
    virtual void SetDescriptorOfSubpane(SInt32 paneID, ConstStringPtr descriptor);
    virtual void AttachSubpane(LPane* pane);
    virtual void DetachSubpane(LPane* pane);
    virtual void SyncSubpaneState(LPane* pane);
    virtual void StretchSubpane(LPane* pane, Boolean width, Boolean height);
    virtual void KeepImageCovering(Boolean refresh);

    void SetImageDimensions(SInt32 width, SInt32 height, Boolean refresh);
    void GetScrollUnit(SInt32& h, SInt32& v) const;
    void SetScrollUnit(SInt32 h, SInt32 v);
    void GetScrollPosition(SInt32& h, SInt32& v) const;
    void ScrollImageTo(SInt32 h, SInt32 v, Boolean refresh);
    void GetImageLocation(SInt32& left, SInt32& top) const;
    void CalcRevealedRect();
    QDRect GetRevealedRect() const { return mRevealedRect; }
    QDPoint ImagePointToLocal(SInt32 h, SInt32 v) const;
    void LocalPointToImage(QDPoint local, SInt32& h, SInt32& v) const;
    Boolean ImagePointIsInFrame(SInt32 h, SInt32 v) const;
    Boolean ImageRectIntersectsFrame(SInt32 left, SInt32 top, SInt32 right, SInt32 bottom) const;
    static void DropDrawingFocus(LView* view);
    void DeleteAllSubpanes();
    UInt32 CountSubpanes() const { return mSubpanes.GetCount(); }
    // 1-based, in list order; nil past the end.
    LPane* SubpaneAt(ArrayIndexT index) const;

protected:
    template <class Op>
    void ForEachSubpane(Op op) const;
    void InitView(const SViewInfo& info);
    void TellSubpanesOfResize(SInt32 dw, SInt32 dh, Boolean refresh);
    // The drawing region becomes the revealed rectangle, cut to the region
    // when one is given; false when nothing is left of it.
    Boolean SetDrawingRegion(RgnHandle region);
    void DrawSubpanes(RgnHandle region);
    Boolean HasRevealedArea() const { return mRevealedRect.left < mRevealedRect.right; }

    SInt32 mImageWidth = 0;
    SInt32 mImageHeight = 0;
    SInt32 mImageLeft = 0;
    SInt32 mImageTop = 0;
    SInt32 mScrollUnitH = 1;
    SInt32 mScrollUnitV = 1;
    QDPoint mPortOrigin{0, 0};
    LArray mSubpanes;
    QDRect mRevealedRect{0, 0, 0, 0};
    RgnHandle mDrawingRegion = nullptr;
    Boolean mKeepCovering = false;
};

// Reads a 26-byte view record.
SViewInfo ReadViewInfo(LStream& stream);

extern LView* gFocusedView;

template <class Op>
void LView::ForEachSubpane(Op op) const
{
    // A cursor, so that a subpane may leave the view while being visited.
    LArrayCursor cursor(const_cast<LArray&>(mSubpanes));
    LPane* pane = nullptr;
    while (cursor.Advance(&pane))
        op(pane);
}
