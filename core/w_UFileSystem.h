// File system services that only Windows has: hidden files, shell shortcuts
// and drives known by their volume label. None of them throws.
#pragma once

#include "toolbox/TbFiles.h"
#include "toolbox/ToolboxTypes.h"

#include <string>
#include <windows.h>

// Gives the file and its ".qtr" companion the hidden attribute. True when the
// file exists and was hidden, and its companion either does not exist or was
// hidden too.
Boolean HideFileAndResources(const FileSpec& spec);

// The target of a shell shortcut (.lnk) file, into target (MAX_PATH bytes;
// empty unless the whole chain succeeded). Resolving never shows anything to
// the user and gives up on a missing target after a short while. The shell's
// result code: negative on failure.
SInt32 ResolveShortcutPath(HWND window, const char* shortcutPath, char* target);

// A shortcut's spec is replaced by its target's; any other spec is left
// alone. False when a shortcut cannot be followed.
Boolean ResolveShortcutSpec(FileSpec& ioSpec);

// The root ("D:\") of the drive whose volume label equals label, ignoring
// case; drives A and B are never asked (asking a floppy drive waits for it).
Boolean FindDriveByVolumeName(const char* label, std::string& outRoot);

// The low 32 bits of the file's creation time (the system's 100-nanosecond
// count): the same file reached twice gives the same stamp. False when the
// file's times cannot be read.
Boolean FileCreationStamp(const FileSpec& spec, SInt32& outStamp);
