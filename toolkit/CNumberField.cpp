/*
 * Makes edit fields that hold integers or real numbers, repair bad input and report to receivers.
 * HandleKey sorts out exit keys before the edit field sees them, and text changes send the value
 * message. Gaining the target stores the current number as a fallback through RememberFieldValue;
 * losing it runs ValidateField, then sends the message. CFloatField converts between text and
 * number through decimal records, while CIntegerField uses the edit field's integer value.
 */
#include "toolkit/CNumberField.h"

#include "core/LStream.h"
#include "core/LString.h"
#include "core/UClassRegistry.h"
#include "core/UDebugging.h"
#include "core/UDecimal.h"
#include "toolbox/TbEnvironment.h"
#include "toolbox/TbKeys.h"
#include "toolbox/TbText.h"
#include "toolkit/CInstantField.h"

#include <cmath>
#include <cstring>

namespace {

constexpr SInt16 kBeepTicks = 1;

} // namespace

// --- CNumberField --------------------------------------------------------------------

CNumberField::CNumberField(const SPaneInfo& info, SInt16 traitsID, SInt16 maxChars, Boolean box,
                           SInt32 valueMessage, LCommander* super)
    : LEditField(info, LString255().AsStringPtr(), traitsID, maxChars, box, false, nullptr, super),
      mValueMessage(valueMessage)
{
}

CNumberField::CNumberField(LStream& stream) : LEditField(stream)
{
    mValueMessage = stream.ReadInt32();
}

void CNumberField::SendFieldMessage()
{
    NotifyReceivers(mValueMessage, this);
}

// Tab, Return and Escape move on to the rest of the window, whatever the
// key filter would make of them.
Boolean CNumberField::HandleKey(const EventRecord& event)
{
    // Tested first, so a command key combined with minus or an exit key still reaches the edit
    // field.
    if ((event.modifiers & cmdKey) != 0)
        return LEditField::HandleKey(event);
    const UInt16 key = UInt16(event.message & 0xFFFF);
    if (IsFieldExitKey(key))
        return LCommander::HandleKey(event);
    // Returning true reports the key as handled, so the minus is dropped without a trace.
    if (UInt8(key & 0xFF) == '-' && SwallowsMinusSign())
        return true;
    return LEditField::HandleKey(event);
}

void CNumberField::TextChanged()
{
    SendFieldMessage();
}

void CNumberField::TargetGained()
{
    RememberFieldValue();
    LEditField::TargetGained();
}

void CNumberField::TargetLost()
{
    // Comes before the message, so that receivers read the repaired number.
    ValidateField();
    SendFieldMessage();
    LEditField::TargetLost();
}

// --- CIntegerField -------------------------------------------------------------------

CIntegerField::CIntegerField(LStream& stream) : CNumberField(stream)
{
    mMinimum = stream.ReadInt32();
    mMaximum = stream.ReadInt32();
    const SInt32 initial = stream.ReadInt32();
    // Set before SetValue, which falls back on it: with a range of 1 to 10, an initial 50 beeps
    // and shows 1.
    mLastValidValue = mMinimum;
    SetValue(initial);
}

void* CIntegerField::CreateFromStream(LStream* stream)
{
    return static_cast<LPane*>(new CIntegerField(*stream));
}

void CIntegerField::SetValue(SInt32 value)
{
    // The fallback is the number remembered when the field last became the target, or the minimum
    // before that; setting a value here does not renew it.
    if (value < mMinimum || value > mMaximum) {
        value = mLastValidValue;
        TbBeep(kBeepTicks);
    }
    LEditField::SetValue(value);
}

void CIntegerField::KeyPassed()
{
    const SInt32 value = GetValue();
    if (value < mMinimum)
        SetValue(mMinimum);
    else if (value > mMaximum)
        SetValue(mMaximum);
}

void CIntegerField::RememberFieldValue()
{
    mLastValidValue = GetValue();
}

void CIntegerField::ValidateField()
{
    // Passing the value through SetValue applies the range check to it.
    SetValue(GetValue());
}

// --- CFloatField ---------------------------------------------------------------------

CFloatField::CFloatField(const SPaneInfo& info, double number, SInt16 decimalPlaces, SInt16 traitsID,
                         SInt16 maxChars, Boolean box, SInt32 valueMessage, LCommander* super)
    : CNumberField(info, traitsID, maxChars, box, valueMessage, super), mDecimalPlaces(decimalPlaces)
{
    SetKeyFilter(FloatKeyFilter);
    SetFieldNumber(number);
}

// Until the field first becomes the target, the last valid number is that
// of the record's text, or 0 when the text holds none.
CFloatField::CFloatField(LStream& stream) : CNumberField(stream)
{
    mDecimalPlaces = stream.ReadInt16();
    SetKeyFilter(FloatKeyFilter);
    char text[256];
    ReadText(text);
    double number = 0.0;
    if (ParseText(text, number))
        mLastValidNumber = number;
}

void* CFloatField::CreateFromStream(LStream* stream)
{
    return static_cast<LPane*>(new CFloatField(*stream));
}

void CFloatField::ReadText(char* text) const
{
    // The Pascal string is turned into a C string in place, so the caller's buffer must have 256
    // bytes.
    GetDescriptor(reinterpret_cast<StringPtr>(text));
    TbPascalToC(reinterpret_cast<StringPtr>(text));
}

Boolean CFloatField::ParseText(const char* text, double& number) const
{
    SInt16 index = 0;
    DecimalRecord record;
    const Boolean valid = ScanDecimal(text, index, record);
    // Set even when the scan fails: GetFieldNumber returns this number for a lone point.
    number = DecimalValue(record);
    if (std::isnan(number))
        number = 0.0;
    return valid;
}

void CFloatField::SetFieldNumber(double number)
{
    const DecimalFormat format{decimalStyle_Fixed, mDecimalPlaces};
    DecimalRecord record;
    MakeDecimal(format, number, record);
    char text[256];
    DecimalToCString(format, record, text);
    SetDescriptor(LString255(text).AsStringPtr());
    // Kept unrounded: with two places, 3.14159 shows as 3.14 but is remembered in full.
    mLastValidNumber = number;
}

// A lone point is the start of a number being typed, not a mistake.
double CFloatField::GetFieldNumber()
{
    char text[256];
    ReadText(text);
    // Leaves before parsing, so clearing the field to type anew does not beep.
    if (text[0] == 0)
        return 0.0;
    double number = 0.0;
    if (!ParseText(text, number) && std::strcmp(text, ".") != 0) {
        TbBeep(kBeepTicks);
        SetFieldNumber(mLastValidNumber);
        // Read back from the text, so the result matches what is shown: a remembered 3.14159
        // returns as 3.14 with two places.
        ReadText(text);
        const Boolean validPrefix = ParseText(text, number);
        SignalIfNot_(validPrefix);
    }
    return number;
}

void CFloatField::RememberFieldValue()
{
    mLastValidNumber = GetFieldNumber();
}

void CFloatField::ValidateField()
{
    // The inner call replaces bad text and the outer one formats the result: 2.5 becomes 2.50 with
    // two places.
    SetFieldNumber(GetFieldNumber());
}

// --- Registration --------------------------------------------------------------------

void RegisterNumberFieldClasses()
{
    RegisterClassCreator(CIntegerField::kClassID, CIntegerField::CreateFromStream);
    RegisterClassCreator(CFloatField::kClassID, CFloatField::CreateFromStream);
    RegisterClassCreator(CInstantField::kClassID, CInstantField::CreateFromStream);
}
