// What the tests of files, folders and the keyed data file share: a scratch
// folder of their own, the file-kind string list, and the reports that fire.
#pragma once

#include "core/UDebugging.h"
#include "toolbox/Toolbox.h"

#include <string>
#include <vector>

namespace FileTests {

using Bytes = std::vector<UInt8>;

// A new empty folder under the temporary folder, removed with everything in
// it at the end.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& purpose);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder itself (no trailing backslash) or a name inside it.
    std::string Path(const std::string& name = std::string()) const;
    FileSpec Spec(const std::string& name) const;
    void Write(const std::string& name, const Bytes& bytes) const;
    void Write(const std::string& name, const std::string& text) const;
    Bytes Read(const std::string& name) const;
    bool Exists(const std::string& name) const;

private:
    std::string fFolder;
};

// A spec of any full path, existing or not.
FileSpec SpecOf(const std::string& path);
// A Pascal string of text (at most 255 characters).
struct PascalText {
    explicit PascalText(const std::string& text);
    operator ConstStringPtr() const { return fText; }
    Str255 fText;
};

// Bytes of a big-endian 32-bit number, for writing expected files by hand.
Bytes BE(std::initializer_list<SInt32> numbers);
Bytes Join(std::initializer_list<Bytes> parts);

// The file-kind string list (10063) in a resource file of its own, open for
// as long as this lives: documents end in ".qvf", options in ".qvo".
class FileKindStrings {
public:
    explicit FileKindStrings(const ScratchFolder& folder, std::vector<std::string> items = Defaults());
    ~FileKindStrings();
    FileKindStrings(const FileKindStrings&) = delete;
    FileKindStrings& operator=(const FileKindStrings&) = delete;

    static std::vector<std::string> Defaults();

private:
    SInt16 fRef = -1;
};

// Collects the texts of assertions (and throws, when asked) while it lives.
class Reports {
public:
    explicit Reports(bool throwsToo = false);
    ~Reports();
    Reports(const Reports&) = delete;
    Reports& operator=(const Reports&) = delete;

    const std::vector<std::string>& All() const;
    bool Contains(const std::string& text) const;
    void Clear();

private:
    DebuggerSink fSavedSink;
    UInt8 fSavedAssertMode;
    UInt8 fSavedThrowMode;
};

} // namespace FileTests
