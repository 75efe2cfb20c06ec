// Walks the files of a folder: plain files only (no folders, no hidden,
// system or temporary files), with shell shortcuts replaced by the files they
// lead to and broken shortcuts left out.
#pragma once

#include "toolbox/TbFiles.h"
#include "toolbox/ToolboxTypes.h"

#include <windows.h>

class LFolderIterator {
public:
    LFolderIterator() = default;
    virtual ~LFolderIterator();
    LFolderIterator(const LFolderIterator&) = delete;
    LFolderIterator& operator=(const LFolderIterator&) = delete;

    // The next file of folderPath (a Pascal string; a missing trailing
    // backslash is supplied). Index 1 starts a new walk, any other value goes
    // on with the open one; the caller adds 1 after each file, and entries
    // passed over add 1 too. False at the end, which also closes the walk.
    Boolean NextFolderEntry(SInt16& ioIndex, ConstStringPtr folderPath, FileSpec& outSpec);
    // The same, for callers that name the folder by volume and folder number
    // as well; the path alone decides.
    Boolean NextFolderEntry(SInt16& ioIndex, SInt16 volume, SInt32 folderID,
                            ConstStringPtr folderPath, FileSpec& outSpec);

private:
    void EndSearch();

    HANDLE mFileFinder = INVALID_HANDLE_VALUE;
};

// Whether a found entry is a file to hand out; if so, its spec (a shortcut's
// target for a shortcut).
Boolean AcceptFoundFile(const WIN32_FIND_DATAA& found, const std::string& folderPath,
                        FileSpec& outSpec);
