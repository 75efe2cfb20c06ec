// Windows: the top of every pane hierarchy. A window is a view and a
// commander that owns a Win32 top-level window, its device context and the
// drawing port bound to it; it answers what panes pass up (port, handle,
// invalidation, conversion to the screen), keeps its layer (modal, floating
// or regular), and handles zooming, resizing and closing.
#pragma once

#include "core/LCommander.h"
#include "core/UDebugging.h"
#include "toolkit/LView.h"
#include "toolkit/w_LWindowFace.h"

#include <vector>

class LOleDropTarget;

enum : UInt32 {
    windAttr_Modal = 0x80000000,
    windAttr_FloatLayer = 0x40000000,
    windAttr_DocumentLayer = 0x20000000,
    windAttr_HasCloseBox = 0x10000000,
    windAttr_HasGrowBox = 0x02000000,
    windAttr_CanZoom = 0x01000000,
    windAttr_ShowAfterBuild = 0x00800000,
    windAttr_AcceptsClicks = 0x00400000,
    windAttr_TakesTargetOnActivate = 0x00200000,
    windAttr_FirstClickActs = 0x00100000,
    windAttr_HideWhenSuspended = 0x00080000,
    windAttr_SelectOnRelease = 0x00040000,
    windAttr_EraseBeforeDraw = 0x00020000,
};

enum : CommandT {
    cmd_Close = 104,
    cmd_ToggleToolbar = 7011,
    cmd_ToggleStatusBar = 7012,
};

constexpr SInt16 kWindowKindFramework = 20000;
constexpr SInt16 kGrowBoxSize = 15;
constexpr ExceptionCode err_CannotZoom = -10003;

// The fields of the 24-byte window record, in host order.
struct SWindowInfo {
    SInt16 windID;
    SInt16 layer;          // 0 modal, 1 floating, else regular
    UInt32 attributes;
    SInt16 minWidth;
    SInt16 minHeight;
    SInt16 maxWidth;
    SInt16 maxHeight;
    SInt16 standardWidth;
    SInt16 standardHeight;
    SInt32 userCon;
};

constexpr SInt32 kWindowRecordSize = 24;

class LWindow : public LView, public LCommander {
public:
    LWindow();
    LWindow(SInt16 windID, UInt32 attributes, LCommander* super);
    // A window from a window record its maker keeps in code.
    LWindow(const SWindowInfo& info, LCommander* super);
    explicit LWindow(LStream& stream);
    ~LWindow() override;

    // LPane and LView operations.
    PortPtr GetQuickDrawPort() override { return mPort; }
    LWindow* GetContainingWindow() override { return this; }
    HWND GetWin32Window() override { return fWin32Window; }
    HDC GetWin32DC() override;
    void EnsureDropTarget() override;
    StringPtr GetDescriptor(Str255 descriptor) const override;
    void SetDescriptor(ConstStringPtr descriptor) override;
    void GrowFrame(SInt32 dw, SInt32 dh, Boolean refresh) override;
    void ShowPane() override;
    void ActivatePane() override;
    void DeactivatePane() override;
    void EnablePane() override;
    void InvalidatePortRect(const QDRect& rect, Boolean erase) override;
    void InvalidatePortRegion(RgnHandle region, Boolean erase) override;
    void ValidatePortRect(const QDRect& rect) override;
    void ValidatePortRegion(RgnHandle region) override;
    void SetContentColors(const RGBColor* foreground, const RGBColor* background) override;
    void SendWindowMessage() override;
    void DrawContent() override;
    void ScreenPointToPort(QDPoint& point) const override;
    void PortPointToScreen(QDPoint& point) const override;
    void ShownHook() override;
    void HiddenHook() override;
    void ActivatedHook() override;
    void DeactivatedHook() override;
    void ApplyContentColors() override;
    // The colour the window's content is erased to.
    const RGBColor& GetContentBackColor() const { return mBackColor; }
    Boolean SetUpDrawingTarget() override;
    void StretchSubpane(LPane* pane, Boolean width, Boolean height) override;

