/*
 * Keeps a radio button's value and the check mark of its Win32 child in step, and tells receivers
 * when it turns on.
 */
#include "toolkit/w_LNativeRadioButton.h"

namespace {

constexpr SInt32 kRadioMaximum = 2;

} // namespace

LNativeRadioButton::LNativeRadioButton(LStream& stream) : LStdControl(stream)
{
    const SNativeButtonRecord record = ReadNativeButtonRecord(stream);
    // Replaces whatever maximum the control record gave.
    mMaximum = kRadioMaximum;
    CreateButtonWindow(kNativeTabStopStyle | BS_RADIOBUTTON, kControlID_RadioButton, record.traitsID,
                       record.title, record.referenceValue);
    // A new child starts unchecked, so a button stored as on needs its mark set here.
    SetNativeCheck(mValue);
}

// A button that is already on changes nothing and tells no one again.
void LNativeRadioButton::SetValue(SInt32 value)
{
    if (value == GetValue())
        return;
    // The value and the mark are both up to date before receivers hear of it. Turning off, say
    // from 1 to 0, notifies no one here.
    LStdControl::SetValue(value);
    SetNativeCheck(mValue);
    if (value == 1)
        NotifyReceivers(msg_ControlSignalOn, this);
}

void LNativeRadioButton::PressFeedback(SInt16, Boolean inside, Boolean wasInside)
{
    SetNativePressed(inside, wasInside);
}
