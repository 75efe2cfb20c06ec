/*
 * Asks for a location's name in a dialog and stores it in the location. Open builds the window,
 * shows it and returns without waiting for the answer, which arrives in ReceiveMessage when a
 * button is pressed. OK stores the name, tells the receivers and closes; Cancel leaves the name
 * alone and closes. The location is borrowed and is still used when OK is pressed, so it must live
 * as long as the window.
 */
#include "toolwindows/TLocationNameWindow.h"

#include "astronomy/TLocation.h"
#include "core/LString.h"
#include "skyview/OptionsDialogCommon.h"
#include "skyview/SituationCommands.h"
#include "skyview/WindowState.h"
#include "toolbox/TbResources.h"
#include "toolkit/CColorCaption.h"
#include "toolkit/w_LEditField.h"
#include "toolkit/w_LNativePushButton.h"
#include "toolwindows/TLocationTable.h"

#include <windows.h>

namespace {

// A modal layer, enabled, not shown while it is built.
constexpr UInt32 kWindowAttributes = 0x80600000;
constexpr SInt32 kOKButton = 900;
constexpr SInt32 kCancelButton = 901;
constexpr SInt16 kButtonTexts = 10000;
constexpr SInt16 kCancelItem = 5;
constexpr SInt16 kOKItem = 7;
constexpr SInt16 kNameTexts = 10005;
constexpr SInt16 kLabelItem = 4;
constexpr SInt16 kInitialNameItem = 5;

// Width and height come before left and top: the name field's 253, 20, 57, 10 runs from 57 to 310
// across and from 10 to 30 down.
SPaneInfo PaneAt(SInt32 paneID, SInt16 width, SInt16 height, SInt16 left, SInt16 top, LView* window)
{
    return SPaneInfo{paneID, width, height, true, true, {}, left, top, 0, window};
}

} // namespace

TLocationNameWindow::TLocationNameWindow(TLocation* location, LCommander* super)
    : LDialogWindow(kWindowID, kWindowAttributes, super), fLocation(location)
{
    MakePanes();
}

void TLocationNameWindow::MakePanes()
{
    Str255 ok{}, cancel{}, label{}, name{};
    TbGetIndexedString(ok, kButtonTexts, kOKItem);
    TbGetIndexedString(cancel, kButtonTexts, kCancelItem);
    TbGetIndexedString(label, kNameTexts, kLabelItem);
    TbGetIndexedString(name, kNameTexts, kInitialNameItem);
    // The control info carries the button's number as the message that ReceiveMessage switches on.
    auto* okButton = new LNativePushButton(PaneAt(kOKButton, 67, 20, 241, 52, this),
                                           SControlInfo{kOKButton, 0, 0, 1}, ok, 0, true);
    auto* cancelButton = new LNativePushButton(PaneAt(kCancelButton, 67, 20, 165, 52, this),
                                               SControlInfo{kCancelButton, 0, 0, 1}, cancel, 0, false);
    new CColorCaption(PaneAt(0, 44, 20, 9, 13, this), label, 0, nullptr);
    fNameField = new LEditField(PaneAt(kNameFieldID, 253, 20, 57, 10, this), name, 0, kMaxLocationNameSize, true,
                                false, PrintingCharKeyFilter, this);
    CompleteBuild();
    okButton->AddReceiver(this);
    cancelButton->AddReceiver(this);
    // Both calls name their button by pane ID, so the buttons must exist by now.
    MakeDefaultButton(kOKButton);
    MakeCancelButton(kCancelButton);
}

TLocationNameWindow* TLocationNameWindow::Open(TLocation* location, LReceiver* receiver)
{
    auto* window = new TLocationNameWindow(location, DialogSuper());
    // A null receiver is allowed: OK then still names the location.
    if (receiver != nullptr)
        window->AddReceiver(receiver);
    PlaceDialog(*window, wpos_LocationList);
    window->ShowPane();
    ChangeTarget(window);
    ChangeTarget(window->fNameField);
    // Shown, a dialog gives the keyboard to its default button; the name is
    // typed at once, so the field takes it back.
    if (HWND edit = window->fNameField->GetWin32Pane())
        SetFocus(edit);
    window->fNameField->SelectAll();
    return window;
}

void TLocationNameWindow::ReceiveMessage(SInt32 message, void*)
{
    switch (message) {
    case kOKButton: {
        PlayDialogSound(snd_DialogOK);
        Str255 name{};
        fNameField->GetDescriptor(name);
        // The name goes in before the message, which carries no parameter: a receiver that wants
        // the name must read it from the location.
        if (fLocation != nullptr)
            fLocation->SetLocationName(LString255(name));
        NotifyReceivers(msg_AddLocation, nullptr);
        Close();
        break;
    }
    case kCancelButton:
        PlayDialogSound(snd_DialogCancel);
        Close();
        break;
    default:
        break;
    }
}

void TLocationNameWindow::Close()
{
    // Done before CloseNow, while the window is still there to be asked for its place.
    RememberDialogPlace(*this, wpos_LocationList);
    CloseNow();
}
