// What the conversion tests need of files: a save dialog answered with a
// path, or cancelled when there is none, and the files a conversion left in
// a folder.
#pragma once

#include "core/w_UFileChooser.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport {

class TSaveAnswer : public UFileChooser {
public:
    TSaveAnswer() : fPrevious(Install(this)) {}
    ~TSaveAnswer() override { Install(fPrevious); }
    bool Choose(OPENFILENAMEA& block, bool, DWORD& outError) override
    {
        ++fAsked;
        fSuggested = block.lpstrFile != nullptr ? block.lpstrFile : "";
        outError = 0;
        if (fPath.empty())
            return false;
        std::strncpy(block.lpstrFile, fPath.c_str(), block.nMaxFile);
        const std::string name = fPath.substr(fPath.find_last_of('\\') + 1);
        std::strncpy(block.lpstrFileTitle, name.c_str(), block.nMaxFileTitle);
        return true;
    }
    void TellUser(const char*) override {}

    std::string fPath;
    std::string fSuggested;
    int fAsked = 0;

private:
    UFileChooser* fPrevious;
};

// The names of the files in folder, sorted.
inline std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace TestSupport
