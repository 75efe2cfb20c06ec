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
    if (!set.fHasSoundFiles)
        return set;
    if (set.fSoundRefNum == 0)
        ioSoundSetItem = kNoSoundSetItem;
    if (InitSoundChannels(channelFinished, kInterfaceSoundChannels) != noErr)
        set.fHasSoundFiles = false;
    return set;
}
