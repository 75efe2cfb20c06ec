// What start-up works out before any window opens: the fixed-point
// trigonometric tables, the platform code, the advice on the display mode,
// and the user's window-dragging setting, which must survive every way the
// program can end.
#include "app/w_DragFullWindows.h"
#include "app/w_MonitorCheck.h"
#include "astronomy/UTrigTables.h"
#include "core/UProgramExit.h"
#include "toolkit/w_SystemFacts.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <vector>

// Entry i stands for i times 9 degrees, so a full turn takes 360 / 9 = 40 steps and 41 entries.
// The last entry repeats the first, and the quarter turn falls on 10.
TEST(TrigTables, NineDegreeCircleRunsToFullTurnInclusive)
{
    BuildTrigTables();
    EXPECT_EQ(kCircleTableEntries, 41);
    EXPECT_EQ(gCircleCosines[0], 2147483647);
    EXPECT_EQ(gCircleSines[0], 0);
    EXPECT_EQ(gCircleCosines[40], 2147483647);     // 360 degrees
    EXPECT_EQ(gCircleSines[10], 2147483647);       // 90 degrees
    EXPECT_EQ(gCircleCosines[20], -2147483647);    // 180 degrees
    // cos 9 degrees = 0.98768834059513777; times 2^31 - 1, cut toward zero.
    EXPECT_EQ(gCircleCosines[1], 2121044559);
    // Truncation toward zero on the negative side too: cos 99 degrees.
    EXPECT_EQ(gCircleCosines[11], SInt32(-0.15643446504023087 * 2147483647.0));
}

// The columns cover 360 degrees (144 x 2.5, 72 x 5) and the rows 180 (72 x 2.5, 32 x 5.625). The
// counts and steps in the table below have to keep those products.
TEST(TrigTables, GridRecordsHoldColumnCosinesSinesThenRowSinesCosines)
{
    BuildTrigTables();
    const struct {
        const TTrigGrid& grid;
        SInt16 columns, rows;
        double columnStep, rowStep;
    } grids[] = {
        {gFineTrigGrid, 144, 72, 2.5, 2.5},
        {gCoarseTrigGrid, 72, 32, 5.0, 5.625},
    };
    for (const auto& g : grids) {
        EXPECT_EQ(g.grid.columns, g.columns);
        EXPECT_EQ(g.grid.rows, g.rows);
        // Both lands on exactly 90 degrees: column 36 x 2.5 and row 36 x 2.5 in the fine grid,
        // column 18 x 5 and row 16 x 5.625 in the coarse one.
        const int quarterColumn = g.columns / 4, halfRow = g.rows / 2;
        EXPECT_EQ(g.grid.columnCosines[0], 2147483647);
        // The index equals the column count, so the arrays hold one entry more than there are
        // columns, closing the circle.
        EXPECT_EQ(g.grid.columnCosines[g.columns], 2147483647);
        EXPECT_EQ(g.grid.columnSines[quarterColumn], 2147483647);
        EXPECT_EQ(g.grid.rowSines[0], 0);
        EXPECT_EQ(g.grid.rowSines[halfRow], 2147483647);
        EXPECT_EQ(g.grid.rowCosines[g.rows], -2147483647);
        const double angle = g.rowStep * 3.14159265358979323846 / 180.0;
        EXPECT_EQ(g.grid.rowSines[1], FixedTrigValue(std::sin(angle))) << g.rowStep;
    }
}

