// The date and time view and the step view of the time floater in a real
// window, on a situation on the Earth: the fields' places and Tab order for
// each regional date order, the rules of typing and stepping each field
// (typed on a tick clock the test moves), and the one undoable action an
// editing period leaves.
#include "astronomy/TFlowingTime.h"
#include "astronomy/TPlanetNode.h"
#include "astronomy/TLocation.h"
#include "astronomy/TPlanetLocation.h"
#include "core/LCommander.h"
#include "core/LUndoer.h"
#include "core/TInternationalSettings.h"
#include "skyview/TSituation.h"
#include "skyview/sky_window_fixture.h"
#include "skyview/TSituationActions.h"
#include "support/data_folder.h"
#include "support/open_test_layouts.h"
#include "support/tick_clock.h"
#include "support/window_shell.h"
#include "toolbox/TbEventRecord.h"
#include "toolbox/TbEvents.h"
#include "toolbox/TbResources.h"
#include "toolbox/TbTime.h"
#include "toolkit/CBevelButton.h"
#include "toolkit/LWindow.h"
#include "toolwindows/TDateTimeView.h"
#include "toolwindows/TTimeStepView.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr SInt16 kTestWindowID = 1999;   // a plain 300 by 200 window of the test layouts


// Regional settings as the registry would give them.
class TSettingsTable : public TSettingsReader {
public:
    // The names and texts follow the Windows regional settings, where iTime "0" means the 12-hour
    // clock and "1" the 24-hour clock.
    TSettingsTable(const std::string& shortDate, Boolean twelveHours)
        : fValues{{"sShortDate", shortDate}, {"sDate", "/"}, {"sTime", ":"},
                  {"iTime", twelveHours ? "0" : "1"}, {"s1159", "AM"}, {"s2359", "PM"}}
    {
    }
    SInt32 OpenStatus() const override { return 0; }
    // Keeps the registry's contract for sizes: size comes in as the capacity of data and goes out
    // as the bytes needed, the closing zero included. "M/d/yyyy" needs 9, so a buffer of 8 gets
    // ERROR_MORE_DATA, size 9 and no text.
    SInt32 QueryValue(const char* name, UInt32& type, UInt8* data, UInt32& size) const override
    {
        for (const auto& [key, text] : fValues) {
            if (key != name)
                continue;
            type = kSettingText;
            const UInt32 capacity = size;
            // Set before the capacity check, so that a caller with too small a buffer still learns
            // the size to ask for.
            size = UInt32(text.size() + 1);
            if (size > capacity)
                return ERROR_MORE_DATA;
            std::memcpy(data, text.c_str(), size);
            return ERROR_SUCCESS;
        }
        return ERROR_FILE_NOT_FOUND;
    }

private:
    std::vector<std::pair<std::string, std::string>> fValues;
};

// Notes every action the situation submits; its undoer keeps them.
class TActionLog : public LAddOn {
public:
    TActionLog() : LAddOn(msg_PostAction, true) {}
    void React(SInt32, void* parameter) override
    {
        // The cast from void* is unchecked; it holds because the add-on is registered for
        // msg_PostAction, whose parameter is the action. The log just borrows the pointer and must
        // not delete it.
        fActions.push_back(static_cast<LUndoableAction*>(parameter));
    }
    std::vector<LUndoableAction*> fActions;
};

EventRecord Key(UInt8 character)
{
    // The braces zero the remaining members, so the key arrives without modifiers.
    EventRecord event{};
    event.kind = keyDown;
    event.message = character;
    return event;
}

// The default of noon lets cases that concern the date alone leave out the time; the comparison
// still covers it, so an edit that disturbs the hour fails.
CalendarDate Date(SInt16 year, SInt16 month, SInt16 day, SInt16 hour = 12, SInt16 minute = 0)
{
    return CalendarDate{year, month, day, hour, minute, 0};
}

