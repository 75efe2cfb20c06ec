// Resource files for the toolkit tests: the data folder's compiled file,
// the compiled fixture of the Toolbox tests, and scratch files made on the
// spot. Each is open (and on the resource chain) while its object lives.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <string>

class TOpenResourceFile {
public:
    // path: a Windows path; scratch: create it empty first, open read-write
    // and delete it at the end.
    explicit TOpenResourceFile(const std::string& path, bool scratch = false);
    ~TOpenResourceFile();
    TOpenResourceFile(const TOpenResourceFile&) = delete;
    TOpenResourceFile& operator=(const TOpenResourceFile&) = delete;

    bool IsOpen() const { return fRef > 0; }
    SInt16 Ref() const { return fRef; }
    const std::string& Path() const { return fPath; }
    // Adds bytes as a resource of this file (made current first).
    void Add(ResType type, SInt16 id, const void* bytes, SInt32 size);

private:
    std::string fPath;
    bool fScratch;
    SInt16 fRef = -1;
};

// The data folder's resource file, and the Toolbox tests' compiled fixture.
std::string DataFolderResourcePath();
std::string CompiledFixturePath();
// A path in the temporary folder that no file has yet.
std::string ScratchResourcePath();
