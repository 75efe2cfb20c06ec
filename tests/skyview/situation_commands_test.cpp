// The situation's commands: the order in which its layers, its settings and
// its own table answer, the states of the menu items, and the option
// commands that become one undoable step (or none, when nothing was read).
#include "option_set_fixture.h"

#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TSituationHost.h"
#include "core/LUndoer.h"
#include "core/w_MacToolbox.h"
#include "layers/TLayerHandler.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"
#include "skyview/SituationCommands.h"
#include "skyview/TOptionSet.h"
#include "skyview/TSituation.h"
#include "toolbox/TbMenus.h"
#include "toolkit/LMenuBar.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

namespace {

struct Status {
    Boolean enabled = false;
    Boolean usesMark = false;
    UInt16 mark = 0;
};

// Goes through the dispatch and not to one object's own table, so the answer is that of the whole
// order of layers, settings and situation.
Status StatusOf(LCommander& commander, CommandT command)
{
    Status status;
    Str255 name{};
    commander.DispatchCommandStatus(command, status.enabled, status.usesMark, status.mark, name);
    return status;
}

// The command of the menu's item of that text; 0 when there is none.
CommandT CommandOfItem(LMenu& menu, const std::string& text)
{
    // Menu items count from 1. The text carries its length and is copied by it, without relying on
    // a closing zero.
    for (SInt16 item = 1; item <= menu.NumberOfItems(); ++item) {
        LString255 itemText;
        menu.GetItemTextAt(item, itemText);
        if (std::string(reinterpret_cast<const char*>(itemText.ConstTextPtr()), itemText.Length()) == text)
            return menu.CommandForItem(item);
    }
    return 0;
}

// Each test gets its own option set and situation. The menu bar is installed only by the tests
// that need one, because the first table expects the Use Options submenu to be disabled without
// it.
class SituationCommands : public OptionSetTest {
protected:
    void SetUp() override
    {
        OptionSetTest::SetUp();
        // The option set is in place before the situation is made and goes after it in TearDown,
        // so gOptionSet is valid for the situation's whole life.
        fOptions = std::make_unique<TOptionSet>(nullptr);
        gOptionSet = fOptions.get();
        fSituation = std::make_unique<TSituation>();
    }
    void TearDown() override
    {
        fSituation.reset();
        delete fBar;
        fBar = nullptr;
        // A saved menu means that InstallMenuBar put another in its place. The loaded one is
        // destroyed before the global is set back to the saved one.
        if (fMainMenu != nullptr) {
            DestroyMenu(gWindowsMenuBar);
            gWindowsMenuBar = fMainMenu;
        }
        gOptionSet = nullptr;
        fOptions.reset();
        OptionSetTest::TearDown();
    }

    // The program's menu bar, its "Use Options" submenu listing the files
    // of the options folder.
    void InstallMenuBar()
    {
        // Kept before the global is overwritten, since TearDown has no other way to put it back.
        fMainMenu = gWindowsMenuBar;
        gWindowsMenuBar = LoadMenuA(GetModuleHandleA(nullptr), "QVMenus");
        ASSERT_NE(gWindowsMenuBar, nullptr);
        fBar = new LMenuBar;
        // The submenu is filled from the folder at this moment. Files a test wants listed must be
        // written before InstallMenuBar is called.
        TOptionSet::RebuildUseOptionsMenu();
    }

    // An options file in the options folder that draws the sky as a chart.
    void SaveChartOptions(const std::string& name)
    {
        // The result is not looked at: a folder that exists already serves as well.
        CreateDirectoryA(OptionsFolder().c_str(), nullptr);
        // The options file is written from fScrap, so the chart view is switched on for the save
        // alone and off again afterwards.
        fScrap.fChartView = true;
        fOptions->SaveOptionsFile(OptionsFile(name));
        fScrap.fChartView = false;
    }

    Boolean CanUndo() { return StatusOf(*fSituation, cmd_Undo).enabled; }
    void Undo() { fSituation->DispatchCommand(cmd_Undo, nullptr); }