// Holds one situation on the Earth and one window for each test. The tests put the clock on a
// known local date, drive the fields through the current target as a user would, and read the
// result back from the location, not from the fields.
class TimeViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::PrepareWindowShell();
        // Remembered before the two files are opened, so that TearDown can make it current again
        // once both are closed.
        fSavedFile = TbCurrentResourceFile();
        FileSpec spec{};
        ASSERT_EQ(TestSupport::MakeDataFolderResourceSpec(&spec), noErr);
        fData = TbOpenResourceFile(&spec, 1);
        ASSERT_NE(fData, -1);
        fLayouts = TestSupport::OpenTestLayouts();
        ASSERT_NE(fLayouts, -1);
        LCommander::SetTargetCommander(nullptr);
        // The host is in place before the situation is made and is taken away after the situation
        // is gone, so the situation lives entirely within the host's time.
        gPlanetHost = &fHost;
        fSituation = std::make_unique<TSituation>();
        // The log listens from before the location is set. The tests count its entries from zero,
        // so neither this set-up nor setting the clock may post an action.
        fLog = new TActionLog;
        fSituation->AddAddOn(fLog);
        fSituation->SetLocation(new TPlanetLocation(nullptr, kEarthID));
        fWindow = new LWindow(kTestWindowID, windAttr_AcceptsClicks, &fApplication);
        // The views' clocks are local time on the Earth; the tests set it
        // on the location's own clock.
        ASSERT_TRUE(Location()->GetDaylightSavingOption(nullptr));
        // Switched off after checking that the location offers it, so that the hours the tests set
        // and read carry no daylight-saving shift.
        Location()->SetDaylightSaving(false);
    }
    void TearDown() override
    {
        // The order matters: the target is dropped first, since it may be a field about to be
        // deleted, then the window goes, and then the situation its views were given.
        LCommander::SetTargetCommander(nullptr);
        delete fWindow;
        fSituation.reset();
        gPlanetHost = nullptr;
        TbCloseResourceFile(fLayouts);
        TbCloseResourceFile(fData);
        TbUseResourceFile(fSavedFile);
    }

    // Looked up at each call, so it follows the situation if its location is replaced; the
    // situation keeps ownership.
    TLocation* Location() const { return fSituation->fXLocation; }

    TDateTimeView* MakeDateView(const std::string& shortDate = "M/d/yyyy", Boolean twelveHours = false)
    {
        // The settings table is a temporary that ends with this statement, so the settings have to
        // take what they need from it while being constructed. They are held in the fixture to
        // outlive the view; a second call replaces them, which is why the loops delete the old
        // view first.
        fSettings = std::make_unique<TInternationalSettings>(TSettingsTable(shortDate, twelveHours));
        auto* view = new TDateTimeView(SPaneInfo{TDateTimeView::kPaneID, 112, 36, true, true, {}, 4, 4, 0, fWindow},
                                       SViewInfo{1, 1, 0, 0, 1, 1, 0}, &fApplication, *fSettings, nullptr);
        view->CompleteBuild();
        fWindow->ShowPane();
        // The situation is attached last, once the view's fields have been built and the window is
        // shown.
        view->SetActiveSituation(fSituation.get());
        return view;
    }

    TTimeStepView* MakeStepView()
    {
        // A top of 44 leaves a gap of 4 below the date view's place, which ends at 4 + 36 = 40.
        auto* view = new TTimeStepView(SPaneInfo{TTimeStepView::kPaneID, 112, 22, true, true, {}, 4, 44, 0, fWindow},
                                       SViewInfo{1, 1, 0, 0, 1, 1, 0}, &fApplication, nullptr);
        view->CompleteBuild();
        fWindow->ShowPane();
        view->SetActiveSituation(fSituation.get());
        return view;
    }

    void SetLocalDate(const CalendarDate& date)
    {
        // Sets the location's clock directly, past the fields, so it opens no editing period. A
        // test that goes on to edit calls LoadFieldValues so that the fields start from this date.
        Location()->SetLocalCalendarDate(date, false);
    }

    CalendarDate LocalDate() const
    {
        CalendarDate date{};
        Location()->GetLocalCalendarDate(date);
        return date;
    }

    // Keys typed one after another, within the typing pause.
    static void Type(const std::string& keys)
    {
        // The target is asked for anew at each character because Tab and Return move it: in "3\t"
        // the keys after the Tab belong to the next field. The test clock stands still meanwhile,
        // so the digits join into one number.
        for (char c : keys)
            LCommander::GetTarget()->DispatchKey(Key(UInt8(c)));
    }

    // The same, where '^' steps up and 'v' down.
    static void TypeOrStep(const std::string& keys)
    {
        // Steps are sent as commands, not as keys, which means the characters '^' and 'v' cannot
        // themselves be typed through here.
        for (char c : keys) {
            if (c == '^')
                LCommander::GetTarget()->HandleCommand(cmd_FloaterFieldUp, nullptr);
            else if (c == 'v')
                LCommander::GetTarget()->HandleCommand(cmd_FloaterFieldDown, nullptr);
            else
                Type(std::string(1, c));
        }
    }

    // Declared first, so the test clock is constructed before the other members and destroyed
    // after them.
    TestSupport::TTestTickClock fClock;
    // The top of the command chain and the place the target is sent to when a test wants to end an
    // editing period.
    LCommander fApplication{nullptr};
    SkyViewTests::TSunlitHost fHost;
    std::unique_ptr<TSituation> fSituation;
    std::unique_ptr<TInternationalSettings> fSettings;
    TActionLog* fLog = nullptr;
    // Owned here as a raw pointer and deleted by TearDown, ahead of the situation and of the
    // commander it was built on.
    LWindow* fWindow = nullptr;
    SInt16 fSavedFile = 0;
    SInt16 fData = -1;
    SInt16 fLayouts = -1;
};