    // LCommander operations.
    Boolean HandleCommand(CommandT command, void* parameter) override;
    void GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                          StringPtr name) override;

    // Operations added by windows.
    virtual Boolean PointInGrowBox(QDPoint screenPoint) const;
    virtual LRESULT HandleEraseBackground(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The notification's receiver fills in what it asks for.
    virtual Boolean HandleNotify(NMHDR*) { return false; }
    virtual void WindowRestored() {}
    virtual void WindowMaximized() {}
    virtual void WindowMinimized() {}
    virtual void HandleContentClick(const EventRecord& event);
    virtual void BringToFront();
    virtual void OnAppSuspend();
    virtual void OnAppResume();
    virtual void TrackWindowDrag(QDPoint screenPoint);
    virtual void SetContentBounds(const QDRect& bounds);
    virtual void SetWindowDimensions(SInt16 width, SInt16 height);
    virtual Boolean ComputeStandardBounds(QDRect& bounds);
    virtual void FitStandardBounds(const QDRect& screen, QDRect& bounds);
    virtual void ToggleZoom(Boolean toStandard);
    virtual void RequestClose();
    virtual void CloseNow();
    virtual void DrawGrowBox();

    static LWindow* BuildWindowFromResource(SInt16 ppobID, LCommander* super);
    static LWindow* WindowFromPort(PortPtr port);
    static LWindow* FindWindowByHandle(HWND window);
    // What the window procedures and the event loop reach this window through.
    LFrameworkWindow* GetFrameworkFace() { return &mFace; }
    static const std::vector<LWindow*>& WindowList() { return sWindowList; }

    Boolean HasAttribute(UInt32 attribute) const { return (mAttributes & attribute) != 0; }
    UInt32 GetAttributes() const { return mAttributes; }
    QDRect GetUserBoundsForTesting() const { return mUserBounds; }
    // Where the content is when the window is not zoomed, on the screen.
    QDRect GetUserBounds() const { return mUserBounds; }
    void GetSizeLimits(SInt16& minW, SInt16& minH, SInt16& maxW, SInt16& maxH) const;
    HWND GetToolbar() const { return mToolbar; }
    HWND GetStatusBar() const { return mStatusBar; }
    LOleDropTarget* GetOleDropTargetForTesting() const { return mDropTarget; }
    QDRect ContentRectOnScreen() const;

protected:
    void InitWindow(const SWindowInfo& info);
    void ToggleBar(HWND bar);
    Boolean AdjustContentToWindow(const QDRect& content, RECT& window) const;
    void InvalidateGrowBox(SInt32 right, SInt32 bottom);
    Boolean CloseAllowed();

    HWND mStatusBar = nullptr;
    HWND mToolbar = nullptr;
    PortPtr mPort = nullptr;
    HWND fWin32Window = nullptr;
    HDC fWin32DC = nullptr;
    LOleDropTarget* mDropTarget = nullptr;   // made by the first drop area
    SInt16 mMinHeight = 0;
    SInt16 mMinWidth = 0;
    SInt16 mMaxHeight = 16000;
    SInt16 mMaxWidth = 16000;
    SInt16 mStandardWidth = 0x7FFF;
    SInt16 mStandardHeight = 0x7FFF;
    QDRect mUserBounds{};
    UInt32 mAttributes = 0;
    RGBColor mForeColor{0, 0, 0};
    RGBColor mBackColor{0xFFFF, 0xFFFF, 0xFFFF};

private:
    LWindowFace mFace{*this};

    static std::vector<LWindow*> sWindowList;
};

// Reads a 24-byte window record.
SWindowInfo ReadWindowInfo(LStream& stream);
// The layer bit for a record's layer field.
UInt32 LayerAttribute(SInt16 layer);
