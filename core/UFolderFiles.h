// The files of one kind in a folder (sceneries, sound sets), and menus that
// list them by name.
#pragma once

#include "toolbox/TbFiles.h"
#include "toolbox/ToolboxTypes.h"

#include <string>
#include <vector>

// The files of the folder whose kind by name is fileType, in the order the
// folder walk gives them; none for an empty path or a missing folder. A
// file's resources may sit in a companion file beside it: the pair is listed
// once, by the file itself, and a companion alone stands for its file.
std::vector<FileSpec> FolderFilesOfKind(const std::string& folderPath, OSType fileType);

// Appends an item naming the file: its display name with the first ending
// removed (compared exactly, so another case of it stays). The item is
// added under a placeholder and then renamed, so that no character of the
// name is read as a menu command. Answers the new item's number.
SInt16 AppendFileMenuItem(Handle menu, const FileSpec& spec, const char* ending);
