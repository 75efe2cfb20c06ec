// The data folder's resource file, found through CORVANEL_BIN.
#pragma once

#include "toolbox/TbFiles.h"
#include "toolbox/TbResources.h"

#include <cstdlib>
#include <string>

namespace TestSupport {

// The Windows path of a file of the data folder the build writes.
inline std::string DataFolderFilePath(const std::string& name)
{
    const char* bin = std::getenv("CORVANEL_BIN");
    std::string path = std::string("Z:") + (bin != nullptr ? bin : "") + "/Corvanel Data/" + name;
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return path;
}

// The data folder's resource file.
inline std::string DataFolderResourcePath()
{
    return DataFolderFilePath("QVTBData.qtr");
}

// The solar-system data file.
inline std::string BuiltPlanetFilePath()
{
    return DataFolderFilePath("Planets.ssd");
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