// In each row the NT code is the 95 code plus one. Codes can coincide across architectures: 0xFF0F
// is both Alpha under NT and PowerPC under 95.
TEST(SystemFacts, PlatformCodeByArchitectureLevelAndFamily)
{
    const struct {
        UInt16 architecture, level;
        UInt32 code95, codeNT;
    } cases[] = {
        {PROCESSOR_ARCHITECTURE_INTEL, 3, 0xFF01, 0xFF02},
        {PROCESSOR_ARCHITECTURE_INTEL, 4, 0xFF03, 0xFF04},
        {PROCESSOR_ARCHITECTURE_INTEL, 5, 0xFF05, 0xFF06},
        {PROCESSOR_ARCHITECTURE_INTEL, 6, 0xFF08, 0xFF09},
        {PROCESSOR_ARCHITECTURE_INTEL, 15, 0xFF0A, 0xFF0B},
        {PROCESSOR_ARCHITECTURE_MIPS, 4, 0xFF0C, 0xFF0D},
        {PROCESSOR_ARCHITECTURE_ALPHA, 21, 0xFF0E, 0xFF0F},
        {PROCESSOR_ARCHITECTURE_PPC, 1, 0xFF0F, 0xFF10},
        {PROCESSOR_ARCHITECTURE_AMD64, 6, 0xFF1B, 0xFF1C},
        {PROCESSOR_ARCHITECTURE_ARM64, 8, 0xFF1B, 0xFF1C},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlatformCodeFor(c.architecture, c.level, false), c.code95) << c.architecture;
        EXPECT_EQ(PlatformCodeFor(c.architecture, c.level, true), c.codeNT) << c.architecture;
    }
}

TEST(SystemFacts, CheckSystemSetsTheCodeAndDragAndDrop)
{
    CheckSystem();
    EXPECT_TRUE(gDragAndDropAvailable);
    EXPECT_GT(gTotalPhysicalMemory, 0);
    // Only the high byte is compared, because the low byte depends on the machine running the
    // test.
    EXPECT_EQ(gPlatformCode & 0xFF00u, 0xFF00u);
}

TEST(MonitorCheck, DepthAndRefreshRateRules)
{
    // Twice the current depth counts, and so does one bit less: from 8 bits, 16 and 15 pass, while
    // 32 is four times as deep and fails.
    const struct {
        UInt32 depth, current;
        bool doubled;
    } depths[] = {{16, 8, true}, {15, 8, true}, {32, 8, false}, {8, 4, true}, {7, 4, true},
                  {24, 8, false}, {8, 8, false}};
    for (const auto& d : depths)
        EXPECT_EQ(IsDoubledDepth(d.depth, d.current), d.doubled) << d.depth << " from " << d.current;
    // Accepted are 0, the default rate, and 70 to 79 Hz with both ends included.
    const struct {
        UInt32 hz;
        bool acceptable;
    } rates[] = {{0, true}, {70, true}, {75, true}, {79, true}, {69, false}, {80, false},
                 {85, false}, {60, false}, {1, false}};
    for (const auto& r : rates)
        EXPECT_EQ(IsAcceptableRefreshRate(r.hz), r.acceptable) << r.hz;
}

namespace {

// Kept at file level because ListFakeModes is handed over as a plain function and has nowhere else
// to find its list.
std::vector<TDisplayMode> sModes;

// Returning false past the end stops the enumeration and leaves mode untouched; an empty list ends
// at index 0.
Boolean ListFakeModes(UInt32 index, TDisplayMode& mode)
{
    if (index >= sModes.size())
        return false;
    mode = sModes[index];
    return true;
}

} // namespace

// A mode is advised only if depth, size and rate all pass and the current mode is itself in the
// list, at any position. 1024 x 600 fails on width alone.
TEST(MonitorCheck, DeeperModeMustFitAndRefreshAtAnAcceptableRate)
{
    const TDisplayMode current{8, 800, 600, 60};
    const struct {
        const char* what;
        std::vector<TDisplayMode> modes;
        bool advised;
    } cases[] = {
        {"16 bits at 85 Hz", {current, {16, 800, 600, 85}}, false},
        {"16 bits at 75 Hz", {current, {16, 800, 600, 75}}, true},
        {"16 bits at the default rate", {{16, 640, 480, 0}, current}, true},
        {"15 bits at 72 Hz", {current, {15, 800, 600, 72}}, true},
        {"32 bits only", {current, {32, 800, 600, 75}}, false},
        {"larger than now", {current, {16, 1024, 600, 75}}, false},
        {"current mode not listed", {{16, 800, 600, 75}}, false},
        {"no modes", {}, false},
    };
    for (const auto& c : cases) {
        sModes = c.modes;
        EXPECT_EQ(FindDeeperDisplayMode(current, ListFakeModes), c.advised) << c.what;
    }
}

