/*
 * Runs the QuickTime check with replaceable query and start functions, and compares the presence
 * flag and the number of starts with what each outcome should give.
 */
#include "toolkit/UQuickTime.h"

#include "toolbox/TbEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Shared by both start functions, which take no argument that could carry a count.
int sStarts = 0;

OSErr GestaltWithoutMovies(OSType, SInt32* response)
{
    *response = 0;
    return gestaltUndefSelectorErr;
}

OSErr StartCounted()
{
    ++sStarts;
    return noErr;
}

OSErr StartFailing()
{
    ++sStarts;
    return -2093;
}

TEST(QuickTime, AbsentUntilCheckedThenFoundOnOurToolbox)
{
    // Holds only while nothing earlier in the process has set the flag.
    EXPECT_FALSE(QuickTimeIsPresent());
    CheckQuickTime();
    EXPECT_TRUE(QuickTimeIsPresent());
}

TEST(QuickTime, AFailedQueryOrStartLeavesItAbsent)
{
    struct Case {
        const char* what;
        GestaltProc gestalt;
        StartMoviesProc start;
        int starts;
        bool present;
    };
    const Case cases[] = {
        {"the query fails: no start is tried", GestaltWithoutMovies, StartCounted, 0, false},
        {"the query succeeds but the start fails", TbGestalt, StartFailing, 1, false},
        {"both succeed", TbGestalt, StartCounted, 1, true},
    };
    for (const Case& c : cases) {
        // Begins at the opposite of the expected result, so a check that leaves the flag untouched
        // fails: the first case starts true and must end false.
        gQuickTimePresent = !c.present;
        sStarts = 0;
        CheckQuickTime(c.gestalt, c.start);
        EXPECT_EQ(sStarts, c.starts) << c.what;
        EXPECT_EQ(bool(QuickTimeIsPresent()), c.present) << c.what;
    }
}

} // namespace
