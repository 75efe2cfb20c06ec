// The delayed wait cursor against an injected tick clock and cursor calls.
#include "core/w_TBusyCursor.h"

#include "captured_assertions.h"
#include "toolbox/TbTime.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The time FakeClock reports. It moves only through SetTick, so no test has to wait.
UInt64 sMicroseconds = 0;

UInt64 FakeClock()
{
    return sMicroseconds;
}

// The division rounds up. At 60 ticks a second, tick 1 becomes 1000059 / 60 = 16667; rounding down
// would give 16666, which still belongs to tick 0. The widening to 64 bits matters because the
// product passes 32 bits from tick 4295 on.
void SetTick(UInt32 tick)
{
    // The first microsecond of the tick.
    sMicroseconds = (UInt64(tick) * 1000000 + kTicksPerSecond - 1) / kTicksPerSecond;
}

// The cursor state that the fake calls keep.
HCURSOR sCurrentCursor = nullptr;
// Zero at the start of a test; back at zero means each show was matched by a hide.
int sDisplayCount = 0;
std::vector<HCURSOR> sCursorsSet;

// Returns the previous cursor as the Win32 SetCursor does, since that result is what gets restored
// later.
HCURSOR FakeSetCursor(HCURSOR cursor)
{
    HCURSOR previous = sCurrentCursor;
    sCurrentCursor = cursor;
    sCursorsSet.push_back(cursor);
    return previous;
}

// Like the Win32 ShowCursor, counts up or down and returns the new count.
int FakeShowCursor(BOOL show)
{
    sDisplayCount += show ? 1 : -1;
    return sDisplayCount;
}

// A made-up handle that is only compared, never handed to the system while the fakes are
// installed.
const HCURSOR kArrow = reinterpret_cast<HCURSOR>(0x1234);

class BusyCursor : public testing::Test {
protected:
    void SetUp() override
    {
        SetTick(0);
        TbSetMicrosecondSourceForTesting(FakeClock);
        sCurrentCursor = kArrow;
        sDisplayCount = 0;
        sCursorsSet.clear();
        // Static because a pointer to it is handed over and used after SetUp has returned.
        static const CursorFunctions functions = {FakeSetCursor, FakeShowCursor};
        SetCursorFunctionsForTesting(&functions);
    }
    void TearDown() override
    {
        // Some tests end with the wait cursor up, and that state lies outside the fixture. It is
        // taken down while the fakes are still installed, and only if showing, because restoring
        // with nothing shown is reported.
        if (IsWaitCursorShowing())
            RestoreCursorAfterWait();
        SetCursorFunctionsForTesting(nullptr);
        TbSetMicrosecondSourceForTesting(nullptr);
    }

    static HCURSOR WaitCursor() { return LoadCursor(nullptr, IDC_WAIT); }

    TBusyCursor fBusy;
};

} // namespace

TEST_F(BusyCursor, ShortWorkNeverShowsTheWaitCursor)
{
    fBusy.StartBusy();
    SetTick(10);
    fBusy.CheckBusy();
    fBusy.StopBusy();
    EXPECT_TRUE(sCursorsSet.empty());
    EXPECT_EQ(sDisplayCount, 0);
    EXPECT_EQ(sCurrentCursor, kArrow);
}

TEST_F(BusyCursor, LongWorkShowsItAndStopRestoresThePreviousCursor)
{
    fBusy.StartBusy();
    // A start at tick 0 has its deadline at tick 32, so 40 is past it.
    SetTick(40);
    fBusy.CheckBusy();
    EXPECT_TRUE(IsWaitCursorShowing());
    EXPECT_EQ(sCurrentCursor, WaitCursor());
    // The cursor that the set call returned is kept here until the stop.
    EXPECT_EQ(gCachedCursor, kArrow);
    EXPECT_EQ(sDisplayCount, 1);

    SetTick(200);
    fBusy.CheckBusy();   // already showing: no second call
    EXPECT_EQ(sCursorsSet.size(), 1u);
    EXPECT_EQ(sDisplayCount, 1);

    fBusy.StopBusy();
    EXPECT_FALSE(IsWaitCursorShowing());
    EXPECT_EQ(sCurrentCursor, kArrow);
    EXPECT_EQ(gCachedCursor, nullptr);
    EXPECT_EQ(sDisplayCount, 0);
}

// The cursor comes up once the whole 16-tick period after the start's has
// passed: 17 to 32 ticks after the start.
TEST_F(BusyCursor, DeadlineIsTheEndOfThePeriodAfterTheStart)
{
    // The deadline is (start / 16 + 2) * 16 in whole numbers. Start 100 lies in period 6, so it is
    // 8 * 16 = 128; starts 0 and 15 share period 0 and so share 32.
    const struct {
        UInt32 start;
        UInt32 check;
        bool shows;
    } cases[] = {
        {0, 31, false}, {0, 32, true},   {15, 31, false}, {15, 32, true},
        {16, 47, false}, {16, 48, true}, {100, 127, false}, {100, 128, true},
    };
    for (const auto& c : cases) {
        TBusyCursor busy;
        SetTick(c.start);
        busy.StartBusy();
        SetTick(c.check);
        busy.CheckBusy();
        EXPECT_EQ(IsWaitCursorShowing(), c.shows) << c.start << " " << c.check;
        // Takes the cursor down where the row showed it, so the next row begins with none.
        busy.StopBusy();
        EXPECT_EQ(sDisplayCount, 0);
    }
}

