/*
 * Answers the situation's commands and the options dialogs from the application's members. Window
 * states and preferences are handed out by pointer or reference, so a change made through them
 * lands in the application itself, with nothing to copy back. Going home is sent as a command to
 * the active scene, and does nothing when no scene is active.
 */
#include "app/OptionsHost.h"

#include "app/TXApplication.h"
#include "skyview/SceneCommands.h"
#include "skyview/TScene.h"
#include "skyview/WindowState.h"
#include "toolwindows/TLocationDialog.h"

LCommander* TApplicationOptionsHost::GetDialogSuper()
{
    return &fApplication;
}

WindowState* TApplicationOptionsHost::GetDialogState(SInt32 key)
{
    switch (key) {
    case wpos_OptionsDialog:
        return &fApplication.fOptionsDialogState;
    case wpos_MagnitudesDialog:
        return &fApplication.fMagnitudesDialogState;
    // Find and Go To share one place.
    case wpos_FindWindow:
        return &fApplication.fFindWindowState;
    case wpos_LocationDialog:
        return &fApplication.fLocationDialogState;
    case wpos_LocationList:
        return &fApplication.fLocationListState;
    // A key with no state of its own gives null, so callers must test the result before using it.
    default:
        return nullptr;
    }
}

TPreferences& TApplicationOptionsHost::GetPreferencesToChange()
{
    return fApplication.fPreferences;
}

void TApplicationOptionsHost::PlayDialogSound(SInt16 soundID)
{
    fApplication.PlaySoundResource(soundID);
}

void TApplicationOptionsHost::OpenLocationDialog(TSituation* situation)
{
    ::OpenLocationDialog(situation);
}

// As the tools window's Home button does: the active view goes home.
void TApplicationOptionsHost::ReturnHome()
{
    if (TScene::sActiveScene != nullptr)
        TScene::sActiveScene->HandleCommand(cmd_ReturnHomeView, nullptr);
}

void TApplicationOptionsHost::StoreWindowStartupSettings(TPreferences&)
{
}
