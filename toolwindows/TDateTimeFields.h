// The eight fields of the date and time view. Each edits one part of the
// view's calendar record. Typing replaces an impossible continuation by
// the typed digit alone; steps of the year stop at its ends, while steps of
// the day, the time of day and the month past its ends move the time
// itself, so that they carry into the other parts as the calendar does.
#pragma once

#include "toolwindows/TFloaterKeyField.h"

class TDateTimeView;

class TDateTimeField : public TFloaterKeyField {
public:
    TDateTimeField(const SPaneInfo& info, LCommander* super, TDateTimeView* view);

protected:
    // A number below 10 gets a '0' or a digit's width of room before it.
    void DrawTwoDigits(SInt32 value, Boolean leadingZero) const;
    void DrawListItem(SInt16 item) const;

    TDateTimeView* fView;
};

class TYearField : public TDateTimeField {
public:
    using TDateTimeField::TDateTimeField;
    Boolean IncrementValue() override;
    Boolean DecrementValue() override;
    Boolean TypeCharacter(char character, Boolean startNew) override;
    void DrawContent() override;
};

// The era: before or after the year 1.
class TBCADField : public TDateTimeField {
public:
    using TDateTimeField::TDateTimeField;
    Boolean IncrementValue() override;
    Boolean DecrementValue() override;
    Boolean TypeCharacter(char character, Boolean startNew) override;
    void DrawContent() override;
};

class TDayField : public TDateTimeField {
public:
    TDayField(const SPaneInfo& info, LCommander* super, TDateTimeView* view, Boolean leadingZero);
    Boolean IncrementValue() override;
    Boolean DecrementValue() override;
    Boolean TypeCharacter(char character, Boolean startNew) override;
    void DrawContent() override;

    // February allows 29 in every year: the day is checked before the year
    // may change.
    Boolean IsValidDay(SInt32 day) const;

private:
    Boolean fLeadingZero;
};

class TMonthField : public TDateTimeField {
public:
    TMonthField(const SPaneInfo& info, LCommander* super, TDateTimeView* view, TDayField* dayField,
                Boolean leadingZero);
    Boolean IncrementValue() override;
    Boolean DecrementValue() override;
    Boolean TypeCharacter(char character, Boolean startNew) override;
    void DrawContent() override;

    // A day the new month does not have becomes 28 in February, else 30.
    void FixDayForMonth();

private:
    TDayField* fDayField;
    Boolean fLeadingZero;
};

class THourField : public TDateTimeField {
public:
    THourField(const SPaneInfo& info, LCommander* super, TDateTimeView* view, Boolean leadingZero);
    Boolean IncrementValue() override;
    Boolean DecrementValue() override;
    Boolean TypeCharacter(char character, Boolean startNew) override;
    void DrawContent() override;

    Boolean IsValidHour(SInt32 hour) const;
    SInt32 GetDisplayHour() const;
    // Keeps the half of the day on the 12-hour clock.
    void SetDisplayHour(SInt32 hour);

private:
    Boolean fLeadingZero;
};

// Minutes and seconds: one field class for either part of the record.
class TMinuteField : public TDateTimeField {
public:
    TMinuteField(const SPaneInfo& info, LCommander* super, TDateTimeView* view, Boolean leadingZero);
    Boolean IncrementValue() override;
    Boolean DecrementValue() override;
    Boolean TypeCharacter(char character, Boolean startNew) override;
    void DrawContent() override;

protected:
    virtual SInt16& Part() const;
    virtual double StepDays() const;

private:
    Boolean fLeadingZero;
};

class TSecondField : public TMinuteField {
public:
    using TMinuteField::TMinuteField;

protected:
    SInt16& Part() const override;
    double StepDays() const override;
};

class TMeridiemField : public TDateTimeField {
public:
    using TDateTimeField::TDateTimeField;
    Boolean IncrementValue() override;
    Boolean DecrementValue() override;
    Boolean TypeCharacter(char character, Boolean startNew) override;
    void DrawContent() override;

    void ToggleMeridiem();
};
