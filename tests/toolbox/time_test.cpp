/*
 * Checks tick, microsecond and date readings. Most tests replace the microsecond source with
 * FakeClock, which advances by a set step at each reading, so that waits end without real time
 * passing. TearDown passes null to take the fake out again, and the remaining tests use the system
 * clock.
 */
#include "toolbox/TbTime.h"

#include <gtest/gtest.h>

namespace {

UInt64 sFakeMicroseconds = 0;
UInt64 sFakeStep = 0;

UInt64 FakeClock()
{
    UInt64 now = sFakeMicroseconds;
    sFakeMicroseconds += sFakeStep;
    return now;
}

class FakeClockTest : public testing::Test {
protected:
    void SetUp() override
    {
        sFakeMicroseconds = 0;
        sFakeStep = 0;
        TbSetMicrosecondSourceForTesting(FakeClock);
    }
    void TearDown() override { TbSetMicrosecondSourceForTesting(nullptr); }
};

TEST_F(FakeClockTest, SixtyTicksPerSecond)
{
    const struct {
        UInt64 microseconds;
        UInt32 ticks;
    } cases[] = {
        {0, 0},
        {16666, 0},
        {16667, 1},            // 1/60 s is 16666.67 microseconds
        {1000000, 60},
        {3600ull * 1000000, 216000},
        {(UInt64(1) << 40), UInt32((UInt64(1) << 40) * 60 / 1000000)},
    };
    for (const auto& c : cases) {
        sFakeMicroseconds = c.microseconds;
        EXPECT_EQ(TbTickCount(), c.ticks) << c.microseconds;
    }
}

TEST_F(FakeClockTest, MicrosecondReadingIsLowWordFirst)
{
    // The high word is 3 and the low word 0x12345678, so swapped halves would be noticed.
    sFakeMicroseconds = (UInt64(3) << 32) | 0x12345678;
    UInt32 reading[2] = {};
    TbReadMicroseconds(reading);
    EXPECT_EQ(reading[0], 0x12345678u);
    EXPECT_EQ(reading[1], 3u);
}

TEST_F(FakeClockTest, DelayWaitsForTheTicks)
{
    sFakeMicroseconds = 1000000;
    sFakeStep = 50000;   // three ticks per reading
    // Readings of 1.00, 1.05 and 1.10 seconds are 60, 63 and 66 ticks. The target is 65, so the
    // wait ends at 66; the bounds leave room for a different number of readings.
    UInt32 reached = TbDelayTicks(5);
    EXPECT_GE(reached, 65u);
    EXPECT_LE(reached, 67u);

    // The clock now stands still, so any real wait would never end.
    sFakeStep = 0;
    EXPECT_EQ(TbDelayTicks(0), TbTickCount()) << "no wait at all";
}

TEST(SystemClock, TicksNeverGoBack)
{
    UInt32 last = TbTickCount();
    UInt32 lastReading[2];
    TbReadMicroseconds(lastReading);
    for (int i = 0; i < 1000; ++i) {
        UInt32 now = TbTickCount();
        // The signed difference stays correct when the 32-bit tick count wraps, where a plain
        // comparison would fail.
        EXPECT_LE(SInt32(last - now), 0);
        last = now;
        UInt32 reading[2];
        TbReadMicroseconds(reading);
        UInt64 before = (UInt64(lastReading[1]) << 32) | lastReading[0];
        UInt64 after = (UInt64(reading[1]) << 32) | reading[0];
        EXPECT_GE(after, before);
        lastReading[0] = reading[0];
        lastReading[1] = reading[1];
    }
}

TEST(SystemClock, DateCountsFrom1904)
{
    // 2020-01-01 00:00 is 116 years with 29 leap days after 1904-01-01.
    constexpr UInt32 k2020 = (116u * 365 + 29) * 86400;
    UInt32 seconds = 0;
    TbGetDateTime(&seconds);
    // The bound is 3660681600, too large for a signed 32-bit number, so the seconds must stay
    // unsigned.
    EXPECT_GT(seconds, k2020);
}

} // namespace
