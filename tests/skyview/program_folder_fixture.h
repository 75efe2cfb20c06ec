// A program folder of its own for tests of the data folder and the files in
// it: a scratch folder stands in for the folder of the program, with an
// empty "Corvanel Data" folder, while the texts come from the real data
// folder's resource file. The program folder and the current directory are
// given back at the end.
#pragma once

#include "toolbox/scratch_folder_fixture.h"
#include "toolbox/ToolboxTypes.h"

#include <gtest/gtest.h>

#include <string>

class ProgramFolderTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The data folder's path, with its trailing backslash.
    std::string DataFolder() const { return fScratch.Path("Corvanel Data") + "\\"; }
    void RemoveDataFolder();

    ScratchFolder fScratch;

private:
    std::string fSavedProgramFolder;
    std::string fSavedCurrentFolder;
    SInt16 fResourceRef = -1;
};

bool FolderExists(const std::string& path);
