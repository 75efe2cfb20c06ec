#include "resource_files_fixture.h"

#include "support/build_folders.h"
#include "toolbox/TbFiles.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbResources.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A Unix path of the build machine as Wine shows it (drive Z:).
std::string WindowsPath(const std::string& unixPath)
{
    std::string path = "Z:" + unixPath;
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return path;
}

bool MakeSpec(const std::string& path, FileSpec& spec)
{
    if (path.size() > 255)
        return false;
    Str255 pascalPath;
    pascalPath[0] = UInt8(path.size());
    std::memcpy(pascalPath + 1, path.data(), path.size());
    const OSErr err = TbMakeFileSpec(0, 0, pascalPath, &spec);
    return err == noErr || err == fnfErr;
}

} // namespace

TOpenResourceFile::TOpenResourceFile(const std::string& path, bool scratch) : fPath(path), fScratch(scratch)
{
    FileSpec spec;
    if (!MakeSpec(path, spec))
        return;
    if (scratch && TbCreateResourceFile(&spec, 0, 0, -1) != noErr)
        return;
    fRef = TbOpenResourceFile(&spec, scratch ? 3 : 1);
}

TOpenResourceFile::~TOpenResourceFile()
{
    if (fRef > 0)
        TbCloseResourceFile(fRef);
    if (fScratch)
        DeleteFileA(fPath.c_str());
}

void TOpenResourceFile::Add(ResType type, SInt16 id, const void* bytes, SInt32 size)
{
    Handle data = TbNewHandle(size);
    std::memcpy(*data, bytes, std::size_t(size));
    TbUseResourceFile(fRef);
    TbAddResource(data, type, id, nullptr);
}

std::string DataFolderResourcePath()
{
    return WindowsPath(TestSupport::BuildFolder("CORVANEL_BIN") + "/Corvanel Data/QVTBData.qtr");
}

std::string CompiledFixturePath()
{
    // The build puts it in the tests folder beside the program folder.
    return WindowsPath(TestSupport::BuildFolder("CORVANEL_BIN") + "/../tests/fixture.qtr");
}

// A name no other test program running beside this one can take: a name
// from GetTempFileName is free again once its file is deleted, and test
// programs started together under Wine were handed the same one.
std::string ScratchResourcePath()
{
    static unsigned sCount = 0;
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    std::string path = std::string(folder) + "txr-" + std::to_string(GetCurrentProcessId()) + "-" +
                       std::to_string(++sCount) + ".tmp";
    DeleteFileA(path.c_str());     // a leftover of an earlier run; the resource file is made anew
    return path;
}
