// The Sounds menu: one item per sound file of the sounds folder after the
// items of menu resource 714 (item 1 stands for no sounds). The sound file
// of the chosen item is opened for the interface sounds.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <string>

constexpr SInt16 kSoundsMenuID = 714;
// The sound set item that stands for no sounds.
constexpr SInt16 kNoSoundSetItem = 1;
constexpr SInt16 kInterfaceSoundChannels = 6;

// What the menu's building leaves to the application object.
struct SSoundSet {
    Handle fSoundMenu = nullptr;     // the menu resource's own handle
    Boolean fHasSoundFiles = false;  // at least one sound file, and channels to play it
    SInt16 fSoundRefNum = 0;         // the open sound file's resources, 0 = none
    Boolean fUseSound = false;       // the chosen sound file was opened
};

// Builds the menu from the sounds folder (a path; empty when the folder was
// not found). ioSoundSetItem is the preferred item; it becomes
// kNoSoundSetItem when sound files were found but none of them is that item.
// channelFinished is the flag the sound player sets when a sound ends.
SSoundSet BuildSoundsMenu(const std::string& folderPath, SInt16& ioSoundSetItem,
                          Boolean* channelFinished);

// Opens the sound file of the menu's item (the files follow the menu
// resource's own items, in the order BuildSoundsMenu appended them); 0 when
// the item names no file or the file cannot be opened.
SInt16 OpenSoundFileOfItem(const std::string& folderPath, Handle soundMenu, SInt16 item);
