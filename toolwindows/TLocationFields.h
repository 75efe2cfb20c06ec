// The number fields of the Viewing Location dialog's views. Both kinds keep
// a typed minus sign out of their text and tell their receivers instead
// ('nega', with the field's pane ID), so that the view flips the side of
// the angle the field belongs to. The decimal kind also holds its number
// within a range, putting the fallback in place of anything outside it.
#pragma once

#include "toolkit/CNumberField.h"

// The messages among the location views: the location changed, show it
// again (parameter 1: draw at once); a field or control changed, write the
// fields into the location; a minus sign was typed in a field.
constexpr SInt32 msg_LocationShown = 8000;
constexpr SInt32 msg_LocationFieldsChanged = 9000;
constexpr SInt32 msg_LocationMinusTyped = FourCharCode("nega");

class TIntegerLocationField : public CIntegerField {
public:
    static constexpr OSType kClassID = FourCharCode("FiIX");

    explicit TIntegerLocationField(LStream& stream) : CIntegerField(stream) {}

    Boolean SwallowsMinusSign() override;
};

class TFloatLocationField : public CFloatField {
public:
    static constexpr OSType kClassID = FourCharCode("FiFX");

    explicit TFloatLocationField(LStream& stream) : CFloatField(stream) {}

    Boolean SwallowsMinusSign() override;
    // The fallback becomes the minimum; the value shown is truncated
    // toward zero.
    void SetRangeAndValue(double value, double minimum, double maximum);
    // A number outside the range shows the fallback instead, with a beep.
    void SetFieldNumber(double number) override;

private:
    double fFallback = 0.0;
    double fMinimum = 0.0;
    double fMaximum = 0.0;
    // Until a range is set, every number is taken as it is.
    Boolean fHasRange = false;
};

void RegisterLocationFieldClasses();