namespace {

// A stand-in for the system setting, so no test changes the real one.
Boolean sSystemSetting = true;
// Counts each write, even one that leaves the value as it was.
int sWrites = 0;

Boolean ReadFake()
{
    return sSystemSetting;
}

void WriteFake(Boolean on)
{
    sSystemSetting = on;
    ++sWrites;
}

struct ExitSeen {
    int code;
};

// Throwing takes control out of ExitProgram, so the test process survives and the catch can read
// the exit code.
void ThrowOnExit(int code)
{
    throw ExitSeen{code};
}

class DragSetting : public testing::Test {
protected:
    void SetUp() override
    {
        // The call hands back the previous access functions, which TearDown puts back.
        fSaved = SetDragFullWindowsAccessForTesting({ReadFake, WriteFake});
        sSystemSetting = true;
        sWrites = 0;
    }
    void TearDown() override
    {
        // This must come before the real access returns, so that a restore still pending after a
        // failed test goes to the fake and not to the user's system.
        RestoreDragFullWindows();
        SetDragFullWindowsAccessForTesting(fSaved);
    }
    DragFullWindowsAccess fSaved{};
};

} // namespace

// The two writes are one from applying false and one from the first restore.
TEST_F(DragSetting, UserSettingComesBackAtTheNormalEnd)
{
    EXPECT_TRUE(RememberDragFullWindows());
    ApplyDragFullWindows(false);
    EXPECT_FALSE(sSystemSetting);
    RestoreDragFullWindows();
    EXPECT_TRUE(sSystemSetting);
    RestoreDragFullWindows();   // a second way out writes nothing more
    EXPECT_EQ(sWrites, 2);
}

// The body never calls RestoreDragFullWindows: ExitProgram has to bring the setting back before it
// reaches the exit function. The check runs ahead of TearDown, whose own restore therefore cannot
// account for the result.
TEST_F(DragSetting, UserSettingComesBackWhenTheProgramExitsEarly)
{
    RememberDragFullWindows();
    ApplyDragFullWindows(false);
    ProgramExitFunction saved = SetProgramExitFunctionForTesting(ThrowOnExit);
    int code = 0;
    try {
        ExitProgram(1);
    } catch (const ExitSeen& seen) {
        code = seen.code;
    }
    SetProgramExitFunctionForTesting(saved);
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(sSystemSetting);
}

// Remembering alone leaves nothing to undo. Writing back the remembered false here would overwrite
// the change the user made in the meantime.
TEST_F(DragSetting, AnUnchangedSettingIsNeverWritten)
{
    sSystemSetting = false;
    EXPECT_FALSE(RememberDragFullWindows());
    sSystemSetting = true;   // the user changes it meanwhile
    RestoreDragFullWindows();
    EXPECT_TRUE(sSystemSetting);
    EXPECT_EQ(sWrites, 0);
}

namespace {

// Records the order of the calls; it outlives a test, so the test clears it first.
std::vector<int> sRan;
void First() { sRan.push_back(1); }
void Second() { sRan.push_back(2); }

} // namespace

// First is added twice but runs once, and adding it again does not make it the newest, or the
// result would be {1, 2}. The second run finds no actions left.
TEST(ProgramExit, ActionsRunOnceEachNewestFirst)
{
    sRan.clear();
    AddExitAction(First);
    AddExitAction(Second);
    AddExitAction(First);
    RunExitActions();
    RunExitActions();
    EXPECT_EQ(sRan, (std::vector<int>{2, 1}));
}
