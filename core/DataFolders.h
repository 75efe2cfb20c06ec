// The data folder beside the program and its sub-folders (preferences,
// sounds, scenery, plug-ins, web sky, options). Every folder path handed out
// ends in a backslash, so a file name can be appended as it stands.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <string>

// The string list that names the program's own sub-folders and files.
enum : SInt16 {
    kFolderStrings = 10040,
    kPluginFolderItem = 1,   // empty: the data folder itself holds the plug-ins
    kOptionsDefaultsTitleItem = 2,
    kDefaultsTitleItem = 3,
    kSaveOptionsTitleItem = 4,
    kSuggestedOptionsNameItem = 5,
    kOptionsFolderItem = 6,
    kDefaultOptionsFileItem = 7,
};

// The folder of the data files. A data folder that cannot be found ends the
// program (exit code 1) after telling the user: nothing can run without it.
void GetDataFolder(SInt16& outVolume, SInt32& outFolderID, std::string& outPath);

// The same lookup without the ending: the Toolbox error when the folder is
// missing.
OSErr FindDataFolder(SInt16& outVolume, SInt32& outFolderID, std::string& outPath);

// The data sub-folder named by item of string list list, made when create
// is asked and it does not exist. False when it does not exist (or could not
// be made); outPath is the sub-folder's path either way.
Boolean GetDataSubfolder(SInt16 list, SInt16 item, Boolean create, SInt16& outVolume,
                         SInt32& outFolderID, std::string& outPath);

// The folder of the options files.
Boolean GetOptionsFolder(Boolean create, SInt16& outVolume, SInt32& outFolderID,
                         std::string& outPath);

// Makes the program folder the current directory, as relative names of the
// data files expect; reports it when that fails.
void MakeProgramFolderCurrent();
