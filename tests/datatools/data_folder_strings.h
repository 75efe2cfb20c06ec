// Opens the data folder's resource file for a test whose code reads the
// program's strings (catalogue keywords, fault messages).
#pragma once

#include "support/data_folder.h"

#include <gtest/gtest.h>

namespace TestSupport {

class DataFolderStringsTest : public testing::Test {
protected:
    void SetUp() override
    {
        FileSpec spec;
        ASSERT_EQ(MakeDataFolderResourceSpec(&spec), noErr);
        fStrings = TbOpenResourceFile(&spec, 1);
        ASSERT_GT(fStrings, 0) << DataFolderResourcePath();
    }
    void TearDown() override
    {
        if (fStrings > 0)
            TbCloseResourceFile(fStrings);
    }

    SInt16 fStrings = 0;
};

} // namespace TestSupport
