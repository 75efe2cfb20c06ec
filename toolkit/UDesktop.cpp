/*
 * Builds Win32 windows from window resources and keeps the framework's windows in three layers,
 * modal above floating above document. CreateNativeWindow parses the resource, picks a native
 * style, places the window and ties a port to it. Selecting, showing, hiding and activating read
 * the present order from Windows' own window list, so no second list has to be kept in step.
 * Activation is held back while the desktop is suspended or, for documents and floaters, while a
 * modal window is in front. DisableOtherWindows and EnableAllWindows are a pair: they also take
 * floaters out of the topmost band and put them back.
 */
#include "toolkit/UDesktop.h"

#include "core/UDebugging.h"
#include "core/w_MacToolbox.h"
#include "toolbox/TbByteOrder.h"
#include "toolbox/TbResources.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbRegions.h"
#include "toolbox/TbWindows.h"
#include "toolkit/LPane.h"

#include <cstring>

// Set after the suspend handlers have run and cleared before the resume handlers, so neither finds
// activation held back by it.
Boolean gDesktopSuspended = false;

namespace {

constexpr SInt32 kWindHeaderSize = 18;   // bounds, procID, visible, goAway, refCon
constexpr SInt16 kHighestCentredTop = 40;

enum class EPlacement { AsGiven, Centred, Alert };

EPlacement PlacementOf(SInt16 positioning)
{
    // The cast matters: 0xA80A held in a signed 16-bit value is negative and would match no case.
    switch (UInt16(positioning)) {
    case 0x280A: case 0x680A: case 0xA80A:
        return EPlacement::Centred;
    case 0x300A: case 0x700A: case 0xB00A:
        return EPlacement::Alert;
    default:
        return EPlacement::AsGiven;
    }
}

Boolean IsVisibleFramework(HWND window, LWindow*& found)
{
    found = IsWindowVisible(window) ? LWindow::FindWindowByHandle(window) : nullptr;
    return found != nullptr;
}

UInt32 LayerOf(LWindow* window)
{
    // FrontOfLayer and BackOfLayer compare this for equality, so a window with two of the bits
    // would belong to no layer.
    return window->GetAttributes() & (windAttr_Modal | windAttr_FloatLayer | windAttr_DocumentLayer);
}

HWND HandleOf(LWindow* window)
{
    return window != nullptr ? window->GetWin32Window() : nullptr;
}

} // namespace

// --- Creating the Win32 window -------------------------------------------------------

Boolean UDesktop::ParseWindResource(const UInt8* bytes, SInt32 size, SWindResource& wind)
{
    if (bytes == nullptr || size < kWindHeaderSize + 1)
        return false;
    wind.bounds = {TbBigEndian::ReadS16(bytes), TbBigEndian::ReadS16(bytes + 2), TbBigEndian::ReadS16(bytes + 4), TbBigEndian::ReadS16(bytes + 6)};
    wind.procID = TbBigEndian::ReadS16(bytes + 8);
    wind.visible = TbBigEndian::ReadS16(bytes + 10);
    wind.goAway = TbBigEndian::ReadS16(bytes + 12);
    wind.refCon = TbBigEndian::ReadS32(bytes + 14);
    // A title of 5 letters takes 6 bytes with its length byte and needs no padding; one of 4 takes
    // 5 and gets one pad byte. Both put the positioning word at 24.
    const UInt8 length = bytes[kWindHeaderSize];
    // The title is padded to an even length with its length byte.
    const SInt32 positionAt = kWindHeaderSize + 1 + length + ((length % 2 == 0) ? 1 : 0);
    if (size < positionAt + 2)
        return false;
    std::memcpy(wind.title, bytes + kWindHeaderSize, length + 1);
    wind.positioning = TbBigEndian::ReadS16(bytes + positionAt);
    return true;
}

Boolean UDesktop::StyleForProcID(SInt16 procID, SNativeWindowStyle& style)
{
    // Kinds 0, 4, 8 and 12 can carry the menu bar. An unlisted kind leaves style untouched and
    // returns false, on which CreateNativeWindow throws.
    switch (procID) {
    case 0: style = {kWindowClass, 0xC40000, 0x40100, true}; return true;
    case 4: style = {kDialogClass, 0xC00000, 0x40100, true}; return true;
    case 8: case 12: style = {kWindowClass, 0xCF0000, 0x40100, true}; return true;
    case 1: case 2: case 3: style = {kDialogClass, 0x80400000, 0, false}; return true;
    case 5: style = {kDialogClass, 0x80C00000, 1, false}; return true;
    case 2065: case 2073: case 2075: case 2077: case 2079:
        style = {kFloaterClass, 0xC00000, 0x180, false};
        return true;
    case 2067: case 2069: case 2071: style = {kFloaterClass, 0xC40000, 0x180, false}; return true;
    default: return false;
    }
}