std::string DateText(const CalendarDate& d)
{
    // The separators keep different dates apart, as 1-11 and 11-1. SameDate relies on this, and
    // failure messages print the same text.
    return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day) + " " +
           std::to_string(d.hour) + ":" + std::to_string(d.minute) + ":" + std::to_string(d.second);
}

bool SameDate(const CalendarDate& a, const CalendarDate& b)
{
    return DateText(a) == DateText(b);
}

// Fields by pane ID, left to right, and then by Tab.
TEST_F(TimeViews, EachDateOrderPlacesTheDateFieldsAndTabVisitsThemInThatOrder)
{
    // The year and the era travel as a pair in each order below, with the era directly to the
    // right of the year.
    const SInt32 Y = FourCharCode("Year"), E = FourCharCode("BCAD"), M = FourCharCode("Mont"),
                 D = FourCharCode("Days");
    const struct {
        const char* shortDate;
        std::vector<SInt32> order;   // the date fields, left to right
    } cases[] = {
        {"M/d/yyyy", {M, D, Y, E}}, {"d/M/yyyy", {D, M, Y, E}}, {"yyyy/M/d", {Y, E, M, D}},
        {"M/yyyy/d", {M, Y, E, D}}, {"d/yyyy/M", {D, Y, E, M}}, {"yyyy/d/M", {Y, E, D, M}},
    };
    for (const auto& c : cases) {
        TDateTimeView* view = MakeDateView(c.shortDate);
        const auto& tabs = view->GetTabOrderForTesting();
        // Four date fields, then hour, minute, second and AM/PM. The later indexes depend on this
        // count, so a mismatch stops the test.
        ASSERT_EQ(tabs.size(), 8u) << c.shortDate;
        // Frame positions are the window's; the view's own start at its
        // top-left.
        SInt32 viewLeft = 0, viewTop = 0;
        view->GetFramePosition(viewLeft, viewTop);
        // Carries the right edge of the field before. Each field must start at or beyond it, which
        // rules out overlap and a wrong order together; after the loop it is the right end of the
        // row.
        SInt32 previousRight = 0;
        for (std::size_t i = 0; i < c.order.size(); ++i) {
            const SInt32 id = tabs[i]->GetPaneID();
            EXPECT_EQ(id, c.order[i]) << c.shortDate << " slot " << i;
            SInt32 left = 0, top = 0;
            tabs[i]->GetFramePosition(left, top);
            left -= viewLeft;
            top -= viewTop;
            SInt16 width = 0, height = 0;
            tabs[i]->GetFrameDimensions(width, height);
            EXPECT_EQ(top, TDateTimeView::kDateTop);
            EXPECT_GE(left, previousRight) << c.shortDate << " slot " << i;
            previousRight = left + width;
        }
        EXPECT_EQ(previousRight, TDateTimeView::kRowRight) << c.shortDate;
        // Tab walks the same way, then through the time: hour, minute,
        // second (AM/PM is off on the 24-hour clock).
        LCommander::ChangeTarget(tabs[0]);
        // Stops at index 6, the seconds. The AM/PM field at 7 is disabled here, so the next Tab
        // has to come round to index 0.
        for (std::size_t i = 1; i < 7; ++i) {
            Type("\t");
            EXPECT_TRUE(tabs[i]->IsCurrentTarget()) << c.shortDate << " tab " << i;
        }
        Type("\t");
        EXPECT_TRUE(tabs[0]->IsCurrentTarget()) << c.shortDate << ": the disabled AM/PM is passed over";
        // Takes the target off the view's fields before the view is deleted, so that it does not
        // point into a deleted field.
        LCommander::ChangeTarget(&fApplication);
        delete view;
    }
}

