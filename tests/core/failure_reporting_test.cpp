// Assertions report by their mode and let the code go on; throws report by
// theirs and carry one 32-bit code.
#include "core/UDebugging.h"
#include "core/UMemoryMgr.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> sDebuggerTexts;

// The text is copied into a string, so it can be compared after the caller's buffer is gone.
void Capture(const char* text)
{
    sDebuggerTexts.emplace_back(text);
}

class FailureReporting : public testing::Test {
protected:
    void SetUp() override
    {
        // The list outlives a single test, so texts of the one before must go first.
        sDebuggerTexts.clear();
        mSavedSink = gDebuggerSink;
        gDebuggerSink = Capture;
    }
    void TearDown() override
    {
        gDebuggerSink = mSavedSink;
        gAssertReportMode = reportMode_None;
        gThrowReportMode = reportMode_None;
    }

    DebuggerSink mSavedSink = nullptr;
};

// Takes a plain function pointer, so the lambdas passed in cannot capture. A site that throws
// nothing marks the test as failed and gives 0, while a throw of another type passes through.
ExceptionCode CodeThrownBy(void (*site)())
{
    try {
        site();
    } catch (ExceptionCode code) {
        return code;
    }
    ADD_FAILURE() << "nothing was thrown";
    return 0;
}

} // namespace

TEST_F(FailureReporting, AssertionInModeZeroIsSilentAndExecutionGoesOn)
{
    gAssertReportMode = reportMode_None;
    int reached = 0;
    int value = 2;
    // value is 2, so the condition does not hold; the mode alone keeps this quiet.
    SignalIfNot_(value == 1);
    reached = 1;
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(sDebuggerTexts.empty());
}

TEST_F(FailureReporting, DebuggerModeSendsTheConditionText)
{
    gAssertReportMode = reportMode_Debugger;
    void* object = nullptr;
    SignalIfNot_(object != nullptr);
    SignalIf_(object == nullptr);
    SignalString_("Attachment not found");
    // Stops the test here if a text is absent, since the lines below index the list.
    ASSERT_EQ(sDebuggerTexts.size(), 3u);
    // SignalIfNot_ reports the negated condition, SignalIf_ the condition as written, so in both
    // cases the text says what was found to be true.
    EXPECT_EQ(sDebuggerTexts[0], "!(object != nullptr)");
    EXPECT_EQ(sDebuggerTexts[1], "object == nullptr");
    EXPECT_EQ(sDebuggerTexts[2], "Attachment not found");
}

// The main routine runs with break mode; without a debugger the program must
// survive a failed assertion and keep going.
TEST_F(FailureReporting, BreakModeWithoutADebuggerLogsAndGoesOn)
{
    // With a debugger attached the break would really stop the program, so the test ends here
    // instead.
    ASSERT_FALSE(IsDebuggerPresent());
    gAssertReportMode = reportMode_Break;
    int reached = 0;
    SignalString_("true");
    reached = 1;
    EXPECT_EQ(reached, 1);
    ASSERT_EQ(sDebuggerTexts.size(), 1u);
    EXPECT_EQ(sDebuggerTexts[0], "true");
}

TEST_F(FailureReporting, UnknownModeReportsNothing)
{
    // A number outside the modes used above must fall through to silence, not to the nearest mode.
    gAssertReportMode = 7;
    SignalString_("x");
    EXPECT_TRUE(sDebuggerTexts.empty());
}

TEST_F(FailureReporting, ThrowsCarryTheirThirtyTwoBitCode)
{
    EXPECT_EQ(CodeThrownBy([] { ThrowIfOSErr_(OSErr(-43)); }), -43);
    EXPECT_EQ(CodeThrownBy([] { ThrowIfNil_(static_cast<void*>(nullptr)); }), 0x6E696C50);
    EXPECT_EQ(CodeThrownBy([] { ThrowIf_(1 + 1 == 2); }), 0x61737274);
    EXPECT_EQ(CodeThrownBy([] { Throw_(10001); }), 10001);
    // 65536 needs more than 16 bits: a code cut to the size of an OSErr would arrive as 0.
    EXPECT_EQ(CodeThrownBy([] { Throw_(65536); }), 65536);
}

TEST_F(FailureReporting, NoThrowWhenTheSiteHolds)
{
    EXPECT_NO_THROW(ThrowIfOSErr_(noErr));
    // The variable's value is 0 but its address is not nil, and the address is what the check
    // looks at.
    int object = 0;
    EXPECT_NO_THROW(ThrowIfNil_(&object));
    EXPECT_NO_THROW(ThrowIf_(false));
}

TEST_F(FailureReporting, ThrowReportGivesTheCodeAsDecimalText)
{
    gThrowReportMode = reportMode_Debugger;
    EXPECT_EQ(CodeThrownBy([] { ThrowIfOSErr_(OSErr(-43)); }), -43);
    // The same code as 0x6E696C50 above, written in decimal as the report gives it. Reporting must
    // not replace the throw, so both are checked.
    EXPECT_EQ(CodeThrownBy([] { ThrowIfNil_(static_cast<void*>(nullptr)); }), 1852402768);
    ASSERT_EQ(sDebuggerTexts.size(), 2u);
    EXPECT_EQ(sDebuggerTexts[0], "-43");
    EXPECT_EQ(sDebuggerTexts[1], "1852402768");
}

TEST_F(FailureReporting, SilentThrowModeReportsNothing)
{
    gThrowReportMode = reportMode_None;
    // The throw itself still happens; CodeThrownBy would record a failure otherwise.
    CodeThrownBy([] { Throw_(-39); });
    EXPECT_TRUE(sDebuggerTexts.empty());
}

TEST_F(FailureReporting, HoldersThrowTheirFallbackCodes)
{
    // A block too large for any heap; the Toolbox has no error of its own.
    EXPECT_EQ(CodeThrownBy([] { LBlockHolder block(-1); }), -108);
    EXPECT_EQ(CodeThrownBy([] { LResourceHolder missing(FourCharCode("none"), 31999); }), -192);
}

TEST_F(FailureReporting, HoldersWithoutTheThrowFlagStayEmpty)
{
    // With false as the last argument a failure is left for the caller to see through Get, so
    // callers have to test the pointer.
    LBlockHolder block(-1, false);
    EXPECT_EQ(block.Get(), nullptr);
    LResourceHolder missing(FourCharCode("none"), 31999, false);
    EXPECT_EQ(missing.Get(), nullptr);
    // Shows that an empty holder comes from the impossible size and not from block holders in
    // general.
    LBlockHolder real(64);
    EXPECT_NE(real.Get(), nullptr);
}

TEST_F(FailureReporting, SiteFileNameDropsTheFolders)
{
    EXPECT_STREQ(SiteFileName("a/b/w_MacToolbox.cpp"), "w_MacToolbox.cpp");
    // Backslashes separate folders as well as slashes, and a name without either is returned
    // whole.
    EXPECT_STREQ(SiteFileName("c:\\x\\UMemoryMgr.cpp"), "UMemoryMgr.cpp");
    EXPECT_STREQ(SiteFileName("plain.cpp"), "plain.cpp");
}