QDRect UDesktop::PositionContent(const QDRect& bounds, SInt16 positioning)
{
    const EPlacement placement = PlacementOf(positioning);
    if (placement == EPlacement::AsGiven)
        return bounds;
    const SInt32 width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    const SInt32 screenH = GetSystemMetrics(SM_CYFULLSCREEN) + GetSystemMetrics(SM_CYCAPTION);
    const SInt32 centreH = GetSystemMetrics(SM_CXFULLSCREEN) / 2;
    // With a screen height of 740, content 300 high goes to 370 - 150 = 220 when centred and to
    // 246 - 150 = 96 as an alert. Content 600 high would start at -54 as an alert and is held at
    // 40; the left edge has no such limit.
    const SInt32 centreV = placement == EPlacement::Centred ? screenH / 2 : screenH / 3;
    const SInt32 left = centreH - width / 2;
    const SInt32 top = std::max<SInt32>(centreV - height / 2, kHighestCentredTop);
    return {SInt16(top), SInt16(left), SInt16(top + height), SInt16(left + width)};
}

SInt16 UDesktop::WindowKindOf(SInt32 refCon)
{
    // The kind is the upper half of refCon: 0x00640000 gives 100, unless the framework's kind is
    // higher. Smaller and negative values are raised to that kind.
    return std::max<SInt16>(SInt16(refCon >> 16), kWindowKindFramework);
}

PortPtr UDesktop::CreateNativeWindow(LWindow* window, SInt16 windID)
{
    Handle resource = TbGetResource(kResType_WINd, windID);
    ThrowIfNil_(resource == nullptr ? nullptr : resource);
    SWindResource wind{};
    const Boolean parsed = ParseWindResource(reinterpret_cast<const UInt8*>(*resource),
                                             TbGetHandleSize(resource), wind);
    // wind holds copies, so the resource can be released before the result is tested, and the
    // throw below does not leak it.
    TbReleaseResource(resource);
    if (!parsed)
        Throw_(mapReadErr);
    SignalIf_(gAppInstance == NULL);

    SNativeWindowStyle style{};
    if (!StyleForProcID(wind.procID, style)) {
        SignalString_("true");
        Throw_(err_AssertionFailed);
    }
    // The close box follows the window's attribute; the resource's goAway and visible fields are
    // not used here. None of the styles includes WS_VISIBLE, so the window starts hidden.
    if (window->HasAttribute(windAttr_HasCloseBox))
        style.style |= WS_SYSMENU;
    HMENU menu = (style.hasMenuBar && window->GetUserCon() != 1) ? gWindowsMenuBar : nullptr;

    const QDRect content = PositionContent(wind.bounds, wind.positioning);
    RECT outer{content.left, content.top, content.right, content.bottom};
    // The resource gives the content area, but the native call wants the outer one. Style and menu
    // must be settled first, as they decide how much the frame adds.
    SignalIfNot_(AdjustWindowRectEx(&outer, style.style, menu != nullptr, style.exStyle));
    char title[256] = {};
    std::memcpy(title, wind.title + 1, wind.title[0]);
    HWND windowsWindow = CreateWindowExA(style.exStyle, style.className, title, style.style, outer.left,
                                         outer.top, outer.right - outer.left, outer.bottom - outer.top,
                                         gAppWindow, menu, gAppInstance, nullptr);
    if (windowsWindow == nullptr) {
        SignalIf_(windowsWindow == NULL);
        Throw_(err_NilPointer);
    }
    PortPtr macWindowP = TbAssociateNativeWindow(windowsWindow);
    SignalIf_(macWindowP == NULL);
    if (macWindowP == nullptr) {
        // The caller never gets this handle, so the window has to be destroyed here before the
        // throw.
        DestroyWindow(windowsWindow);
        Throw_(err_NilPointer);
    }
    macWindowP->windowKind = WindowKindOf(wind.refCon);
    return macWindowP;
}

// --- Queries -------------------------------------------------------------------------

