// A folder of its own under the temporary folder for each test that touches
// files, removed with everything in it at the end.
#pragma once

#include "toolbox/TbFiles.h"

#include <string>
#include <vector>

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Full Windows path of name inside the folder (the folder itself for "").
    std::string Path(const std::string& name) const;

    // The file specification of name inside the folder; *err gets its error.
    FileSpec Spec(const std::string& name, OSErr* err = nullptr) const;

    void WriteBytes(const std::string& name, const std::vector<UInt8>& bytes) const;
    std::vector<UInt8> ReadBytes(const std::string& name) const;

private:
    std::string fFolder;
};

// A Pascal string of text (cut at 255 characters).
struct PascalText {
    explicit PascalText(const std::string& text);
    Str255 bytes;
    operator ConstStringPtr() const { return bytes; }
};

// The text of a Pascal string.
std::string TextOf(ConstStringPtr text);
