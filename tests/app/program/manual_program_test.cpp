// The Help menu's Manual: the manual page beside the program goes to a
// running browser as a file address; with no browser, a message names the
// file instead, and nothing is handed to the shell.
#include "application_program.h"

#include "app/ManualCommand.h"
#include "app/TXApplication.h"
#include "core/w_MacToolbox.h"

#include "support/fake_browser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace AppProgram {
namespace {

class ManualCommand : public ApplicationProgram {};

TEST_F(ManualCommand, SendsTheManualPageToTheRunningBrowserAsAFileAddress)
{
    std::string folder = gAppFolderPath;
    for (char& c : folder) {
        if (c == '\\')
            c = '/';
    }
    const std::string address = ManualPageAddress();
    EXPECT_EQ(address, "file:///" + folder + "Manual.html");

    // The browser's service as the program file names it (string 42).
    TestSupport::FakeBrowser browser("NETSCAPE");
    ASSERT_TRUE(browser.IsRunning());
    PostCommand(cmd_Manual);
    EXPECT_TRUE(PumpUntil([&] { return browser.Requests().size() >= 2; }, 60000));
    EXPECT_EQ(browser.Requests(), (std::vector<std::string>{"WWW_OpenURL|" + address + ",,0xffffffff,0,,,",
                                                            "WWW_Activate|0xffffffff,0"}));
}

TEST_F(ManualCommand, WithoutABrowserNamesTheManualsFile)
{
    std::string text;
    {
        TInModalLoop script([&] { return TakeMessageText("Manual", text); }, 60000);
        App().HandleCommand(cmd_Manual, nullptr);
        EXPECT_TRUE(script.StepDone());
    }
    EXPECT_NE(text.find(std::string(gAppFolderPath) + "Manual.html"), std::string::npos) << text;
}

} // namespace
} // namespace AppProgram
