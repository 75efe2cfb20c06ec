// Answers the save dialog of a test with a path, or cancels it when there
// is none, noting what the dialog offered.
#pragma once

#include "core/w_UFileChooser.h"

#include <cstring>
#include <string>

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

} // namespace TestSupport
