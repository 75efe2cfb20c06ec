// Tool windows built from the data folder's layouts, on a desktop of their
// own: the data folder's resources open for each test, and every window a
// test leaves deleted after it.
#pragma once

#include "support/data_folder.h"
#include "support/window_shell.h"
#include "toolbox/TbResources.h"
#include "toolkit/CBevelButton.h"
#include "toolkit/LWindow.h"
#include "toolkit/UReanimator.h"
#include "toolwindows/ToolWindowClasses.h"

#include <gtest/gtest.h>

#include <vector>

class ToolWindowDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::PrepareWindowOwner();
        UReanimator::RegisterFrameworkClasses();
        RegisterBevelButtonClasses();
        RegisterToolWindowClasses();
        FileSpec spec{};
        ASSERT_EQ(TestSupport::MakeDataFolderResourceSpec(&spec), noErr);
        fSavedFile = TbCurrentResourceFile();
        fData = TbOpenResourceFile(&spec, 1);
        ASSERT_NE(fData, -1);
    }
    void TearDown() override
    {
        for (LWindow* window : std::vector<LWindow*>(LWindow::WindowList()))
            delete window;
        TbCloseResourceFile(fData);
        TbUseResourceFile(fSavedFile);
    }

    SInt16 fSavedFile = 0;
    SInt16 fData = -1;
};
