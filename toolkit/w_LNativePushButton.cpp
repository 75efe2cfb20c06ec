/*
 * Runs a push button on a Win32 button child. Both constructors settle whether it is the default
 * button, then share one creation step that turns this into a window style. While the mouse is
 * held only the child's pressed look changes; the value message goes out once the press is done.
 * The record reader at the end also serves the radio button.
 */
#include "toolkit/w_LNativePushButton.h"

#include "core/LStream.h"
#include "core/LString.h"

LNativePushButton::LNativePushButton(const SPaneInfo& info, const SControlInfo& control,
                                     ConstStringPtr title, SInt16 traitsID, Boolean isDefault)
    : LStdControl(info, control.valueMessage, control.value, control.minimum, control.maximum),
      mIsDefault(isDefault)
{
    CreatePushButtonWindow(traitsID, title, 0);
}

LNativePushButton::LNativePushButton(LStream& stream) : LStdControl(stream)
{
    const SNativeButtonRecord record = ReadNativeButtonRecord(stream);
    // Set before the window is made, because CreatePushButtonWindow picks the style from this
    // member. A stored reference value of 100 makes a default button, 101 a plain one.
    mIsDefault = record.referenceValue == kDefaultButtonReference;
    CreatePushButtonWindow(record.traitsID, record.title, record.referenceValue);
}

void LNativePushButton::CreatePushButtonWindow(SInt16 traitsID, ConstStringPtr title,
                                               SInt32 referenceValue)
{
    DWORD style = kNativeTabStopStyle;
    if (mIsDefault)
        style |= BS_DEFPUSHBUTTON;
    CreateButtonWindow(style, kControlID_PushButton, traitsID, title, referenceValue);
}

void LNativePushButton::PressFeedback(SInt16, Boolean inside, Boolean wasInside)
{
    SetNativePressed(inside, wasInside);
}

void LNativePushButton::PressDone(SInt16)
{
    SendValueMessage();
}

void LNativePushButton::SetDefaultButton(Boolean isDefault, Boolean redraw)
{
    if (isDefault == mIsDefault)
        return;
    mIsDefault = isDefault;
    if (isDefault) {
        // The flag above is kept even without a child. Gaining the role also moves the keyboard
        // focus here; losing it leaves the focus where it is.
        if (fWin32Pane != nullptr) {
            const LONG_PTR style = GetWindowLongPtrA(fWin32Pane, GWL_STYLE);
            SetWindowLongPtrA(fWin32Pane, GWL_STYLE, style | BS_DEFPUSHBUTTON);
            SetFocus(fWin32Pane);
        }
        if (redraw)
            InvalidateFrame();
        return;
    }
    if (redraw)
        InvalidateFrame();
    if (fWin32Pane != nullptr) {
        const LONG_PTR style = GetWindowLongPtrA(fWin32Pane, GWL_STYLE);
        SetWindowLongPtrA(fWin32Pane, GWL_STYLE, style & ~LONG_PTR(BS_DEFPUSHBUTTON));
    }
}

SNativeButtonRecord ReadNativeButtonRecord(LStream& stream)
{
    SNativeButtonRecord record{};
    // Read and dropped, because the later fields are found only by their position in the stream.
    stream.ReadInt16();   // the control kind: every Win32 button knows its own
    record.traitsID = stream.ReadInt16();
    stream.ReadPascalString(record.title);
    LString title(record.title, sizeof record.title);
    title.ConvertMacCharacters();
    record.referenceValue = stream.ReadInt32();
    return record;
}
