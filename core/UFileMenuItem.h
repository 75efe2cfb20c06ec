// Menus that list files by name (sceneries, sound sets).
#pragma once

#include "toolbox/TbFiles.h"
#include "toolbox/ToolboxTypes.h"

// Appends an item naming the file: its display name with the first ending
// removed (compared exactly, so another case of it stays). The item is
// added under a placeholder and then renamed, so that no character of the
// name is read as a menu command. Answers the new item's number.
SInt16 AppendFileMenuItem(Handle menu, const FileSpec& spec, const char* ending);
