// Plug-in libraries in the application: the recording plug-in and one with
// a window that starts hidden (copied into the data folder before the run,
// beside one with a layer).
// Their menu items carry the numbered commands; About and Settings reach
// the library, the window item shows and hides its window.
#include "application_program.h"

#include "app/TXApplication.h"
#include "toolbox/TbMenus.h"
#include "toolkit/LMenu.h"
#include "toolkit/LMenuBar.h"
#include "toolkit/LWindow.h"
#include "toolkit/UDesktop.h"
#include "websky/PluginMenus.h"
#include "websky/TPlugin.h"
#include "websky/TPluginManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace AppProgram {
namespace {

struct SStatus {
    Boolean enabled = false;
    Boolean usesMark = false;
    UInt16 mark = 0;
};

SStatus StatusOf(CommandT command)
{
    SStatus status;
    Str255 name{};
    gXApplication->GetCommandStatus(command, status.enabled, status.usesMark, status.mark, name);
    return status;
}

// The operations a library's log lists, in order.
std::vector<int> Heard(const std::string& library)
{
    std::vector<int> operations;
    std::ifstream log("Corvanel Data\\" + library + ".log");
    int operation = 0;
    std::string rest;
    while (log >> operation) {
        operations.push_back(operation);
        std::getline(log, rest);
    }
    return operations;
}

class PluginCommands : public ApplicationProgram {
protected:
    void SetUp() override
    {
        ApplicationProgram::SetUp();
        ASSERT_NE(gPluginManager, nullptr);
        // The three libraries of the folder, then the program's readout.
        ASSERT_EQ(gPluginManager->CountPluginsForTesting(), 4);
        // The folder's order decides the numbers; the library with a layer
        // is left to the layer's own tests.
        for (SInt32 i = 0; i < 3; ++i) {
            TPlugin* plugin = gPluginManager->PluginForTesting(i);
            if (plugin->GetLayerOrder() == 0)
                (plugin->GetWindow() != nullptr ? fWindowed : fPlain) = plugin;
        }
        ASSERT_NE(fWindowed, nullptr);
        ASSERT_NE(fPlain, nullptr);
    }

    static std::string LibraryOf(const TPlugin* plugin)
    {
        return plugin->GetWindow() != nullptr ? "RecorderHiddenWindow.plug" : "Recorder.plug";
    }

    TPlugin* fWindowed = nullptr;
    TPlugin* fPlain = nullptr;
};

TEST_F(PluginCommands, EachLibraryHasItsItemsInPlaceOfThePlaceholders)
{
    LMenu* about = gMenuBarObject->MenuWithID(kAboutPluginMenuID);
    LMenu* settings = gMenuBarObject->MenuWithID(kPluginSettingsMenuID);
    LMenu* windows = gMenuBarObject->MenuWithID(kPluginWindowMenuID);
    ASSERT_NE(about, nullptr);
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(windows, nullptr);
    EXPECT_EQ(about->ItemIndexForCommand(kPluginAboutBase), 0);
    EXPECT_EQ(settings->ItemIndexForCommand(kPluginSettingsBase), 0);
    for (TPlugin* plugin : {fPlain, fWindowed}) {
        const SInt16 n = plugin->GetNumber();
        const SInt16 item = about->ItemIndexForCommand(kPluginAboutBase + n);
        ASSERT_GT(item, 0) << n;
        LString255 text;
        about->GetItemTextAt(item, text);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length()), "About Recorder...");
        EXPECT_GT(settings->ItemIndexForCommand(kPluginSettingsBase + n), 0) << n;
    }
    EXPECT_GT(windows->ItemIndexForCommand(kPluginWindowBase + fWindowed->GetNumber()), 0);
    EXPECT_EQ(windows->ItemIndexForCommand(kPluginWindowBase + fPlain->GetNumber()), 0);
}

