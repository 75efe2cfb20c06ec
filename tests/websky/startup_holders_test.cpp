// The plug-in manager and the browser connection holder as start-up makes
// them: no plug-in library is loaded and no connection is made, so every
// request finds no one to answer it and changes nothing.
#include "websky/TInternetConnection.h"
#include "websky/TPluginManager.h"

#include "skyview/TSkyViewPlugins.h"

#include <gtest/gtest.h>

namespace {

TEST(PluginManager, IsTheGlobalOneOnlyWhileItExists)
{
    ASSERT_EQ(gPluginManager, nullptr);
    {
        TPluginManager manager;
        EXPECT_EQ(gPluginManager, &manager);
        EXPECT_EQ(manager.CountPluginsForTesting(), 0);
    }
    EXPECT_EQ(gPluginManager, nullptr);
}

// The sky view tells the plug-ins through the manager only while it exists:
// a deleted manager left installed would be told of the next selection.
TEST(PluginManager, IsTheSkyViewsPluginsOnlyWhileItExists)
{
    ASSERT_EQ(gSkyViewPlugins, nullptr);
    {
        TPluginManager manager;
        EXPECT_EQ(gSkyViewPlugins, &manager);
    }
    EXPECT_EQ(gSkyViewPlugins, nullptr);
}

TEST(PluginManager, WithoutPluginsLeavesCommandsToTheProgram)
{
    TPluginManager manager;
    Boolean enabled = true;
    Boolean usesMark = true;
    UInt16 mark = 18;
    Str255 name = {3, 'A', 'b', 'c'};
    // The first about item of the plug-ins.
    EXPECT_FALSE(manager.GetPluginCommandStatus(5601, enabled, usesMark, mark, name));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(usesMark);
    EXPECT_EQ(mark, 18);
    EXPECT_EQ(name[0], 3);
    EXPECT_FALSE(manager.HandlePluginCommand(5601, nullptr));
}

TEST(InternetConnection, WithoutAConnectionOpensNothing)
{
    TInternetConnection holder;
    EXPECT_FALSE(holder.IsConnected());
    const unsigned char address[] = "\x12http://example.org";
    EXPECT_FALSE(holder.OpenURL(address));
}

} // namespace
