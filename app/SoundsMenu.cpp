/*
 * Lists a folder's sound files in the Sounds menu and opens the chosen one as a resource file.
 * BuildSoundsMenu opens the file whose menu item matches the stored choice, resets that choice
 * when none was opened, and then sets up the sound channels. OpenSoundFileOfItem serves a choice
 * from the finished menu by listing the folder again. A reference number of 0 means that no sound
 * file is open.
 */
#include "app/SoundsMenu.h"

#include "core/IndUtilitiesSound.h"
#include "core/LFile.h"
#include "core/UDebugging.h"
#include "core/UFolderFiles.h"
#include "toolbox/TbMenus.h"
#include "toolbox/TbResources.h"

namespace {

// The sound file stays current, so that its sounds come before any other
// resource file's in the chain.
void OpenSoundFile(const FileSpec& spec, SSoundSet& ioSet)
{
    SInt16 ref = TbOpenResourceFile(&spec, kFileReadPermission);
    SignalIfNot_(ref != -1);
    if (ref == -1)
        return;
    ioSet.fSoundRefNum = ref;
    ioSet.fUseSound = true;
}

void ListSoundFiles(const std::string& folderPath, SInt16 soundSetItem, SSoundSet& ioSet)
{
    for (const FileSpec& spec : FolderFilesOfKind(folderPath, kSoundFileType)) {
        ioSet.fHasSoundFiles = true;
        if (ioSet.fSoundMenu == nullptr)
            continue;
        SInt16 item = AppendFileMenuItem(ioSet.fSoundMenu, spec, ".sss");
        if (item == soundSetItem && ioSet.fSoundRefNum == 0)
            OpenSoundFile(spec, ioSet);
    }
}

} // namespace

SSoundSet BuildSoundsMenu(const std::string& folderPath, SInt16& ioSoundSetItem,
                          Boolean* channelFinished)
{
    SSoundSet set;
    set.fSoundMenu = TbGetMenuResource(kSoundsMenuID);
    SignalIfNot_(set.fSoundMenu != nullptr);
    ListSoundFiles(folderPath, ioSoundSetItem, set);
    // With no sound files the stored choice is left unchanged and no channels are set up.
    if (!set.fHasSoundFiles)
        return set;
    if (set.fSoundRefNum == 0)
        ioSoundSetItem = kNoSoundSetItem;
    if (InitSoundChannels(channelFinished, kInterfaceSoundChannels) != noErr)
        set.fHasSoundFiles = false;
    return set;
}

SInt16 OpenSoundFileOfItem(const std::string& folderPath, Handle soundMenu, SInt16 item)
{
    if (soundMenu == nullptr || item <= kNoSoundSetItem)
        return 0;
    const std::vector<FileSpec> files = FolderFilesOfKind(folderPath, kSoundFileType);
    // The files are the menu's last items: with 7 items and 3 files the first file is item 5, so
    // item 6 has index 1. This holds only while the folder gives the same files in the same order
    // as when the menu was built.
    const SInt32 firstFileItem = TbCountMenuItems(soundMenu) - SInt32(files.size()) + 1;
    const SInt32 index = item - firstFileItem;
    if (index < 0 || index >= SInt32(files.size()))
        return 0;
    SSoundSet set;
    OpenSoundFile(files[size_t(index)], set);
    return set.fSoundRefNum;
}
