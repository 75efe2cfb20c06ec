// The application as the main routine builds it, before any sky window:
// its tool windows and settings files in the copied data folder.
#include "application_program.h"

#include "app/TXApplication.h"
#include "core/UPascalString.h"
#include "toolkit/LApplication.h"
#include "toolkit/LWindow.h"

#include <gtest/gtest.h>

#include <windows.h>


namespace AppProgram {
namespace {

TEST_F(ApplicationProgram, StartsOnTheCopiedDataFolderWithItsToolWindowsAndRuns)
{
    EXPECT_EQ(App().GetRunState(), programState_ProcessingEvents);
    ASSERT_NE(App().fLHList, nullptr);
    for (LWindow* window : {App().fTimeView, App().fPlanetView, App().fToolView, App().fTogglerView}) {
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(IsWindow(window->GetWin32Window()));
    }
    // The settings files were made in the preferences folder of the copy
    // beside this program, not in the build's data folder.
    EXPECT_NE(App().GetPreferencesFileForTesting(), nullptr);
    EXPECT_NE(App().GetLocationsFileForTesting(), nullptr);
    char program[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string folder(program);
    folder.erase(folder.find_last_of('\\') + 1);
    for (SInt16 item : {kPreferencesFileItem, kLocationsFileItem}) {
        const std::string path = folder + "Corvanel Data\\" + IndexedString(kProgramNameStrings, kPreferencesFolderItem) +
                                 "\\" + IndexedString(kProgramNameStrings, item);
        EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << path;
    }
}

} // namespace
} // namespace AppProgram
