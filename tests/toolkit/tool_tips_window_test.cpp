// The one tool-tip window that every pane's tip goes into.
#include "toolkit/LPane.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

TEST(ToolTipWindow, OneThatWasDestroyedIsMadeAgain)
{
    HWND first = LPane::GetToolTipWindow();
    ASSERT_TRUE(IsWindow(first));
    EXPECT_EQ(LPane::GetToolTipWindow(), first) << "one window for every tip";
    DestroyWindow(first);
    HWND again = LPane::GetToolTipWindow();
    EXPECT_TRUE(IsWindow(again));
}

} // namespace
