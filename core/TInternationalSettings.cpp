#include "core/TInternationalSettings.h"

#include "core/UDebugging.h"
#include "core/w_TRegistryKeyReader.h"

#include <cstring>
#include <string_view>

namespace {

constexpr const char* kInternationalKey = "Control Panel\\International";

// Texts are read as the Pascal strings they become: 254 characters and the
// terminating zero at most, a longer value keeps its default.
constexpr UInt32 kTextBufferSize = 255;

struct RawValue {
    UInt32 type = 0;
    UInt32 size = kTextBufferSize;
    UInt8 bytes[kTextBufferSize] = {};
};

bool Query(const TSettingsReader& reader, const char* name, RawValue& value)
{
    return reader.QueryValue(name, value.type, value.bytes, value.size) == 0;
}

// A text value without its terminating zero. Values stored without one keep
// all their characters.
std::string_view TextOf(const RawValue& value)
{
    const char* text = reinterpret_cast<const char*>(value.bytes);
    return std::string_view(text, strnlen(text, value.size));
}

bool ReadText(const TSettingsReader& reader, const char* name, LString& into)
{
    RawValue value;
    if (!Query(reader, name, value) || value.type != kSettingText || value.size == 0)
        return false;
    const std::string_view text = TextOf(value);
    into.StoreText(text.data(), SInt32(text.size()));
    return true;
}

// Decimal digits with an optional minus sign, at most nine of them.
bool ParseDecimal(std::string_view text, SInt32& number)
{
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    if (text.empty() || text.size() > 9)
        return false;
    SInt32 value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    number = negative ? -value : value;
    return true;
}

// Windows keeps the numeric settings as decimal texts, older setups as
// DWORDs; both are taken.
bool ReadNumber(const TSettingsReader& reader, const char* name, SInt32& number)
{
    RawValue value;
    if (!Query(reader, name, value))
        return false;
    if (value.type == kSettingNumber && value.size == sizeof(UInt32)) {
        UInt32 raw;
        std::memcpy(&raw, value.bytes, sizeof raw);
        number = SInt32(raw);
        return true;
    }
    if (value.type == kSettingText && value.size != 0)
        return ParseDecimal(TextOf(value), number);
    return false;
}

enum EDateField { field_None, field_Day, field_Month, field_Year };

EDateField FieldOf(unsigned char c)
{
    switch (c) {
    case 'd':
    case 'D':
        return field_Day;
    case 'm':
    case 'M':
        return field_Month;
    case 'y':
    case 'Y':
        return field_Year;
    default:
        return field_None;
    }
}

SInt16 OrderOfFields(EDateField first, EDateField second)
{
    if (first == field_Day)
        return second == field_Month ? dateOrder_DMY : dateOrder_DYM;
    if (first == field_Month)
        return second == field_Day ? dateOrder_MDY : dateOrder_MYD;
    return second == field_Day ? dateOrder_YDM : dateOrder_YMD;
}

// From the first character and the next character that names another
// field; a format that does not start with a field keeps month, day, year.
SInt16 DateOrderOfFormat(std::string_view format)
{
    const EDateField first = format.empty() ? field_None : FieldOf(format.front());
    if (first == field_None)
        return dateOrder_MDY;
    for (unsigned char c : format.substr(1)) {
        const EDateField field = FieldOf(c);
        if (field != field_None && field != first)
            return OrderOfFields(first, field);
    }
    return dateOrder_MDY;
}

} // namespace

TInternationalSettings::TInternationalSettings()
{
    const TRegistryKeyReader reader(kInternationalKey);
    ReadFrom(reader);
}

TInternationalSettings::TInternationalSettings(const TSettingsReader& reader)
{
    ReadFrom(reader);
}

void TInternationalSettings::ReadFrom(const TSettingsReader& reader)
{
    const SInt32 status = reader.OpenStatus();
    SignalIfNot_(status == 0L);
    if (status != 0)
        return;
    ReadText(reader, "sTime", fTimeSeparator);
    ReadText(reader, "s1159", fAMText);
    ReadText(reader, "s2359", fPMText);
    SInt32 number;
    if (ReadNumber(reader, "iTime", number))
        fClockMode = number == 1 ? 0 : -1;
    if (ReadNumber(reader, "iTLZero", number))
        fHourLeadingZero = number != 0 ? 1 : 0;
    ReadText(reader, "sDate", fDateSeparator);
    LString255 shortDate;
    if (ReadText(reader, "sShortDate", shortDate))
        TakeShortDateFormat(shortDate);
}

void TInternationalSettings::TakeShortDateFormat(const LString& format)
{
    const std::string_view text(reinterpret_cast<const char*>(format.ConstTextPtr()),
                                format.Length());
    fDayLeadingZero = text.find("dd") != std::string_view::npos ? 1 : 0;
    fMonthLeadingZero = text.find("MM") != std::string_view::npos ? 1 : 0;
    fDateOrder = DateOrderOfFormat(text);
}

const TInternationalSettings& InternationalSettings()
{
    static const TInternationalSettings settings;
    return settings;
}