TEST(TimeViewLayout, TheRowsEndAtTheSamePlaceWithTheirSeparatorsBetweenTheFields)
{
    // Era 20 wide, separators 4: year + era is 47 wide.
    const SDateRowLayout mdy = TDateTimeView::LayOutDateRow(0, 20, 4);
    EXPECT_EQ(mdy.eraLeft, 82);
    EXPECT_EQ(mdy.yearLeft, 55);
    EXPECT_EQ(mdy.dayLeft, 36);
    EXPECT_EQ(mdy.monthLeft, 17);
    EXPECT_EQ(mdy.leftSeparator, 32);
    EXPECT_EQ(mdy.rightSeparator, 51);
    const SDateRowLayout ymd = TDateTimeView::LayOutDateRow(2, 20, 4);
    EXPECT_EQ(ymd.dayLeft, 87);
    EXPECT_EQ(ymd.monthLeft, 68);
    EXPECT_EQ(ymd.yearLeft, 17);
    EXPECT_EQ(ymd.leftSeparator, 64);
    EXPECT_EQ(ymd.rightSeparator, 83);
    // The same right edge of 102 less 22 for AM/PM gives 80; each time field then takes 15 and
    // each separator 3, so the seconds start at 65 and their separator at 62.
    const STimeRowLayout time = TDateTimeView::LayOutTimeRow(22, 3);
    EXPECT_EQ(time.meridiemLeft, 80);
    EXPECT_EQ(time.secondLeft, 65);
    EXPECT_EQ(time.minuteSecondSeparator, 62);
    EXPECT_EQ(time.minuteLeft, 47);
    EXPECT_EQ(time.hourMinuteSeparator, 44);
    EXPECT_EQ(time.hourLeft, 29);
}

// One edit of one field. Start and expected are both full local times, so a case also shows what
// must stay unchanged around the edited field.
struct FieldCase {
    const char* what;
    SInt32 field;            // pane ID
    Boolean twelveHours;
    CalendarDate start;      // local time
    const char* keys;        // typed within the pause; '^' steps up, 'v' down
    CalendarDate expected;
};

