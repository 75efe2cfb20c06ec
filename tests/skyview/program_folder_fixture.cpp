/*
 * Points the global program folder path at a scratch folder for each test and puts it back
 * afterwards. SetUp saves the old path and current directory before its first assertion, because
 * GoogleTest runs TearDown even when SetUp fails.
 */
#include "program_folder_fixture.h"

#include "core/w_MacToolbox.h"
#include "support/data_folder.h"
#include "toolbox/TbResources.h"

#include <windows.h>

#include <cstring>
#include <filesystem>

void ProgramFolderTest::SetUp()
{
    fSavedProgramFolder = gAppFolderPath;
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof current, current);
    fSavedCurrentFolder = current;

    const std::string folder = fScratch.Path("") + "\\";
    // Strictly less, since the copy below takes size() + 1 bytes to include the closing zero.
    ASSERT_LT(folder.size(), kAppFolderPathSize);
    std::memcpy(gAppFolderPath, folder.c_str(), folder.size() + 1);
    ASSERT_TRUE(CreateDirectoryA(DataFolder().c_str(), nullptr));

    FileSpec spec;
    ASSERT_EQ(TestSupport::MakeDataFolderResourceSpec(&spec), noErr);
    fResourceRef = TbOpenResourceFile(&spec, 1);
    ASSERT_GT(fResourceRef, 0) << TestSupport::DataFolderResourcePath();
}

void ProgramFolderTest::TearDown()
{
    // Still -1 if SetUp stopped before the file was opened.
    if (fResourceRef > 0)
        TbCloseResourceFile(fResourceRef);
    SetCurrentDirectoryA(fSavedCurrentFolder.c_str());
    std::memcpy(gAppFolderPath, fSavedProgramFolder.c_str(), fSavedProgramFolder.size() + 1);
}

void ProgramFolderTest::RemoveDataFolder()
{
    std::filesystem::remove_all(DataFolder());
}

bool FolderExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
