/*
 * Looks up an item of a numbered string list as a data sub-folder; a failed lookup becomes an
 * empty path, and the volume and folder ID that come with a success are dropped.
 */
#include "skyview/StartupFolders.h"

#include "skyview/DataFolders.h"

namespace {

enum : SInt16 {
    kSoundsFolderStrings = 10000,
    kSoundsFolderItem = 19,
    kSceneryFolderStrings = 10005,
    kSceneryFolderItem = 6,
};

std::string FindSubfolder(SInt16 list, SInt16 item)
{
    SInt16 volume = 0;
    SInt32 folderID = 0;
    std::string path;
    if (!GetDataSubfolder(list, item, false, volume, folderID, path))
        return std::string();
    return path;
}

} // namespace

std::string FindSceneryFolder()
{
    return FindSubfolder(kSceneryFolderStrings, kSceneryFolderItem);
}

std::string FindSoundsFolder()
{
    return FindSubfolder(kSoundsFolderStrings, kSoundsFolderItem);
}
