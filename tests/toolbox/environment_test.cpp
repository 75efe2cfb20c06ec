/*
 * Checks the answers to feature queries, a start made to fail on purpose, and that a stop closes
 * open resource files. The toolbox is shared by the whole process, so a test that makes it fail or
 * stops it also starts it again before it ends.
 */
#include "toolbox/TbEnvironment.h"
#include "toolbox/TbResources.h"

#include "scratch_folder_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(Environment, GestaltSelectors)
{
    SInt32 response = -1;
    EXPECT_EQ(TbGestalt(FourCharCode("qd  "), &response), noErr);
    EXPECT_NE(response, 0);
    EXPECT_TRUE(response & 2) << "colour drawing";
    EXPECT_EQ(TbGestalt(FourCharCode("qtim"), &response), noErr);
    EXPECT_GE(response, 0x03000000) << "movies of version 3 or later";
    EXPECT_EQ(TbGestalt(FourCharCode("none"), &response), gestaltUndefSelectorErr);
    // An unknown selector also clears the answer, which still held the movie version from the call
    // before.
    EXPECT_EQ(response, 0);
}

TEST(Environment, StartCanBeMadeToFail)
{
    EXPECT_EQ(TbStartToolbox(kToolboxStartPlain), noErr);
    EXPECT_EQ(TbStartFlagsForTesting(), kToolboxStartPlain);
    // The failure stays in force until noErr is set in its place.
    TbSetStartFailureForTesting(-2093);
    EXPECT_EQ(TbStartToolbox(kToolboxStartGDI), -2093);
    TbSetStartFailureForTesting(noErr);
    EXPECT_EQ(TbStartToolbox(kToolboxStartGDI), noErr);
    EXPECT_EQ(TbStartFlagsForTesting(), kToolboxStartGDI);
}

TEST(Environment, StopClosesEveryResourceFile)
{
    ScratchFolder folder;
    FileSpec spec = folder.Spec("stop.qtr");
    ASSERT_EQ(TbCreateResourceFile(&spec, 0, 0, -1), noErr);
    ASSERT_GT(TbOpenResourceFile(&spec, 3), 0);
    TbStopToolbox();
    EXPECT_EQ(TbCurrentResourceFile(), 0);
    EXPECT_EQ(TbStartToolbox(kToolboxStartGDI), noErr);
}

} // namespace