TEST_F(BusyCursor, StartingAgainWhileStartedKeepsTheDeadline)
{
    fBusy.StartBusy();
    SetTick(20);
    // Were this start counted, period 1 would move the deadline to 48 and the check at 32 would
    // show nothing.
    fBusy.StartBusy();
    SetTick(32);
    fBusy.CheckBusy();
    EXPECT_TRUE(IsWaitCursorShowing());
}

TEST_F(BusyCursor, RestartMovesTheDeadlineToTheCurrentPeriod)
{
    fBusy.StartBusy();
    SetTick(40);
    // Tick 40 lies in period 2, which ends at 48. A fresh start here would have waited until 64.
    fBusy.RestartBusy();   // deadline: period 2
    SetTick(47);
    fBusy.CheckBusy();
    EXPECT_FALSE(IsWaitCursorShowing());
    SetTick(48);
    fBusy.CheckBusy();
    EXPECT_TRUE(IsWaitCursorShowing());
}

TEST_F(BusyCursor, RestartWhenStoppedIsAStart)
{
    // With nothing started, the deadline is the 32 of a start at tick 0, not the 16 that a restart
    // of running work would give.
    fBusy.RestartBusy();
    SetTick(31);
    fBusy.CheckBusy();
    EXPECT_FALSE(IsWaitCursorShowing());
    SetTick(32);
    fBusy.CheckBusy();
    EXPECT_TRUE(IsWaitCursorShowing());
}

TEST_F(BusyCursor, CheckingWithoutAStartDoesNothing)
{
    // Far beyond the deadline of a start at 0, so only the missing start keeps the cursor down.
    SetTick(1000);
    fBusy.CheckBusy();
    EXPECT_TRUE(sCursorsSet.empty());
}

TEST_F(BusyCursor, StopWithoutAShownCursorLeavesTheCursorAlone)
{
    TestSupport::CapturedAssertions assertions;
    // Stopped once without a start and once before the deadline. Neither may reach the restore
    // call, which would report an assertion.
    fBusy.StopBusy();
    fBusy.StartBusy();
    fBusy.StopBusy();
    EXPECT_TRUE(sCursorsSet.empty());
    EXPECT_EQ(sDisplayCount, 0);
    EXPECT_TRUE(assertions.All().empty());
}

TEST_F(BusyCursor, RestoringWithNothingShownIsReported)
{
    TestSupport::CapturedAssertions assertions;
    RestoreCursorAfterWait();
    EXPECT_TRUE(sCursorsSet.empty());
    EXPECT_EQ(sDisplayCount, 0);
    ASSERT_EQ(assertions.All().size(), 1u);
    EXPECT_EQ(assertions.All()[0], "gCachedCursor == NULL");
}

// Before any cursor was set the previous cursor is nil; the wait cursor must
// still go up once only and come down at the stop.
TEST_F(BusyCursor, WaitCursorOverNoCursorStillComesDown)
{
    // The saved cursor will be null, just as when nothing is shown, so it cannot serve as the sign
    // that the wait cursor is up.
    sCurrentCursor = nullptr;
    fBusy.StartBusy();
    SetTick(40);
    fBusy.CheckBusy();
    SetTick(80);
    fBusy.CheckBusy();
    EXPECT_EQ(sCursorsSet.size(), 1u);
    EXPECT_EQ(sDisplayCount, 1);
    fBusy.StopBusy();
    EXPECT_FALSE(IsWaitCursorShowing());
    EXPECT_EQ(sCurrentCursor, nullptr);
    EXPECT_EQ(sDisplayCount, 0);
}

TEST_F(BusyCursor, ASecondLongOperationShowsItAgain)
{
    // The second round starts in period 6, so its deadline is 128 and the check at 140 is past it.
    for (UInt32 start : {0u, 100u}) {
        SetTick(start);
        fBusy.StartBusy();
        SetTick(start + 40);
        fBusy.CheckBusy();
        EXPECT_TRUE(IsWaitCursorShowing());
        fBusy.StopBusy();
    }
    EXPECT_EQ(sCursorsSet, (std::vector<HCURSOR>{WaitCursor(), kArrow, WaitCursor(), kArrow}));
    EXPECT_EQ(sDisplayCount, 0);
}

TEST_F(BusyCursor, WithTheSystemCursorCalls)
{
    // Null brings back the system's cursor calls. The clock stays fake, so the 40 ticks still pass
    // at once.
    SetCursorFunctionsForTesting(nullptr);
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    SetCursor(arrow);
    fBusy.StartBusy();
    SetTick(40);
    fBusy.CheckBusy();
    EXPECT_EQ(GetCursor(), WaitCursor());
    fBusy.StopBusy();
    EXPECT_EQ(GetCursor(), arrow);
}
