// Dialog windows: windows that listen to their own buttons. A dialog knows
// its default button, which Return presses, and its cancel button, which
// Escape presses; the other messages of its buttons become commands of the
// dialog's command chain, so that whoever runs the dialog handles them as
// commands.
#pragma once

#include "core/LSender.h"
#include "toolkit/LWindow.h"

constexpr SInt32 kNoDialogButton = -1;
// The part a key press shows on a button: the whole control.
constexpr SInt16 kKeyPressPart = 10;

// What a button message becomes as a command: the dialog and the button's
// own parameter.
struct SDialogResponse {
    class LDialogWindow* dialog;
    void* messageParameter;
};

class LDialogWindow : public LWindow, public LReceiver {
public:
    // Without default or cancel button.
    LDialogWindow(SInt16 windID, UInt32 attributes, LCommander* super);
    // The window's records, then the default and cancel button IDs.
    explicit LDialogWindow(LStream& stream);
    ~LDialogWindow() override;

    void BuildDone() override;
    void ShownHook() override;
    Boolean HandleKey(const EventRecord& event) override;
    void ReceiveMessage(SInt32 message, void* parameter) override;

    virtual void MakeDefaultButton(SInt32 buttonID);
    virtual void MakeCancelButton(SInt32 buttonID);

    SInt32 GetDefaultButtonIDForTesting() const { return mDefaultButtonID; }
    SInt32 GetCancelButtonIDForTesting() const { return mCancelButtonID; }

private:
    LPane* FindButton(SInt32 buttonID);
    void ListenTo(LPane* button);
    void SetDefaultLook(LPane* button, Boolean on);
    Boolean PressButton(SInt32 buttonID);

    SInt32 mDefaultButtonID = kNoDialogButton;
    SInt32 mCancelButtonID = kNoDialogButton;
};
