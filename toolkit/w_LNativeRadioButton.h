// A Win32 radio button. Turning it on tells its receivers (a radio group)
// so that the group turns its previous member off.
#pragma once

#include "toolkit/w_LNativePushButton.h"

class LNativeRadioButton : public LStdControl {
public:
    // After the control record: a control kind (not used), the text traits,
    // the title and the reference value.
    explicit LNativeRadioButton(LStream& stream);

    void SetValue(SInt32 value) override;
    void PressFeedback(SInt16 part, Boolean inside, Boolean wasInside) override;
};
