// Regional settings from a table of registry values, and from the registry.
#include "core/TInternationalSettings.h"
#include "core/w_TRegistryKeyReader.h"

#include "captured_assertions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// One row of the fake registry key. The bytes sit in a std::string because its length is counted,
// so a row can hold zeros in the middle, no bytes at all, or a text without its end.
struct Value {
    std::string name;
    UInt32 type;
    std::string bytes;   // as stored, terminating zero included when there is one
};

Value Text(const std::string& name, const std::string& text)
{
    // The zero is added as a counted character: Text("iTime", "1") holds two bytes and
    // Text("s1159", "") holds one, which differs from a value of size 0.
    return {name, REG_SZ, text + std::string(1, '\0')};
}

Value Number(const std::string& name, UInt32 number)
{
    // Takes the number's bytes as they lie in memory; on little-endian Windows 1 becomes 01 00 00
    // 00, the layout of a REG_DWORD.
    return {name, REG_DWORD, std::string(reinterpret_cast<const char*>(&number), 4)};
}

class TableReader : public TSettingsReader {
public:
    explicit TableReader(std::vector<Value> values, SInt32 openStatus = 0)
        : fValues(std::move(values)), fOpenStatus(openStatus)
    {
    }

    SInt32 OpenStatus() const override { return fOpenStatus; }

    // Keeps to the size rules of RegQueryValueEx: size comes in as the room in data and goes out
    // as the stored size. A value that does not fit gives ERROR_MORE_DATA and leaves data alone.
    SInt32 QueryValue(const char* name, UInt32& type, UInt8* data, UInt32& size) const override
    {
        ++fQueries;
        for (const Value& value : fValues) {
            // The match is exact, case included, while the registry itself ignores case, so a row
            // must spell its name just as the settings ask for it.
            if (value.name != name)
                continue;
            type = value.type;
            // Saved first, because the next statement overwrites the caller's room with the stored
            // size.
            const UInt32 capacity = size;
            size = UInt32(value.bytes.size());
            if (size > capacity)
                return ERROR_MORE_DATA;
            std::memcpy(data, value.bytes.data(), size);
            return ERROR_SUCCESS;
        }
        return ERROR_FILE_NOT_FOUND;
    }

    // Mutable because QueryValue is const. Misses count as well as hits.
    mutable int fQueries = 0;

private:
    std::vector<Value> fValues;
    SInt32 fOpenStatus;
};

std::string TextOf(const LString& text)
{
    // Built from pointer and length, so the result does not depend on a terminating zero.
    return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
}

// What must come out when no value could be used. ClockMode() is -1 for the twelve-hour clock and
// 0 for the twenty-four-hour one.
void ExpectDefaults(const TInternationalSettings& s)
{
    EXPECT_EQ(TextOf(s.AMText()), "AM");
    EXPECT_EQ(TextOf(s.PMText()), "PM");
    EXPECT_EQ(TextOf(s.DateSeparator()), "/");
    EXPECT_EQ(TextOf(s.TimeSeparator()), ":");
    EXPECT_EQ(s.ClockMode(), -1);
    EXPECT_FALSE(s.DayLeadingZero());
    EXPECT_FALSE(s.MonthLeadingZero());
    EXPECT_FALSE(s.HourLeadingZero());
    EXPECT_TRUE(s.MinuteLeadingZero());
    EXPECT_TRUE(s.SecondLeadingZero());
    EXPECT_EQ(s.DateOrder(), dateOrder_MDY);
}

} // namespace

TEST(InternationalSettings, AKeyThatWillNotOpenIsReportedAndGivesTheDefaults)
{
    TestSupport::CapturedAssertions assertions;
    // Both rows differ from the defaults, so a constructor that read them in spite of the failed
    // status would be caught by ExpectDefaults as well as by the query count.
    TableReader reader({Text("sTime", "."), Text("sShortDate", "dd.MM.yyyy")},
                       ERROR_FILE_NOT_FOUND);
    TInternationalSettings settings(reader);
    ExpectDefaults(settings);
    EXPECT_EQ(reader.fQueries, 0);
    // Stops the test here when nothing was captured, since the next line reads element 0.
    ASSERT_EQ(assertions.All().size(), 1u);
    EXPECT_EQ(assertions.All()[0], "!(status == 0L)");
}

TEST(InternationalSettings, AnEmptyKeyGivesTheDefaultsQuietly)
{
    TestSupport::CapturedAssertions assertions;
    TableReader reader({});
    ExpectDefaults(TInternationalSettings(reader));
    // A missing value is an ordinary case and falls back silently; only a key that will not open
    // is reported.
    EXPECT_TRUE(assertions.All().empty());
}

