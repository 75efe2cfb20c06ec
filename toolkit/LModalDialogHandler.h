// Running a dialog modally. The handler builds the dialog under itself, hears
// the buttons the dialog's 'RidL' lists, and offers one turn of a modal
// event loop at a time; the caller repeats the turn until a button has
// spoken. Closing the dialog counts as its Cancel button. The dialog lives
// exactly as long as its handler.
#pragma once

#include "core/LCommander.h"
#include "core/LSender.h"
#include "toolkit/LEventDispatcher.h"

class LWindow;
struct tagMSG;

// What a closed modal dialog answers: its Cancel button's message.
constexpr SInt32 kModalCancelMessage = 901;

class LModalDialogHandler : public LEventDispatcher, public LCommander, public LReceiver {
public:
    // Builds (but does not show) the layout's dialog. A missing layout or
    // 'RidL' throws, with nothing left behind.
    LModalDialogHandler(SInt16 ppobID, LCommander* super);
    ~LModalDialogHandler() override;

    // One turn of the event loop; the message a connected button sent during
    // the turn, or 0.
    SInt32 RunModalStep();

    void ReceiveMessage(SInt32 message, void* parameter) override;
    Boolean MayRemoveSub(LCommander* sub) override;
    void GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                          StringPtr name) override;

    LWindow* GetDialog() const { return mDialog; }
    // Whether pressing the dialog's pane would end a modal step: it is a
    // control that tells this handler a message other than 0.
    bool HearsButton(SInt32 paneID) const;
    // Idle turns sleep units × 16 ms.
    void SetSleepFactor(SInt32 units) { mSleepFactor = units; }
    // How long an idle turn sleeps now: nothing without an application or
    // while time flows in the sky, which must animate at full speed.
    UInt32 IdleSleepMilliseconds() const;

private:
    void DeliverMessage(tagMSG& message) override;
    void IdleTurn() override;
    Boolean MayRefreshMenus() const override { return IsOnDuty(); }

    LWindow* mDialog = nullptr;
    SInt32 mResult = 0;
    SInt32 mSleepFactor = 6;
};
