// Number fields and the instant field in a real window: typed keys arrive
// as Win32 messages; invalid input gives way to the last valid value, the
// integer field keeps to its range, the float field reads its text
// tolerantly and shows its decimal places, and every change is announced.
#include "assertion_recorder.h"
#include "widget_window_fixture.h"

#include "toolkit/CInstantField.h"
#include "toolkit/CNumberField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives a float field, an integer field and an instant field in one window and checks their text,
// beeps and announcements. SetUp finds the two number fields by ID. The tests then make a field
// the target, type through fKeys or set a value in code, and compare FieldText with what should
// show. fTop stands above the fields: it becomes the target when a field is left, and it records
// the keys that the fields pass up.
constexpr SInt32 kFloatID = FourCharCode("Flt ");
constexpr SInt32 kFloatMessage = 2102;
constexpr SInt32 kIntegerID = FourCharCode("Int ");
constexpr SInt32 kInstantID = FourCharCode("Inst");

class NumberFieldWindow : public TWidgetWindowTest {
protected:
    void SetUp() override
    {
        TWidgetWindowTest::SetUp();
        // Off by default; the Tab and Return test turns it on to collect the keys that reach the
        // top.
        fTop.takeKeys = false;
        fFloat = Find<CFloatField>(kFloatID);
        fInteger = Find<CIntegerField>(kIntegerID);
        // A fatal failure in SetUp keeps the test body from running, so the tests use both
        // pointers without checking them again.
        ASSERT_NE(fFloat, nullptr);
        ASSERT_NE(fInteger, nullptr);
    }

    // Makes the field the target with all its text selected.
    static void Target(LEditField* field)
    {
        LCommander::ChangeTarget(field);
        // With everything selected, the next key replaces the text. Typing "0" over a shown "5"
        // gives "0", not "50" or "05".
        field->SelectAll();
    }

    CFloatField* fFloat = nullptr;
    CIntegerField* fInteger = nullptr;
};

// --- The float field -----------------------------------------------------------------

TEST_F(NumberFieldWindow, TheRecordBuildsTheFieldsWithTheirRangesAndFilters)
{
    EXPECT_EQ(FieldText(fFloat), "1.5");   // the record's text as it stands
    EXPECT_EQ(fFloat->GetDecimalPlacesForTesting(), 2);
    EXPECT_EQ(fFloat->GetValueMessage(), kFloatMessage);
    EXPECT_EQ(fFloat->GetKeyFilterForTesting(), &FloatKeyFilter);
    EXPECT_EQ(fFloat->GetLastValidNumberForTesting(), 1.5);

    EXPECT_EQ(FieldText(fInteger), "5");
    EXPECT_EQ(std::make_pair(fInteger->GetMinimum(), fInteger->GetMaximum()), std::make_pair(1, 10));
    EXPECT_NE(Find<CInstantField>(kInstantID), nullptr);
}

TEST_F(NumberFieldWindow, LeavingTheFieldShowsItsDecimalPlacesAndAnnouncesIt)
{
    fFloat->AddReceiver(&fHeard);
    Target(fFloat);
    // Drops whatever was heard while the field became the target, so what follows comes from
    // leaving it.
    fHeard.Clear();
    LCommander::ChangeTarget(&fTop);
    EXPECT_EQ(FieldText(fFloat), "1.50");
    // Must be fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(fHeard.parameters.empty());
    EXPECT_EQ(fHeard.heard.back().first, kFloatMessage);
    EXPECT_EQ(fHeard.parameters.back(), static_cast<void*>(fFloat));
}

TEST_F(NumberFieldWindow, GetFieldNumberReadsTolerantlyAndRestoresTheLastValidNumber)
{
    struct Case {
        const char* text;
        double number;
        int beeps;
        const char* shown;
    };
    const Case cases[] = {
        {"12.5", 12.5, 0, "12.5"},
        {"  7 ", 7.0, 0, "  7 "},   // blanks around the number
        {"-0.25", -0.25, 0, "-0.25"},
        {"", 0.0, 0, ""},
        {".", 0.0, 0, "."},         // a number being started
        {"-", 4.25, 1, "4.25"},
        {"1-", 4.25, 1, "4.25"},
        {"1.2.3", 4.25, 1, "4.25"},
        {"abc", 4.25, 1, "4.25"},
    };
    TestSupport::AssertionCollector assertions;
    for (const Case& c : cases) {
        // Gives each case the same number to fall back on, whatever the case before it left
        // behind.
        fFloat->SetFieldNumber(4.25);
        fFloat->SetDescriptor(Pascal(c.text).AsStringPtr());
        // Comes after the text is set, so that only beeps from GetFieldNumber count.
        fKeys.ResetBeeps();
        // Exact comparison of doubles works here because 12.5, 7, -0.25 and 4.25 all have exact
        // binary forms.
        EXPECT_EQ(fFloat->GetFieldNumber(), c.number) << '"' << c.text << '"';
        EXPECT_EQ(fKeys.Beeps(), c.beeps) << '"' << c.text << '"';
        // Checked after GetFieldNumber, since that call is what puts "4.25" in place of unreadable
        // text.
        EXPECT_EQ(FieldText(fFloat), c.shown) << '"' << c.text << '"';
    }
    EXPECT_EQ(assertions.Count(), 0u);
}

