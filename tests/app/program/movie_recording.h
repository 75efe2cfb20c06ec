// Movie recordings made by the application's tests: the save dialog
// answered with a file of the program's folder, and the compression
// settings kept as the application keeps them between recordings, so that
// neither dialog waits for someone at the screen.
#pragma once

#include "application_program.h"

#include "core/w_UFileChooser.h"
#include "renderer/UCompression.h"
#include "toolbox/TbMemory.h"

#include <cstring>
#include <string>
#include <utility>

namespace AppProgram {

class TSaveMovieAs : public UFileChooser {
public:
    explicit TSaveMovieAs(std::string path) : fPath(std::move(path)) { fPrevious = Install(this); }
    ~TSaveMovieAs() override { Install(fPrevious); }
    bool Choose(OPENFILENAMEA& block, bool open, DWORD& outError) override
    {
        ++fAsked;
        outError = 0;
        std::strncpy(block.lpstrFile, fPath.c_str(), block.nMaxFile - 1);
        if (block.lpstrFileTitle != nullptr)
            std::strncpy(block.lpstrFileTitle, "movie", block.nMaxFileTitle - 1);
        return !open;
    }
    void TellUser(const char*) override {}

    std::string fPath;
    int fAsked = 0;

private:
    UFileChooser* fPrevious = nullptr;
};

// The settings the next recording compresses with, kept as the
// application keeps them.
inline void KeepMovieSettings(const SMovieSettings& settings)
{
    UCompression compressor;
    ASSERT_TRUE(compressor.SetSettings(settings));
}

} // namespace AppProgram
