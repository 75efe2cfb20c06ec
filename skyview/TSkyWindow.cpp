/*
 * Builds a sky document's window around one scroller that holds the scene, and keeps the content
 * clear of the toolbar and status bar. A new window looks in the home direction from the
 * preferences; one from a stream first takes its place from the head of the document and then its
 * view from the record at the marker. The toolbar comes after the scroller, and its height then
 * shifts the content down. Minimising the last window in view suspends the desktop, and restoring
 * or maximising resumes it.
 */
#include "skyview/TSkyWindow.h"

#include "core/LStream.h"
#include "core/MultiUndoer.h"
#include "core/UDebugging.h"
#include "core/LUndoer.h"
#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"
#include "renderer/TProjector.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "skyview/TSituationDropTarget.h"
#include "skyview/TSkyScroller.h"
#include "skyview/WindowState.h"
#include "skyview/w_SkyToolbar.h"
#include "toolkit/UDesktop.h"

namespace {

// Window state is kept at the head of documents from this version on.
constexpr SInt32 kFirstWindowStateVersion = 20;
// Documents before this version hold one view record and no count.
constexpr SInt32 kFirstViewCountVersion = 3;

const TDisplayPreferences kDefaultDisplay{};

const TDisplayPreferences& DisplayPreferences()
{
    return gSkyViewHost != nullptr ? gSkyViewHost->GetPreferences() : kDefaultDisplay;
}

// Without a host the toolbar is shown, whatever the default preferences hold.
Boolean ShowsToolbar()
{
    return gSkyViewHost == nullptr || gSkyViewHost->GetPreferences().fShowToolbar;
}

// A bar of a window not yet shown counts by its own visibility.
Boolean IsBarShown(HWND bar)
{
    // IsWindowVisible would also ask the parent, and a toolbar in a window still hidden would then
    // count as having no height.
    return bar != nullptr && (GetWindowLongPtrA(bar, GWL_STYLE) & WS_VISIBLE) != 0;
}

const SViewInfo kScrollerViewInfo{0, 0, 0, 0, 1, 1, 0};

} // namespace

// A regular window with a close box, grow box and zoom box, that takes
// clicks and is selected when a click is released; at least 205 by 125.
const SWindowInfo kSkyWindowInfo{kSkyWindowResourceID, 2, 0x3F440000, 205, 125, -1, -1, -1, -1, 0};

TSkyWindow::TSkyWindow(TSituation* situation) : TDocumentWindow(kSkyWindowInfo, situation)
{
    mPaneID = kSkyWindowPaneID;
    const TDisplayPreferences& display = DisplayPreferences();
    AttachScroller(new TSkyScroller(ScrollerPaneInfo(), kScrollerViewInfo, situation, display.fHomeLatitude,
                                    display.fHomeLongitude, kStandardScale));
    ToggleZoom(true);
    // The scroller was already made with this scale; setting it again after the zoom makes a new
    // window start at the standard scale whatever the resizing did.
    GetScene()->fProjector->SetScale(kStandardScale);
    MakeToolbar();
}

TSkyWindow::TSkyWindow(TSituation* situation, LStream& stream, SInt32 version)
    : TDocumentWindow(kSkyWindowInfo, situation)
{
    mPaneID = kSkyWindowPaneID;
    // The placement comes before the scroller, whose size is taken from the window's. It must
    // leave the marker where it found it, since the view count and the view record are read from
    // there.
    PlaceFromStream(stream, version);
    if (version >= kFirstViewCountVersion)
        stream.ReadInt32();   // only the first view is made
    AttachScroller(new TSkyScroller(stream, version, ScrollerPaneInfo(), kScrollerViewInfo, situation));
    MakeToolbar();
    ShowPane();
}

TSkyWindow::~TSkyWindow()
{
    // The drop target was made with pointers to this window and its scene, so it goes before the
    // base class is torn down.
    fDropTarget.reset();
}

void TSkyWindow::ReceiveDropsFor(TCorvanelDoc* document)
{
    fDropTarget = std::make_unique<TSkyWindowDropTarget>(this, document, GetScene());
}

TScene* TSkyWindow::GetScene() const
{
    // Null until AttachScroller has run.
    return fScroller != nullptr ? fScroller->GetScene() : nullptr;
}

SPaneInfo TSkyWindow::ScrollerPaneInfo()
{
    return SPaneInfo{kSkyScrollerID, SInt16(mWidth + 2), SInt16(mHeight + 2), true, true,
                     {true, true, true, true}, -1, -1, 0, this};
}

void TSkyWindow::AttachScroller(TSkyScroller* scroller)
{
    fScroller = scroller;
    scroller->AttachToSuper(this);
    // The panes take the window's states: without this the bars would
    // stay disabled.
    scroller->CompleteBuild();
}

