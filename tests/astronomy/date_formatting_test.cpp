// Dates and times formatted by the regional settings.
#include "astronomy/DateFormatting.h"

#include "core/LString.h"
#include "core/TInternationalSettings.h"
#include "time_test_support.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <map>
#include <string>

using TimeTestSupport::DataFolderResources;

namespace {

// Registry values given as texts.
class FakeSettings : public TSettingsReader {
public:
    explicit FakeSettings(std::map<std::string, std::string> values) : fValues(std::move(values)) {}
    SInt32 OpenStatus() const override { return 0; }
    // Answers in the manner of RegQueryValueEx: size comes in as the room in data and goes out as
    // the bytes the text takes. A name missing from the map returns ERROR_FILE_NOT_FOUND and
    // leaves type, data and size as they were.
    SInt32 QueryValue(const char* name, UInt32& type, UInt8* data, UInt32& size) const override
    {
        const auto found = fValues.find(name);
        if (found == fValues.end())
            return ERROR_FILE_NOT_FOUND;
        // The closing null counts, so "AM" needs 3 bytes and "0" needs 2.
        const UInt32 needed = UInt32(found->second.size() + 1);
        type = kSettingText;
        // Too little room writes nothing to data but hands back the needed size, so that a caller
        // can ask again with a larger buffer.
        if (size < needed) {
            size = needed;
            return ERROR_MORE_DATA;
        }
        std::memcpy(data, found->second.c_str(), needed);
        size = needed;
        return 0;
    }

private:
    std::map<std::string, std::string> fValues;
};

// The 12-hour clock without leading zeros, month first (US conventions).
const FakeSettings kUnitedStates({{"iTime", "0"}, {"iTLZero", "0"}, {"sTime", ":"},
                                  {"s1159", "AM"}, {"s2359", "PM"}, {"sShortDate", "M/d/yyyy"}});
// The 24-hour clock with leading zeros, day first.
const FakeSettings kGermany({{"iTime", "1"}, {"iTLZero", "1"}, {"sTime", ":"},
                             {"sShortDate", "dd.MM.yyyy"}});

std::string Text(const LString& text)
{
    // The length bounds the copy, so no closing null is needed.
    return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
}

struct Formatted {
    std::string date, time;
};

// Reads the settings anew for each call, so one test can switch between readers without carrying
// anything over.
Formatted Format(const TSettingsReader& reader, const CalendarDate& date, bool hideSeconds = false,
                 bool universal = false)
{
    const TInternationalSettings settings(reader);
    LString255 dateText, timeText;
    FormatDateAndTime(settings, date, dateText, timeText, hideSeconds, universal);
    return {Text(dateText), Text(timeText)};
}

} // namespace

TEST(TwelveHourClock, HoursByMode)
{
    const struct {
        SInt16 hour;
        SInt8 mode;
        SInt16 shown;
        Boolean am;
    } cases[] = {
        {0, -1, 12, true},   // midnight is 12 AM
        {11, -1, 11, true},
        {12, -1, 12, false}, // noon is 12 PM
        {13, -1, 1, false},
        {23, -1, 11, false},
        {0, 1, 0, true},     // mode 1 counts 0 to 11
        {12, 1, 0, false},
        {13, 1, 1, false},
    };
    for (const auto& c : cases) {
        // Starts at the opposite of the expected flag, so a call that fails to write it is caught.
        Boolean am = !c.am;
        EXPECT_EQ(ToTwelveHourClock(c.hour, c.mode, am), c.shown) << c.hour << " " << int(c.mode);
        EXPECT_EQ(am, c.am) << c.hour << " " << int(c.mode);
    }
    // 7 is neither true nor false, so any write to the flag shows. Mode 0 must leave both the hour
    // and the flag alone.
    Boolean untouched = 7;
    EXPECT_EQ(ToTwelveHourClock(23, 0, untouched), 23);
    EXPECT_EQ(untouched, 7);
}

TEST(DateFormatting, ClockAndOrderFollowTheSettings)
{
    const CalendarDate morning{2024, 3, 9, 7, 5, 3};
    // Only the hour loses its leading zero here; minutes and seconds keep two digits.
    EXPECT_EQ(Format(kUnitedStates, morning).time, "7:05:03 AM");
    EXPECT_EQ(Format(kUnitedStates, morning).date, "3.9.2024");   // always "." between the fields
    EXPECT_EQ(Format(kGermany, morning).time, "07:05:03");
    EXPECT_EQ(Format(kGermany, morning).date, "09.03.2024");

    EXPECT_EQ(Format(kUnitedStates, {2024, 3, 9, 0, 30, 0}).time, "12:30:00 AM");
    EXPECT_EQ(Format(kUnitedStates, {2024, 3, 9, 12, 30, 0}).time, "12:30:00 PM");

    // Every setting but the date order is missing from this reader, so only the date is compared.
    const FakeSettings yearFirst(std::map<std::string, std::string>{{"sShortDate", "yyyy-MM-dd"}});
    EXPECT_EQ(Format(yearFirst, morning).date, "2024.03.09");
}

TEST(DateFormatting, HidingSecondsRoundsTheMinuteButNotTheHour)
{
    // 30 seconds round up and 29 down. At 10:59:45 the minute stays 59, since rounding up would
    // have to carry into the hour.
    EXPECT_EQ(Format(kGermany, {2024, 3, 9, 10, 14, 30}, true).time, "10:15");
    EXPECT_EQ(Format(kGermany, {2024, 3, 9, 10, 14, 29}, true).time, "10:14");
    EXPECT_EQ(Format(kGermany, {2024, 3, 9, 10, 59, 45}, true).time, "10:59");
    EXPECT_EQ(Format(kUnitedStates, {2024, 3, 9, 22, 4, 50}, true).time, "10:05 PM");
}

TEST(DateFormatting, UniversalFormIsTheTwentyFourHourClock)
{
    DataFolderResources resources;
    // The universal mark (string list 10021 item 3) is empty in our texts.
    EXPECT_EQ(Format(kUnitedStates, {2024, 3, 9, 7, 5, 3}, false, true).time, "07:05:03");
    // Both flags together: the 3 seconds round down, and the 24-hour form overrides the reader's
    // AM/PM clock.
    EXPECT_EQ(Format(kUnitedStates, {2024, 3, 9, 19, 5, 3}, true, true).time, "19:05");
}

TEST(DateFormatting, YearsBeforeChristCarryTheirMark)
{
    DataFolderResources resources;
    // The year is stored negative and shown as its absolute value, with the mark after the whole
    // date even when the year comes last.
    EXPECT_EQ(Format(kGermany, {-44, 3, 15, 12, 0, 0}).date, "15.03.44 BC");
    EXPECT_EQ(Format(kUnitedStates, {-44, 3, 15, 12, 0, 0}).date, "3.15.44 BC");
    // Year 1 gets neither a mark nor padding, although the pattern has yyyy.
    EXPECT_EQ(Format(kUnitedStates, {1, 1, 1, 0, 0, 0}).date, "1.1.1");
}