TEST_F(TimeViews, FieldsTypeAndStepByTheirRules)
{
    const SInt32 year = FourCharCode("Year"), era = FourCharCode("BCAD"), month = FourCharCode("Mont"),
                 day = FourCharCode("Days"), hour = FourCharCode("Hour");
    // A digit that would make too large a number starts afresh: 13 is no month, so 3 is left. The
    // year keeps its last four digits, 20015 becoming 0015. A day of 29 is taken even in a
    // February of 28 days and carries to March 1, whereas 31 in April is refused and leaves 1.
    // Month steps clamp the day within a year, but across its end they move 30 days: December 15
    // goes to January 14. There is no year 0, so 1 and -1 are neighbours.
    const FieldCase cases[] = {
        {"four digits", year, false, Date(1999, 6, 15), "2001", Date(2001, 6, 15)},
        {"a fifth digit wraps", year, false, Date(1999, 6, 15), "20015", Date(15, 6, 15)},
        {"0 alone is 1", year, false, Date(1999, 6, 15), "0", Date(1, 6, 15)},
        {"a BC year keeps its era", year, false, Date(-44, 3, 15), "12", Date(-12, 3, 15)},
        {"up at 9999 stays", year, false, Date(9999, 6, 15), "^", Date(9999, 6, 15)},
        {"down from 1 is 1 BC", year, false, Date(1, 6, 15), "v", Date(-1, 6, 15)},
        {"up from 1 BC is 1", year, false, Date(-1, 6, 15), "^", Date(1, 6, 15)},
        {"B flips AD", era, false, Date(1999, 6, 15), "b", Date(-1999, 6, 15)},
        {"A leaves AD", era, false, Date(1999, 6, 15), "A", Date(1999, 6, 15)},
        {"a step flips", era, false, Date(-5, 6, 15), "^", Date(5, 6, 15)},
        {"1 then 3 is 3", month, false, Date(1999, 6, 15), "13", Date(1999, 3, 15)},
        {"1 then 2 is 12", month, false, Date(1999, 6, 15), "12", Date(1999, 12, 15)},
        {"to April keeps 30", month, false, Date(1999, 3, 31), "^", Date(1999, 4, 30)},
        {"to February keeps 28", month, false, Date(1999, 3, 31), "v", Date(1999, 2, 28)},
        {"past December: 30 days", month, false, Date(1999, 12, 15), "^", Date(2000, 1, 14)},
        {"before January: 30 days", month, false, Date(2000, 1, 14), "v", Date(1999, 12, 15)},
        {"3 then 1 in April is 1", day, false, Date(1999, 4, 10), "31", Date(1999, 4, 1)},
        {"2 then 9 in February", day, false, Date(1999, 2, 10), "29", Date(1999, 3, 1)},
        {"0 alone is 1", day, false, Date(1999, 4, 10), "0", Date(1999, 4, 1)},
        {"a day up carries", day, false, Date(1999, 4, 30), "^", Date(1999, 5, 1)},
        {"24 hours: 2 then 3", hour, false, Date(1999, 4, 10, 5), "23", Date(1999, 4, 10, 23)},
        {"24 hours: 2 then 5 is 5", hour, false, Date(1999, 4, 10, 5), "25", Date(1999, 4, 10, 5)},
        {"PM: 3 is 15", hour, true, Date(1999, 4, 10, 14), "3", Date(1999, 4, 10, 15)},
        {"PM: 1 then 2 is noon", hour, true, Date(1999, 4, 10, 14), "12", Date(1999, 4, 10, 12)},
        {"AM: 1 then 2 is midnight", hour, true, Date(1999, 4, 10, 9), "12", Date(1999, 4, 10, 0)},
        {"an hour down carries", hour, false, Date(1999, 4, 10, 0), "v", Date(1999, 4, 9, 23)},
    };
    for (const FieldCase& c : cases) {
        // A fresh view for each case, because the 12- or 24-hour clock comes from the settings
        // given at construction.
        TDateTimeView* view = MakeDateView("M/d/yyyy", c.twelveHours);
        SetLocalDate(c.start);
        view->LoadFieldValues();
        LPane* field = view->FindPaneWithID(c.field);
        ASSERT_NE(field, nullptr) << c.what;
        // The field is found as a pane but targeted as a commander; the cast crosses between the
        // two bases of the same object, which a static cast could not do.
        LCommander::ChangeTarget(dynamic_cast<LCommander*>(field));
        // Lets the typing pause run out, so the first digit begins a new number.
        fClock.Advance(200);
        TypeOrStep(c.keys);
        EXPECT_PRED2(SameDate, LocalDate(), c.expected) << c.what << ": " << DateText(LocalDate());
        LCommander::ChangeTarget(&fApplication);
        delete view;
    }
}

