/*
 * Tracks which member pane is on and switches the previous one off when another announces itself.
 * AddRadio makes the group a receiver of each member, and from then on the members' messages drive
 * ReceiveMessage, which passes them to TurnOn or MemberDestroyed. The current member is held both
 * as a pane and as a sender, and the two pointers change together.
 */
#include "toolkit/LRadioGroup.h"

#include "core/LStream.h"
#include "core/UDebugging.h"
#include "toolkit/LDrawingStateSavers.h"
#include "toolkit/LView.h"

LRadioGroup::LRadioGroup(LStream& stream)
{
    // Switching members on and off while the window is built draws nothing.
    LSavedHiddenPen hidden;
    const SInt16 count = stream.ReadInt16();
    for (SInt16 i = 0; i < count; ++i) {
        const SInt32 paneID = stream.ReadInt32();
        // Tested after the read, so that an ID from a failed read is not looked up.
        if (stream.HasFailed())
            break;
        if (gDefaultView != nullptr)
            AddRadio(gDefaultView->FindPaneWithID(paneID));
    }
}

void* LRadioGroup::CreateFromStream(LStream* stream)
{
    return new LRadioGroup(*stream);
}

void LRadioGroup::AddRadio(LPane* control)
{
    if (control == nullptr)
        return;
    auto* sender = dynamic_cast<LSender*>(control);
    if (sender == nullptr) {
        SignalString_("A radio group member must be a control");
        return;
    }
    sender->AddReceiver(this);
    if (mCurrentRadio == nullptr) {
        control->SetValue(1);
        // Needed in case SetValue sent no message. If one did arrive, the control is already
        // current and TurnOn returns at once.
        TurnOn(control);
    } else if (control->GetValue() == 1) {
        TurnOn(control);
    }
}

void LRadioGroup::ReceiveMessage(SInt32 message, void* parameter)
{
    if (message == msg_SenderDestroyed) {
        MemberDestroyed(static_cast<LSender*>(parameter));
    } else if (message == msg_ControlSignalOn) {
        // The cast from void makes no pointer adjustment, so the parameter must have been passed
        // as an LPane pointer, not as another base of the control.
        auto* theRadio = static_cast<LPane*>(parameter);
        if (theRadio == nullptr)
            SignalString_("theRadio == nil");
        TurnOn(theRadio);
    }
}

// Turns the current radio off and makes the control current; nil leaves no
// member current.
void LRadioGroup::TurnOn(LPane* radio)
{
    if (radio == mCurrentRadio)
        return;
    if (mCurrentRadio != nullptr)
        mCurrentRadio->SetValue(0);
    mCurrentRadio = radio;
    mCurrentSender = dynamic_cast<LSender*>(radio);
}

void LRadioGroup::MemberDestroyed(LSender* member)
{
    if (CountSenders() == 1 && HasSender(member)) {
        // No field may be touched after this; ReceiveMessage also ends without using the group
        // again.
        delete this;
        return;
    }
    // A member that goes while others stay must not be turned off later.
    if (member == mCurrentSender) {
        mCurrentRadio = nullptr;
        mCurrentSender = nullptr;
    }
}

SInt32 LRadioGroup::GetCurrentRadioID() const
{
    return mCurrentRadio != nullptr ? mCurrentRadio->GetPaneID() : 0;
}
