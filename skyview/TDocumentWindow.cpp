/*
 * Switches a document window between its normal and full-screen forms and keeps the Window menu
 * and the shared menu bar in step with it. SetScreenMode does the switching: leaving normal mode
 * stores the content rectangle and strips the caption, and coming back restores both. It changes
 * fScreenMode last, so the helpers it calls still see the mode being left. Activation reads the
 * same field to decide whether the menu bar is concealed.
 */
#include "skyview/TDocumentWindow.h"

#include "core/TMenuBarState.h"
#include "core/UDebugging.h"
#include "core/w_MacToolbox.h"
#include "layers/TSkyViewHost.h"
#include "skyview/TSituation.h"
#include "skyview/TSkyScroller.h"

namespace {

// Style bits that make the caption (title bar and border).
constexpr LONG_PTR kCaptionStyle = WS_CAPTION;
// Full-screen content reaches this far beyond the screen's edges.
constexpr SInt16 kBeyondEdge = 2;

} // namespace

TDocumentWindow::TDocumentWindow(const SWindowInfo& info, TSituation* situation)
    : LWindow(info, situation), fSituation(situation)
{
}

TDocumentWindow::~TDocumentWindow()
{
    LCommander::SetMenusDirty(true);
}

void TDocumentWindow::SetDescriptor(ConstStringPtr descriptor)
{
    // The item is taken out while the window still has its old title and put in again under the
    // new one. Before the host exists, only the title changes.
    if (gSkyViewHost != nullptr)
        gSkyViewHost->RemoveFromWindowMenu(this);
    LWindow::SetDescriptor(descriptor);
    if (gSkyViewHost != nullptr)
        gSkyViewHost->AddToWindowMenu(this);
}

void TDocumentWindow::ActivatedHook()
{
    LCommander::SetMenusDirty(true);
    // Only mode 2 conceals the menu bar; any other value, the forcing value 3 included, reveals
    // it.
    if (fScreenMode == kFullScreenMode)
        gMenuBarState.ConcealMenuBar();
    else
        gMenuBarState.RevealMenuBar();
    LWindow::ActivatedHook();
}

void TDocumentWindow::DeactivatedHook()
{
    // The menu bar state is global, so a window that concealed it gives it back on losing
    // activation; otherwise the next window would start without it.
    if (!gMenuBarState.IsVisible())
        gMenuBarState.RevealMenuBar();
    LWindow::DeactivatedHook();
}

void TDocumentWindow::SetGrowBoxAttribute(Boolean on)
{
    if (on)
        mAttributes |= windAttr_HasGrowBox;
    else
        mAttributes &= ~UInt32(windAttr_HasGrowBox);
}

// --- Screen modes --------------------------------------------------------------------

QDRect TDocumentWindow::FullScreenContentRect(UInt8 mode, SInt16 barAllowance)
{
    // With a 1920 by 1080 screen and an allowance of 16, right is 1920 + 4 + 16 = 1940. Mode 2
    // gives top -2, left -2, bottom 1100; mode 1 starts below the menu's height and ends at 1080 +
    // 2 + 16 = 1098.
    const SInt32 screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    const SInt32 right = screenW + 2 * kBeyondEdge + barAllowance;
    if (mode == kMenuBarScreenMode)
        return {SInt16(GetSystemMetrics(SM_CYMENU)), -kBeyondEdge, SInt16(screenH + kBeyondEdge + barAllowance),
                SInt16(right)};
    return {-kBeyondEdge, -kBeyondEdge, SInt16(screenH + 2 * kBeyondEdge + barAllowance), SInt16(right)};
}

// The scroll bars go beyond the screen's edge only while they are shown.
SInt16 TDocumentWindow::ScrollBarAllowance()
{
    // A window in which no sky scroller is found counts as one whose bars are shown.
    auto* scroller = dynamic_cast<TSkyScroller*>(FindPaneWithID(kSkyScrollerID));
    if (scroller == nullptr)
        return kScrollBarThickness;
    return scroller->AreBarsShown() ? kScrollBarThickness : 0;
}

