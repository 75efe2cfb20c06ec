// Real alert dialogs: a second thread finds the dialog the test thread shows,
// reads it, and presses a button or a key, within bounded waits; should the
// dialog not end, the helper ends it itself so that no test can hang.
#include "compiled_resources_fixture.h"
#include "support/alert_driver.h"

#include "toolbox/TbAlertTemplate.h"
#include "toolbox/TbAlerts.h"
#include "toolbox/TbResources.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace CompiledResources;
using namespace TestSupport;

namespace {

constexpr SInt16 kThreeButtonAlert = 300;   // Save, Cancel, Don't Save; default 1, cancel 2
constexpr SInt16 kNoticeAlert = 301;        // OK; default 1, no cancel item
constexpr SInt16 kDamagedAlert = 302;

const unsigned char kEmpty[] = {0};

// Opens the fixture's resource file before each test and closes it after. The four parameters are
// emptied too, since they are set apart from the call of TbAlert and could carry over from an
// earlier test.
class AlertWindow : public testing::Test {
protected:
    void SetUp() override
    {
        fRef = OpenFixture();
        ASSERT_GT(fRef, 0) << "cannot open " << FixturePath();
        TbParamText(kEmpty, kEmpty, kEmpty, kEmpty);
    }
    void TearDown() override
    {
        // TearDown runs even when the assertion in SetUp has failed, and fRef is then not a file
        // to close.
        if (fRef > 0)
            TbCloseResourceFile(fRef);
    }

    SInt16 fRef = -1;
};

} // namespace

TEST_F(AlertWindow, ClickingAButtonGivesItsItemAndTheTextsCarryTheParameters)
{
    // Pascal strings: the first byte is the length, 7 and 10 here. The literals are split because
    // a hex escape takes in all hex digits that follow, and the c of closing and the C of Chart
    // are such digits.
    const unsigned char closing[] = "\x07" "closing";
    const unsigned char document[] = "\x0A" "Chart.xdoc";
    TbParamText(closing, document, nullptr, kEmpty);
    // The driver must exist before TbAlert is called, because that call does not return until the
    // dialog has ended. What was seen is read after Finish.
    TAlertDriver driver([](HWND dialog, TSeen&) { Click(dialog, 3); });
    SInt16 item = TbAlert(kThreeButtonAlert);
    const TSeen& seen = driver.Finish();

    ASSERT_TRUE(seen.found) << "no dialog appeared";
    EXPECT_FALSE(seen.forced);
    EXPECT_EQ(item, 3);
    EXPECT_EQ(seen.title, "Fixture Alert");
    EXPECT_EQ(seen.message, "Close \"Chart.xdoc\" before closing?");
    EXPECT_EQ(seen.buttons, (std::vector<std::string>{"Save", "Cancel", "Don't Save"}));
}

TEST_F(AlertWindow, ReturnPressesTheDefaultItemAndEscapeTheCancelItem)
{
    struct {
        WPARAM key;
        SInt16 expected;
    } cases[] = {{VK_RETURN, 1}, {VK_ESCAPE, 2}};
    for (auto c : cases) {
        TAlertDriver driver([key = c.key](HWND dialog, TSeen&) { PressKey(dialog, key); });
        SInt16 item = TbAlert(kThreeButtonAlert);
        const TSeen& seen = driver.Finish();
        ASSERT_TRUE(seen.found);
        EXPECT_FALSE(seen.forced) << "key " << c.key << " did not end the alert";
        EXPECT_EQ(item, c.expected) << "key " << c.key;
    }
}

TEST_F(AlertWindow, EscapeDoesNothingWithoutACancelItem)
{
    bool openAfterEscape = false;
    TAlertDriver driver([&openAfterEscape](HWND dialog, TSeen&) {
        PressKey(dialog, VK_ESCAPE);
        // Leaves a dialog that does react to Escape time to close before it is looked at; checked
        // at once, it could still be open and the test would pass wrongly. The click afterwards
        // ends the alert, so the item is 1.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        openAfterEscape = IsWindow(dialog) && IsWindowVisible(dialog);
        Click(dialog, 1);
    });
    SInt16 item = TbAlert(kNoticeAlert);
    const TSeen& seen = driver.Finish();
    ASSERT_TRUE(seen.found);
    EXPECT_TRUE(openAfterEscape);
    EXPECT_FALSE(seen.forced);
    EXPECT_EQ(item, 1);
}

TEST_F(AlertWindow, AMissingOrDamagedAlertShowsNothingAndGivesMinusOne)
{
    // 9999 is cast because the elements of a braced list in a range for must have one type.
    for (SInt16 alertID : {SInt16(9999), kDamagedAlert}) {
        // Not expected to act: should a dialog appear after all, the click ends it, so that the
        // test fails instead of waiting.
        TAlertDriver guard([](HWND dialog, TSeen&) { Click(dialog, 1); });
        EXPECT_EQ(TbAlert(alertID), -1) << "alert " << alertID;
        EXPECT_FALSE(guard.Finish().found) << "alert " << alertID;
    }
}

// A plain TEST and not the fixture's, so no resource file is opened for it.
TEST(AlertWithoutResources, GivesMinusOne)
{
    TbUseResourceFile(0);       // nothing current: the chain finds nothing
    TAlertDriver guard([](HWND dialog, TSeen&) { Click(dialog, 1); });
    EXPECT_EQ(TbAlert(kNoticeAlert), -1);
    EXPECT_FALSE(guard.Finish().found);
}