    std::unique_ptr<TOptionSet> fOptions;
    std::unique_ptr<TSituation> fSituation;
    HMENU fMainMenu = nullptr;
    LMenuBar* fBar = nullptr;
};

TEST_F(SituationCommands, TheSituationsOwnTable)
{
    // The orientation is set by hand, so the marks expected in the table do not depend on what a
    // new situation starts with.
    fSituation->fLocalizer->SetOrientation(cmd_LocalOrientation);
    const struct {
        CommandT command;
        Boolean enabled;
        Boolean usesMark;
        UInt16 mark;
    } cases[] = {
        {cmd_ViewingLocation, true, false, 0},
        {cmd_ReturnHome, true, false, 0},
        {cmd_OptionsDialog, true, false, 0},
        {cmd_DefaultOptions, true, false, 0},
        {cmd_MagnitudesDialog, true, false, 0},
        {cmd_SaveOptionsAs, true, false, 0},
        {cmd_DefaultOptionsSubmenu, true, false, 0},
        {cmd_OtherOptions, true, false, 0},
        {cmd_SaveOptionsAsDefault, true, false, 0},
        {cmd_FirstOptionsFile + 1, true, false, 0},
        {cmd_LastHandledOptionsFile, true, false, 0},
        {cmd_SpareDisplayCommand, true, false, 0},
        // Without a menu bar no options files are listed.
        {cmd_UseOptionsSubmenuItems, false, false, 0},
        // Beyond the handled files, and before the first: the chain above.
        {cmd_LastHandledOptionsFile + 1, false, false, 0},
        {cmd_FirstOptionsFile, false, false, 0},
        {cmd_LocalOrientation, true, true, kCheckMark},
        {cmd_LocalOrientation + 1, true, true, 0},
        {cmd_GalacticOrientation, true, true, 0},
        // The settings record's own command.
        {cmd_ToggleFeet, true, true, kCheckMark},
    };
    for (const auto& c : cases) {
        const Status status = StatusOf(*fSituation, c.command);
        EXPECT_EQ(status.enabled, c.enabled) << c.command;
        EXPECT_EQ(status.usesMark, c.usesMark) << c.command;
        // The mark is compared only where the command uses one; otherwise its value carries no
        // meaning.
        if (c.usesMark) {
            EXPECT_EQ(status.mark, c.mark) << c.command;
        }
    }
    // Past the last handled file the dispatch reports the command as not taken, which matches its
    // disabled status above.
    EXPECT_FALSE(fSituation->DispatchCommand(cmd_LastHandledOptionsFile + 1, nullptr));

    // The check mark follows the orientation the command chose.
    EXPECT_TRUE(fSituation->DispatchCommand(cmd_GalacticOrientation, nullptr));
    EXPECT_EQ(fSituation->fLocalizer->GetOrientation(), cmd_GalacticOrientation);
    EXPECT_EQ(StatusOf(*fSituation, cmd_GalacticOrientation).mark, kCheckMark);
    EXPECT_EQ(StatusOf(*fSituation, cmd_LocalOrientation).mark, 0);
}

// A layer that answers the feet command, which the settings record would
// answer otherwise.
class TFeetLayerHandler : public TLayerHandler {
public:
    // Its layer takes two commands, one that the settings record would answer and one from the
    // situation's own table, so one handler shows the layer's precedence over both.
    TFeetLayerHandler() : TLayerHandler(0, 0, kStarSerial, kStarSerial) {}
    TLayer* MakeLayer(TLayerSituation* situation) override { return new TFeetLayer(situation, this); }

    // Counted on the handler, which the test holds, because the layer is made by the situation and
    // the test has no pointer to it.
    int fTaken = 0;

private:
    class TFeetLayer : public TLayer {
    public:
        using TLayer::TLayer;
        void Draw(TLayerCanvas*, TScreenEnvironment*, const VRect&, Boolean) override {}
        // The feet command is reported without a mark, while the settings record reports it with
        // one. That difference tells the test who answered.
        void GetLayerCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                                   StringPtr) override
        {
            enabled = command == cmd_ToggleFeet || command == cmd_OptionsDialog;
            usesMark = false;
            mark = 0;
        }
        Boolean HandleLayerCommand(CommandT command) override
        {
            // Returning false lets the command go on to the settings and the table.
            if (command != cmd_ToggleFeet && command != cmd_OptionsDialog)
                return false;
            // The cast holds because this layer class is private to the handler and made only in
            // its MakeLayer.
            ++static_cast<TFeetLayerHandler*>(GetHandler())->fTaken;
            return true;
        }
    };
};

