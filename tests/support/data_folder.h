// The data folder's resource file, found through CORVANEL_BIN.
#pragma once

#include "toolbox/TbFiles.h"
#include "toolbox/TbResources.h"

#include <cstdlib>
#include <string>

namespace TestSupport {

// The Windows path of the data folder's resource file.
inline std::string DataFolderResourcePath()
{
    const char* bin = std::getenv("CORVANEL_BIN");
    std::string path = std::string("Z:") + (bin != nullptr ? bin : "") +
                       "/Corvanel Data/QVTBData.qtr";
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return path;
}

// Makes the FileSpec of the data folder's resource file.
inline OSErr MakeDataFolderResourceSpec(FileSpec* spec)
{
    std::string path = DataFolderResourcePath();
    Str255 pascalPath;
    pascalPath[0] = UInt8(path.size());
    path.copy(reinterpret_cast<char*>(pascalPath + 1), path.size());
    return TbMakeFileSpec(0, 0, pascalPath, spec);
}

} // namespace TestSupport
