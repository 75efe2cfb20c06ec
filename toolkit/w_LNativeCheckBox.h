// A Win32 check box. Its value is 0 (off), 1 (on) or 2 (mixed, shown off);
// a click turns an "on" box off and any other box on.
#pragma once

#include "toolkit/w_LNativePushButton.h"

class LNativeCheckBox : public LStdControl {
public:
    LNativeCheckBox(const SPaneInfo& info, const SControlInfo& control, ConstStringPtr title,
                    SInt16 traitsID);
    explicit LNativeCheckBox(LStream& stream);

    void SetValue(SInt32 value) override;
    void PressFeedback(SInt16 part, Boolean inside, Boolean wasInside) override;
    // What a click does to the value.
    void Toggle();

private:
    void CreateCheckBoxWindow(SInt16 traitsID, ConstStringPtr title, SInt32 referenceValue);
};