// --- The integer field ---------------------------------------------------------------

TEST_F(NumberFieldWindow, AnIntegerFieldPullsTypedNumbersIntoItsRange)
{
    Target(fInteger);
    fKeys.Type("0");
    EXPECT_EQ(FieldText(fInteger), "1");
    // Without this the 1 would stay in front of the typed digits. As it is, 9 is within range and
    // 99 is then cut to 10.
    fInteger->SelectAll();
    fKeys.Type("99");
    EXPECT_EQ(FieldText(fInteger), "10");
    // Typed numbers are pulled into range silently, whereas SetValue beeps on a number outside it.
    EXPECT_EQ(fKeys.Beeps(), 0);
}

TEST_F(NumberFieldWindow, AnIntegerOutsideTheRangeShowsTheLastValidValueWithABeep)
{
    Target(fInteger);   // remembers 5, the value it shows
    // The typed 8 does not become the value to fall back on: the refused 11 below brings back 5.
    fKeys.Type("8");
    struct Case {
        SInt32 value;
        const char* shown;
        int beeps;
    };
    // The refused values come first, while 5 is still the remembered value. The accepted 10 and 1
    // show that both ends belong to the range.
    const Case cases[] = {{11, "5", 1}, {0, "5", 1}, {10, "10", 0}, {1, "1", 0}};
    for (const Case& c : cases) {
        fKeys.ResetBeeps();
        fInteger->SetValue(c.value);
        EXPECT_EQ(FieldText(fInteger), c.shown) << c.value;
        EXPECT_EQ(fKeys.Beeps(), c.beeps) << c.value;
    }
}

// --- Keys that leave the field, and announcements ---------------------------------------

TEST_F(NumberFieldWindow, TabAndReturnGoUpTheChainAndLeaveTheTextAlone)
{
    fTop.takeKeys = true;
    // The casts give both list entries one type, which the loop needs to deduce its list.
    for (LEditField* field : {static_cast<LEditField*>(fFloat), static_cast<LEditField*>(fInteger)}) {
        Target(field);
        const std::string before = FieldText(field);
        fTop.keys.clear();
        fKeys.Press(VK_TAB);
        fKeys.Press(VK_RETURN);
        // 9 and 13 are the character codes of Tab and Return, in the order pressed.
        EXPECT_EQ(fTop.keys, (std::vector<UInt8>{9, 13}));
        EXPECT_EQ(FieldText(field), before);
    }
}

TEST_F(NumberFieldWindow, EveryChangeOfTheTextIsAnnouncedWithTheField)
{
    struct Case {
        LEditField* field;
        SInt32 message;
    };
    auto* instant = Find<CInstantField>(kInstantID);
    ASSERT_NE(instant, nullptr);
    const Case cases[] = {{instant, kInstantID}, {fFloat, kFloatMessage}, {fInteger, 2103}};
    for (const Case& c : cases) {
        auto* sender = dynamic_cast<LSender*>(c.field);
        ASSERT_NE(sender, nullptr);
        Target(c.field);
        // Replaces the selected text before the recorder listens, so that only the change made by
        // "4" is heard.
        fKeys.Type("3");
        TMessageRecorder heard;
        sender->AddReceiver(&heard);
        fKeys.Type("4");
        ASSERT_FALSE(heard.heard.empty()) << c.message;
        // Leaves the number of announcements open but checks each one. In the integer field, "4"
        // makes 34, which the range of 1 to 10 does not allow.
        for (std::size_t i = 0; i < heard.heard.size(); ++i) {
            EXPECT_EQ(heard.heard[i].first, c.message);
            EXPECT_EQ(heard.parameters[i], static_cast<void*>(c.field));
        }
        // A key that changes nothing is not announced.
        heard.Clear();
        fKeys.Press(VK_LEFT);
        EXPECT_TRUE(heard.heard.empty()) << c.message;
        // The recorder is local to this round while the field lives on, so it must be taken off
        // before it goes out of scope.
        sender->RemoveReceiver(&heard);
    }
}

} // namespace
