// The compiled test layouts (tests/layouts/*.r), found through CORVANEL_BIN.
#pragma once

#include <cstdlib>
#include <string>

namespace TestSupport {

// The Windows path of the resource file compiled from tests/layouts/.
inline std::string TestLayoutsPath()
{
    const char* bin = std::getenv("CORVANEL_BIN");
    std::string path = std::string("Z:") + (bin != nullptr ? bin : "") + "/../tests/layouts.qtr";
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return path;
}

} // namespace TestSupport