TEST_F(TimeViews, TheMeridiemFieldShowsTheHalfOfTheDayAndFlipsIt)
{
    TDateTimeView* view = MakeDateView("M/d/yyyy", true);
    SetLocalDate(Date(1999, 4, 10, 9));
    view->LoadFieldValues();
    auto& tabs = view->GetTabOrderForTesting();
    // AM/PM is last in the Tab order, whatever the order of the date fields.
    TFloaterKeyField* meridiem = tabs.back();
    EXPECT_TRUE(meridiem->IsEnabledAndShown());
    LCommander::ChangeTarget(meridiem);
    Type("a");
    EXPECT_EQ(LocalDate().hour, 9) << "A in the morning changes nothing";
    // P moves the clock by twelve hours within the same day, 9 to 21, and the step after it moves
    // 21 back to 9.
    Type("p");
    EXPECT_EQ(LocalDate().hour, 21);
    LCommander::GetTarget()->HandleCommand(cmd_FloaterFieldUp, nullptr);
    EXPECT_EQ(LocalDate().hour, 9);
    LCommander::ChangeTarget(&fApplication);
    EXPECT_TRUE(view->GetDaylightButtonForTesting()->IsShownOnScreen());

    // Away from the Earth the clock is universal time: no AM/PM and no
    // daylight saving.
    TSituation elsewhere;
    // Checks the premise: a newly made situation's location offers no daylight saving.
    ASSERT_FALSE(elsewhere.fXLocation->GetDaylightSavingOption(nullptr));
    view->SetActiveSituation(&elsewhere);
    EXPECT_TRUE(view->ShowsUniversalTime());
    EXPECT_FALSE(meridiem->IsEnabledAndShown());
    EXPECT_FALSE(view->GetDaylightButtonForTesting()->IsShownOnScreen());
    // The other situation is a local and dies at the closing brace, while the view lives until
    // TearDown, so the view has to be handed back first.
    view->SetActiveSituation(fSituation.get());
}

TEST_F(TimeViews, AnEditingPeriodIsOneActionAndNoneWhenTheDateCameBack)
{
    TDateTimeView* view = MakeDateView();
    SetLocalDate(Date(1999, 6, 15));
    // Taken from the clock itself, so that the action's stored date can be compared exactly,
    // without a round trip through the calendar.
    const double before = fSituation->fTime->GetJulianDate();
    view->LoadFieldValues();
    auto& tabs = view->GetTabOrderForTesting();   // month, day, year, era, ...
    LCommander::ChangeTarget(tabs[0]);
    fClock.Advance(200);
    // Tab moves the target within the view and keeps the editing period open; Return hands the
    // target to the application and closes it. Three edited fields therefore leave a single
    // action.
    Type("3\t");
    fClock.Advance(200);
    Type("2\t");
    fClock.Advance(200);
    Type("2001\r");
    EXPECT_PRED2(SameDate, LocalDate(), Date(2001, 3, 2));
    EXPECT_EQ(LCommander::GetTarget(), &fApplication);
    ASSERT_EQ(fLog->fActions.size(), 1u);
    auto* action = dynamic_cast<TTimeAction*>(fLog->fActions[0]);
    ASSERT_NE(action, nullptr);
    // The action carries the date from before the whole period, not from before the last field,
    // which is what lets one undo restore everything.
    EXPECT_EQ(action->fJulianDate, before);
    // One undo brings the old date back.
    fSituation->DispatchCommand(cmd_Undo, nullptr);
    EXPECT_PRED2(SameDate, LocalDate(), Date(1999, 6, 15));

    // Steps away and back: no action.
    LCommander::ChangeTarget(tabs[1]);
    // A day up and a day down cancel out. The period is judged by its net result, so the count
    // stays at 1; it also shows that the undo above posted nothing.
    LCommander::GetTarget()->HandleCommand(cmd_FloaterFieldUp, nullptr);
    LCommander::GetTarget()->HandleCommand(cmd_FloaterFieldDown, nullptr);
    Type("\r");
    EXPECT_EQ(fLog->fActions.size(), 1u);
    LCommander::ChangeTarget(&fApplication);
}

