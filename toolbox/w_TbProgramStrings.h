// The program file's own strings (its Win32 string table): titles, messages
// and names that are needed before, or apart from, the Toolbox resources.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <string>

// The string with the given id in the program's character set, whole
// however long; empty when there is none.
std::string TbProgramString(UInt32 id);