TEST_F(SituationCommands, ALayerThatTakesACommandKeepsItFromTheSettingsAndTheTable)
{
    // Declared before the situation, so the handlers are destroyed after it and its layer.
    TLayerHandlerList handlers;
    auto* handler = new TFeetLayerHandler;
    handlers.AddHandler(handler, false);
    // The situation picks up its layers while it is constructed, so the global is needed for that
    // one line and cleared right after it.
    gHandlersWithoutApplication = &handlers;
    TSituation situation;
    gHandlersWithoutApplication = nullptr;

    EXPECT_FALSE(StatusOf(situation, cmd_ToggleFeet).usesMark) << "the layer's status, not the record's";
    const Boolean feet = situation.fSituationSettings.fFeetShown;
    EXPECT_TRUE(situation.DispatchCommand(cmd_ToggleFeet, nullptr));
    EXPECT_TRUE(situation.DispatchCommand(cmd_OptionsDialog, nullptr));
    EXPECT_EQ(handler->fTaken, 2);
    // The setting is unchanged although the dispatch returned true, so the command ended at the
    // layer.
    EXPECT_EQ(situation.fSituationSettings.fFeetShown, feet);
}

TEST_F(SituationCommands, AnOptionsFileOfUseOptionsIsOneUndoStepOrNoneWhenItCannotBeRead)
{
    SaveChartOptions("Chart.qvo");
    WriteOptionsBytes("Damaged.qvo", {0, 0, 0, 20, 0, 0, 0, 1, 0, 0});
    InstallMenuBar();
    LMenu* menu = fBar->MenuWithID(kUseOptionsMenuID);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(StatusOf(*fSituation, cmd_UseOptionsSubmenuItems).enabled);
    // The commands are found by the item's text, since their numbers depend on the listing of the
    // folder. The items show the file names without the extension.
    const CommandT chart = CommandOfItem(*menu, "Chart");
    const CommandT damaged = CommandOfItem(*menu, "Damaged");
    ASSERT_NE(chart, 0);
    ASSERT_NE(damaged, 0);

    // The command counts as taken even when its file cannot be read. This case comes first, while
    // there is nothing to undo, so CanUndo can show that it left no step.
    EXPECT_TRUE(fSituation->DispatchCommand(damaged, nullptr));
    EXPECT_FALSE(fSituation->fSituationSettings.fChartView);
    EXPECT_FALSE(CanUndo()) << "nothing read, nothing to undo";

    EXPECT_TRUE(fSituation->DispatchCommand(chart, nullptr));
    EXPECT_TRUE(fSituation->fSituationSettings.fChartView);
    EXPECT_TRUE(fSituation->fChanged);
    Undo();
    EXPECT_FALSE(fSituation->fSituationSettings.fChartView);
    EXPECT_FALSE(CanUndo());
}

TEST_F(SituationCommands, DefaultOptionsReplaceTheSituationsAsOneUndoStep)
{
    // Two settings are moved away from their defaults, one of them inside the magnitude limits, to
    // show that both the replacement and the undo cover the whole record.
    fSituation->fSituationSettings.fChartView = true;
    fSituation->fSituationSettings.fMagnitudeLimits.fStarOffset = 120;
    EXPECT_TRUE(fSituation->DispatchCommand(cmd_DefaultOptions, nullptr));
    EXPECT_FALSE(fSituation->fSituationSettings.fChartView);
    EXPECT_EQ(fSituation->fSituationSettings.fMagnitudeLimits.fStarOffset, 0);
    Undo();
    EXPECT_TRUE(fSituation->fSituationSettings.fChartView);
    EXPECT_EQ(fSituation->fSituationSettings.fMagnitudeLimits.fStarOffset, 120);
}

// Needs no option set, so it stands outside the fixture. The situation is only the source here:
// the checks are on the preferences, which StoreSituationStartupSettings fills from the time and
// the localizer.
TEST(SituationStartupSettings, TimeStepFlowAndOrientationGoToThePreferences)
{
    TSituation situation;
    situation.fTime->SetTimeStep(7, timeUnit_Hour);
    situation.fTime->SetFlowCommand(cmd_StopTime, false);
    situation.fLocalizer->SetOrientation(cmd_GalacticOrientation);
    TPreferences preferences;
    StoreSituationStartupSettings(situation, preferences);
    EXPECT_EQ(preferences.fTimeStepAmount, 7);
    EXPECT_EQ(preferences.fTimeStepUnit, timeUnit_Hour);
    EXPECT_EQ(preferences.fTimeFlowCommand, cmd_StopTime);
    EXPECT_EQ(preferences.fOrientationCommand, cmd_GalacticOrientation);
}

} // namespace