TEST_F(TimeViews, TheStepFieldsKeepTheAmountFrom1To999AndTakeTheUnitLetters)
{
    TTimeStepView* view = MakeStepView();
    // The amount keeps its last three digits: 9999 stays 999, and 1000 leaves 000, which is raised
    // to the minimum of 1. Units run from seconds up to years without wrapping, with the sidereal
    // day just below the day. Letters work in either case, as y and T show.
    const struct {
        const char* what;
        SInt32 field;
        SInt32 amount;
        TimeUnit unit;
        const char* keys;
        SInt32 expectedAmount;
        TimeUnit expectedUnit;
    } cases[] = {
        {"0 alone is 1", FourCharCode("Fact"), 5, timeUnit_Day, "0", 1, timeUnit_Day},
        {"three nines", FourCharCode("Fact"), 5, timeUnit_Day, "999", 999, timeUnit_Day},
        {"a fourth nine", FourCharCode("Fact"), 5, timeUnit_Day, "9999", 999, timeUnit_Day},
        {"1000 wraps to 1", FourCharCode("Fact"), 5, timeUnit_Day, "1000", 1, timeUnit_Day},
        {"up at 999 stays", FourCharCode("Fact"), 999, timeUnit_Day, "^", 999, timeUnit_Day},
        {"down at 1 stays", FourCharCode("Fact"), 1, timeUnit_Day, "v", 1, timeUnit_Day},
        {"y is years", FourCharCode("Kind"), 5, timeUnit_Day, "y", 5, timeUnit_Year},
        {"T is sidereal months", FourCharCode("Kind"), 5, timeUnit_Day, "T", 5, timeUnit_SiderealMonth},
        {"l is synodic months", FourCharCode("Kind"), 5, timeUnit_Day, "l", 5, timeUnit_SynodicMonth},
        {"x is refused", FourCharCode("Kind"), 5, timeUnit_Day, "x", 5, timeUnit_Day},
        {"down at seconds stays", FourCharCode("Kind"), 5, timeUnit_Second, "v", 5, timeUnit_Second},
        {"sidereal days by a step", FourCharCode("Kind"), 5, timeUnit_Day, "v", 5, timeUnit_SiderealDay},
        {"up at years stays", FourCharCode("Kind"), 5, timeUnit_Year, "^", 5, timeUnit_Year},
    };
    for (const auto& c : cases) {
        fSituation->fTime->SetTimeStep(c.amount, c.unit);
        LCommander::ChangeTarget(dynamic_cast<LCommander*>(view->FindPaneWithID(c.field)));
        fClock.Advance(200);
        TypeOrStep(c.keys);
        // Needed as an output argument; the test compares just the amount and the unit.
        double days = 0.0;
        SInt32 amount = 0;
        TimeUnit unit = timeUnit_Day;
        fSituation->fTime->GetTimeStep(days, amount, unit);
        EXPECT_EQ(amount, c.expectedAmount) << c.what;
        EXPECT_EQ(unit, c.expectedUnit) << c.what;
        // Ends the period now, so that its action is posted before the next case sets another
        // step.
        LCommander::ChangeTarget(&fApplication);
    }
    // Each period that changed the step left one action; those that did
    // not (a step at either end, a refused letter) left none.
    int stepActions = 0;
    // Eight cases change the step: four typed amounts, three unit letters and the step down to
    // sidereal days. The cast counts step actions alone, so one of another kind would not disturb
    // the sum.
    for (LUndoableAction* action : fLog->fActions)
        stepActions += dynamic_cast<TTimeStepAction*>(action) != nullptr ? 1 : 0;
    EXPECT_EQ(stepActions, 8);
}

} // namespace
