// Opens compiled resource files for tests, the test layouts among them.
#pragma once

#include "support/test_layouts.h"
#include "toolbox/TbFiles.h"
#include "toolbox/TbResources.h"

#include <cstring>
#include <string>

namespace TestSupport {

// The resource file at a Windows path, opened read-only and made current;
// its reference, or -1.
inline SInt16 OpenResourceFileAt(const std::string& path)
{
    if (path.size() > 255)
        return -1;
    Str255 pascalPath;
    pascalPath[0] = UInt8(path.size());
    std::memcpy(pascalPath + 1, path.data(), path.size());
    FileSpec file;
    if (TbMakeFileSpec(0, 0, pascalPath, &file) != noErr)
        return -1;
    return TbOpenResourceFile(&file, 1);
}

inline SInt16 OpenTestLayouts()
{
    return OpenResourceFileAt(TestLayoutsPath());
}

} // namespace TestSupport
