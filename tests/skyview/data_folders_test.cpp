// Finding the data folder beside the program and its sub-folders.
#include "program_folder_fixture.h"

#include "core/DataFolders.h"
#include "support/assertion_capture.h"

namespace {

using DataFolders = ProgramFolderTest;

TEST_F(DataFolders, DataFolderIsBesideTheProgram)
{
    // Both outputs start at values the checks below reject, -1 for the volume and 0 for the folder
    // ID, so a lookup that returns noErr without filling them in still fails.
    SInt16 volume = -1;
    SInt32 folderID = 0;
    std::string path;
    ASSERT_EQ(FindDataFolder(volume, folderID, path), noErr);
    EXPECT_EQ(path, DataFolder());
    EXPECT_EQ(volume, 0);
    EXPECT_NE(folderID, 0);
}

TEST_F(DataFolders, MissingDataFolderIsAnError)
{
    RemoveDataFolder();
    SInt16 volume = 0;
    SInt32 folderID = 0;
    std::string path;
    EXPECT_NE(FindDataFolder(volume, folderID, path), noErr);
}

TEST_F(DataFolders, SubfolderIsMadeOnlyWhenAsked)
{
    const std::string options = DataFolder() + "Options\\";
    SInt16 volume = 0;
    SInt32 folderID = 0;
    std::string path;

    // This call has to come before the one that passes true, while Options is still missing; the
    // FolderExists check then shows that asking with false made nothing.
    EXPECT_FALSE(GetOptionsFolder(false, volume, folderID, path));
    EXPECT_EQ(path, options) << "the path is given even when the folder is missing";
    EXPECT_FALSE(FolderExists(options));

    EXPECT_TRUE(GetOptionsFolder(true, volume, folderID, path));
    EXPECT_EQ(path, options);
    EXPECT_TRUE(FolderExists(options));

    // The result tells whether the folder is there, not whether this call made it.
    EXPECT_TRUE(GetOptionsFolder(false, volume, folderID, path)) << "found once made";
}

TEST_F(DataFolders, SubfolderLookupMakesTheProgramFolderCurrent)
{
    // Starting in the data folder keeps the final comparison from passing unless the lookup itself
    // changes the directory.
    SetCurrentDirectoryA(DataFolder().c_str());
    SInt16 volume = 0;
    SInt32 folderID = 0;
    std::string path;
    GetOptionsFolder(false, volume, folderID, path);
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof current, current);
    EXPECT_EQ(std::string(current) + "\\", fScratch.Path("") + "\\");
}

} // namespace
