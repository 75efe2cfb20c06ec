// Panes: everything that occupies a rectangle in a window. A pane has a frame
// in port coordinates inside its superview, three tri-states (visible, active,
// enabled), four bindings that decide how it follows its superview's
// resizing, and optionally a Win32 child window kept in step with its frame
// and states. Whatever needs the window (port, handle, device context,
// invalidation, conversion to the screen) is passed up the superview chain.
#pragma once

#include "core/LAttachable.h"
#include "core/LCommander.h"
#include "toolbox/TbDrawingTypes.h"
#include "toolbox/TbEventRecord.h"
#include "toolbox/TbGeometry.h"

#include <windows.h>

class LStream;
class LView;
class LWindow;

// Which edges of a frame follow the same edge of the superview.
struct SBooleanRect {
    Boolean left;
    Boolean top;
    Boolean right;
    Boolean bottom;
};

// The fields of the 30-byte pane record, in host order. superView is a view,
// nil for none, or kDefaultSuperView for the view being built.
struct SPaneInfo {
    SInt32 paneID;
    SInt16 width;
    SInt16 height;
    Boolean visible;
    Boolean enabled;
    SBooleanRect bindings;
    SInt32 left;
    SInt32 top;
    SInt32 userCon;
    LView* superView;
};

inline LView* const kDefaultSuperView = reinterpret_cast<LView*>(std::intptr_t(-1));
constexpr SInt32 kPaneRecordSize = 30;
constexpr SInt32 kPaneIDNone = -2;

// What the click operations receive.
struct SClickRecord {
    QDPoint portPoint;
    QDPoint localPoint;
    EventRecord macEvent;
    UInt8 delay;      // set: the click came before its window was selected
};

// A request for the cursor, offered to add-ons as msg_AdjustCursor.
struct SCursorRequest {
    QDPoint point;
    const EventRecord* event;
};

class LPane : public virtual LAttachable {
public:
    LPane();
    explicit LPane(const SPaneInfo& info);
    explicit LPane(LStream& stream);
    ~LPane() override;

    virtual void CompleteBuild();
    virtual LPane* FindPaneWithID(SInt32 paneID);
    virtual PortPtr GetQuickDrawPort();
    virtual LWindow* GetContainingWindow();
    virtual HWND GetWin32Window();
    virtual HDC GetWin32DC();
    virtual void EnsureDropTarget();
    virtual SInt32 GetValue() const;
    virtual void SetValue(SInt32 value);
    virtual StringPtr GetDescriptor(Str255 descriptor) const;
    virtual void SetDescriptor(ConstStringPtr descriptor);
    virtual SInt32 GetUserCon() const { return mUserCon; }
    virtual void AssignUserConstant(SInt32 userCon) { mUserCon = userCon; }
    virtual Boolean ComputePortFrame(QDRect& frame) const;
    virtual Boolean ComputeLocalFrame(QDRect& frame);
    virtual void GrowFrame(SInt32 dw, SInt32 dh, Boolean refresh);
    virtual void ShiftFrame(SInt32 dh, SInt32 dv, Boolean refresh);
    virtual void PlaceFrameAt(SInt32 h, SInt32 v, Boolean refresh);
    virtual void WriteFrameState(LStream& stream) const;
    virtual void ReadFrameState(LStream& stream);
    virtual void PortOriginChanged() {}
    virtual void FollowSuperFrameResize(SInt32 dw, SInt32 dh, Boolean refresh);
    virtual void FollowSuperScroll(SInt32 dh, SInt32 dv);
    virtual Boolean FrameContainsPoint(SInt32 h, SInt32 v) const;
    virtual Boolean TakesHitAt(SInt32 h, SInt32 v) const;
    virtual LPane* SubpaneTakingHit(SInt32 h, SInt32 v) const;
    virtual Boolean CoversPoint(SInt32 h, SInt32 v) const;
    virtual LPane* DeepestSubpaneAt(SInt32 h, SInt32 v) const;
    virtual LPane* ShallowSubpaneAt(SInt32 h, SInt32 v) const;
    virtual void GetMouseInLocal(QDPoint& point);
    virtual void DispatchClick(SClickRecord& click);
    virtual void HandleClick(const SClickRecord&) {}
    virtual void DispatchMiddleClick(SClickRecord& click);
    virtual void HandleMiddleClick(const SClickRecord&) {}
    virtual void DispatchRightClick(SClickRecord& click);
    virtual void HandleRightClick(const SClickRecord&) {}
    virtual void NoteMouseUp(const EventRecord&) {}
    virtual void CountClicks(const SClickRecord& click);
    virtual void UpdateCursor(QDPoint point, const EventRecord& event);
    virtual void ChooseCursor(QDPoint point, const EventRecord& event);
    // Kept so that every pane class has its operations in the same order.
    virtual void SpareHook1() {}
    virtual void SpareHook2() {}
    virtual void SpareHook3() {}
    virtual Boolean PointsNearEnough(QDPoint a, QDPoint b) const;
    virtual Boolean IsWithinDoubleClickTime(UInt32 when) const;
    virtual void ShowPane();
    virtual void HidePane();
    virtual void ActivatePane();
    virtual void DeactivatePane();
    virtual void EnablePane();
    virtual void DisablePane();
    virtual Boolean InvalidateFrame();
    virtual Boolean ValidateFrame(Boolean always);
    virtual void InvalidatePortRect(const QDRect& rect, Boolean erase);
    virtual void InvalidatePortRegion(RgnHandle region, Boolean erase);
    virtual void ValidatePortRect(const QDRect& rect);
    virtual void ValidatePortRegion(RgnHandle region);
    virtual RgnHandle NewLocalRevealedRegion();
    virtual void SetContentColors(const RGBColor* foreground, const RGBColor* background);
    virtual void SendWindowMessage();
    virtual Boolean FocusForDrawing();
    virtual Boolean FocusIfExposed(Boolean always);
    virtual void DrawInRegion(RgnHandle region);
    virtual void DrawContent() {}
    virtual void CountPrintSheets(SInt32& across, SInt32& down);
    virtual Boolean ScrollToPrintSheet(SInt32, SInt32) { return true; }
    virtual Boolean PrintSheet(SInt32 h, SInt32 v, RgnHandle region);
    virtual Boolean PrintSheetFromSuper(SInt32 h, SInt32 v, RgnHandle region);
    virtual void PrintContent(SInt32, SInt32) { DrawContent(); }
    virtual void MovePenToLocal(SInt16 h, SInt16 v);
    virtual void DrawLineToLocal(SInt16 h, SInt16 v);
    virtual void PortPointToLocal(QDPoint& point) const;
    virtual void LocalPointToPort(QDPoint& point) const;
    virtual void PortRectToLocal(QDRect& rect) const;
    virtual void LocalRectToPort(QDRect& rect) const;
    virtual void ScreenPointToPort(QDPoint& point) const;
    virtual void PortPointToScreen(QDPoint& point) const;
    virtual void BuildDone() {}
    virtual void ShownHook() {}
    virtual void SuperviewShown();
    virtual void HiddenHook() {}
    virtual void SuperviewHidden();
    virtual void ActivatedHook() {}
    virtual void SuperviewActivated();
    virtual void DeactivatedHook() {}
    virtual void SuperviewDeactivated();
    virtual void EnabledHook() {}
    virtual void SuperviewEnabled();
    virtual void DisabledHook() {}
    virtual void SuperviewDisabled();
    virtual void ApplyContentColors();
    virtual void EnableNativeControl();
    virtual void SyncNativeWindowFrame(Boolean repaint);
    virtual void InstallToolTip(SInt32, SInt32, SInt16 listBase, SInt16 item);

