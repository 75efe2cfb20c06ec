// Radio groups: keep exactly one of their member controls on. A member
// that is set to 1 sends msg_ControlSignalOn with itself as parameter; the group
// turns the previous member off. The group owns no member and is owned by
// nothing: it deletes itself when its last member goes.
#pragma once

#include "core/LSender.h"
#include "toolkit/LControlPane.h"

class LPane;
class LStream;

// A radio-like control set to 1 sends msg_ControlSignalOn; the parameter
// is the control, as the LPane it is.

class LRadioGroup : public LReceiver {
public:
    LRadioGroup() = default;
    // Reads a count and that many pane IDs, each naming a control already
    // built in gDefaultView.
    explicit LRadioGroup(LStream& stream);
    ~LRadioGroup() override = default;

    static void* CreateFromStream(LStream* stream);

    void ReceiveMessage(SInt32 message, void* parameter) override;
    // The control must also be a sender; nil is ignored.
    virtual void AddRadio(LPane* control);
    virtual SInt32 GetCurrentRadioID() const;


private:
    void TurnOn(LPane* radio);
    void MemberDestroyed(LSender* member);

    LPane* mCurrentRadio = nullptr;
    // The current radio as the sender it also is, kept because a dying
    // member is named only as a sender.
    LSender* mCurrentSender = nullptr;
};