// A saved place is used only when its corner is still on the screen; a
// window without one fills its standard bounds.
void TSkyWindow::PlaceFromStream(LStream& stream, SInt32 version)
{
    if (version < kFirstWindowStateVersion) {
        ToggleZoom(true);
        return;
    }
    // The window state lies at the head of the document, away from the view being read, so the
    // marker is kept here and put back before any later return.
    const SInt32 resume = stream.GetMarker();
    stream.MoveMarker(0, 1);
    const SInt32 storedVersion = stream.ReadInt32();
    // A differing version is only signalled; the state is read all the same.
    if (storedVersion != version)
        SignalString_("!(scrapVersion == inVersion)");
    WindowState state{};
    ReadWindowStateRecord(stream, state);
    stream.MoveMarker(resume, 1);
    const SInt32 screenH = GetSystemMetrics(SM_CYFULLSCREEN) + GetSystemMetrics(SM_CYCAPTION);
    if (!IsWindowCornerOnScreen(state, screenH, GetSystemMetrics(SM_CXFULLSCREEN))) {
        ToggleZoom(true);
        return;
    }
    SInt16 width = 0, height = 0;
    ClampWindowSize(state, mMinWidth, mMinHeight, mMaxWidth, mMaxHeight, width, height);
    // The rectangle goes top, left, bottom, right: a corner at top 40, left 60 with a size of 800
    // by 600 gives 40, 60, 640, 860.
    SetContentBounds(QDRect{state.top, state.left, SInt16(state.top + height), SInt16(state.left + width)});
    if (state.zoomed != 0)
        ToggleZoom(true);
}

void TSkyWindow::MakeToolbar()
{
    mToolbar = MakeSkyToolbar(fWin32Window, ShowsToolbar());
    if (mToolbar == nullptr)
        return;
    // The bar must have its final height before the client size is sent through
    // SetWindowDimensions, which subtracts that height and shifts the content.
    SendMessageA(mToolbar, TB_AUTOSIZE, 0, 0);
    RECT client{};
    GetClientRect(fWin32Window, &client);
    SetWindowDimensions(SInt16(client.right), SInt16(client.bottom));
}

// --- Layout ----------------------------------------------------------------------------

SInt16 TSkyWindow::ToolbarHeight() const
{
    if (!IsBarShown(mToolbar))
        return 0;
    RECT bar{};
    GetWindowRect(mToolbar, &bar);
    return SInt16(bar.bottom - bar.top);
}

// Takes the full client size and leaves the content what the bars do not cover. With a height of
// 600, a status bar of 20 and a toolbar of 30, the content gets 550 and moves down by 30. Only the
// change of offset is applied, so repeated calls do not push it further, and hiding the toolbar
// moves it back up.
void TSkyWindow::SetWindowDimensions(SInt16 width, SInt16 height)
{
    if (IsBarShown(mStatusBar)) {
        RECT bar{};
        GetWindowRect(mStatusBar, &bar);
        height = SInt16(height - (bar.bottom - bar.top));
    }
    const SInt16 offset = ToolbarHeight();
    height = SInt16(height - offset);
    if (offset != fContentOffset) {
        LView::ShiftFrame(0, offset - fContentOffset, false);
        fContentOffset = offset;
    }
    LWindow::SetWindowDimensions(width, height);
}

// --- Window messages ---------------------------------------------------------------------

void TSkyWindow::SendWindowMessage()
{
    // Messages can come before the scroller exists, for instance while a saved place is being
    // applied.
    if (fScroller != nullptr) {
        if (LPane* timeReadout = fScroller->FindPaneWithID(kTimeReadoutID))
            timeReadout->InvalidateFrame();
    }
    LWindow::SendWindowMessage();
}

LRESULT TSkyWindow::HandleEraseBackground(HWND, UINT, WPARAM, LPARAM)
{
    // A nonzero answer tells Windows that the background is done, so it does not fill the window
    // before the panes draw.
    return 1;
}

std::string TSkyWindow::UndoToolTipText(SInt32 command)
{
    TSituation* situation = GetSituation();
    if (situation == nullptr)
        return {};
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name{};
    // The status values are dropped; the call is made for the undo and redo texts read below,
    // which would otherwise be those of an earlier query.
    situation->DispatchCommandStatus(command, enabled, usesMark, mark, name);
    // The undoer keeps the item's text without its key.
    const LString255& text = command == cmd_Redo ? gLastRedoText : gLastUndoText;
    // The first byte of the text is its length and is skipped.
    return std::string(reinterpret_cast<const char*>(text.AsStringPtr() + 1), text.Length());
}

Boolean TSkyWindow::HandleNotify(NMHDR* header)
{
    return AnswerToolbarNotify(header, IsActiveAndShown(),
                               [this](SInt32 command) { return UndoToolTipText(command); });
}

void TSkyWindow::WindowRestored()
{
    // This happens even when other windows kept the desktop from being suspended, so ResumeDesktop
    // must bear a call without a matching suspension.
    UDesktop::ResumeDesktop();
}

void TSkyWindow::WindowMaximized()
{
    UDesktop::ResumeDesktop();
}

void TSkyWindow::WindowMinimized()
{
    if (OthersLeaveDesktopEmpty(this))
        UDesktop::SuspendDesktop();
}

// True when no other window remains in view, also when there is no other window. Windows that hide
// on suspension count as away, so an open palette with that attribute does not keep the desktop
// active.
Boolean TSkyWindow::OthersLeaveDesktopEmpty(const LWindow* minimised)
{
    for (LWindow* window : WindowList()) {
        if (window == minimised)
            continue;
        HWND handle = window->GetWin32Window();
        const Boolean away = handle == nullptr || !IsWindowVisible(handle) || IsIconic(handle) ||
                             window->HasAttribute(windAttr_HideWhenSuspended);
        if (!away)
            return false;
    }
    return true;
}