// As Windows stores them: every value a text, the numeric ones too.
TEST(InternationalSettings, ATwentyFourHourEuropeanSetting)
{
    TableReader reader({Text("sTime", "."), Text("s1159", ""), Text("s2359", ""),
                        Text("iTime", "1"), Text("iTLZero", "1"), Text("sDate", "."),
                        Text("sShortDate", "dd.MM.yyyy")});
    TInternationalSettings s(reader);
    EXPECT_EQ(TextOf(s.TimeSeparator()), ".");
    EXPECT_EQ(TextOf(s.AMText()), "");   // an empty value is an empty text
    EXPECT_EQ(TextOf(s.PMText()), "");
    EXPECT_EQ(TextOf(s.DateSeparator()), ".");
    EXPECT_EQ(s.ClockMode(), 0);
    EXPECT_TRUE(s.HourLeadingZero());
    EXPECT_TRUE(s.DayLeadingZero());
    EXPECT_TRUE(s.MonthLeadingZero());
    EXPECT_EQ(s.DateOrder(), dateOrder_DMY);
    // No row sets the minute and second zeros; they stay true as in the defaults.
    EXPECT_TRUE(s.MinuteLeadingZero());
    EXPECT_TRUE(s.SecondLeadingZero());
}

TEST(InternationalSettings, AUnitedStatesSetting)
{
    TableReader reader({Text("sTime", ":"), Text("s1159", "am"), Text("s2359", "pm"),
                        Text("iTime", "0"), Text("iTLZero", "0"), Text("sDate", "/"),
                        Text("sShortDate", "M/d/yyyy")});
    TInternationalSettings s(reader);
    EXPECT_EQ(TextOf(s.AMText()), "am");
    EXPECT_EQ(TextOf(s.PMText()), "pm");
    EXPECT_EQ(s.ClockMode(), -1);
    EXPECT_FALSE(s.HourLeadingZero());
    EXPECT_FALSE(s.DayLeadingZero());
    EXPECT_FALSE(s.MonthLeadingZero());
    EXPECT_EQ(s.DateOrder(), dateOrder_MDY);
}

TEST(InternationalSettings, DateOrderAndLeadingZerosFromTheShortDateFormat)
{
    // Order and leading zeros are judged apart. "dd" has no second field, so the order falls back
    // to MDY, yet its doubled d still gives a day zero. In "ddd, MMMM d, yyyy" the longer runs
    // count as doubled too, although the later d stands alone.
    const struct {
        const char* format;
        SInt16 order;
        bool dayZero;
        bool monthZero;
    } cases[] = {
        {"dd.MM.yyyy", dateOrder_DMY, true, true},
        {"M/d/yyyy", dateOrder_MDY, false, false},
        {"yyyy-MM-dd", dateOrder_YMD, true, true},
        {"MM/yy/dd", dateOrder_MYD, true, true},
        {"d/yyyy/M", dateOrder_DYM, false, false},
        {"yy/dd/MM", dateOrder_YDM, true, true},
        {"y.M.d", dateOrder_YMD, false, false},
        {"ddd, MMMM d, yyyy", dateOrder_DMY, true, true},
        {"D.m.Y", dateOrder_DMY, false, false},     // field letters in either case
        {"dd", dateOrder_MDY, true, false},         // no second field
        {"'x' dd.MM.yy", dateOrder_MDY, true, true}, // not starting with a field
        {"", dateOrder_MDY, false, false},
    };
    for (const auto& c : cases) {
        TableReader reader({Text("sShortDate", c.format)});
        TInternationalSettings s(reader);
        EXPECT_EQ(s.DateOrder(), c.order) << c.format;
        EXPECT_EQ(s.DayLeadingZero(), c.dayZero) << c.format;
        EXPECT_EQ(s.MonthLeadingZero(), c.monthZero) << c.format;
    }
}

