/*
 * Gives a top-level view its native window: port, window handle and device context are made
 * together in InitWindow and released together in the destructor. Three constructors end in
 * InitWindow, which takes the frame from the real client area and leaves the window hidden and
 * inactive until ShowPane and ActivatePane. Size changes run through SetWindowDimensions, which
 * brings port rectangle, frame, image and saved user bounds into line. State changes set a flag,
 * run a hook that talks to UDesktop, then pass the news to the subpanes. Windows built elsewhere
 * are found through sWindowList or through the reference stored in the port.
 */
#include "toolkit/LWindow.h"

#include "core/LStream.h"
#include "core/UDebugging.h"
#include "core/w_MacToolbox.h"
#include "toolbox/TbPorts.h"
#include "toolbox/TbRegions.h"
#include "toolbox/TbWindows.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDesktop.h"
#include "toolkit/UReanimator.h"
#include "toolkit/w_DragDrop.h"
#include "toolbox/TbMenus.h"

#include <algorithm>
#include <cstring>

// Holds plain pointers and owns nothing; constructors add a window and the destructor erases it.
// Anything that walks the list must not delete windows during the walk.
std::vector<LWindow*> LWindow::sWindowList;

namespace {

// Until content colours are given, the content is erased to what Windows
// paints it with: the colour of the class's background brush, which may be a
// system colour's index plus one.
RGBColor ClassBackgroundColour(HWND window, const RGBColor& fallback)
{
    const auto value = GetClassLongPtrA(window, GCLP_HBRBACKGROUND);
    if (value == 0)
        return fallback;
    // A small value is a system colour index plus one, not a handle. COLOR_WINDOW is 5, so a class
    // that uses it holds 6, and 6 - 1 gives GetSysColor its index. COLOR_MENUBAR is the highest
    // index accepted.
    if (value <= COLOR_MENUBAR + 1)
        return ColourFromNative(GetSysColor(int(value - 1)));
    // Beyond that range the value is a real brush handle. Only a solid brush has one colour to
    // report; a pattern or hatch brush, or a failed query, gives the fallback.
    LOGBRUSH brush{};
    if (GetObjectA(reinterpret_cast<HBRUSH>(value), sizeof brush, &brush) != sizeof brush || brush.lbStyle != BS_SOLID)
        return fallback;
    return ColourFromNative(brush.lbColor);
}

// Stands in for a negative maximum, and is the maximum for windows built from an ID and attributes
// alone.
constexpr SInt16 kLargestSize = 16000;
// The largest SInt16, so that in FitStandardBounds the minimum with the available space picks the
// available space.
constexpr SInt16 kUnlimitedStandard = 0x7FFF;

// Negative means "not given"; zero is a real value and is kept. A stored maximum width of -1
// becomes 16000, while 0 stays 0.
SInt16 OrDefault(SInt16 value, SInt16 fallback)
{
    return value < 0 ? fallback : value;
}

// A nil region counts as empty. For others the bounding box is returned, which can cover more than
// the region does.
QDRect RegionBounds(RgnHandle region)
{
    return region != nullptr ? (*region)->rgnBBox : QDRect{0, 0, 0, 0};
}

bool SameRect(const QDRect& a, const QDRect& b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

} // namespace

// Layer 0 is modal, 1 floating, and every other number, negative ones included, an ordinary
// document window.
UInt32 LayerAttribute(SInt16 layer)
{
    if (layer == 0)
        return windAttr_Modal;
    return layer == 1 ? windAttr_FloatLayer : windAttr_DocumentLayer;
}

// The record is 24 bytes: two 16-bit fields, 32-bit attributes, six 16-bit sizes and a 32-bit
// constant. The order of the reads is the format, so fields can't be reordered here without
// changing the stored data.
SWindowInfo ReadWindowInfo(LStream& stream)
{
    SWindowInfo info{};
    info.windID = stream.ReadInt16();
    info.layer = stream.ReadInt16();
    info.attributes = stream.ReadUInt32();
    info.minWidth = stream.ReadInt16();
    info.minHeight = stream.ReadInt16();
    info.maxWidth = stream.ReadInt16();
    info.maxHeight = stream.ReadInt16();
    info.standardWidth = stream.ReadInt16();
    info.standardHeight = stream.ReadInt16();
    info.userCon = stream.ReadInt32();
    return info;
}

// --- Construction --------------------------------------------------------------------

LWindow::LWindow()
{
    sWindowList.push_back(this);
}

// The layer starts as 2 (document) and is changed only by a modal or floating bit in the
// attributes. If both bits are set, modal wins.
LWindow::LWindow(SInt16 windID, UInt32 attributes, LCommander* super) : LCommander(super)
{
    SWindowInfo info{windID, 2, attributes, 0, 0, kLargestSize, kLargestSize,
                     kUnlimitedStandard, kUnlimitedStandard, 0};
    // The attributes carry the caller's layer bit, which wins over the default.
    if (attributes & (windAttr_Modal | windAttr_FloatLayer))
        info.layer = (attributes & windAttr_Modal) ? 0 : 1;
    InitWindow(info);
}

LWindow::LWindow(const SWindowInfo& info, LCommander* super) : LCommander(super)
{
    InitWindow(info);
}

// The view part of the stream is consumed by LView's constructor before the window record is read,
// so the two parts must be stored in that order.
LWindow::LWindow(LStream& stream) : LView(stream)
{
    InitWindow(ReadWindowInfo(stream));
    gDefaultView = this;
}

void LWindow::InitWindow(const SWindowInfo& info)
{
    // The layer number decides the layer bit: the three bits are cleared and exactly one is put
    // back. A record with layer 1 and the modal bit set therefore ends up floating only.
    mAttributes = (info.attributes & ~(windAttr_Modal | windAttr_FloatLayer | windAttr_DocumentLayer)) |
                  LayerAttribute(info.layer);
    mMinWidth = info.minWidth;
    mMinHeight = info.minHeight;
    mMaxWidth = OrDefault(info.maxWidth, kLargestSize);
    mMaxHeight = OrDefault(info.maxHeight, kLargestSize);
    mStandardWidth = OrDefault(info.standardWidth, kUnlimitedStandard);
    mStandardHeight = OrDefault(info.standardHeight, kUnlimitedStandard);
    AssignUserConstant(info.userCon);
    mPaneID = info.windID;

    // Attributes and size limits are set by now, so they can be read from this object while the
    // native window is being made.
    mPort = UDesktop::CreateNativeWindow(this, info.windID);
    ThrowIfNil_(mPort);
    fWin32Window = TbNativeWindowForPort(mPort);
    SignalIf_(fWin32Window == NULL);
    fWin32DC = GetDC(fWin32Window);
    // WindowFromPort reads this pointer back to get from a port to its window object.
    TbSetWindowReference(mPort, std::intptr_t(this));

    RECT client{};
    GetClientRect(fWin32Window, &client);
    // The frame starts at the port's origin and takes its size from the client area, whatever size
    // the view record carried. The image is made equal to the frame, so there is nothing to scroll
    // at first. Origin and revealed rectangle depend on these fields and are worked out after
    // them.
    mLeft = mTop = 0;
    mImageLeft = mImageTop = 0;
    mWidth = SInt16(client.right);
    mHeight = SInt16(client.bottom);
    mImageWidth = mWidth;
    mImageHeight = mHeight;
    UpdatePortOrigin();
    CalcRevealedRect();
    mUserBounds = ContentRectOnScreen();

    // Both states start at off because ShowPane and ActivatePane send their notices only when
    // leaving triState_Off.
    mVisible = triState_Off;
    mActive = triState_Off;
    mEnabled = HasAttribute(windAttr_AcceptsClicks) ? triState_On : triState_Off;
    EnableWindow(fWin32Window, mEnabled == triState_On);

    // TbGetForeColor takes no port, so this window must be focused before the colour is read.
    FocusForDrawing();
    TbGetForeColor(&mForeColor);
    mBackColor = ClassBackgroundColour(fWin32Window, ColourFromNative(GetBkColor(fWin32DC)));
    // Listed last, so that a throw during set-up leaves no pointer to a half-built window in the
    // list.
    sWindowList.push_back(this);
}

// The order matters. The window is hidden and its subpanes deleted while port and device context
// still exist, since panes may use both as they go. Focus, drawing target and port association are
// then dropped before the native window is destroyed. A window that has no port skips all the
// native steps.
LWindow::~LWindow()
{
    if (mPort != nullptr) {
        UDesktop::HideWindowInLayer(this);
        DeleteAllSubpanes();
    }
    delete mDropTarget;
    mDropTarget = nullptr;
    std::erase(sWindowList, this);
    DropDrawingFocus(this);
    if (mPort == nullptr)
        return;
    // Noted before mPort is cleared, so that the current port isn't left pointing at a port whose
    // window is gone.
    const Boolean wasCurrent = gGDI.GetCurrentPort() == mPort;
    gGDI.ReleaseDrawingTarget(fWin32DC);
    TbRemoveNativeAssociation(mPort);
    mPort = nullptr;
    if (wasCurrent)
        gGDI.SetCurrentPort(nullptr);
    // GDI can't delete an object that is selected into a device context. Selecting a stock pen
    // swaps the window's own pen out and returns it for deletion; the brush goes the same way.
    DeleteObject(SelectObject(fWin32DC, GetStockObject(NULL_PEN)));
    DeleteObject(SelectObject(fWin32DC, GetStockObject(NULL_BRUSH)));
    ReleaseDC(fWin32Window, fWin32DC);
    // The menu bar is the application's, shared by every window; Windows
    // would destroy it with the first window that goes.
    if (GetMenu(fWin32Window) != nullptr)
        SetMenu(fWin32Window, nullptr);
    SignalIfNot_(DestroyWindow(fWin32Window));
}

// Returns nil when the resource yields no object. The cast is unchecked, so the top object of the
// layout must be an LWindow.
LWindow* LWindow::BuildWindowFromResource(SInt16 ppobID, LCommander* super)
{
    // A window joins no view, and add-ons of the layout belong to its own
    // objects, whatever was built before.
    gDefaultView = nullptr;
    gDefaultSuper = super;
    gLastAttachable = nullptr;
    auto* window = static_cast<LWindow*>(UReanimator::LoadObjectResource(kResType_PPob, ppobID));
    if (window == nullptr)
        return nullptr;
    // The build is completed before the window can be shown, so nothing appears while the layout
    // is still being put together.
    window->CompleteBuild();
    if (window->HasAttribute(windAttr_ShowAfterBuild))
        window->ShowPane();
    return window;
}

// Ports of a lower window kind don't belong to the framework; their reference is not an LWindow
// pointer and must not be cast to one.
LWindow* LWindow::WindowFromPort(PortPtr port)
{
    if (port == nullptr || port->windowKind < kWindowKindFramework)
        return nullptr;
    return reinterpret_cast<LWindow*>(TbGetWindowReference(port));
}

LWindow* LWindow::FindWindowByHandle(HWND window)
{
    for (LWindow* each : sWindowList) {
        // A null handle finds nothing, even if a listed window has no native window.
        if (window != nullptr && each->GetWin32Window() == window)
            return each;
    }
    return nullptr;
}

void LWindow::GetSizeLimits(SInt16& minW, SInt16& minH, SInt16& maxW, SInt16& maxH) const
{
    minW = mMinWidth;
    minH = mMinHeight;
    maxW = mMaxWidth;
    maxH = mMaxHeight;
}

// --- Passed up from panes ------------------------------------------------------------

HDC LWindow::GetWin32DC()
{
    SignalIfNot_(fWin32DC != 0);
    return fWin32DC;
}

// The target is made on first need and owned by the window, which deletes it in the destructor.
// Later calls leave the existing one in place.
void LWindow::EnsureDropTarget()
{
    if (mDropTarget == nullptr)
        mDropTarget = new LOleDropTarget(this);
}

// Returns a Pascal string: the length in byte 0, then the characters, with no terminator. The
// limit of 255 passed to Windows counts the closing zero, so at most 254 characters come back and
// a longer title is cut. Without a native window the result is the empty string.
StringPtr LWindow::GetDescriptor(Str255 descriptor) const
{
    descriptor[0] = 0;
    if (fWin32Window == nullptr) {
        SignalIf_(fWin32Window == NULL);
        return descriptor;
    }
    char text[256] = {};
    const int length = GetWindowTextA(fWin32Window, text, 255);
    descriptor[0] = UInt8(std::clamp(length, 0, 254));
    std::memcpy(descriptor + 1, text, descriptor[0]);
    return descriptor;
}

void LWindow::SetDescriptor(ConstStringPtr descriptor)
{
    if (fWin32Window == nullptr) {
        SignalIf_(fWin32Window == NULL);
        return;
    }
    // The buffer is zeroed and one byte larger than the longest Pascal string, so even 255
    // characters are followed by the zero that Windows needs.
    char text[256] = {};
    std::memcpy(text, descriptor + 1, descriptor[0]);
    SetWindowTextA(fWin32Window, text);
}

void LWindow::InvalidatePortRect(const QDRect& rect, Boolean erase)
{
    FocusForDrawing();
    const RECT r{rect.left, rect.top, rect.right, rect.bottom};
    InvalidateRect(fWin32Window, &r, erase);
}

// Invalidates the bounding box, not the exact shape; a nil region gives an empty rectangle.
void LWindow::InvalidatePortRegion(RgnHandle region, Boolean erase)
{
    InvalidatePortRect(RegionBounds(region), erase);
}

void LWindow::ValidatePortRect(const QDRect& rect)
{
    FocusForDrawing();
    const RECT r{rect.left, rect.top, rect.right, rect.bottom};
    ValidateRect(fWin32Window, &r);
}

void LWindow::ValidatePortRegion(RgnHandle region)
{
    ValidatePortRect(RegionBounds(region));
}

// Either pointer may be nil to keep that colour. The colours are only stored; they reach the port
// when ApplyContentColors runs, as DrawContent does before erasing.
void LWindow::SetContentColors(const RGBColor* foreground, const RGBColor* background)
{
    if (foreground != nullptr)
        mForeColor = *foreground;
    if (background != nullptr)
        mBackColor = *background;
}

void LWindow::ApplyContentColors()
{
    gGDI.SetForegroundColor(mForeColor);
    gGDI.SetBackgroundColor(mBackColor);
}

// Paints at once by sending WM_PAINT with this port current and its origin at zero. The drawing
// focus is dropped before the message and again after the old port returns, because port and
// origin have changed beneath it and the next drawing must set them up afresh.
void LWindow::SendWindowMessage()
{
    PortPtr saved = gGDI.GetCurrentPort();
    gGDI.SetCurrentPort(mPort);
    TbSetPortOrigin(0, 0);
    DropDrawingFocus(nullptr);
    SendMessageA(fWin32Window, WM_PAINT, 0, 0);
    gGDI.SetCurrentPort(saved);
    DropDrawingFocus(nullptr);
}

// False means there is no port, so nothing can be drawn. The port is switched only when another
// one is current.
Boolean LWindow::SetUpDrawingTarget()
{
    if (mPort == nullptr)
        return false;
    if (gGDI.GetCurrentPort() != mPort)
        gGDI.SetCurrentPort(mPort);
    gGDI.SetDrawingTargetToPane(this);
    return true;
}

void LWindow::ScreenPointToPort(QDPoint& point) const
{
    POINT p{point.h, point.v};
    ScreenToClient(fWin32Window, &p);
    // QDPoint takes the vertical coordinate first, POINT the horizontal one, hence y before x.
    point = {SInt16(p.y), SInt16(p.x)};
}

void LWindow::PortPointToScreen(QDPoint& point) const
{
    POINT p{point.h, point.v};
    ClientToScreen(fWin32Window, &p);
    point = {SInt16(p.y), SInt16(p.x)};
}

QDRect LWindow::ContentRectOnScreen() const
{
    return UWindows::GetContentRectOnScreen(fWin32Window);
}

// --- Drawing -------------------------------------------------------------------------

void LWindow::DrawContent()
{
    // Erasing covers the whole port rectangle, so it has to come before the grow box is drawn.
    if (HasAttribute(windAttr_EraseBeforeDraw)) {
        ApplyContentColors();
        gGDI.EraseRectToBackground(mPort->portRect);
    }
    DrawGrowBox();
}

void LWindow::DrawGrowBox()
{
    if (!HasAttribute(windAttr_HasGrowBox) || !FocusForDrawing())
        return;
    // A visible status bar occupies the bottom of the window, so no grip is drawn over it.
    if (mStatusBar != nullptr && IsWindowVisible(mStatusBar))
        return;
    QDRect frame{};
    ComputeLocalFrame(frame);
    // DrawFrameControl works in client pixels, so the corner goes back to port
    // coordinates.
    QDRect box{SInt16(frame.bottom - kGrowBoxSize), SInt16(frame.right - kGrowBoxSize), frame.bottom,
               frame.right};
    LocalRectToPort(box);
    RECT r{box.left, box.top, box.right, box.bottom};
    DrawFrameControl(fWin32DC, &r, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
}

// The point is passed by value, so the conversion to port coordinates doesn't reach the caller.
// Edges count as inside: with a frame 300 wide from 0, h may run from 300 - kGrowBoxSize to 300.
Boolean LWindow::PointInGrowBox(QDPoint screenPoint) const
{
    if (!HasAttribute(windAttr_HasGrowBox))
        return false;
    ScreenPointToPort(screenPoint);
    const SInt32 right = mLeft + mWidth, bottom = mTop + mHeight;
    return screenPoint.h >= right - kGrowBoxSize && screenPoint.h <= right &&
           screenPoint.v >= bottom - kGrowBoxSize && screenPoint.v <= bottom;
}

LRESULT LWindow::HandleEraseBackground(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

// --- Frame ---------------------------------------------------------------------------

void LWindow::InvalidateGrowBox(SInt32 right, SInt32 bottom)
{
    const QDRect box{SInt16(bottom - kGrowBoxSize), SInt16(right - kGrowBoxSize), SInt16(bottom),
                     SInt16(right)};
    InvalidatePortRect(box, false);
}

// Resizes the frame first, then the revealed rectangle that depends on it, and tells the subpanes
// last so that they see the new size. Focus is dropped because it was set up for the old frame.
void LWindow::GrowFrame(SInt32 dw, SInt32 dh, Boolean refresh)
{
    QDRect oldFrame{};
    ComputePortFrame(oldFrame);
    ResizeFrameBy(dw, dh);
    CalcRevealedRect();
    DropDrawingFocus(this);
    if (refresh) {
        QDRect newFrame{};
        ComputePortFrame(newFrame);
        RgnHandle grown = TbNewRegion(), old = TbNewRegion();
        TbRectToRegion(grown, &newFrame);
        TbRectToRegion(old, &oldFrame);
        // New frame minus old frame leaves the uncovered part, and nothing when the window
        // shrinks. From 100 by 100 to 120 by 100 it is a strip 20 wide; growing both ways leaves
        // an L, whose bounding box is the whole new frame.
        TbSubtractRegions(grown, old, grown);
        if (!TbIsRegionEmpty(grown))
            InvalidatePortRegion(grown, false);
        TbDisposeRegion(grown);
        TbDisposeRegion(old);
        if (HasAttribute(windAttr_HasGrowBox)) {
            // The old corner is redrawn to remove the grip left there, the new one to show it in
            // its new place.
            InvalidateGrowBox(oldFrame.right, oldFrame.bottom);
            InvalidateGrowBox(newFrame.right, newFrame.bottom);
        }
    }
    TellSubpanesOfResize(dw, dh, refresh);
}

void LWindow::StretchSubpane(LPane* pane, Boolean width, Boolean height)
{
    SInt16 paneW = 0, paneH = 0;
    SInt32 paneLeft = 0, paneTop = 0;
    pane->GetFrameDimensions(paneW, paneH);
    pane->GetFramePosition(paneLeft, paneTop);
    // The stretched edges fall just outside the client area.
    const SInt32 h = width ? -1 : paneLeft - mLeft;
    const SInt32 v = height ? -1 : paneTop - mTop;
    pane->MoveFrameInSuperFrame(h, v, false);
    pane->SetFrameDimensions(width ? SInt16(mWidth + 2) : paneW, height ? SInt16(mHeight + 2) : paneH,
                             false);
}

// The port rectangle is changed first, since resizing the frame invalidates areas and may draw.
// The image then takes the frame's size, so a window's image doesn't scroll within it.
void LWindow::SetWindowDimensions(SInt16 width, SInt16 height)
{
    if (mPort != nullptr) {
        mPort->portRect.right = SInt16(mPort->portRect.left + width);
        mPort->portRect.bottom = SInt16(mPort->portRect.top + height);
    }
    SetFrameDimensions(width, height, true);
    SetImageDimensions(mWidth, mHeight, false);
    mUserBounds = ContentRectOnScreen();
}

// Turns a content rectangle into the outer rectangle with borders, caption and menu.
// AdjustWindowRectEx can't see the window, so its styles and whether it has a menu are passed in.
Boolean LWindow::AdjustContentToWindow(const QDRect& content, RECT& window) const
{
    window = {content.left, content.top, content.right, content.bottom};
    const DWORD style = DWORD(GetWindowLongPtrA(fWin32Window, GWL_STYLE));
    const DWORD exStyle = DWORD(GetWindowLongPtrA(fWin32Window, GWL_EXSTYLE));
    const Boolean success = AdjustWindowRectEx(&window, style, GetMenu(fWin32Window) != nullptr, exStyle);
    SignalIfNot_(success);
    return success;
}

// Bounds are the content area in screen coordinates; MoveWindow wants the outer rectangle, so they
// are converted first.
void LWindow::SetContentBounds(const QDRect& bounds)
{
    RECT outer{};
    AdjustContentToWindow(bounds, outer);
    MoveWindow(fWin32Window, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top, TRUE);
    SetWindowDimensions(SInt16(bounds.right - bounds.left), SInt16(bounds.bottom - bounds.top));
}

void LWindow::FitStandardBounds(const QDRect& screen, QDRect& bounds)
{
    const QDRect content = ContentRectOnScreen();
    RECT outer{};
    AdjustContentToWindow(content, outer);
    // The margins are the thickness of the window's border, caption and menu on each side,
    // measured on the current position.
    const SInt32 leftM = content.left - outer.left, rightM = outer.right - content.right;
    const SInt32 topM = content.top - outer.top, bottomM = outer.bottom - content.bottom;
    // Two pixels are kept free at each screen edge. On a screen 1920 wide with side margins of 8,
    // 1916 are available and the content gets at most 1900. Its left edge must then be 10, which
    // puts the outer edges at 2 and 1918.
    const SInt32 availW = screen.right - screen.left - 4, availH = screen.bottom - screen.top - 4;
    const SInt32 width = std::min<SInt32>(mStandardWidth, availW - (leftM + rightM));
    const SInt32 height = std::min<SInt32>(mStandardHeight, availH - (topM + bottomM));
    // The window stays where it is if the standard size fits there, and otherwise moves just far
    // enough to fit.
    SInt32 left = content.left, top = content.top;
    if (left < screen.left + leftM + 2)
        left = screen.left + leftM + 2;
    else if (left > screen.right - width - rightM - 2)
        left = screen.right - width - rightM - 2;
    if (top < screen.top + topM + 2)
        top = screen.top + topM + 2;
    else if (top > screen.bottom - height - bottomM - 2)
        top = screen.bottom - height - bottomM - 2;
    bounds = {SInt16(top), SInt16(left), SInt16(top + height), SInt16(left + width)};
}

// Returns true when the window already has its standard bounds. The screen height is the client
// height of a full-screen window plus its caption, which that metric leaves out.
Boolean LWindow::ComputeStandardBounds(QDRect& bounds)
{
    const QDRect screen{0, 0, SInt16(GetSystemMetrics(SM_CYFULLSCREEN) + GetSystemMetrics(SM_CYCAPTION)),
                        SInt16(GetSystemMetrics(SM_CXFULLSCREEN))};
    FitStandardBounds(screen, bounds);
    return SameRect(bounds, ContentRectOnScreen());
}

void LWindow::ToggleZoom(Boolean toStandard)
{
    if (!HasAttribute(windAttr_CanZoom))
        Throw_(err_CannotZoom);
    if (!toStandard) {
        SetContentBounds(mUserBounds);
        return;
    }
    QDRect standard{};
    // No move is made when the window already stands at its standard bounds.
    if (!ComputeStandardBounds(standard))
        SetContentBounds(standard);
}

void LWindow::TrackWindowDrag(QDPoint screenPoint)
{
    const QDRect before = ContentRectOnScreen();
    TbDragWindow(mPort, screenPoint);
    const QDRect after = ContentRectOnScreen();
    const QDPoint moved{SInt16(after.top - before.top), SInt16(after.left - before.left)};
    // The saved bounds shift by the distance dragged and keep their size: a drag 30 to the right
    // and 10 down adds just that to both corners.
    AddToQDRect(mUserBounds, moved);
}

// --- States --------------------------------------------------------------------------

void LWindow::ShowPane()
{
    if (mVisible != triState_Off)
        return;
    mVisible = triState_On;
    ShownHook();
    ForEachSubpane([](LPane* pane) { pane->SuperviewShown(); });
}

// Native activation and the target step run on every call; hook and subpane notices run only on
// the change from inactive. A window that is already active can thus still regain its target.
void LWindow::ActivatePane()
{
    SetActiveWindow(fWin32Window);
    if (mActive == triState_Off) {
        mActive = triState_On;
        ActivatedHook();
        ForEachSubpane([](LPane* pane) { pane->SuperviewActivated(); });
    }
    if (HasAttribute(windAttr_TakesTargetOnActivate) && !IsOnDuty())
        ReturnToLatentTarget();
}

void LWindow::DeactivatePane()
{
    LView::DeactivatePane();
    // An inactive window must not keep the command target, so it passes to the super commander, if
    // there is one.
    if (IsOnDuty() && GetSuperCommander() != nullptr)
        ChangeTarget(GetSuperCommander());
}

void LWindow::EnablePane()
{
    if (mEnabled != triState_Off)
        return;
    mEnabled = triState_On;
    EnabledHook();
    ForEachSubpane([](LPane* pane) { pane->SuperviewEnabled(); });
}

void LWindow::ShownHook()
{
    UDesktop::ShowWindowInLayer(this);
}

// Hiding also deactivates, so a hidden window doesn't stay active or keep the target.
void LWindow::HiddenHook()
{
    UDesktop::HideWindowInLayer(this);
    DeactivatePane();
}

void LWindow::ActivatedHook()
{
    UDesktop::SetTitleHighlight(this, true);
    DrawGrowBox();
}

void LWindow::DeactivatedHook()
{
    UDesktop::SetTitleHighlight(this, false);
    DrawGrowBox();
}

// --- Clicks, suspension, closing --------------------------------------------------------

void LWindow::HandleContentClick(const EventRecord& event)
{
    Boolean acts = HasAttribute(windAttr_AcceptsClicks);
    QDPoint port = event.where;
    ScreenPointToPort(port);
    SClickRecord click{port, port, event, 0};
    Boolean dispatched = false;
    if (!UDesktop::IsFrontOfLayer(this)) {
        Boolean select = true;
        // Here the panes get the click first, marked by a delay of 1, so that a drag can start
        // from a window without raising it. If the button is up afterwards and its release is
        // still queued, the window comes forward only if the release lay over it. The message is
        // only peeked at and stays in the queue.
        if (HasAttribute(windAttr_SelectOnRelease)) {
            click.delay = 1;
            DispatchClick(click);
            dispatched = true;
            MSG up{};
            if ((GetKeyState(VK_LBUTTON) & 0x8000) == 0 &&
                PeekMessageA(&up, nullptr, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE))
                select = GetAncestor(WindowFromPoint(up.pt), GA_ROOT) == fWin32Window;
        }
        if (select) {
            BringToFront();
            acts = HasAttribute(windAttr_FirstClickActs);
        }
    }
    if (!acts)
        return;
    // The panes have had this click already, so it isn't sent to them twice.
    if (dispatched)
        gMouseTrackingPane = nullptr;
    else
        DispatchClick(click);
}

void LWindow::BringToFront()
{
    UDesktop::SelectWindowInLayer(this);
}

void LWindow::OnAppSuspend()
{
    if (HasAttribute(windAttr_HideWhenSuspended))
        HidePane();
    else if (IsActiveAndShown())
        DeactivatePane();
}

void LWindow::OnAppResume()
{
    if (HasAttribute(windAttr_HideWhenSuspended))
        ShowPane();
    // Floating windows become active again on resume, except while a modal window is in front.
    if (HasAttribute(windAttr_FloatLayer) && !UDesktop::FrontWindowIsModal())
        ActivatePane();
}

// A window with no super commander may always close; otherwise the super commander decides.
Boolean LWindow::CloseAllowed()
{
    LCommander* super = GetSuperCommander();
    return super == nullptr || super->MayRemoveSub(this);
}

// The window may be gone on return, so callers must not touch it afterwards. Deleting itself also
// means that it must have been allocated with new.
void LWindow::RequestClose()
{
    if (CloseAllowed())
        delete this;
}

// The super commander can still refuse here, so the window may outlive the call.
void LWindow::CloseNow()
{
    RequestClose();
}

void LWindow::ToggleBar(HWND bar)
{
    ShowWindow(bar, IsWindowVisible(bar) ? SW_HIDE : SW_SHOW);
    RECT client{};
    GetClientRect(fWin32Window, &client);
    SetWindowDimensions(SInt16(client.right), SInt16(client.bottom));
}

Boolean LWindow::HandleCommand(CommandT command, void* parameter)
{
    switch (command) {
    case cmd_Close:
        // No member may be used after this, as the window may have deleted itself.
        RequestClose();
        return true;
    case cmd_ToggleToolbar:
    case cmd_ToggleStatusBar: {
        HWND bar = command == cmd_ToggleToolbar ? mToolbar : mStatusBar;
        // A missing bar is ignored, but the command still counts as handled and isn't passed to
        // the super class.
        if (bar != nullptr)
            ToggleBar(bar);
        return true;
    }
    default:
        return LCommander::HandleCommand(command, parameter);
    }
}

void LWindow::GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                               StringPtr name)
{
    if (command == cmd_Close) {
        enabled = HasAttribute(windAttr_HasCloseBox);
        return;
    }
    if (command != cmd_ToggleToolbar && command != cmd_ToggleStatusBar) {
        LCommander::GetCommandStatus(command, enabled, usesMark, mark, name);
        return;
    }
    // Without the bar the command is disabled and the mark left alone; with it, the check mark
    // follows the bar's actual visibility.
    HWND bar = command == cmd_ToggleToolbar ? mToolbar : mStatusBar;
    enabled = bar != nullptr;
    if (bar == nullptr)
        return;
    usesMark = true;
    mark = IsWindowVisible(bar) ? kCheckMark : 0;
}