template <class Op>
void UDesktop::ForEachThreadWindow(Op op)
{
    // Collected first: the operation may change the windows' order or state.
    std::vector<HWND> windows;
    // Hidden windows and windows unknown to the framework are listed as well, so an operation has
    // to check for a null LWindow itself.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        LPARAM(&windows));
    for (HWND window : windows)
        op(window);
}

LWindow* UDesktop::FrontOfLayer(UInt32 layer)
{
    LWindow* found = nullptr;
    // The walk runs from front to back over the whole desktop; IsVisibleFramework skips hidden and
    // foreign windows, so the first match is the frontmost.
    for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
        if (IsVisibleFramework(w, found) && LayerOf(found) == layer)
            return found;
    }
    return nullptr;
}

LWindow* UDesktop::BackOfLayer(UInt32 layer)
{
    LWindow* found = nullptr;
    LWindow* back = nullptr;
    for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
        if (IsVisibleFramework(w, found) && LayerOf(found) == layer)
            back = found;
    }
    return back;
}

LWindow* UDesktop::FrontRegularWindow() { return FrontOfLayer(windAttr_DocumentLayer); }
LWindow* UDesktop::FrontFloatingWindow() { return FrontOfLayer(windAttr_FloatLayer); }
LWindow* UDesktop::BackFloatingWindow() { return BackOfLayer(windAttr_FloatLayer); }
LWindow* UDesktop::BackModalWindow() { return BackOfLayer(windAttr_Modal); }

LWindow* UDesktop::ActiveModalWindow()
{
    // Asks for the active window, not the front one: a modal window that lies in front without
    // being active is not found.
    LWindow* window = LWindow::FindWindowByHandle(GetActiveWindow());
    return (window != nullptr && window->HasAttribute(windAttr_Modal)) ? window : nullptr;
}

Boolean UDesktop::FrontWindowIsModal()
{
    PortPtr front = TbFrontWindow();
    if (front == nullptr)
        return false;
    LWindow* window = LWindow::WindowFromPort(front);
    // A front window that the framework does not know counts as modal and so holds back documents
    // and floaters.
    return window == nullptr || window->HasAttribute(windAttr_Modal);
}

Boolean UDesktop::IsFrontOfLayer(LWindow* window)
{
    if (gDesktopSuspended)
        return false;
    if (window->HasAttribute(windAttr_Modal))
        return ActiveModalWindow() == window;
    if (window->HasAttribute(windAttr_FloatLayer))
        return FrontFloatingWindow() == window;
    return FrontRegularWindow() == window;
}

Boolean UDesktop::ActivationAllowed(LWindow* window)
{
    if (window->HasAttribute(windAttr_Modal))
        return !gDesktopSuspended;
    return !FrontWindowIsModal() && !gDesktopSuspended;
}

// --- Window changes ------------------------------------------------------------------

