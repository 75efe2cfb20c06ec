// The source and build folders the tests read from. ctest passes them in
// CORVANEL_SOURCE and CORVANEL_BIN; a test program started by hand finds
// the folders of the build that compiled it, in a file compiled with
// CORVANEL_BUILT_SOURCE and CORVANEL_BUILT_BIN defined (tests/CMakeLists.txt).
#pragma once

#include <cstdlib>
#include <string>

#ifndef CORVANEL_BUILT_SOURCE
#define CORVANEL_BUILT_SOURCE ""
#endif
#ifndef CORVANEL_BUILT_BIN
#define CORVANEL_BUILT_BIN ""
#endif

namespace TestSupport {

// The Unix path held by CORVANEL_SOURCE or CORVANEL_BIN, else the build's own.
inline std::string BuildFolder(const char* name)
{
    const char* value = std::getenv(name);
    if (value != nullptr && *value != 0)
        return value;
    return std::string(name) == "CORVANEL_SOURCE" ? CORVANEL_BUILT_SOURCE : CORVANEL_BUILT_BIN;
}

} // namespace TestSupport
