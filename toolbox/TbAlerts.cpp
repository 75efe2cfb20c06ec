/*
 * Shows an alert from its resource: TbAlert loads and parses it, puts in the texts last given to
 * TbParamText, builds the template and runs it as a modal dialog. On opening, AlertProc corrects
 * the estimated layout and sets the focus; later it turns commands into item numbers that end the
 * dialog. The parameter texts stay in sParams from one alert to the next, so TbParamText has to be
 * called before the alert that needs them.
 */
#include "toolbox/TbAlerts.h"

#include "toolbox/TbAlertTemplate.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbResources.h"

#include <windows.h>

#include <algorithm>

namespace {

constexpr ResType kAlertType = FourCharCode("ALRT");
// Cannot be mistaken for an item, since those start at 1.
constexpr SInt16 kNoAlert = -1;

TbAlertParams sParams;

// What the dialog procedure needs while the alert is up.
struct TAlertState {
    SInt16 defaultItem;
    SInt16 cancelItem;
};

// The template's message height is an estimate; measure the real text with
// the dialog's font and move the buttons and the bottom edge to match.
void FitMessage(HWND dialog)
{
    HWND message = GetDlgItem(dialog, kTbAlertMessageID);
    if (message == nullptr)
        return;
    RECT frame;
    GetWindowRect(message, &frame);
    // Treats the rectangle as its two corner points and converts both from screen to dialog
    // coordinates.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&frame), 2);
    int length = GetWindowTextLengthA(message);
    // One more than the length, for the terminator GetWindowTextA writes; the resize below drops
    // it again.
    std::string text(std::size_t(length) + 1, '\0');
    GetWindowTextA(message, text.data(), length + 1);
    text.resize(std::size_t(length));

    HDC dc = GetDC(message);
    // A fresh device context does not have the dialog's font selected, and measuring with another
    // would give the wrong height.
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)));
    RECT needed = {0, 0, frame.right - frame.left, 0};
    // DT_CALCRECT draws nothing: it keeps the width and moves needed.bottom to fit the wrapped
    // text.
    DrawTextA(dc, text.c_str(), length, &needed,
              DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    ReleaseDC(message, dc);

    // Positive when the text needs more room, negative when less. Needing 39 pixels in a frame of
    // 26 gives 13: the buttons move down 13 and the dialog grows by 13.
    const int shift = (needed.bottom - needed.top) - (frame.bottom - frame.top);
    if (shift == 0)
        return;
    SetWindowPos(message, nullptr, 0, 0, frame.right - frame.left, needed.bottom - needed.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The template lists the message first, so the siblings after it are the buttons.
    for (HWND child = GetWindow(message, GW_HWNDNEXT); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT box;
        GetWindowRect(child, &box);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&box), 2);
        SetWindowPos(child, nullptr, box.left, box.top + shift, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT window;
    GetWindowRect(dialog, &window);
    const int height = window.bottom - window.top + shift;
    // Moving up by half the change keeps the dialog about centred.
    SetWindowPos(dialog, nullptr, window.left, window.top - shift / 2, window.right - window.left,
                 height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void StartAlert(HWND dialog, const TAlertState& state)
{
    FitMessage(dialog);
    // Without a default item the first button gets the focus, but is not made the default.
    HWND first = GetDlgItem(dialog, kTbAlertItemBase + std::max<SInt16>(state.defaultItem, 1));
    if (state.defaultItem > 0)
        SendMessageA(dialog, DM_SETDEFID, WPARAM(kTbAlertItemBase + state.defaultItem), 0);
    if (first != nullptr)
        SetFocus(first);
}

// The item a WM_COMMAND stands for, or 0 when it ends nothing.
SInt16 ItemOfCommand(const TAlertState& state, WORD id)
{
    if (id == IDCANCEL)
        return state.cancelItem;    // Escape, and closing the window
    if (id == IDOK)
        return state.defaultItem;   // Return with no default button focused
    // ID 1003 is item 3; the message's own ID, 999, falls through to 0.
    if (id > kTbAlertItemBase && id <= kTbAlertItemBase + kTbAlertMostButtons)
        return SInt16(id - kTbAlertItemBase);
    return 0;
}

INT_PTR CALLBACK AlertProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // Kept for later messages. Those that arrive before WM_INITDIALOG find a null state and
        // are left alone.
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        StartAlert(dialog, *reinterpret_cast<TAlertState*>(lParam));
        return FALSE;   // focus was set here
    }
    auto* state = reinterpret_cast<TAlertState*>(GetWindowLongPtrA(dialog, DWLP_USER));
    // BN_CLICKED is 0, as is the high word of the IDOK and IDCANCEL the dialog manager sends, so
    // these pass as well.
    if (message == WM_COMMAND && state != nullptr && HIWORD(wParam) == BN_CLICKED) {
        SInt16 item = ItemOfCommand(*state, LOWORD(wParam));
        // With no cancel item Escape gives 0, and the alert stays up.
        if (item > 0)
            EndDialog(dialog, item);
        return TRUE;
    }
    return FALSE;
}

std::string FromPascal(ConstStringPtr text)
{
    if (text == nullptr)
        return std::string();
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

bool LoadAlert(SInt16 alertID, TbAlertSpec& spec)
{
    Handle resource = TbGetResource(kAlertType, alertID);
    if (resource == nullptr || *resource == nullptr)
        return false;
    // The size is held at 0 or above because a negative one would become huge as a std::size_t.
    // Parsing copies the texts, so the resource can be released straight after.
    bool parsed = TbParseAlertResource(reinterpret_cast<const UInt8*>(*resource),
                                       std::size_t(std::max<SInt32>(TbGetHandleSize(resource), 0)), spec);
    TbReleaseResource(resource);
    return parsed;
}

} // namespace

void TbParamText(ConstStringPtr p0, ConstStringPtr p1, ConstStringPtr p2, ConstStringPtr p3)
{
    // Copies the texts, so the caller's strings need not last until the alert.
    sParams = {FromPascal(p0), FromPascal(p1), FromPascal(p2), FromPascal(p3)};
}

SInt16 TbAlert(SInt16 alertID)
{
    TbAlertSpec spec;
    if (!LoadAlert(alertID, spec))
        return kNoAlert;
    spec = TbApplyAlertParams(spec, sParams);
    std::vector<UInt16> dialogTemplate = TbBuildAlertTemplate(spec);
    // May live on the stack, because the call below returns only once the dialog has ended.
    TAlertState state = {spec.defaultItem, spec.cancelItem};
    INT_PTR item = DialogBoxIndirectParamA(GetModuleHandleA(nullptr),
                                           reinterpret_cast<LPCDLGTEMPLATEA>(dialogTemplate.data()),
                                           GetActiveWindow(), AlertProc, reinterpret_cast<LPARAM>(&state));
    // Win32 reports failure with 0 or -1, and both become kNoAlert.
    return item > 0 ? SInt16(item) : kNoAlert;
}
