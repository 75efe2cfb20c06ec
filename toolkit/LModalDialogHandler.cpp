#include "toolkit/LModalDialogHandler.h"

#include "toolkit/LApplication.h"
#include "core/LIdler.h"
#include "core/LUndoer.h"
#include "core/UDebugging.h"
#include "core/w_MacToolbox.h"
#include "toolkit/w_WindowRouting.h"
#include "toolbox/TbEvents.h"
#include "toolkit/LControlPane.h"
#include "toolkit/LWindow.h"
#include "toolkit/UDesktop.h"
#include "toolkit/UReanimator.h"

#include <windows.h>

LModalDialogHandler::LModalDialogHandler(SInt16 ppobID, LCommander* super) : LCommander(super)
{
    mDialog = LWindow::BuildWindowFromResource(ppobID, this);
    if (mDialog == nullptr) {
        SignalString_("mDialog == nil");
        return;
    }
    // The constructor does not finish, so the destructor would not delete
    // the dialog already built.
    try {
        UReanimator::ConnectReceivers(this, mDialog, ppobID);
    } catch (...) {
        delete mDialog;
        throw;
    }
    // Edit fields in the dialog get Undo.
    mDialog->AddAddOn(new LUndoer);
}

LModalDialogHandler::~LModalDialogHandler()
{
    delete mDialog;
}

bool LModalDialogHandler::HearsButton(SInt32 paneID) const
{
    if (mDialog == nullptr)
        return false;
    auto* control = dynamic_cast<LControlPane*>(mDialog->FindPaneWithID(paneID));
    return control != nullptr && control->HasReceiver(this) && control->GetValueMessage() != 0;
}

// --- The modal loop ------------------------------------------------------------------

SInt32 LModalDialogHandler::RunModalStep()
{
    mResult = 0;
    RunEventTurn();
    return mResult;
}

// The modal window's own keys (Return, Escape, Tab) are the system's dialog
// keys; everything else goes its usual way.
void LModalDialogHandler::DeliverMessage(MSG& message)
{
    if (LWindow* modal = UDesktop::ActiveModalWindow()) {
        if (IsDialogMessageA(modal->GetWin32Window(), &message))
            return;
    }
    if (TranslateAcceleratorA(message.hwnd, gAccelerators, &message) == 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void LModalDialogHandler::IdleTurn()
{
    RunIdleWork(gEventRecord);
    RestUntilInput(IdleSleepMilliseconds());
}

UInt32 LModalDialogHandler::IdleSleepMilliseconds() const
{
    auto* application = dynamic_cast<LApplication*>(gTopCommander);
    if (application == nullptr || application->IsTimeFlowing() || mSleepFactor <= 0)
        return 0;
    return UInt32(mSleepFactor) * kMillisecondsPerSleepUnit;
}

// --- Messages and commands ------------------------------------------------------------

void LModalDialogHandler::ReceiveMessage(SInt32 message, void*)
{
    mResult = message;
}

// The close box must not delete a dialog that its caller will still read:
// it hides it and answers as Cancel would.
Boolean LModalDialogHandler::MayRemoveSub(LCommander* sub)
{
    if (mDialog == nullptr || sub != static_cast<LCommander*>(mDialog))
        return true;
    mDialog->HidePane();
    mResult = kModalCancelMessage;
    return false;
}

void LModalDialogHandler::GetCommandStatus(CommandT command, Boolean& enabled, Boolean&, UInt16&,
                                           StringPtr)
{
    enabled = command == cmd_About;
}