// The items' status: About and Settings of every plug-in enabled; the
// window item only for a plug-in with a window, marked while it shows and
// disabled while the program is in the background; numbers without a
// plug-in are not the plug-ins' to answer.
TEST_F(PluginCommands, StatusFollowsThePluginAndItsWindow)
{
    const SInt16 windowed = fWindowed->GetNumber();
    const SInt16 plain = fPlain->GetNumber();
    struct Case {
        const char* what;
        CommandT command;
        Boolean enabled;
        Boolean usesMark;
    } cases[] = {
        {"about", kPluginAboutBase + plain, true, false},
        {"about, windowed", kPluginAboutBase + windowed, true, false},
        {"settings", kPluginSettingsBase + plain, true, false},
        {"window", kPluginWindowBase + windowed, true, true},
        {"window of a plug-in without one", kPluginWindowBase + plain, false, false},
    };
    for (const Case& c : cases) {
        const SStatus status = StatusOf(c.command);
        EXPECT_EQ(status.enabled, c.enabled) << c.what;
        EXPECT_EQ(status.usesMark, c.usesMark) << c.what;
        EXPECT_EQ(status.mark, 0) << c.what;
    }
    Boolean enabled = true, usesMark = true;
    UInt16 mark = 7;
    Str255 name{};
    for (CommandT unnumbered : {kPluginAboutBase + 50, kPluginSettingsBase + 50, kPluginWindowBase + 50})
        EXPECT_FALSE(gPluginManager->GetPluginCommandStatus(unnumbered, enabled, usesMark, mark, name));
    EXPECT_FALSE(gPluginManager->HandlePluginCommand(kPluginAboutBase + 50, nullptr));

    UDesktop::SuspendDesktop();
    const SStatus suspended = StatusOf(kPluginWindowBase + windowed);
    UDesktop::ResumeDesktop();
    EXPECT_FALSE(suspended.enabled);
}

// A floating plug-in window hides while the program is in the background
// and comes back only when it was shown before.
TEST_F(PluginCommands, TheWindowComesBackFromTheBackgroundAsItWas)
{
    const CommandT command = kPluginWindowBase + fWindowed->GetNumber();
    for (const bool shown : {false, true}) {
        if (fWindowed->IsWindowShown() != shown)
            PostCommand(command);
        PumpUntilIdle();
        ASSERT_EQ(fWindowed->IsWindowShown(), shown);
        UDesktop::SuspendDesktop();
        EXPECT_FALSE(fWindowed->IsWindowShown()) << shown;
        UDesktop::ResumeDesktop();
        PumpUntilIdle();
        EXPECT_EQ(fWindowed->IsWindowShown(), shown);
    }
    PostCommand(command);
    PumpUntilIdle();
    EXPECT_FALSE(fWindowed->IsWindowShown());
}

TEST_F(PluginCommands, AboutAndSettingsReachTheLibrary)
{
    for (TPlugin* plugin : {fPlain, fWindowed}) {
        const std::string library = LibraryOf(plugin);
        PostCommand(kPluginAboutBase + plugin->GetNumber());
        PumpUntilIdle();
        ASSERT_FALSE(Heard(library).empty());
        EXPECT_EQ(Heard(library).back(), kPluginAbout) << library;
        PostCommand(kPluginSettingsBase + plugin->GetNumber());
        PumpUntilIdle();
        EXPECT_EQ(Heard(library).back(), kPluginSettings) << library;
    }
}

TEST_F(PluginCommands, TheWindowItemShowsAndHidesTheWindow)
{
    const CommandT command = kPluginWindowBase + fWindowed->GetNumber();
    ASSERT_FALSE(fWindowed->IsWindowShown());
    PostCommand(command);
    PumpUntilIdle();
    EXPECT_TRUE(fWindowed->IsWindowShown());
    EXPECT_EQ(StatusOf(command).mark, kCheckMark);
    PostCommand(command);
    PumpUntilIdle();
    EXPECT_FALSE(fWindowed->IsWindowShown());
    EXPECT_EQ(StatusOf(command).mark, 0);

    // The item of a plug-in without a window is handled and changes nothing.
    const size_t heard = Heard(LibraryOf(fPlain)).size();
    EXPECT_TRUE(gPluginManager->HandlePluginCommand(kPluginWindowBase + fPlain->GetNumber(), nullptr));
    EXPECT_EQ(Heard(LibraryOf(fPlain)).size(), heard);
}

} // namespace
} // namespace AppProgram
