/*
 * Finds the data folder beside the program and the sub-folders in it, and hands each out as a
 * volume, a folder ID and a path. FindDataFolder does the lookup and answers an error;
 * GetDataFolder turns that error into a message and the end of the program, so the sub-folder
 * lookups built on it can take the data folder for granted. Each lookup also makes the program
 * folder the current directory.
 */
#include "core/DataFolders.h"

#include "core/LFile.h"
#include "core/UDebugging.h"
#include "core/UPascalString.h"
#include "core/w_MacToolbox.h"
#include "toolbox/TbFiles.h"
#include "toolbox/TbResources.h"
#include "toolbox/w_TbProgramStrings.h"

#include <windows.h>

#include <cstdlib>

namespace {

enum : SInt16 {
    kStartupStrings = 10030,
    kNoDataFolderItem = 10,
    kCannotStartTitleItem = 26,
};

std::string WithBackslash(std::string path)
{
    if (path.empty() || path.back() != '\\')
        path += '\\';
    return path;
}


[[noreturn]] void EndForMissingDataFolder()
{
    std::string message = IndexedString(kStartupStrings, kNoDataFolderItem);
    std::string title = IndexedString(kStartupStrings, kCannotStartTitleItem);
    MessageBoxA(gAppWindow, message.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
    std::exit(1);
}

} // namespace

void MakeProgramFolderCurrent()
{
    const bool worked = SetCurrentDirectoryA(gAppFolderPath) != 0;
    SignalIfNot_(worked);
}

OSErr FindDataFolder(SInt16& outVolume, SInt32& outFolderID, std::string& outPath)
{
    MakeProgramFolderCurrent();
    const std::string path = std::string(gAppFolderPath) + TbProgramString(kStrDataFolderName) + "\\";
    FileSpec spec;
    const OSErr err = MakeFileSpecFromPath(path, spec);
    if (err != noErr)
        return err;
    outVolume = spec.volume;
    // The lookup path ends in a backslash, and the spec's parID is what serves as the folder's own
    // ID.
    outFolderID = spec.parID;
    outPath = WithBackslash(TbFileSpecPath(spec));
    return noErr;
}

void GetDataFolder(SInt16& outVolume, SInt32& outFolderID, std::string& outPath)
{
    try {
        ThrowIfOSErr_(FindDataFolder(outVolume, outFolderID, outPath));
    } catch (ExceptionCode) {
        EndForMissingDataFolder();
    }
}

Boolean GetDataSubfolder(SInt16 list, SInt16 item, Boolean create, SInt16& outVolume,
                         SInt32& outFolderID, std::string& outPath)
{
    std::string dataFolder;
    // Sets both numbers to the data folder's; they stay so when the sub-folder is not found and
    // false is answered.
    GetDataFolder(outVolume, outFolderID, dataFolder);
    const std::string path = dataFolder + IndexedString(list, item);
    outPath = WithBackslash(path);
    FileSpec spec;
    OSErr err = MakeFileSpecFromPath(outPath, spec);
    if (err == noErr) {
        outVolume = spec.volume;
        outFolderID = spec.parID;
        return true;
    }
    // Only fnfErr leads to a new folder; after another error false is answered even when create is
    // set.
    if (!create || err != fnfErr)
        return false;
    // Makes a single level, which is enough because the data folder is known to exist by now.
    const bool success = CreateDirectoryA(path.c_str(), nullptr) != 0;
    SignalIfNot_(success);
    if (success && MakeFileSpecFromPath(outPath, spec) == noErr) {
        outVolume = spec.volume;
        outFolderID = spec.parID;
    }
    return success;
}

Boolean GetOptionsFolder(Boolean create, SInt16& outVolume, SInt32& outFolderID, std::string& outPath)
{
    return GetDataSubfolder(kFolderStrings, kOptionsFolderItem, create, outVolume, outFolderID, outPath);
}
