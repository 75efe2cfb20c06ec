// Report mode 1 shows the data folder's alerts 252 and 251 with the site's
// texts; the code after an assertion still runs.
#include "core/UDebugging.h"
#include "support/alert_driver.h"
#include "support/data_folder.h"
#include "toolbox/Toolbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace TestSupport;

namespace {

class FailureAlerts : public testing::Test {
protected:
    void SetUp() override
    {
        std::string path = DataFolderResourcePath();
        FileSpec spec;
        // A fatal failure in SetUp skips the test body but not TearDown, which therefore checks
        // fRef before closing.
        ASSERT_EQ(MakeDataFolderResourceSpec(&spec), noErr) << path;
        fRef = TbOpenResourceFile(&spec, 1);
        ASSERT_GT(fRef, 0) << path;
    }
    void TearDown() override
    {
        // The report modes are globals, so they are put back to silent for the tests that follow.
        gAssertReportMode = reportMode_None;
        gThrowReportMode = reportMode_None;
        if (fRef > 0)
            TbCloseResourceFile(fRef);
    }

    SInt16 fRef = -1;
};

} // namespace

TEST_F(FailureAlerts, AssertionAlertNamesConditionFileAndLine)
{
    gAssertReportMode = reportMode_Alert;
    // The driver has to be in place before the assertion, because the alert needs someone to press
    // its button 1.
    TAlertDriver driver([](HWND dialog, TSeen&) { Click(dialog, 1); });
    int reached = 0;
    // The assertion must stay on the line directly below, as its line number is worked out from
    // here.
    int siteLine = __LINE__ + 1;
    SignalIfNot_(reached == 1);
    reached = 1;
    const TSeen& seen = driver.Finish();
    ASSERT_TRUE(seen.found) << "no alert appeared";
    EXPECT_EQ(reached, 1);
    EXPECT_NE(seen.message.find("!(reached == 1)"), std::string::npos) << seen.message;
    EXPECT_NE(seen.message.find("failure_alert_window_test.cpp"), std::string::npos) << seen.message;
    EXPECT_NE(seen.message.find(std::to_string(siteLine)), std::string::npos) << seen.message;
    // A caret left in the message would be a placeholder that was not replaced by the site's text.
    EXPECT_EQ(seen.message.find('^'), std::string::npos) << seen.message;
}

TEST_F(FailureAlerts, ThrowAlertNamesTheCodeBeforeTheThrow)
{
    gThrowReportMode = reportMode_Alert;
    TAlertDriver driver([](HWND dialog, TSeen&) { Click(dialog, 1); });
    // Starts at 0 so that a throw that does not happen shows up in the comparison with -43.
    ExceptionCode caught = 0;
    try {
        ThrowIfOSErr_(OSErr(-43));
    } catch (ExceptionCode code) {
        caught = code;
    }
    const TSeen& seen = driver.Finish();
    ASSERT_TRUE(seen.found) << "no alert appeared";
    EXPECT_EQ(caught, -43);
    EXPECT_NE(seen.message.find("-43"), std::string::npos) << seen.message;
}
