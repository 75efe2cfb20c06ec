// The data-tool commander at the top of the command chain: its tool
// commands are enabled without a mark, every other command is asked of the
// commanders above it, and the line-list command picks its tool by the
// modifier keys.
#include "datatools/TConverterCommander.h"

#include <gtest/gtest.h>

namespace {

class TEnablingCommander : public LCommander {
public:
    TEnablingCommander() : LCommander(nullptr) {}
    void GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                          StringPtr) override
    {
        fAsked.push_back(command);
        enabled = true;
        usesMark = true;
        mark = 18;
    }
    std::vector<CommandT> fAsked;
};

struct Status {
    Boolean enabled = true;
    Boolean usesMark = true;
    UInt16 mark = 99;
};

Status StatusOf(LCommander& commander, CommandT command)
{
    Status status;
    Str255 name{};
    commander.GetCommandStatus(command, status.enabled, status.usesMark, status.mark, name);
    return status;
}

TEST(ConverterCommander, EnablesItsToolsAndPassesOtherCommandsUp)
{
    TEnablingCommander above;
    TConverterCommander converters;
    EXPECT_EQ(converters.GetSuperCommander(), nullptr);
    converters.AttachToSuper(&above);

    for (CommandT command : {cmd_BuildPlanetFile, cmd_BuildDeepSkyFile, cmd_ConvertSAOCatalogue,
                             cmd_ConvertLineList, cmd_MergeSAOCatalogue, cmd_ConvertCustomCatalogue}) {
        const Status status = StatusOf(converters, command);
        EXPECT_TRUE(status.enabled) << command;
        EXPECT_FALSE(status.usesMark) << command;
    }
    EXPECT_TRUE(above.fAsked.empty());

    // 9010 lies among the converters' numbers but is none of them.
    for (CommandT command : {9002, 9010}) {
        const Status status = StatusOf(converters, command);
        EXPECT_TRUE(status.enabled) << command;
        EXPECT_EQ(status.mark, 18) << command;
    }
    EXPECT_EQ(above.fAsked, (std::vector<CommandT>{9002, 9010}));
    // Without a commander above, a number that is none of its tools is
    // handled by nobody.
    converters.AttachToSuper(nullptr);
    EXPECT_FALSE(converters.HandleCommand(9010, nullptr));
    EXPECT_FALSE(converters.HandleCommand(9002, nullptr));
}

TEST(ConverterCommander, TheLineListToolFollowsAltBeforeCtrl)
{
    const struct {
        bool alt, control;
        ELineListTool tool;
    } cases[] = {
        {true, true, ELineListTool::kDatedCopies},
        {true, false, ELineListTool::kDatedCopies},
        {false, true, ELineListTool::kDatedPlaces},
        {false, false, ELineListTool::kCityList},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TConverterCommander::LineListTool(c.alt, c.control), c.tool) << c.alt << c.control;
}

} // namespace
