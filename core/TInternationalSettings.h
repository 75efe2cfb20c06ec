// The user's regional time and date settings, read once from the registry
// key "Control Panel\International" of the current user. Whatever is missing
// or unreadable keeps a default of US conventions.
#pragma once

#include "core/LString.h"

// The values of one registry key, as RegQueryValueEx answers for them.
class TSettingsReader {
public:
    virtual ~TSettingsReader() = default;
    // 0 when the key is open, else the Win32 error of opening it.
    virtual SInt32 OpenStatus() const = 0;
    // 0 and the value's type, bytes and size; ERROR_MORE_DATA with the size
    // needed when the value is longer than size; another Win32 error when
    // there is no such value.
    virtual SInt32 QueryValue(const char* name, UInt32& type, UInt8* data, UInt32& size) const = 0;
};

// Registry value types (REG_SZ and REG_DWORD).
constexpr UInt32 kSettingText = 1;
constexpr UInt32 kSettingNumber = 4;

// Orders of the fields of a short date.
enum EDateOrder : SInt16 {
    dateOrder_MDY = 0,
    dateOrder_DMY = 1,
    dateOrder_YMD = 2,
    dateOrder_MYD = 3,
    dateOrder_DYM = 4,
    dateOrder_YDM = 5,
};

class TInternationalSettings {
public:
    // From the current user's registry.
    TInternationalSettings();
    explicit TInternationalSettings(const TSettingsReader& reader);

    const LString255& AMText() const { return fAMText; }
    const LString255& PMText() const { return fPMText; }
    const LString255& DateSeparator() const { return fDateSeparator; }
    const LString255& TimeSeparator() const { return fTimeSeparator; }
    // -1 for the 12-hour clock, 0 for the 24-hour clock.
    SInt8 ClockMode() const { return fClockMode; }
    bool DayLeadingZero() const { return fDayLeadingZero != 0; }
    bool MonthLeadingZero() const { return fMonthLeadingZero != 0; }
    bool HourLeadingZero() const { return fHourLeadingZero != 0; }
    bool MinuteLeadingZero() const { return fMinuteLeadingZero != 0; }
    bool SecondLeadingZero() const { return fSecondLeadingZero != 0; }
    SInt16 DateOrder() const { return fDateOrder; }

private:
    void ReadFrom(const TSettingsReader& reader);
    void TakeShortDateFormat(const LString& format);

    LString255 fAMText{"AM"};
    LString255 fPMText{"PM"};
    LString255 fDateSeparator{"/"};
    LString255 fTimeSeparator{":"};
    SInt8 fClockMode = -1;
    UInt8 fDayLeadingZero = 0;
    UInt8 fMonthLeadingZero = 0;
    UInt8 fHourLeadingZero = 0;
    UInt8 fMinuteLeadingZero = 1;
    UInt8 fSecondLeadingZero = 1;
    SInt16 fDateOrder = dateOrder_MDY;
};

// The program's copy, read on first use and kept for the run.
const TInternationalSettings& InternationalSettings();
