// The data sub-folders that start-up lists files from: the scenery files
// and the sound files. Neither folder is made when it is missing.
#pragma once

#include <string>

// The folder's path (ending in a backslash), or empty when it is missing.
std::string FindSceneryFolder();
std::string FindSoundsFolder();
