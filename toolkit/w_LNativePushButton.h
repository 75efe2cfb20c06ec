// A Win32 push button. A push sends the value message; the dialog's default
// button carries the default-button look and takes the keyboard focus.
#pragma once

#include "toolkit/w_LStdControl.h"

// A control's value message and values, as a control record gives them.
struct SControlInfo {
    SInt32 valueMessage;
    SInt32 value;
    SInt32 minimum;
    SInt32 maximum;
};

// The reference value that marks the default button in a layout.
constexpr SInt32 kDefaultButtonReference = 100;

// The part a Win32 click on a button acts with.
constexpr SInt16 kNativeClickPart = 10;

class LNativePushButton : public LStdControl {
public:
    LNativePushButton(const SPaneInfo& info, const SControlInfo& control, ConstStringPtr title,
                      SInt16 traitsID, Boolean isDefault);
    // After the control record: a control kind (not used), the text traits,
    // the title and the reference value (100 for the default button).
    explicit LNativePushButton(LStream& stream);

    void PressFeedback(SInt16 part, Boolean inside, Boolean wasInside) override;
    void PressDone(SInt16 part) override;

    // Gives or takes the default-button look; nothing when it is unchanged.
    void SetDefaultButton(Boolean isDefault, Boolean redraw);
    Boolean IsDefaultButtonForTesting() const { return mIsDefault; }

private:
    void CreatePushButtonWindow(SInt16 traitsID, ConstStringPtr title, SInt32 referenceValue);

    Boolean mIsDefault = false;
};

// The stream record shared by the Win32 buttons, after the control record.
struct SNativeButtonRecord {
    SInt16 traitsID;
    Str255 title;
    SInt32 referenceValue;
};
SNativeButtonRecord ReadNativeButtonRecord(LStream& stream);
