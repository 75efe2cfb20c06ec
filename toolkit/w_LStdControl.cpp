/*
 * Ties a control pane to the Win32 child that shows it. CreateNativeWindow makes the child and
 * stores the object in its user data, FromNativeWindow reads it back for notifications, and the
 * destructor clears it. The remaining helpers send font, pressed and check states to the child and
 * do nothing while there is none.
 */
#include "toolkit/w_LStdControl.h"

#include "core/w_MacToolbox.h"
#include "toolkit/LView.h"
#include "toolkit/UTextTraits.h"

#include <string>

LStdControl::LStdControl(const SPaneInfo& info, SInt32 valueMessage, SInt32 value, SInt32 minimum,
                         SInt32 maximum)
    : LControlPane(info, valueMessage, value, minimum, maximum)
{
}

LStdControl::LStdControl(LStream& stream) : LControlPane(stream) {}

// The child goes with the pane; until it does, its notifications must not
// reach an object that is being taken apart.
LStdControl::~LStdControl()
{
    if (fWin32Pane != nullptr)
        SetWindowLongPtrA(fWin32Pane, GWLP_USERDATA, 0);
}

void LStdControl::SetMinimum(SInt32 minimum)
{
    if (minimum == mMinimum)
        return;
    LControlPane::SetMinimum(minimum);
    // Called after the base has stored the bound, so that an override, such as the scroll bar's,
    // reads the new range.
    RangeChanged();
}

void LStdControl::SetMaximum(SInt32 maximum)
{
    if (maximum == mMaximum)
        return;
    LControlPane::SetMaximum(maximum);
    RangeChanged();
}

LStdControl* LStdControl::FromNativeWindow(HWND child)
{
    if (child == nullptr)
        return nullptr;
    // Nil also for a child whose pane has been destroyed, as its user data was set to 0. The cast
    // trusts the caller to pass only a framework child.
    return reinterpret_cast<LStdControl*>(GetWindowLongPtrA(child, GWLP_USERDATA));
}

QDRect LStdControl::NativeFrame() const
{
    QDRect frame{};
    if (!ComputePortFrame(frame))
        frame = {0, 0, mHeight, mWidth};
    return frame;
}

HWND LStdControl::CreateNativeWindow(const char* className, const char* title, DWORD style,
                                     int controlID, const QDRect& rect, int extraHeight)
{
    LNativeClipHolder clip(this);
    // For a child window the menu argument carries the control ID.
    fWin32Pane = CreateWindowExA(0, className, title, style, rect.left, rect.top, rect.right - rect.left,
                                 rect.bottom - rect.top + extraHeight, GetWin32Window(),
                                 reinterpret_cast<HMENU>(INT_PTR(controlID)), gAppInstance, nullptr);
    // Messages sent while CreateWindowExA is still running find no object yet, because the user
    // data is set only here.
    if (fWin32Pane != nullptr)
        SetWindowLongPtrA(fWin32Pane, GWLP_USERDATA, LONG_PTR(this));
    return fWin32Pane;
}

void LStdControl::SetNativeFont(SInt16 traitsID)
{
    if (fWin32Pane != nullptr)
        SendMessageA(fWin32Pane, WM_SETFONT, WPARAM(UTextTraits::GetTraitsFont(traitsID)), TRUE);
}

void LStdControl::CreateButtonWindow(DWORD style, int controlID, SInt16 traitsID, ConstStringPtr title,
                                     SInt32 referenceValue)
{
    mReferenceValue = referenceValue;
    CreateNativeWindow("button", NativeText(title).c_str(), style, controlID, NativeFrame());
    SetNativeFont(traitsID);
}

void LStdControl::SetNativePressed(Boolean inside, Boolean wasInside)
{
    // Sent only when the mouse crosses the edge: entering sends 1, leaving sends 0, and moving
    // about inside sends nothing.
    if (inside != wasInside && fWin32Pane != nullptr)
        SendMessageA(fWin32Pane, BM_SETSTATE, inside ? 1 : 0, 0);
}

void LStdControl::SetNativeCheck(SInt32 value)
{
    // Only 1 counts as checked; 0 and 2 both clear the mark.
    if (fWin32Pane != nullptr)
        SendMessageA(fWin32Pane, BM_SETCHECK, value == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
}

std::string NativeText(ConstStringPtr text)
{
    if (text == nullptr)
        return {};
    // The first byte is the length: 3, 'A', 'B', 'C' becomes "ABC". Null gives an empty string.
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}
