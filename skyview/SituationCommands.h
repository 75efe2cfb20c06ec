// The commands a situation answers itself, after its layers and its
// settings record had their turn, and what those commands need of the
// application above the sky view: the dialogs' remembered places, the
// preferences they change, sounds, the location dialog, the tools window
// and the sky window's state. The application implements
// TSituationCommandHost and installs it in gSituationCommandHost; without
// one the commands that need it do nothing, the dialogs open at their
// layout's place and play no sound.
#pragma once

#include "toolbox/ToolboxTypes.h"

class LCommander;
struct TPreferences;
struct WindowState;
class TSituation;

// "Time" in the menu shows the Time window or hides it. Given with a
// parameter that points at kShowTimeWindowOnly, as a time readout's double
// click gives it, it only shows the window or brings it forward: a double
// click asks to see the window, never to lose it.
constexpr SInt32 cmd_TimeWindow = 4001;
constexpr SInt32 kShowTimeWindowOnly = 1;
constexpr SInt32 cmd_ViewingLocation = 4002;
constexpr SInt32 cmd_ReturnHome = 4007;
constexpr SInt32 cmd_OptionsDialog = 4500;
constexpr SInt32 cmd_MagnitudesDialog = 4502;
constexpr SInt32 cmd_SaveOptionsAs = 4503;
constexpr SInt32 cmd_DefaultOptionsSubmenu = 4504;
constexpr SInt32 cmd_UseOptionsSubmenuItems = 4505;
constexpr SInt32 cmd_SaveOptionsAsDefault = 4507;
constexpr SInt32 cmd_LastHandledOptionsFile = 4749;
constexpr SInt32 cmd_SpareDisplayCommand = 4804;

// The sounds of the dialogs' buttons that go on and that cancel.
constexpr SInt16 snd_DialogOK = 9090;
constexpr SInt16 snd_DialogCancel = 9052;

// The undo text of a change of every option at once (string list 11000).
constexpr SInt16 kSettingsUndoItem = 49;

class TSituationCommandHost {
public:
    virtual ~TSituationCommandHost() = default;

    // The commander the options dialogs go under: the application.
    virtual LCommander* GetDialogSuper() = 0;
    // The remembered place of a dialog (wpos_OptionsDialog or
    // wpos_MagnitudesDialog); nil for any other key.
    virtual WindowState* GetDialogState(SInt32 key) = 0;
    // The preferences the dialogs and commands change.
    virtual TPreferences& GetPreferencesToChange() = 0;
    virtual void PlayDialogSound(SInt16 soundID) = 0;
    virtual void OpenLocationDialog(TSituation* situation) = 0;
    // The tools window's Home control acts on the active sky view.
    virtual void ReturnHome() = 0;
    // The active sky window's part of the start-up settings: its flip, scroll
    // bars, toolbar and screen mode, and the tools window's current tool.
    virtual void StoreWindowStartupSettings(TPreferences& preferences) = 0;
};

extern TSituationCommandHost* gSituationCommandHost;

// The situation's part of the start-up settings: the time step, the flow
// of time and the orientation.
void StoreSituationStartupSettings(const TSituation& situation, TPreferences& preferences);

// Plays the sound through the host, when there is one.
void PlayDialogSound(SInt16 soundID);