TEST(InternationalSettings, NumbersAsDwordsOrDecimalTexts)
{
    // Only 1 selects the twenty-four-hour clock, so 2 gives -1 like 0 does, while any non-zero
    // iTLZero in the table, 7 or -1, turns the hour zero on. The binary row passes its length
    // because a plain C string would end at the first zero byte.
    const struct {
        Value iTime;
        Value iTLZero;
        SInt8 clockMode;
        bool hourZero;
    } cases[] = {
        {Number("iTime", 1), Number("iTLZero", 1), 0, true},
        {Number("iTime", 0), Number("iTLZero", 0), -1, false},
        {Number("iTime", 2), Number("iTLZero", 7), -1, true},
        {Text("iTime", "1"), Text("iTLZero", "1"), 0, true},
        {Text("iTime", "x"), Text("iTLZero", "yes"), -1, false},   // not numbers: defaults
        {Text("iTime", ""), Text("iTLZero", "-1"), -1, true},
        {Value{"iTime", REG_BINARY, std::string("\1\0\0\0", 4)},
         Value{"iTLZero", REG_DWORD, std::string("\1", 1)}, -1, false},   // odd types or sizes
    };
    for (const auto& c : cases) {
        TableReader reader({c.iTime, c.iTLZero});
        TInternationalSettings s(reader);
        EXPECT_EQ(s.ClockMode(), c.clockMode) << c.iTime.bytes;
        EXPECT_EQ(s.HourLeadingZero(), c.hourZero) << c.iTLZero.bytes;
    }
}

TEST(InternationalSettings, TextsTakenOnlyWhenTheyAreWholeTexts)
{
    // With its zero the longest text takes 255 bytes and the next one 256, so the two rows stand
    // on either side of the limit.
    const std::string longest(254, 'a');
    const std::string tooLong(255, 'b');
    const struct {
        Value value;
        std::string amText;
    } cases[] = {
        {Text("s1159", "vorm."), "vorm."},
        {Text("s1159", longest), longest},
        {Text("s1159", tooLong), "AM"},                      // longer than the buffer
        {Value{"s1159", REG_SZ, ""}, "AM"},                  // reported size 0
        {Value{"s1159", REG_SZ, "a.m."}, "a.m."},            // stored without its zero
        {Value{"s1159", REG_SZ, std::string("x\0y\0", 4)}, "x"},
        {Number("s1159", 65), "AM"},                         // not a text
        {Value{"s1159", REG_EXPAND_SZ, std::string("zz\0", 3)}, "AM"},
    };
    // A text ends at its first zero, so "x\0y\0" yields "x". A refused value leaves "AM" rather
    // than an empty text.
    for (const auto& c : cases) {
        TableReader reader({c.value});
        EXPECT_EQ(TextOf(TInternationalSettings(reader).AMText()), c.amText) << c.value.bytes;
    }
}

// Through the registry itself, on a scratch key of the current user.
TEST(InternationalSettings, ReadsTheRegistryKey)
{
    const char* path = "Software\\Corvanel Tests\\International";
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    // REG_SZ data is stored with its zero, hence the length plus one. The lambda copies the
    // handle, so it may be called only before RegCloseKey.
    auto setText = [key](const char* name, const char* text) {
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                       DWORD(std::strlen(text) + 1));
    };
    // s1159 is left out on purpose: AMText() must then be "AM" while its neighbours come from the
    // key.
    setText("sTime", "h");
    setText("s2359", "PM!");
    setText("iTime", "1");
    setText("sShortDate", "yyyy/MM/dd");
    const DWORD hourZero = 1;
    RegSetValueExA(key, "iTLZero", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&hourZero), 4);
    RegCloseKey(key);

    TestSupport::CapturedAssertions assertions;
    // The braces matter: with round brackets this line would declare a function taking a parameter
    // named path. The reader is a temporary that dies here, so the getters below must work from
    // values already read.
    TInternationalSettings s{TRegistryKeyReader(path)};
    // The inner key goes first, because RegDeleteKeyA refuses a key that still has subkeys.
    RegDeleteKeyA(HKEY_CURRENT_USER, path);
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Corvanel Tests");

    EXPECT_TRUE(assertions.All().empty());
    EXPECT_EQ(TextOf(s.TimeSeparator()), "h");
    EXPECT_EQ(TextOf(s.AMText()), "AM");
    EXPECT_EQ(TextOf(s.PMText()), "PM!");
    EXPECT_EQ(s.ClockMode(), 0);
    EXPECT_TRUE(s.HourLeadingZero());
    EXPECT_EQ(s.DateOrder(), dateOrder_YMD);
}

TEST(InternationalSettings, TheProgramsCopyIsReadOnceFromTheUsersKey)
{
    TestSupport::CapturedAssertions assertions;
    const TInternationalSettings& first = InternationalSettings();
    // The same address both times shows that callers share one object.
    EXPECT_EQ(&InternationalSettings(), &first);
    EXPECT_TRUE(assertions.All().empty());   // the key opened
}

TEST(InternationalSettings, AMissingRegistryKeyIsReported)
{
    TestSupport::CapturedAssertions assertions;
    TInternationalSettings s{TRegistryKeyReader("Software\\Corvanel Tests\\No Such Key")};
    ExpectDefaults(s);
    EXPECT_EQ(assertions.All().size(), 1u);
}
