/*
 * Number fields for the location panels that turn a typed minus sign into a message; the decimal
 * one can also enforce a range.
 */
#include "toolwindows/TLocationFields.h"

#include "core/UClassRegistry.h"
#include "toolbox/TbEnvironment.h"

#include <cmath>

namespace {

// The sign never enters the text: the receivers flip the angle's side.
Boolean TellMinusTyped(LPane& field, LSender& sender)
{
    // Receivers get the address of this local, valid only during the call.
    SInt32 paneID = field.GetPaneID();
    sender.NotifyReceivers(msg_LocationMinusTyped, &paneID);
    return true;
}

template <class T>
void* MakeFromStream(LStream* stream)
{
    return static_cast<LPane*>(new T(*stream));
}

} // namespace

Boolean TIntegerLocationField::SwallowsMinusSign()
{
    return TellMinusTyped(*this, *this);
}

Boolean TFloatLocationField::SwallowsMinusSign()
{
    return TellMinusTyped(*this, *this);
}

void TFloatLocationField::SetRangeAndValue(double value, double minimum, double maximum)
{
    // The limits must be in place before the value is set, so that it is checked too. Fractions
    // are dropped: 12.7 becomes 12.
    fFallback = minimum;
    fMinimum = minimum;
    fMaximum = maximum;
    fHasRange = true;
    SetFieldNumber(std::trunc(value));
}

void TFloatLocationField::SetFieldNumber(double number)
{
    // Out-of-range numbers become the minimum, not the nearest limit. NaN needs its own test
    // because it fails both comparisons.
    if (fHasRange && (number < fMinimum || number > fMaximum || std::isnan(number))) {
        number = fFallback;
        TbBeep(1);
    }
    CFloatField::SetFieldNumber(number);
}

void RegisterLocationFieldClasses()
{
    RegisterClassCreator(TIntegerLocationField::kClassID, MakeFromStream<TIntegerLocationField>);
    RegisterClassCreator(TFloatLocationField::kClassID, MakeFromStream<TFloatLocationField>);
}
