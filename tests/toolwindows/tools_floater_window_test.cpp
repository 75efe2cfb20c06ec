// The tools floater built from its layout, and the rules of its controls
// that need no sky view: the menus' texts, the elevations of the menu items
// and the latitude and longitude fields.
#include "astronomy/AstroConstants.h"
#include "astronomy/UAngleFormatting.h"
#include "core/LString.h"
#include "layers/TSkyViewHost.h"
#include "support/assertion_capture.h"
#include "support/data_folder.h"
#include "support/window_shell.h"
#include "toolbox/TbResources.h"
#include "toolkit/LWindow.h"
#include "toolkit/UReanimator.h"
#include "toolkit/ToolKeys.h"
#include "toolwindows/ElevationMenuItems.h"
#include "toolwindows/TToolsFloater.h"
#include "toolwindows/ToolWindowClasses.h"
#include "toolwindows/w_TViewPopups.h"

#include "tool_window_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kDegree = kPi / 180;

using ToolsFloaterLayout = ToolWindowDesktop;

// A pane the floater's code looks for and does not find is reported; the
// layout must hold every one of them, of the class the code expects.
TEST_F(ToolsFloaterLayout, EveryControlIsFoundAndTheFunctionKeysReachIt)
{
    TestSupport::AssertionCollector reports;
    auto* tools = dynamic_cast<TToolsFloater*>(LWindow::BuildWindowFromResource(TToolsFloater::kLayoutID, nullptr));
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(reports.Reported(), std::vector<std::string>{});
    for (const char* id : {"Arro", "cSel", "Hand", "lScr", "Magn", "AngS", "Pict", "Movi", "ZoIn", "ZoOu",
                           "SFOV", "UpUp", "Down", "Home", "LocB", "LocC", "Norm", "Menu", "Full", "Time",
                           "Plan", "Togl", "Coor"})
        EXPECT_NE(tools->FindPaneWithID(SInt32(UInt32(UInt8(id[0])) << 24 | UInt32(UInt8(id[1])) << 16 |
                                               UInt32(UInt8(id[2])) << 8 | UInt8(id[3]))),
                  nullptr)
            << id;
    EXPECT_NE(dynamic_cast<TFieldOfViewPopup*>(tools->FindPaneWithID(SInt32(FourCharCode("ZSta")))), nullptr);
    EXPECT_NE(dynamic_cast<TElevationPopup*>(tools->FindPaneWithID(SInt32(FourCharCode("EleV")))), nullptr);

    // F3 to F10 choose the tools 0 to 7; the buttons follow as a radio group.
    EXPECT_EQ(gToolKeyTaker, tools);
    for (UInt8 tool = 0; tool < TToolsFloater::kToolCount; ++tool) {
        gToolKeyTaker->TakeToolKey(tool);
        EXPECT_EQ(tools->GetCurrentTool(), tool);
    }
    EXPECT_EQ(tools->FindPaneWithID(SInt32(FourCharCode("Movi")))->GetValue(), 1);
    EXPECT_EQ(tools->FindPaneWithID(SInt32(FourCharCode("Arro")))->GetValue(), 0);
    delete tools;
    EXPECT_EQ(gToolKeyTaker, nullptr);
}

} // namespace
