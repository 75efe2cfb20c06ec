/*
 * Turns Win32 messages into calls on framework windows, native controls and commanders.
 * RouteApplicationMessage serves the hidden application window; RouteFrameworkMessage tries window
 * state, then input, then frame messages, which end in the default procedure. Windows are found by
 * handle through gWindowDirectory, and handlers share the current event in gEventRecord and
 * gLastMessage. C++ exceptions must not unwind through Windows' own frames, so both entries catch
 * them and keep the first until RethrowWindowProcedureFailure throws it again.
 */
#include "toolkit/w_WindowRouting.h"

#include "core/UDebugging.h"
#include "core/w_MacToolbox.h"
#include "toolbox/TbEvents.h"
#include "toolbox/TbPorts.h"
#include "toolbox/TbRegions.h"
#include "toolkit/LApplication.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/SkyPalette.h"
#include "toolkit/UDesktop.h"
#include "toolkit/ToolKeys.h"
#include "toolkit/w_LEditField.h"
#include "toolkit/w_LNativeCheckBox.h"
#include "toolkit/w_LNativePopupMenu.h"
#include "toolkit/w_LNativeRadioButton.h"
#include "toolkit/w_LNativeScrollBar.h"

#include <commctrl.h>

#include <exception>
#include <vector>

// The current event, passed on to commanders and windows by the handlers below; WM_CHAR replaces
// its message field before dispatching.
EventRecord gEventRecord = {};
MSG gLastMessage = {};
// While this is null, FindWindowByHandle finds nothing, so handlers must cope with messages that
// have no framework window.
LWindowDirectory* gWindowDirectory = nullptr;

