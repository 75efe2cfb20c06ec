// Replacing a file's contents so that anyone who looks, at any moment, even
// after a crash or power loss in the middle, finds either the old contents or
// the new ones whole: the new contents go to a temporary file beside the
// target, are flushed to the disk, and the temporary file is then moved over
// the target in one step.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <span>
#include <string>
#include <windows.h>

// The file system calls of a replacement, one step each. Tests install steps
// of their own that fail at a chosen point.
class UFileSteps {
public:
    virtual ~UFileSteps() = default;

    // Creates the file, emptying one that is left over from an earlier try.
    virtual OSErr CreateEmpty(const std::string& path, HANDLE& outFile);
    virtual OSErr Write(HANDLE file, const void* bytes, SInt32 count);
    // Waits until what was written is on the disk.
    virtual OSErr Flush(HANDLE file);
    virtual OSErr Close(HANDLE file);
    // Gives the file at to the hidden and system attributes of the file at
    // from (nothing when from does not exist or has neither).
    virtual OSErr CopyAttributes(const std::string& from, const std::string& to);
    // Renames from as to. With replace, an existing to is replaced in one
    // step; without, to must not exist and the file may move to another
    // drive.
    virtual OSErr Move(const std::string& from, const std::string& to, bool replace);
    virtual OSErr Delete(const std::string& path);

    // The steps in use: the real ones unless others were installed.
    static UFileSteps& Current();
    // Puts steps in use (nil: the real ones again); the previous ones.
    static UFileSteps* Install(UFileSteps* steps);
};

// The name the new contents are written under before they replace path.
std::string TemporaryPathFor(const std::string& path);

// Replaces the contents of the file at path by the pieces, one after the
// other. On failure path is left as it was (or not there, if it was not)
// and the temporary file is removed when that is possible; the error of the
// step that failed.
OSErr ReplaceFileContents(const std::string& path, std::span<const std::span<const UInt8>> pieces);

// Swaps two files by renaming them through a third name beside the first.
// No content is ever deleted: when a step fails, what was moved is moved
// back, and each content always exists under one of the three names.
OSErr SwapFiles(const std::string& pathA, const std::string& pathB);

// Moves a file that cannot be read out of the way of a new one: it is
// renamed, beside itself, "NAME (damaged)" or, when that is taken,
// "NAME (damaged 2)" and so on; never deleted. outPath gets the new path.
// The error of the rename (dupFNErr when every name is taken), after which
// the file is where it was.
OSErr SetFileAside(const std::string& path, std::string& outPath);
