// A new empty folder in the temporary folder for one test, removed with
// everything in it at the end, and the files tests put in it: plain text and
// resource files.
#pragma once

#include "core/UPascalString.h"
#include "toolbox/TbFiles.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbResources.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace TestSupport {

class ScratchDirectory {
public:
    explicit ScratchDirectory(const std::string& purpose)
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        fFolder = std::string(temp) + purpose + "-" + std::to_string(GetCurrentProcessId());
        std::filesystem::remove_all(fFolder);
        std::filesystem::create_directory(fFolder);
    }
    ~ScratchDirectory() { std::filesystem::remove_all(fFolder); }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // The folder (no trailing backslash) or a name inside it.
    std::string Path(const std::string& name = std::string()) const
    {
        return name.empty() ? fFolder : fFolder + "\\" + name;
    }

    // The file specification of a name in the folder, existing or not.
    FileSpec Spec(const std::string& name) const
    {
        Str255 path;
        CToPascalString(path, Path(name).c_str());
        FileSpec spec{};
        TbMakeFileSpec(0, 0, path, &spec);
        return spec;
    }

    void WriteText(const std::string& name, const std::string& text) const
    {
        std::ofstream(Path(name), std::ios::binary) << text;
    }

    // A resource file holding one resource, or none when bytes is empty. The
    // current resource file is left as it was.
    void WriteResourceFile(const std::string& name, ResType type, SInt16 id,
                           const std::vector<UInt8>& bytes) const
    {
        const FileSpec spec = Spec(name);
        ASSERT_EQ(TbCreateResourceFile(&spec, 0, 0, -1), noErr);
        const SInt16 saved = TbCurrentResourceFile();
        const SInt16 ref = TbOpenResourceFile(&spec, 3);
        ASSERT_NE(ref, -1);
        if (!bytes.empty()) {
            Handle handle = TbNewHandle(SInt32(bytes.size()));
            std::copy(bytes.begin(), bytes.end(), reinterpret_cast<UInt8*>(*handle));
            TbAddResource(handle, type, id, nullptr);
        }
        TbCloseResourceFile(ref);
        TbUseResourceFile(saved);
    }

private:
    std::string fFolder;
};

} // namespace TestSupport