    SInt32 GetPaneID() const { return mPaneID; }
    void GetFrameDimensions(SInt16& width, SInt16& height) const;
    void GetFramePosition(SInt32& left, SInt32& top) const;
    SBooleanRect GetFrameBindings() const { return mBindings; }
    void SetFrameDimensions(SInt16 width, SInt16 height, Boolean refresh);
    void MoveFrameInSuperFrame(SInt32 h, SInt32 v, Boolean refresh);
    void JoinSuperview(LView* superView, Boolean takeStates);
    LView* GetSuperView() const { return mSuperView; }
    LPane* GetTopPane();
    ETriState GetVisibleState() const { return ETriState(mVisible); }
    ETriState GetActiveState() const { return ETriState(mActive); }
    ETriState GetEnabledState() const { return ETriState(mEnabled); }
    Boolean IsShownOnScreen() const { return mVisible == triState_On; }
    Boolean IsActiveAndShown() const { return mActive == triState_On && IsShownOnScreen(); }
    Boolean IsEnabledAndShown() const { return mEnabled == triState_On && IsShownOnScreen(); }
    void SetRefreshAllWhenResized(Boolean all) { mRefreshAllWhenResized = all; }
    HWND GetWin32Pane() const { return fWin32Pane; }
    static QDPoint GetScreenMousePoint();
    static HWND GetToolTipWindow();
    void RemoveToolTip();
    Boolean FrameFitsPort16() const;

protected:
    void ShowNativeIfRevealed();
    void HideNative();
    void DisableNative();
    void SetVisibleState(UInt8 state) { mVisible = state; }
    void SetActiveState(UInt8 state) { mActive = state; }
    void SetEnabledStateForTesting(UInt8 state) { mEnabled = state; }
    void MoveFrameBy(SInt32 dh, SInt32 dv) { mLeft += dh; mTop += dv; }
    void ResizeFrameBy(SInt32 dw, SInt32 dh);
    Boolean SuperRevealed(QDRect& revealed) const;
    void InvalidateGrownFrame(const QDRect& oldFrame);
    void DrawFrameWithAddOns();

    UInt8 mVisible = triState_Latent;
    SInt32 mPaneID = kPaneIDNone;
    SInt16 mWidth = 0;
    SInt16 mHeight = 0;
    SInt32 mLeft = 0;
    SInt32 mTop = 0;
    SBooleanRect mBindings{};
    SInt32 mUserCon = 0;
    LView* mSuperView = nullptr;
    UInt8 mActive = triState_Latent;
    UInt8 mEnabled = triState_Latent;
    Boolean mRefreshAllWhenResized = true;
    HWND fWin32Pane = nullptr;
    UINT_PTR mToolTipID = 0;   // a child window handle for native panes

private:
    void InitPane(const SPaneInfo& info);
    void SyncToolRect();
    void AddTool(ConstStringPtr text);
};

// Reads a 30-byte pane record.
SPaneInfo ReadPaneInfo(LStream& stream);

// Keeps a native control that draws itself from drawing outside its pane:
// focuses the pane, or clips to nothing when it is not exposed.
class LNativeClipHolder {
public:
    explicit LNativeClipHolder(LPane* pane);
    ~LNativeClipHolder();
    LNativeClipHolder(const LNativeClipHolder&) = delete;
    LNativeClipHolder& operator=(const LNativeClipHolder&) = delete;

private:
    RgnHandle mSavedClip = nullptr;
};

extern LPane* gMouseTrackingPane;
extern QDPoint gLastClickPoint;
extern UInt32 gLastClickTime;
extern SInt16 gClickCount;
extern HWND gToolTipWindow;
extern UInt32 gNextToolTipID;
extern LView* gDefaultView;
