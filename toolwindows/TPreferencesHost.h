// What the preferences window needs of the application: the preferences
// themselves, the set of interface sounds, the defaults and what must
// follow a change (the tools window's zoom buttons, the system's
// full-window dragging, the sky views). The application installs itself
// in gPreferencesHost while it exists; without a host no window opens.
#pragma once

#include "toolbox/ToolboxTypes.h"

struct TPreferences;

class TPreferencesHost {
public:
    virtual ~TPreferencesHost() = default;

    virtual TPreferences& GetPreferencesToEdit() = 0;
    // Whether sound files and a way to play them were found.
    virtual Boolean CanPlaySounds() const = 0;
    // Closes the open sound set and opens the one of the Sounds menu's
    // item (kNoSoundSetItem: none); the preferences record the choice and
    // whether sounds play.
    virtual void ChooseSoundSet(SInt16 item) = 0;
    // Every preference and option back to its default.
    virtual void ResetPreferencesToDefaults() = 0;
    // The system's full-window dragging as the preference says.
    virtual void ApplyDragFullWindows() = 0;
    virtual void UpdateZoomButtons() = 0;
    virtual void RefreshAllScenes() = 0;
};

extern TPreferencesHost* gPreferencesHost;
