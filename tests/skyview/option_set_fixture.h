// Option sets in a program folder of their own: the program's classes
// registered, and fresh situation-settings statics for each test.
#pragma once

#include "program_folder_fixture.h"

#include "layers/TSituationSettings.h"
#include "toolbox/TbFiles.h"

#include <string>
#include <vector>

class OptionSetTest : public ProgramFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string OptionsFolder() const { return DataFolder() + "Options\\"; }
    FileSpec OptionsFile(const std::string& name) const;
    void WriteOptionsBytes(const std::string& name, const std::vector<UInt8>& bytes) const;

    TSituationSettings fScrap;
    TSituationSettings fDefault;

private:
    TSituationSettings* fSavedScrap = nullptr;
    TSituationSettings* fSavedDefault = nullptr;
};
