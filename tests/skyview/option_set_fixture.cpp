/*
 * Points the TSituation settings statics at this fixture's own records before each test, and puts
 * the saved pointers back before the base fixture is torn down.
 */
#include "option_set_fixture.h"

#include "app/ProgramClasses.h"
#include "skyview/TSituation.h"

#include <windows.h>

void OptionSetTest::SetUp()
{
    ProgramFolderTest::SetUp();
    RegisterProgramClasses();
    fSavedScrap = TSituation::sScrapSettings;
    fSavedDefault = TSituation::sDefaultSettings;
    TSituation::sScrapSettings = &fScrap;
    TSituation::sDefaultSettings = &fDefault;
}

void OptionSetTest::TearDown()
{
    TSituation::sScrapSettings = fSavedScrap;
    TSituation::sDefaultSettings = fSavedDefault;
    ProgramFolderTest::TearDown();
}

FileSpec OptionSetTest::OptionsFile(const std::string& name) const
{
    return fScratch.Spec("Corvanel Data\\Options\\" + name);
}

void OptionSetTest::WriteOptionsBytes(const std::string& name, const std::vector<UInt8>& bytes) const
{
    // The result is ignored, so a folder that is already there does no harm.
    CreateDirectoryA(OptionsFolder().c_str(), nullptr);
    fScratch.WriteBytes("Corvanel Data\\Options\\" + name, bytes);
}