void UDesktop::SelectWindowInLayer(LWindow* window)
{
    // A document window can be in front without being the active one: the
    // window manager restacks in its own time, after a restore say. It is
    // activated then, or the user's choice of it would do nothing.
    const Boolean document = LayerOf(window) == windAttr_DocumentLayer;
    if (IsFrontOfLayer(window) && (!document || GetActiveWindow() == HandleOf(window)))
        return;
    // This names the window that ours is placed directly behind; HWND_TOP stays in force for a
    // modal window and when nothing has to lie above.
    HWND after = HWND_TOP;
    if (window->HasAttribute(windAttr_Modal)) {
        DisableOtherWindows(nullptr);
    } else if (window->HasAttribute(windAttr_FloatLayer)) {
        if (LWindow* modal = BackModalWindow())
            after = HandleOf(modal);
    } else {
        // Deactivated before the restack, while FrontRegularWindow still finds the old front
        // window.
        if (LWindow* front = FrontRegularWindow())
            front->DeactivatePane();
        LWindow* above = BackFloatingWindow();
        // Topmost floaters stay above the documents by themselves. A window
        // put right after one would join their band whenever another topmost
        // window (the shared tip window) follows it.
        if (above != nullptr && UWindows::IsTopmost(HandleOf(above)))
            above = nullptr;
        if (above == nullptr)
            above = BackModalWindow();
        if (above != nullptr)
            after = HandleOf(above);
    }
    SetWindowPos(HandleOf(window), after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Tested only after the restack, since FrontWindowIsModal looks at the window that is in front
    // now.
    const Boolean allowed =
        window->HasAttribute(windAttr_Modal) ? !gDesktopSuspended : !FrontWindowIsModal();
    if (allowed)
        window->ActivatePane();
}

void UDesktop::ShowWindowInLayer(LWindow* window)
{
    const Boolean allowed = ActivationAllowed(window);
    if (allowed && window->HasAttribute(windAttr_Modal))
        DisableOtherWindows(window);
    if (allowed && window->HasAttribute(windAttr_DocumentLayer)) {
        if (LWindow* front = FrontRegularWindow(); front != nullptr && front != window)
            front->DeactivatePane();
    }
    // A floater goes above every document as it is shown, as it does when a
    // modal window gives way: documents opened or brought forward later stay
    // under it. While a modal window is up it waits for that.
    if (window->HasAttribute(windAttr_FloatLayer) && !FrontWindowIsModal())
        SetWindowPos(HandleOf(window), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // SW_SHOWNA shows a window without activating it, so a document opened under a modal window
    // does not take the activation away.
    ShowWindow(HandleOf(window), allowed ? SW_SHOW : SW_SHOWNA);
    if (allowed)
        window->ActivatePane();
}

void UDesktop::ActivateNextBelow(HWND window)
{
    for (HWND w = GetWindow(window, GW_HWNDNEXT); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
        if (IsWindowVisible(w)) {
            SetActiveWindow(w);
            return;
        }
    }
    SignalString_("nextHWND == NULL");
}

void UDesktop::HideWindowInLayer(LWindow* window)
{
    HWND handle = HandleOf(window);
    if (handle == nullptr || !IsWindowVisible(handle))
        return;
    // Read before activation is passed on, because HideModal needs the answer afterwards. Passing
    // it on before hiding keeps Windows from choosing the next active window itself.
    const Boolean wasActive = GetActiveWindow() == handle;
    if (wasActive)
        ActivateNextBelow(handle);
    if (window->HasAttribute(windAttr_Modal))
        HideModal(window, wasActive);
    else if (window->HasAttribute(windAttr_FloatLayer))
        ShowWindow(handle, SW_HIDE);
    else
        HideRegular(window);
}

void UDesktop::HideModal(LWindow* window, Boolean wasActive)
{
    ShowWindow(HandleOf(window), SW_HIDE);
    // With modal windows nested, only the one now active is enabled again and the rest stay
    // disabled.
    if (LWindow* other = ActiveModalWindow(); other != nullptr && other != window) {
        EnableWindow(HandleOf(other), TRUE);
        other->ActivatePane();
        return;
    }
    if (wasActive && !gDesktopSuspended) {
        EnableAllWindows();
        ActivateFrontWindows();
    }
    if (LWindow* front = FrontRegularWindow())
        front->ActivatePane();
}

void UDesktop::HideRegular(LWindow* window)
{
    // Taken before hiding, because FrontRegularWindow skips hidden windows; the same call
    // afterwards finds the successor.
    const Boolean wasFront = FrontRegularWindow() == window;
    ShowWindow(HandleOf(window), SW_HIDE);
    if (!wasFront || FrontWindowIsModal() || gDesktopSuspended)
        return;
    if (LWindow* front = FrontRegularWindow())
        front->ActivatePane();
}

void UDesktop::ActivateWindowInLayer(LWindow* window)
{
    EnableWindow(HandleOf(window), TRUE);
    Boolean allowed = ActivationAllowed(window);
    if (window->HasAttribute(windAttr_Modal)) {
        DisableOtherWindows(window);
        allowed = !gDesktopSuspended;
    } else if (window->HasAttribute(windAttr_DocumentLayer)) {
        // The other documents are deactivated, so that at most one is active; when activation is
        // held back, this one is deactivated too.
        ForEachThreadWindow([&](HWND w) {
            LWindow* other = LWindow::FindWindowByHandle(w);
            if (other != nullptr && other->HasAttribute(windAttr_DocumentLayer) &&
                (other != window || !allowed))
                other->DeactivatePane();
        });
    }
    if (allowed)
        window->ActivatePane();
}

void UDesktop::SetTitleHighlight(LWindow* window, Boolean on)
{
    if (window == nullptr) {
        SignalString_("inWindow == NULL");
        return;
    }
    HWND win32Window = window->GetWin32Window();
    if (win32Window == nullptr) {
        SignalString_("win32Window == NULL");
        return;
    }
    SendMessageA(win32Window, kMessage_TitleHighlight, on ? 1 : 0, 0);
}

void UDesktop::DisableOtherWindows(LWindow* except)
{
    ForEachThreadWindow([&](HWND w) {
        LWindow* window = LWindow::FindWindowByHandle(w);
        if (window == nullptr || window == except)
            return;
        // An enabled floater leaves the topmost band, or it would stay above the modal window.
        // EnableAllWindows puts it back.
        if (window->HasAttribute(windAttr_FloatLayer) && IsWindowEnabled(w))
            SetWindowPos(w, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        EnableWindow(w, FALSE);
        window->DeactivatePane();
    });
    TbSetArrowCursor();
}

void UDesktop::ReenableWindows()
{
    LWindow* found = nullptr;
    for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
        // The frontmost visible modal window is the only one enabled, and that before
        // SetActiveWindow, so that it can take input once active. Only when there is none are all
        // windows enabled.
        if (IsVisibleFramework(w, found) && found->HasAttribute(windAttr_Modal)) {
            EnableWindow(w, TRUE);
            SetActiveWindow(w);
            found->ActivatePane();
            return;
        }
    }
    EnableAllWindows();
    ActivateFrontWindows();
}

void UDesktop::EnableAllWindows()
{
    ForEachThreadWindow([](HWND w) {
        LWindow* window = LWindow::FindWindowByHandle(w);
        if (window != nullptr && window->HasAttribute(windAttr_FloatLayer))
            SetWindowPos(w, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // Applies to windows unknown to the framework too, which DisableOtherWindows leaves alone.
        EnableWindow(w, TRUE);
    });
}

void UDesktop::ActivateFrontWindows()
{
    std::vector<LWindow*> front;
    LWindow* found = nullptr;
    for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
        if (!IsVisibleFramework(w, found))
            continue;
        // For floaters A and B over documents C and D the list is A, B, C: the walk ends at the
        // first window that is no floater.
        front.push_back(found);
        if (!found->HasAttribute(windAttr_FloatLayer))
            break;
    }
    // Activated after the walk, since activation may reorder the windows.
    for (LWindow* window : front)
        window->ActivatePane();
    // Placed last, so that the tips come to lie above the floaters in the topmost band.
    if (HWND tips = LPane::GetToolTipWindow())
        SetWindowPos(tips, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void UDesktop::SuspendDesktop()
{
    ForEachThreadWindow([](HWND w) {
        if (LWindow* window = LWindow::FindWindowByHandle(w))
            window->OnAppSuspend();
    });
    gDesktopSuspended = true;
}

void UDesktop::ResumeDesktop()
{
    gDesktopSuspended = false;
    ForEachThreadWindow([](HWND w) {
        if (LWindow* window = LWindow::FindWindowByHandle(w))
            window->OnAppResume();
    });
    LWindow* active = LWindow::FindWindowByHandle(GetActiveWindow());
    // A floater does not count as the window to resume with; the frontmost document is activated
    // in its place.
    if (active != nullptr && active->HasAttribute(windAttr_FloatLayer))
        active = FrontRegularWindow();
    if (active != nullptr)
        active->ActivatePane();
}

// --- UWindows ------------------------------------------------------------------------

PortPtr UWindows::FindWindowPortByTitle(ConstStringPtr title)
{
    char text[256] = {};
    std::memcpy(text, title + 1, title[0]);
    // Two classes are searched, plain windows first; floaters have a class of their own and are
    // not found. FindWindowA ignores case and looks at top-level windows of other programs too.
    HWND window = FindWindowA(kWindowClass, text);
    if (window == nullptr)
        window = FindWindowA(kDialogClass, text);
    return window != nullptr ? TbPortForNativeWindow(window) : nullptr;
}

Boolean UWindows::IsTopmost(HWND window)
{
    return (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

QDRect UWindows::GetContentRectOnScreen(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    POINT topLeft{client.left, client.top}, botRight{client.right, client.bottom};
    ClientToScreen(window, &topLeft);
    ClientToScreen(window, &botRight);
    return {SInt16(topLeft.y), SInt16(topLeft.x), SInt16(botRight.y), SInt16(botRight.x)};
}

QDRect UWindows::GetStructureRectOnScreen(HWND window)
{
    RECT r{};
    // Already in screen coordinates and with title bar and borders, unlike the client rectangle,
    // whose corners need ClientToScreen.
    GetWindowRect(window, &r);
    return {SInt16(r.top), SInt16(r.left), SInt16(r.bottom), SInt16(r.right)};
}
