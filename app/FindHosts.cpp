/*
 * Connects the finder and the preferences window to the application through two host objects.
 * InstallFindHosts stores the hosts' addresses in the finder and a global without taking
 * ownership, so both hosts must outlive that use. RemoveFindHosts takes them out again while the
 * hosts still exist, and ForgetFindHosts does so when they are already gone. Plug-in calls go on
 * to gPluginManager when there is one, and preference calls act directly on the application's own
 * members.
 */
#include "app/FindHosts.h"

#include "app/TXApplication.h"
#include "app/w_DragFullWindows.h"
#include "skyview/TScene.h"
#include "toolwindows/TFinder.h"
#include "websky/TPluginManager.h"

void TApplicationFindPlugins::BroadcastNewSearch()
{
    if (gPluginManager != nullptr)
        gPluginManager->BroadcastNewSearch();
}

// Without a plug-in manager the result is an empty string and ioFoundPosition stays as it was.
std::string TApplicationFindPlugins::FindNameWithPlugins(const std::string& searchText,
                                                         TFixedVector& ioFoundPosition)
{
    return gPluginManager != nullptr ? gPluginManager->FindNameWithPlugins(searchText, ioFoundPosition)
                                     : std::string();
}

TPreferences& TApplicationPreferencesHost::GetPreferencesToEdit()
{
    return fApplication.fPreferences;
}

Boolean TApplicationPreferencesHost::CanPlaySounds() const
{
    return fApplication.fHasSoundFiles;
}

void TApplicationPreferencesHost::ChooseSoundSet(SInt16 item)
{
    fApplication.ChooseSoundSet(item);
}

void TApplicationPreferencesHost::ResetPreferencesToDefaults()
{
    // The reset comes first, so that the menus and the scenes are refreshed from the new values.
    fApplication.ResetPreferences();
    fApplication.RefreshHostMenus();
    TScene::RefreshAllScenes();
}

// On, the user's own setting comes back; off, outlines are dragged.
void TApplicationPreferencesHost::ApplyDragFullWindows()
{
    ::ApplyDragFullWindows(fApplication.fPreferences.fDragFullWindows ? fApplication.fSystemDragFullWindows != 0
                                                                       : false);
}

// The zoom buttons follow the commands' status.
void TApplicationPreferencesHost::UpdateZoomButtons()
{
    fApplication.RefreshHostMenus();
}

void TApplicationPreferencesHost::RefreshAllScenes()
{
    TScene::RefreshAllScenes();
}

void InstallFindHosts(TApplicationFindPlugins& plugins, TApplicationPreferencesHost& preferences)
{
    TFinder& finder = TFinder::GetFinder();
    finder.SetPlugins(&plugins);
    gSceneFindHost = &finder;
    gPreferencesHost = &preferences;
}

// Each pointer is cleared only while it still holds what InstallFindHosts put there, so that a
// host installed since then is left in place.
void RemoveFindHosts(TApplicationFindPlugins& plugins, TApplicationPreferencesHost& preferences)
{
    TFinder& finder = TFinder::GetFinder();
    if (finder.GetPlugins() == &plugins)
        finder.SetPlugins(nullptr);
    if (gSceneFindHost == &finder)
        gSceneFindHost = nullptr;
    if (gPreferencesHost == &preferences)
        gPreferencesHost = nullptr;
}

// Clears without comparing, as no host is left to compare with.
void ForgetFindHosts()
{
    TFinder::GetFinder().SetPlugins(nullptr);
    gSceneFindHost = nullptr;
    gPreferencesHost = nullptr;
}
