#include "toolkit/LDialogWindow.h"

#include "core/LStream.h"
#include "toolbox/TbKeys.h"
#include "toolkit/LControlPane.h"
#include "toolkit/UDrawingUtils.h"
#include "toolkit/w_LNativePushButton.h"

namespace {

constexpr UInt8 kReturnChar = 13;
constexpr UInt8 kEscapeChar = 27;

UInt8 CharOf(const EventRecord& event)
{
    return UInt8(event.message & 0xFF);
}

UInt8 KeyCodeOf(const EventRecord& event)
{
    return UInt8((event.message >> 8) & 0xFF);
}

} // namespace

LDialogWindow::LDialogWindow(SInt16 windID, UInt32 attributes, LCommander* super)
    : LWindow(windID, attributes, super)
{
}

LDialogWindow::LDialogWindow(LStream& stream) : LWindow(stream)
{
    mDefaultButtonID = stream.ReadInt32();
    mCancelButtonID = stream.ReadInt32();
}

LDialogWindow::~LDialogWindow() = default;

// --- Buttons -------------------------------------------------------------------------

LPane* LDialogWindow::FindButton(SInt32 buttonID)
{
    // -1 means "no button", whatever pane might carry that ID.
    return buttonID == kNoDialogButton ? nullptr : FindPaneWithID(buttonID);
}

void LDialogWindow::ListenTo(LPane* button)
{
    if (auto* sender = dynamic_cast<LSender*>(button))
        sender->AddReceiver(this);
}

void LDialogWindow::SetDefaultLook(LPane* button, Boolean on)
{
    if (auto* pushButton = dynamic_cast<LNativePushButton*>(button))
        pushButton->SetDefaultButton(on, true);
}

void LDialogWindow::BuildDone()
{
    LWindow::BuildDone();
    if (LPane* button = FindButton(mDefaultButtonID)) {
        ListenTo(button);
        SetDefaultLook(button, true);
    }
    if (LPane* button = FindButton(mCancelButtonID))
        ListenTo(button);
}

void LDialogWindow::MakeDefaultButton(SInt32 buttonID)
{
    if (buttonID == mDefaultButtonID)
        return;
    if (LPane* old = FindButton(mDefaultButtonID))
        SetDefaultLook(old, false);
    mDefaultButtonID = buttonID;
    if (LPane* button = FindButton(buttonID)) {
        ListenTo(button);
        SetDefaultLook(button, true);
    }
}

void LDialogWindow::MakeCancelButton(SInt32 buttonID)
{
    mCancelButtonID = buttonID;
    if (LPane* button = FindButton(buttonID))
        ListenTo(button);
}

// A press from the keyboard shows itself on the button and then acts as a
// click would, so the button's receivers cannot tell the two apart.
Boolean LDialogWindow::PressButton(SInt32 buttonID)
{
    auto* control = dynamic_cast<LControlPane*>(FindButton(buttonID));
    if (control == nullptr)
        return false;
    control->FlashPress(kKeyPressPart);
    return true;
}

// --- Showing -------------------------------------------------------------------------

void LDialogWindow::ShownHook()
{
    LWindow::ShownHook();
    // Typing goes to the default button, so that Return reaches it through
    // the system's dialog keys too.
    LPane* button = FindButton(mDefaultButtonID);
    if (button != nullptr && button->GetWin32Pane() != nullptr)
        SetFocus(button->GetWin32Pane());
}

// --- Keys and messages -----------------------------------------------------------------

Boolean LDialogWindow::HandleKey(const EventRecord& event)
{
    const UInt8 character = CharOf(event);
    if (character == kReturnChar)
        return PressButton(mDefaultButtonID);
    if (character == kEscapeChar) {
        // Only the Escape key itself cancels; the same character typed any
        // other way is dropped rather than passed on.
        return KeyCodeOf(event) == kKeyCodeEscape && PressButton(mCancelButtonID);
    }
    if (UserCancelKeyDown())
        return PressButton(mCancelButtonID);
    return LCommander::HandleKey(event);
}

void LDialogWindow::ReceiveMessage(SInt32 message, void* parameter)
{
    if (message == cmd_Close) {
        CloseNow();
        return;
    }
    if (message >= 0 || GetSuperCommander() == nullptr)
        return;
    SDialogResponse response{this, parameter};
    DispatchCommand(message, &response);
}
