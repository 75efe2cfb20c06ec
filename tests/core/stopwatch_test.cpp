// The stopwatch against an injected microsecond clock.
#include "core/TStopwatch.h"

#include "toolbox/TbTime.h"

#include <gtest/gtest.h>

namespace {

// The fake time in microseconds. It moves only when a test changes it, so elapsed times are exact.
UInt64 sMicroseconds = 0;

UInt64 FakeClock()
{
    return sMicroseconds;
}

class Stopwatch : public testing::Test {
protected:
    void SetUp() override { TbSetMicrosecondSourceForTesting(FakeClock); }
    // Takes the fake clock out again, so that later tests do not read a time that stands still.
    void TearDown() override { TbSetMicrosecondSourceForTesting(nullptr); }
};

} // namespace

TEST_F(Stopwatch, CountsWholeMillisecondsFromConstruction)
{
    sMicroseconds = 1000000;
    TStopwatch watch;
    EXPECT_EQ(watch.ElapsedThousandths(), 0u);
    sMicroseconds += 999;
    EXPECT_EQ(watch.ElapsedThousandths(), 0u);
    // 999 + 250001 is 251000 microseconds, exactly 251 thousandths: the 999 from before still
    // count.
    sMicroseconds += 250001;
    EXPECT_EQ(watch.ElapsedThousandths(), 251u);
    sMicroseconds += 1000;   // reading does not restart it
    EXPECT_EQ(watch.ElapsedThousandths(), 252u);
}

TEST_F(Stopwatch, StartingAgainCountsFromThere)
{
    sMicroseconds = 5000;
    TStopwatch watch;
    sMicroseconds = 905000;
    watch.StartStopwatch();
    sMicroseconds += 12000;
    EXPECT_EQ(watch.ElapsedThousandths(), 12u);
}

TEST_F(Stopwatch, SpansAWrapOfTheLowThirtyTwoBits)
{
    // The low word starts 0x1000 below its wrap, so adding 0x2000 + 5000 (13192 microseconds)
    // carries into the high word; 13 thousandths are expected.
    sMicroseconds = (UInt64(7) << 32) + 0xFFFFF000u;
    TStopwatch watch;
    sMicroseconds += 0x2000 + 5000;
    EXPECT_EQ(watch.ElapsedThousandths(), (0x2000u + 5000u) / 1000u);
}
