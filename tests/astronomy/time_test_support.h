// Helpers of the time tests: a tick count that the test sets, and the data
// folder's resource file for the texts of the formatted lines.
#pragma once

#include "toolbox/TbFiles.h"
#include "toolbox/TbResources.h"
#include "toolbox/TbTime.h"

#include "support/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace TimeTestSupport {

// The tick count the tick source reports: 64 bits, so that a test can take
// it past the 32-bit wrap.
inline UInt64 sTicks = 0;

inline UInt64 MicrosecondsOfTicks()
{
    // The first microsecond of the tick, so that no rounding moves it.
    return (sTicks * 1000000 + kTicksPerSecond - 1) / kTicksPerSecond;
}

// Installs the test's tick count for the life of the object.
class FakeTicks {
public:
    explicit FakeTicks(UInt64 start = 1000)
    {
        sTicks = start;
        TbSetMicrosecondSourceForTesting(MicrosecondsOfTicks);
    }
    ~FakeTicks() { TbSetMicrosecondSourceForTesting(nullptr); }
    FakeTicks(const FakeTicks&) = delete;
    FakeTicks& operator=(const FakeTicks&) = delete;

    void Set(UInt64 ticks) { sTicks = ticks; }
    void Advance(UInt64 ticks) { sTicks += ticks; }
};

// Opens the data folder's resource file for the life of the object.
class DataFolderResources {
public:
    DataFolderResources()
    {
        std::string path = TestSupport::DataFolderResourcePath();
        FileSpec spec;
        if (TestSupport::MakeDataFolderResourceSpec(&spec) == noErr)
            fRef = TbOpenResourceFile(&spec, 1);
        EXPECT_GT(fRef, 0) << path;
    }
    ~DataFolderResources()
    {
        if (fRef > 0)
            TbCloseResourceFile(fRef);
    }
    DataFolderResources(const DataFolderResources&) = delete;
    DataFolderResources& operator=(const DataFolderResources&) = delete;

private:
    SInt16 fRef = -1;
};

} // namespace TimeTestSupport
