/*
 * Builds a Win32 check box on top of a standard control and keeps its check mark in step with the
 * control's value. Both constructors end in CreateCheckBoxWindow; later changes go through
 * SetValue, which updates the value first and the window second.
 */
#include "toolkit/w_LNativeCheckBox.h"

namespace {

constexpr SInt32 kMixedValue = 2;

} // namespace

LNativeCheckBox::LNativeCheckBox(const SPaneInfo& info, const SControlInfo& control,
                                 ConstStringPtr title, SInt16 traitsID)
    : LStdControl(info, control.valueMessage, control.value, control.minimum, control.maximum)
{
    CreateCheckBoxWindow(traitsID, title, 0);
}

LNativeCheckBox::LNativeCheckBox(LStream& stream) : LStdControl(stream)
{
    const SNativeButtonRecord record = ReadNativeButtonRecord(stream);
    CreateCheckBoxWindow(record.traitsID, record.title, record.referenceValue);
}

void LNativeCheckBox::CreateCheckBoxWindow(SInt16 traitsID, ConstStringPtr title, SInt32 referenceValue)
{
    // Replaces the maximum that the control record gave, so the range reaches the mixed value
    // whatever the layout says.
    mMaximum = kMixedValue;
    CreateButtonWindow(kNativeTabStopStyle | BS_CHECKBOX, kControlID_CheckBox, traitsID, title,
                       referenceValue);
    SetNativeCheck(mValue);
}

void LNativeCheckBox::SetValue(SInt32 value)
{
    if (value == GetValue())
        return;
    LStdControl::SetValue(value);
    // Passes mValue rather than the argument, so the window shows what the base class stored.
    SetNativeCheck(mValue);
}

void LNativeCheckBox::PressFeedback(SInt16, Boolean inside, Boolean wasInside)
{
    SetNativePressed(inside, wasInside);
}

void LNativeCheckBox::Toggle()
{
    SetValue(GetValue() == 1 ? 0 : 1);
}