void TDocumentWindow::SetScreenMode(UInt8 mode)
{
    // The value 3 is refused as a request, but stored in fScreenMode it equals no real mode, so
    // the next request for 0, 1 or 2 gets through.
    if (mode == fScreenMode || mode > kFullScreenMode)
        return;
    const SInt16 allowance = ScrollBarAllowance();
    switch (mode) {
    case kNormalScreenMode:
        // Caption and menu bar return first, so that the stored content rectangle is applied to
        // the kind of frame it was measured in.
        SetCaptionShown(true);
        GiveMenuBarIfNone();
        SetContentBounds(fSavedContentRect);
        break;
    case kMenuBarScreenMode:
        LeaveNormalMode();
        GiveMenuBarIfNone();
        InvalidateFrame();
        SetContentBounds(FullScreenContentRect(mode, allowance));
        break;
    case kFullScreenMode: {
        LeaveNormalMode();
        // Only the shared menu bar is detached; another menu is reported and left in place.
        // SetMenu with null does not destroy the menu, so GiveMenuBarIfNone can attach the same
        // handle again.
        HMENU windowMenu = GetMenu(fWin32Window);
        if (windowMenu != gWindowsMenuBar)
            SignalString_("!(windowMenu == gWindowsMenuBar)");
        else if (windowMenu != nullptr)
            SetMenu(fWin32Window, nullptr);
        InvalidateFrame();
        SetContentBounds(FullScreenContentRect(mode, allowance));
        break;
    }
    }
    fScreenMode = mode;
}

// Only the normal window's place is kept: the full-screen ones are made
// again from the screen each time.
void TDocumentWindow::LeaveNormalMode()
{
    // Measured before the caption goes. A switch between modes 1 and 2 skips this, or a
    // full-screen rectangle would replace the normal one.
    if (fScreenMode == kNormalScreenMode)
        fSavedContentRect = ContentRectOnScreen();
    SetCaptionShown(false);
}

void TDocumentWindow::SetCaptionShown(Boolean shown)
{
    const LONG_PTR style = GetWindowLongPtrA(fWin32Window, GWL_STYLE);
    const LONG_PTR changed = shown ? (style | kCaptionStyle) : (style & ~kCaptionStyle);
    if (changed == style)
        return;
    SetWindowLongPtrA(fWin32Window, GWL_STYLE, changed);
    // Windows keeps the old frame after a style change until SWP_FRAMECHANGED makes it compute the
    // frame again. The zeros are ignored because of the no-move and no-size flags.
    SetWindowPos(fWin32Window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TDocumentWindow::GiveMenuBarIfNone()
{
    if (GetMenu(fWin32Window) == nullptr && gWindowsMenuBar != nullptr)
        SetMenu(fWin32Window, gWindowsMenuBar);
}

// --- Standard bounds -------------------------------------------------------------------

Boolean TDocumentWindow::ComputeStandardBounds(QDRect& outBounds)
{
    gMenuBarState.RevealMenuBar();
    // SM_CYFULLSCREEN is the client height of a maximized window, without its caption, so the
    // caption height is added back to get the usable height.
    const QDRect screen{0, 0, SInt16(GetSystemMetrics(SM_CYFULLSCREEN) + GetSystemMetrics(SM_CYCAPTION)),
                        SInt16(GetSystemMetrics(SM_CXFULLSCREEN))};
    FitStandardBounds(screen, outBounds);
    constexpr SInt32 kDockedDistance = 5;
    LWindow* floater = gSkyViewHost != nullptr ? gSkyViewHost->GetToolWindow(EToolWindow::kTools) : nullptr;
    HWND tools = floater != nullptr ? floater->GetWin32Window() : nullptr;
    // A floater spanning 3 to 63 is within 5 of the edge, so the left bound moves by 60 + 1 = 61.
    // One starting at 6 leaves the bounds alone.
    RECT structure{};
    if (tools != nullptr && GetWindowRect(tools, &structure) && structure.left - screen.left <= kDockedDistance)
        outBounds.left = SInt16(outBounds.left + (structure.right - structure.left) + 1);
    const QDRect content = ContentRectOnScreen();
    return content.top == outBounds.top && content.left == outBounds.left && content.bottom == outBounds.bottom &&
           content.right == outBounds.right;
}