namespace {

// Holds at most one exception; null means nothing failed since the last rethrow.
std::exception_ptr sPendingFailure;

// Both ends belong to the range. HandleCommandMessage treats these IDs as control notifications,
// so no menu command may use a number in it.
enum : int {
    kFirstControlID = 4400,
    kLastControlID = 4410,
};

enum : CommandT { cmd_Close = 104 };

// WM_USER is 1024, which makes this message 1080.
constexpr UINT kShowCaptionStateMessage = WM_USER + 56;
constexpr UInt32 kReturnKeyMessage = 13;
constexpr UInt32 kEscapeKeyMessage = 0x351B;   // key code 0x35, character 27
constexpr int kComboTextIndent = 5;
// A COLORREF holds red in its low byte, so this is red 8 with no green or blue: nearly black.
constexpr COLORREF kComboTextColour = 0x000008;

// Null when there is no top commander or when it is not an LApplication; callers test for it.
LApplication* TheApplication()
{
    return dynamic_cast<LApplication*>(gTopCommander);
}

Boolean AppIsRunning()
{
    LApplication* app = TheApplication();
    return app != nullptr && app->GetRunState() == programState_ProcessingEvents;
}

// The thread may also own windows the directory does not know; they are passed over. TRUE keeps
// the enumeration going.
BOOL CALLBACK RealizeInFrameworkWindow(HWND window, LPARAM)
{
    if (FindWindowByHandle(window) != nullptr)
        RealizeSkyPalette(window, false);
    return TRUE;
}

// A menu command (code 0) or an accelerator (code 1).
bool IsMenuOrAccelerator(WPARAM wParam)
{
    // BN_CLICKED is 0 as well, so a button's click would pass as a menu command;
    // HandleCommandMessage takes the control IDs out before asking.
    return HIWORD(wParam) == 0 || HIWORD(wParam) == 1;
}

CommandT CommandOf(WPARAM wParam)
{
    // The low word is read as signed: 0xFFFF becomes command -1.
    return CommandT(SInt16(LOWORD(wParam)));
}

void DispatchToTarget(CommandT command)
{
    LCommander* target = LCommander::GetTarget();
    if (target == nullptr) {
        SignalString_("LCommander::GetTarget() == nil");
        return;
    }
    // Set before the dispatch, so that menus count as out of date even if the command throws.
    LCommander::SetMenusDirty(true);
    SInt32 parameter = 0;
    target->DispatchCommand(command, &parameter);
}

QDPoint ClientPointOf(HWND window, POINT screen)
{
    ScreenToClient(window, &screen);
    // QDPoint takes the vertical coordinate first: client x 30, y 50 becomes {50, 30}.
    return QDPoint{SInt16(screen.y), SInt16(screen.x)};
}

// --- The hidden application window ----------------------------------------

LRESULT ApplicationActivation(HWND window, WPARAM wParam)
{
    // Nonzero wParam means the program is being activated. The palette is realized in that case
    // even when the application is not yet processing events; the resume call waits for that
    // state.
    if (wParam != 0) {
        EnumThreadWindows(GetCurrentThreadId(), RealizeInFrameworkWindow, 0);
        if (AppIsRunning())
            TheApplication()->ApplicationResumed(gEventRecord);
    } else if (AppIsRunning()) {
        TheApplication()->ApplicationSuspended(gEventRecord);
    }
    return 0;
}

// Logging off must not lose documents: the commanders are asked as for a
// quit, and when the session does end they save what is left.
LRESULT QueryEndSession(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LApplication* app = TheApplication();
    if (app == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    // A quit already under way needs no second question; TRUE lets the session end.
    if (app->GetRunState() == programState_Quitting)
        return TRUE;
    return app->QueryQuit(FourCharCode("ask ")) ? TRUE : FALSE;
}

LRESULT EndSession(WPARAM wParam)
{
    LApplication* app = TheApplication();
    // Zero wParam means the session goes on after all, so nothing is asked of the commanders.
    if (wParam != 0 && app != nullptr && app->GetRunState() != programState_Quitting)
        app->RequestQuit(FourCharCode("yes "));
    return 0;
}

// The hidden window owns every framework window, so it is never destroyed on
// a close request; the request becomes an ordinary quit.
LRESULT CloseApplicationWindow()
{
    if (AppIsRunning())
        TheApplication()->RequestQuit(FourCharCode("ask "));
    return 0;
}

// --- Framework windows ------------------------------------------------------

LFrameworkWindow* WindowOrReport(HWND window)
{
    LFrameworkWindow* found = FindWindowByHandle(window);
    if (found == nullptr)
        SignalString_("theWindow == NULL");
    return found;
}

// What a paint pass or a click borrows, given back even when a handler
// fails: a window left unvalidated would be painted, and fail, forever.
class TPaintScope {
public:
    explicit TPaintScope(HWND window) : fWindow(window)
    {
        // BeginPaint also validates the update region, which is what stops Windows from sending
        // WM_PAINT again for the same area.
        BeginPaint(window, &fPaint);
        gGDI.SetDrawingTarget(window, fPaint.hdc);
    }
    ~TPaintScope()
    {
        // The drawing target lets go of the DC before EndPaint takes it back.
        gGDI.ReleaseDrawingTarget(fPaint.hdc);
        EndPaint(fWindow, &fPaint);
    }
    TPaintScope(const TPaintScope&) = delete;
    TPaintScope& operator=(const TPaintScope&) = delete;

    const RECT& PaintRect() const { return fPaint.rcPaint; }

private:
    HWND fWindow;
    PAINTSTRUCT fPaint = {};
};

// Borrows the window's DC as the drawing target for one click. The DC is fetched in the
// initializer list and goes back in the destructor, after the target has let it go.
class TClickScope {
public:
    explicit TClickScope(HWND window) : fWindow(window), fDC(GetDC(window))
    {
        gGDI.SetDrawingTarget(window, fDC);
    }
    ~TClickScope()
    {
        gGDI.ReleaseDrawingTarget(fDC);
        ReleaseDC(fWindow, fDC);
    }
    TClickScope(const TClickScope&) = delete;
    TClickScope& operator=(const TClickScope&) = delete;

private:
    HWND fWindow;
    HDC fDC;
};

// Makes a port current and owns a scratch region for the same stretch of work. The port that was
// current before is put back on every way out, exceptions included.
class TPortScope {
public:
    explicit TPortScope(PortPtr port) : fSaved(gGDI.GetCurrentPort()), fRegion(TbNewRegion())
    {
        gGDI.SetCurrentPort(port);
    }
    ~TPortScope()
    {
        TbDisposeRegion(fRegion);
        gGDI.SetCurrentPort(fSaved);
    }
    TPortScope(const TPortScope&) = delete;
    TPortScope& operator=(const TPortScope&) = delete;

    RgnHandle Region() const { return fRegion; }

private:
    PortPtr fSaved;
    RgnHandle fRegion;
};

LRESULT PaintWindow(HWND window)
{
    // Opened before the window is looked up, so that a window without an object or a port is
    // validated too. It is destroyed after portScope, so the old port is back before the paint DC
    // goes.
    TPaintScope paint(window);
    LFrameworkWindow* frameworkWindow = FindWindowByHandle(window);
    PortPtr port = frameworkWindow != nullptr ? frameworkWindow->GetWindowPort() : nullptr;
    if (port == nullptr)
        return 0;
    TPortScope portScope(port);
    // The paint rectangle is in client coordinates; a zero origin makes them the port's local
    // coordinates as well.
    TbSetPortOrigin(0, 0);
    const RECT& r = paint.PaintRect();
    TbSetRegionToRect(portScope.Region(), SInt16(r.left), SInt16(r.top), SInt16(r.right),
                      SInt16(r.bottom));
    frameworkWindow->DrawInRegion(portScope.Region());
    return 0;
}

LRESULT ResizeWindow(HWND window, LPARAM lParam)
{
    LFrameworkWindow* frameworkWindow = FindWindowByHandle(window);
    if (frameworkWindow == nullptr)
        return 0;
    int width = LOWORD(lParam);
    int height = HIWORD(lParam);
    if (HWND bottomBar = frameworkWindow->GetBottomBar()) {
        RECT bar = {};
        GetWindowRect(bottomBar, &bar);
        int barHeight = bar.bottom - bar.top;
        // The bar keeps its height and sticks to the bottom: in a client area 480 high, a bar of
        // 20 goes to y 460.
        MoveWindow(bottomBar, 0, height - barHeight, width, barHeight, TRUE);
    }
    if (HWND toolbar = frameworkWindow->GetToolbar())
        SendMessageA(toolbar, TB_AUTOSIZE, 0, 0);
    // The window gets the whole client size; the heights of the bars are not taken off here.
    frameworkWindow->SetWindowDimensions(SInt16(width), SInt16(height));
    return 0;
}

// WM_SETCURSOR comes while Windows is still taking the mouse message out of
// the queue, before the loop has it: the last message taken would give the
// point of an earlier move. The cursor's own position is the one to serve.
LRESULT SetWindowCursor(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Borders and caption are left to the default procedure, which shows their sizing arrows.
    if (LOWORD(lParam) == HTCLIENT) {
        LFrameworkWindow* frameworkWindow = WindowOrReport(window);
        if (frameworkWindow != nullptr && frameworkWindow->IsEnabledActiveAndVisible()) {
            POINT now = {};
            GetCursorPos(&now);
            QDPoint point = ClientPointOf(window, now);
            if (frameworkWindow->TakesHitAt(point)) {
                frameworkWindow->UpdateCursor(point, gEventRecord);
                // TRUE tells Windows the cursor is set; going on to the default procedure could
                // put the class arrow back.
                return TRUE;
            }
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// A held key may change what a click would do, and the cursor that tells
// so (a modifier lends a window's mouse another tool); Windows asks for the
// cursor only when the mouse moves, so a key pressed or let go over the
// resting mouse asks the window under it again. A drag keeps the cursor its
// tracking set.
void RefreshCursorAfterKey()
{
    POINT at = {};
    if (GetCapture() != nullptr || !GetCursorPos(&at))
        return;
    HWND under = WindowFromPoint(at);
    // Windows of other threads are left alone: sending to them would wait for their answer.
    if (under == nullptr || GetWindowThreadProcessId(under, nullptr) != GetCurrentThreadId())
        return;
    // WM_SETCURSOR carries the hit code in its low word, so the window is asked for that first.
    // The high word poses as a mouse move, the message for which Windows would normally ask.
    const LRESULT hit = SendMessageA(under, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
    SendMessageA(under, WM_SETCURSOR, WPARAM(under), MAKELPARAM(LOWORD(hit), WM_MOUSEMOVE));
}

LRESULT MouseActivate(HWND window)
{
    LFrameworkWindow* frameworkWindow = FindWindowByHandle(window);
    // The click that brings a window forward is swallowed, unless the window is already in front
    // of its layer or has the first-click attribute. A handle with no framework window keeps its
    // click.
    bool eatClick = frameworkWindow != nullptr &&
                    !frameworkWindow->HasAttribute(kWindowAttrFirstClickActs) &&
                    !frameworkWindow->IsFrontOfItsLayer();
    return eatClick ? MA_ACTIVATEANDEAT : MA_ACTIVATE;
}

LRESULT TrackSizeLimits(HWND window, LPARAM lParam)
{
    LFrameworkWindow* frameworkWindow = FindWindowByHandle(window);
    if (frameworkWindow == nullptr)
        return 0;
    QDPoint minimum = {};
    QDPoint maximum = {};
    frameworkWindow->GetMinMaxSize(minimum, maximum);
    auto info = reinterpret_cast<MINMAXINFO*>(lParam);
    // The fields are named here because QDPoint puts v first and POINT puts x, the horizontal one,
    // first.
    info->ptMinTrackSize = POINT{minimum.h, minimum.v};
    info->ptMaxTrackSize = POINT{maximum.h, maximum.v};
    return 0;
}

LRESULT DrawComboItem(LPARAM lParam)
{
    auto item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    // Item -1 is what Windows sends for a combo box with nothing to show; there is no text to
    // read.
    if (item->CtlType != ODT_COMBOBOX || item->itemID == UINT(-1))
        return 1;
    std::string text;
    if (!ReadComboItemText(item->hwndItem, int(item->itemID), text)) {
        SignalString_("length == CB_ERR");
        return 1;
    }
    HDC dc = item->hDC;
    RECT box = item->rcItem;
    // A separator is drawn as a line and never looks selected.
    if (text == "-") {
        // A box from 20 to 36 gives 8 + 20, so the line runs at 28.
        int middle = (box.bottom - box.top) / 2 + box.top;
        MoveToEx(dc, box.left, middle, nullptr);
        LineTo(dc, box.right, middle);
        return 1;
    }
    bool selected = (item->itemState & ODS_SELECTED) != 0;
    FillRect(dc, &box, selected ? HBRUSH(COLOR_HIGHLIGHT + 1) : HBRUSH(GetStockObject(WHITE_BRUSH)));
    COLORREF oldColour = SetTextColor(dc, selected ? 0xFFFFFF : kComboTextColour);
    int oldMode = SetBkMode(dc, TRANSPARENT);
    // Indented only after the fill, so the highlight covers the full width of the item.
    box.left += kComboTextIndent;
    DrawTextA(dc, text.c_str(), int(text.size()), &box, 0);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColour);
    return 1;
}

LRESULT MeasureComboItem(LPARAM lParam)
{
    auto item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    if (item->CtlType != ODT_COMBOBOX)
        return 0;
    // The two kinds of popup menu differ in item height only; a combo box with another ID keeps
    // the height Windows proposed.
    if (item->CtlID == kControlID_SmallPopupMenu)
        item->itemHeight = 12;
    else if (item->CtlID == kControlID_PopupMenu)
        item->itemHeight = 16;
    return 1;
}

// Framework windows stay below the tool tips.
LRESULT KeepBelowToolTips(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto position = reinterpret_cast<WINDOWPOS*>(lParam);
    // A null hwndInsertAfter is HWND_TOP, a request for the front. It means that only when the
    // z-order is to change, hence the flag test; other placements go through as they are.
    if ((position->flags & SWP_NOZORDER) == 0 && position->hwndInsertAfter == nullptr &&
        gWindowDirectory != nullptr) {
        // The top of the plain windows already lies under a topmost tip
        // window; put after the tip, a plain window would join the topmost
        // band whenever topmost floaters follow it, and lie over them.
        const HWND tips = gWindowDirectory->ToolTipWindow();
        if (tips != nullptr && !UWindows::IsTopmost(window) && UWindows::IsTopmost(tips))
            return DefWindowProcA(window, message, wParam, lParam);
        position->hwndInsertAfter = tips;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT NotifyWindow(HWND window, WPARAM wParam, LPARAM lParam)
{
    // NMHDR declares the code unsigned though the notification codes are negative numbers; as an
    // int it can be compared with the range.
    int code = reinterpret_cast<const NMHDR*>(lParam)->code;
    bool toolbarCode = code >= -720 && code <= -700;
    if (!toolbarCode && code != int(TTN_NEEDTEXTA))
        return 0;
    LFrameworkWindow* frameworkWindow = WindowOrReport(window);
    return frameworkWindow != nullptr ? frameworkWindow->HandleNotify(window, wParam, lParam) : 0;
}

LRESULT ShowCaptionState(HWND window, LPARAM lParam)
{
    LFrameworkWindow* frameworkWindow = WindowOrReport(window);
    if (frameworkWindow == nullptr)
        return 1;
    // The default procedure paints the caption from this wParam. It is called directly because
    // RouteFrame answers WM_NCACTIVATE itself without painting.
    return DefWindowProcA(window, WM_NCACTIVATE, frameworkWindow->IsActiveAndVisible(), lParam);
}

// Return and Escape in a modal window arrive as IDOK and IDCANCEL and go to
// the window as the keys they were.
void SendKeyToModal(HWND window, UInt32 keyMessage)
{
    LFrameworkWindow* frameworkWindow = FindWindowByHandle(window);
    if (frameworkWindow == nullptr) {
        SignalString_("(theWindow == NULL)");
        return;
    }
    if (!frameworkWindow->HasAttribute(kWindowAttrModal)) {
        SignalString_("!(theWindow->HasAttribute(windAttr_Modal))");
        return;
    }
    // Only the message field is filled, so handlers see no modifiers, time or position. The key
    // goes straight to the window's own commander and not to the current target.
    EventRecord key = {};
    key.message = keyMessage;
    frameworkWindow->GetWindowCommander()->HandleKey(key);
}

// The object of a child control, of the kind its control ID promises; nil,
// reported as the kind's assertion, when the child carries none.
template <typename Control>
Control* ControlOfChild(LPARAM child, const char* missing)
{
    // The cast also gives null when the child's object is of another kind, so a wrong control ID
    // is reported and not acted on.
    auto* control = dynamic_cast<Control*>(LStdControl::FromNativeWindow(reinterpret_cast<HWND>(child)));
    if (control == nullptr)
        SignalString_(missing);
    return control;
}

// Popup menus answer to a changed selection, the buttons to a click; other notification codes and
// the unused IDs of the range fall through without effect.
void RouteControlCommand(CommandT command, WPARAM wParam, LPARAM lParam)
{
    const UINT code = HIWORD(wParam);
    if (command == kControlID_PopupMenu || command == kControlID_SmallPopupMenu) {
        if (code == CBN_SELCHANGE)
            if (auto* popup = ControlOfChild<LNativePopupMenu>(lParam, "ourComboBox == NULL"))
                popup->SelectionChanged();
    } else if (code != BN_CLICKED) {
        return;
    } else if (command == kControlID_PushButton) {
        if (auto* button = ControlOfChild<LNativePushButton>(lParam, "ourPushButton == NULL"))
            button->PressDone(kNativeClickPart);
    } else if (command == kControlID_RadioButton) {
        // A click only switches a radio button on; clicking one that is on leaves its value at 1,
        // unlike the check box, which toggles.
        if (auto* radio = ControlOfChild<LNativeRadioButton>(lParam, "ourRadioButton == NULL"))
            radio->SetValue(1);
    } else if (command == kControlID_CheckBox) {
        if (auto* box = ControlOfChild<LNativeCheckBox>(lParam, "ourCheckbox == NULL"))
            box->Toggle();
    }
}

// A scroll bar's actions go to its owner; a thumb release sets the bar's
// value quietly and then says so with message 204.
void ActOnScrollCode(LNativeScrollBar* bar, UINT code, SInt16 position)
{
    // Not null here: HandleScrollMessage has checked the owner before calling.
    LScrollBarOwner* owner = bar->GetOwner();
    switch (code) {
    case SB_LINEUP:
        owner->ScrollBarAction(bar, kScrollPart_LineUp);
        break;
    case SB_LINEDOWN:
        owner->ScrollBarAction(bar, kScrollPart_LineDown);
        break;
    case SB_PAGEUP:
        owner->ScrollBarAction(bar, kScrollPart_PageUp);
        break;
    case SB_PAGEDOWN:
        owner->ScrollBarAction(bar, kScrollPart_PageDown);
        break;
    case SB_THUMBPOSITION:
        // Receivers must not hear of the value change itself. The order matters: the value is in
        // place and sending is on again before the release is announced, so receivers can read the
        // new value.
        bar->StopSending();
        bar->SetValue(bar->ValueOfScrollPosition(position));
        bar->StartSending();
        bar->NotifyReceivers(msg_ThumbReleased, bar);
        break;
    case SB_THUMBTRACK:
        // While the thumb is dragged the owner gets the tracked value, and the bar's own value is
        // not set here; that waits for SB_THUMBPOSITION.
        owner->ThumbTracked(bar->ValueOfScrollPosition(position), bar);
        break;
    case SB_ENDSCROLL:
        bar->NotifyReceivers(msg_ScrollingEnds, bar);
        break;
    }
}

LRESULT HandleScrollMessage(WPARAM wParam, LPARAM lParam)
{
    auto child = reinterpret_cast<HWND>(lParam);
    // A window's built-in scroll bars send a null lParam; only child controls with the framework's
    // scroll bar ID are served.
    if (child == nullptr || GetDlgCtrlID(child) != kControlID_ScrollBar)
        return 0;
    auto* bar = ControlOfChild<LNativeScrollBar>(lParam, "ourScrollbar == NULL");
    if (bar == nullptr)
        return 0;
    if (bar->GetOwner() == nullptr) {
        SignalString_("scrollerView == NULL");
        return 0;
    }
    // An owner that is a pane is focused before the action, so that what it draws falls in its own
    // frame. An owner need not be a pane, hence the cast.
    if (auto* ownerPane = dynamic_cast<LPane*>(bar->GetOwner()))
        ownerPane->FocusForDrawing();
    // Sent ahead of each scroll code, SB_ENDSCROLL included, so receivers can hear it many times
    // during one scroll.
    bar->NotifyReceivers(msg_ScrollActionStarts, bar);
    ActOnScrollCode(bar, LOWORD(wParam), SInt16(HIWORD(wParam)));
    return 0;
}

LRESULT HandleCommandMessage(HWND window, WPARAM wParam, LPARAM lParam)
{
    CommandT command = CommandOf(wParam);
    // Control notifications belong to the controls themselves.
    if (command >= kFirstControlID && command <= kLastControlID) {
        RouteControlCommand(command, wParam, lParam);
        return 0;
    }
    if (!IsMenuOrAccelerator(wParam))
        return 0;
    // IDOK is 1 and IDCANCEL is 2, so ordinary commands cannot use these two numbers: they are
    // turned into keys before the target is asked.
    if (command == IDOK)
        SendKeyToModal(window, kReturnKeyMessage);
    else if (command == IDCANCEL)
        SendKeyToModal(window, kEscapeKeyMessage);
    else if (command >= kFirstToolKeyCommand && command <= kLastToolKeyCommand) {
        if (gToolKeyTaker != nullptr)
            gToolKeyTaker->TakeToolKey(UInt8(command - kFirstToolKeyCommand));
    }
    else
        DispatchToTarget(command);
    return 0;
}

LRESULT NoteEditFieldUpdate(HWND control)
{
    LEditField* field = LEditField::FromWindow(control);
    if (field == nullptr)
        SignalString_("anEditField == NULL");
    else
        field->TextChanged();
    return 0;
}

LRESULT SystemCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (LFrameworkWindow* frameworkWindow = WindowOrReport(window)) {
        // Windows uses the low four bits for itself, and they must be masked off: a double click
        // on the caption can send 0xF032, which matches SC_MAXIMIZE, 0xF030, only after the mask.
        switch (wParam & 0xFFF0) {
        case SC_RESTORE:
            frameworkWindow->WindowRestored();
            break;
        case SC_MAXIMIZE:
            frameworkWindow->WindowMaximized();
            break;
        case SC_MINIMIZE:
            frameworkWindow->WindowMinimized();
            break;
        }
    }
    // The window is told first and Windows changes its state afterwards, so in the calls above the
    // window still has its old size.
    return DefWindowProcA(window, message, wParam, lParam);
}

using ClickDispatch = void (LFrameworkWindow::*)(ClickRecord&);

// Serves all three mouse buttons; dispatch names the member that takes the click. The drawing
// scope spans the whole call, so tracking inside the handler can draw.
LRESULT HandleButtonDown(HWND window, LPARAM lParam, ClickDispatch dispatch)
{
    LFrameworkWindow* frameworkWindow = WindowOrReport(window);
    if (frameworkWindow == nullptr)
        return 0;
    TClickScope drawing(window);
    ClickRecord click = {};
    // The halves are read as signed, since a captured mouse can lie left of or above the client
    // area: 0xFFFF is -1. The high word is y and goes first.
    click.where = QDPoint{SInt16(HIWORD(lParam)), SInt16(LOWORD(lParam))};
    click.whereAgain = click.where;
    click.macEvent = gEventRecord;
    if (frameworkWindow->HasAttribute(kWindowAttrAcceptsClicks)) {
        // The cursor is brought up to date before the click is dispatched; gLastMessage.pt is in
        // screen coordinates and has to be converted, unlike lParam.
        frameworkWindow->UpdateCursor(ClientPointOf(window, gLastMessage.pt), gEventRecord);
        LCommander::SetMenusDirty(true);
        (frameworkWindow->*dispatch)(click);
    }
    return 0;
}

// For system keys. The answer is 0 without the default procedure, so Windows' own handling of the
// key does not follow.
LRESULT DispatchKeyToTarget()
{
    if (LCommander* target = LCommander::GetTarget())
        target->DispatchKey(gEventRecord);
    else
        SignalString_("LCommander::GetTarget() == nil");
    return 0;
}

LRESULT RouteWindowState(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        // The shared menu bar outlives every window that showed it.
        if (GetMenu(window) == gWindowsMenuBar)
            SetMenu(window, nullptr);
        return 0;
    case WM_SIZE:
        return ResizeWindow(window, lParam);
    case WM_ACTIVATE:
        // Deactivation is ignored here; only the window coming forward has work to do.
        if (LOWORD(wParam) != WA_INACTIVE) {
            if (LFrameworkWindow* frameworkWindow = FindWindowByHandle(window))
                frameworkWindow->ActivateInLayer();
            LCommander::SetMenusDirty(true);
        }
        return 0;
    case WM_PAINT:
        return PaintWindow(window);
    case WM_CLOSE:
        // The close command decides; Windows never destroys the window itself.
        if (LFrameworkWindow* frameworkWindow = WindowOrReport(window))
            frameworkWindow->GetWindowCommander()->HandleCommand(cmd_Close, nullptr);
        return 0;
    case WM_ERASEBKGND:
        if (LFrameworkWindow* frameworkWindow = FindWindowByHandle(window))
            return frameworkWindow->HandleEraseBackground(window, message, wParam, lParam);
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_GETMINMAXINFO:
        return TrackSizeLimits(window, lParam);
    case WM_WINDOWPOSCHANGING:
        return KeepBelowToolTips(window, message, wParam, lParam);
    case WM_SYSCOMMAND:
        return SystemCommand(window, message, wParam, lParam);
    }
    // Not reached while IsWindowStateMessage lists the same messages as this switch. A message
    // added there needs a case here, or Windows would receive -1 as its answer.
    return -1;
}

// An answer of 0 is valid for many messages, so routed tells a message handled with 0 from one
// this function does not know. It starts true and turns false only past the switch.
LRESULT RouteInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& routed)
{
    routed = true;
    switch (message) {
    case WM_SETCURSOR:
        return SetWindowCursor(window, message, wParam, lParam);
    case WM_MOUSEACTIVATE:
        return MouseActivate(window);
    case WM_KEYDOWN:
    case WM_KEYUP:
        // Key messages refresh the cursor and nothing more; what was typed is dispatched from
        // WM_CHAR.
        RefreshCursorAfterKey();
        return 0;
    case WM_CHAR: {
        // The message carries its key only as a scan code: converted as the
        // event loop converts it, the record has the key code beside the
        // character, without which Escape could not be told from the same
        // character typed another way and would not cancel a dialog.
        const MSG typed{window, message, wParam, lParam, 0, {0, 0}};
        EventRecord converted{};
        TbConvertNativeMessage(&typed, &converted);
        // Only the message field is taken over; time, position and modifiers stay those of the
        // event loop's record.
        gEventRecord.message = converted.message;
        if (LCommander* target = LCommander::GetTarget())
            target->DispatchKey(gEventRecord);
        return 0;
    }
    case WM_SYSKEYDOWN:
        return DispatchKeyToTarget();
    case WM_COMMAND:
        // Tested before the general route, which would take an edit field's notification for a
        // command or drop it.
        if (LOWORD(wParam) == kEditFieldControlID && HIWORD(wParam) == EN_UPDATE)
            return NoteEditFieldUpdate(HWND(lParam));
        return HandleCommandMessage(window, wParam, lParam);
    case WM_HSCROLL:
    case WM_VSCROLL:
        return HandleScrollMessage(wParam, lParam);
    case WM_LBUTTONDOWN:
        return HandleButtonDown(window, lParam, &LFrameworkWindow::DispatchClick);
    case WM_MBUTTONDOWN:
        return HandleButtonDown(window, lParam, &LFrameworkWindow::DispatchMiddleClick);
    case WM_RBUTTONDOWN:
        return HandleButtonDown(window, lParam, &LFrameworkWindow::DispatchRightClick);
    case WM_LBUTTONUP:
        if (gWindowDirectory != nullptr)
            gWindowDirectory->NoteMouseUp(gEventRecord);
        return 0;
    case WM_INITMENU: {
        LApplication* app = TheApplication();
        // Menus are brought up to date just before they open, and only if something has marked
        // them dirty since.
        if (app != nullptr && app->IsOnDuty() && gMenusDirty)
            app->RefreshMenus();
        return 0;
    }
    }
    routed = false;
    return 0;
}

LRESULT RouteFrame(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DRAWITEM:
        return DrawComboItem(lParam);
    case WM_MEASUREITEM:
        return MeasureComboItem(lParam);
    case WM_NOTIFY:
        return NotifyWindow(window, wParam, lParam);
    case WM_DISPLAYCHANGE:
        RealizeSkyPalette(window, true);
        // Leaves the switch so that the default procedure sees the message too.
        break;
    case WM_NCHITTEST: {
        LFrameworkWindow* frameworkWindow = FindWindowByHandle(window);
        // Screen coordinates are negative on a monitor left of or above the main one, so the words
        // are read as signed.
        POINT screen = {SInt16(LOWORD(lParam)), SInt16(HIWORD(lParam))};
        // With this answer Windows takes a press in the grow box for one on the corner of the
        // frame and does the resizing itself.
        if (frameworkWindow != nullptr && frameworkWindow->PointInGrowBox(screen))
            return HTBOTTOMRIGHT;
        break;
    }
    case WM_NCACTIVATE:
        // The caption shows the framework's own active state (message 1080).
        return TRUE;
    case kShowCaptionStateMessage:
        return ShowCaptionState(window, lParam);
    case WM_QUERYNEWPALETTE:
        return RealizeSkyPalette(window, false);
    case WM_PALETTECHANGED:
        // A window that realized its palette gets this message for its own change; answering it
        // with another realization could go round without end.
        if (HWND(wParam) != window)
            RealizeSkyPalette(window, true);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Messages whose answer RouteWindowState gives; -1 is never one of them.
bool IsWindowStateMessage(UINT message)
{
    switch (message) {
    case WM_DESTROY:
    case WM_SIZE:
    case WM_ACTIVATE:
    case WM_PAINT:
    case WM_CLOSE:
    case WM_ERASEBKGND:
    case WM_GETMINMAXINFO:
    case WM_WINDOWPOSCHANGING:
    case WM_SYSCOMMAND:
        return true;
    }
    return false;
}

} // namespace

LFrameworkWindow* FindWindowByHandle(HWND window)
{
    if (window == nullptr || gWindowDirectory == nullptr)
        return nullptr;
    return gWindowDirectory->FindWindowByHandle(window);
}

bool ReadComboItemText(HWND comboBox, int item, std::string& text)
{
    text.clear();
    // The length is asked first to size the buffer, with one more byte for the terminating null
    // that CB_GETLBTEXT writes.
    LRESULT length = SendMessageA(comboBox, CB_GETLBTEXTLEN, WPARAM(item), 0);
    if (length == CB_ERR || length < 0)
        return false;
    std::vector<char> buffer(size_t(length) + 1, 0);
    LRESULT copied = SendMessageA(comboBox, CB_GETLBTEXT, WPARAM(item), LPARAM(buffer.data()));
    if (copied == CB_ERR)
        return false;
    // The smaller of the two counts is used, so the text never runs past what the buffer was sized
    // for. On a failure above, text is left empty.
    text.assign(buffer.data(), size_t(std::min<LRESULT>(copied, length)));
    return true;
}

// To be called inside a catch block; elsewhere std::current_exception gives null and nothing is
// kept.
void KeepWindowProcedureFailure()
{
    if (sPendingFailure == nullptr)
        sPendingFailure = std::current_exception();
}

void RethrowWindowProcedureFailure()
{
    if (sPendingFailure == nullptr)
        return;
    std::exception_ptr failure = sPendingFailure;
    // Cleared before the throw, so that a failure in a later turn can be kept in its place.
    sPendingFailure = nullptr;
    std::rethrow_exception(failure);
}

namespace {

// The first failure of a turn is the one reported; later ones would only
// repeat what went wrong.
template <typename Route>
LRESULT KeepingFailures(Route&& route)
{
    try {
        return route();
    } catch (...) {
        KeepWindowProcedureFailure();
        // Windows gets 0 for a message whose handler failed, whatever 0 means for that message.
        return 0;
    }
}

LRESULT RouteApplication(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_QUERYNEWPALETTE:
        return RealizeSkyPalette(window, false);
    case WM_ACTIVATEAPP:
        return ApplicationActivation(window, wParam);
    case WM_CLOSE:
        return CloseApplicationWindow();
    case WM_QUERYENDSESSION:
        return QueryEndSession(window, message, wParam, lParam);
    case WM_ENDSESSION:
        return EndSession(wParam);
    case WM_DESTROY:
        SignalString_("true");
        break;
    case WM_COMMAND:
        // Without a target the command is dropped quietly, where DispatchToTarget would report it.
        // Notifications from controls do not pass the first test unless their code is 0 or 1.
        if (IsMenuOrAccelerator(wParam) && LCommander::GetTarget() != nullptr) {
            LCommander::SetMenusDirty(true);
            SInt32 parameter = 0;
            LCommander::GetTarget()->DispatchCommand(CommandOf(wParam), &parameter);
        }
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT RouteFramework(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // State messages are settled first and their answer is final. The remaining ones try
    // RouteInput, and what it does not know ends in RouteFrame.
    if (IsWindowStateMessage(message))
        return RouteWindowState(window, message, wParam, lParam);
    bool routed = false;
    LRESULT result = RouteInput(window, message, wParam, lParam, routed);
    if (routed)
        return result;
    return RouteFrame(window, message, wParam, lParam);
}

} // namespace

LRESULT RouteApplicationMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return KeepingFailures([&] { return RouteApplication(window, message, wParam, lParam); });
}

LRESULT RouteFrameworkMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return KeepingFailures([&] { return RouteFramework(window, message, wParam, lParam); });
}
