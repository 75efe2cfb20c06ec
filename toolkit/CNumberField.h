// Edit fields that carry numbers. Each announces every change of its text
// and every loss of the keyboard target by sending its value message with
// itself as the parameter, lets Tab, Return and Escape go up the command
// chain, and remembers the last valid number it held, which replaces any
// input that is not one. CIntegerField keeps an integer within a range;
// CFloatField shows a real number with a fixed count of decimal places and
// reads its text tolerantly.
#pragma once

#include "core/LSender.h"
#include "toolkit/w_LEditField.h"

class CNumberField : public LEditField, public LSender {
public:
    // The text starts empty; no word wrap and no key filter.
    CNumberField(const SPaneInfo& info, SInt16 traitsID, SInt16 maxChars, Boolean box, SInt32 valueMessage,
                 LCommander* super);
    // The edit-field record, then the value message.
    explicit CNumberField(LStream& stream);

    Boolean HandleKey(const EventRecord& event) override;
    void TargetGained() override;
    void TargetLost() override;
    void TextChanged() override;

    // Keeps the field's number as the last valid one.
    virtual void RememberFieldValue() = 0;
    virtual Boolean SwallowsMinusSign() { return false; }
    // Puts a valid number of the field's own form back in the field.
    virtual void ValidateField() = 0;

    SInt32 GetValueMessage() const { return mValueMessage; }

protected:
    void SendFieldMessage();

private:
    SInt32 mValueMessage = 0;
};

class CIntegerField : public CNumberField {
public:
    static constexpr OSType kClassID = FourCharCode("InFi");

    // The number-field record, then minimum, maximum and initial value.
    explicit CIntegerField(LStream& stream);
    static void* CreateFromStream(LStream* stream);

    // A value outside the range shows the last valid value instead, with a
    // beep.
    void SetValue(SInt32 value) override;
    // Typing never leaves a number outside the range: it is pulled to the
    // nearer end at once.
    void KeyPassed() override;
    void RememberFieldValue() override;
    void ValidateField() override;

    SInt32 GetMinimum() const { return mMinimum; }
    SInt32 GetMaximum() const { return mMaximum; }

private:
    SInt32 mLastValidValue = 0;
    SInt32 mMinimum = 0;
    SInt32 mMaximum = 0;
};

class CFloatField : public CNumberField {
public:
    static constexpr OSType kClassID = FourCharCode("FlFi");

    CFloatField(const SPaneInfo& info, double number, SInt16 decimalPlaces, SInt16 traitsID, SInt16 maxChars,
                Boolean box, SInt32 valueMessage, LCommander* super);
    // The number-field record, then the decimal places. The record's text is
    // shown as it stands.
    explicit CFloatField(LStream& stream);
    static void* CreateFromStream(LStream* stream);

    void RememberFieldValue() override;
    // Re-reads the text and shows it again with the field's decimal places.
    void ValidateField() override;
    // Shows the number with the field's decimal places and keeps it as the
    // last valid number.
    virtual void SetFieldNumber(double number);

    // The number of the text: 0 for an empty text or a lone point; for a
    // text that holds no valid number, a beep and the last valid number,
    // shown again.
    double GetFieldNumber();

    SInt16 GetDecimalPlacesForTesting() const { return mDecimalPlaces; }
    double GetLastValidNumberForTesting() const { return mLastValidNumber; }

private:
    // Parses the text as it stands; false when it is not a valid number.
    Boolean ParseText(const char* text, double& number) const;
    void ReadText(char* text) const;

    double mLastValidNumber = 0.0;
    SInt16 mDecimalPlaces = 0;
};

// Registers the integer, float and instant fields under their class IDs.
void RegisterNumberFieldClasses();
