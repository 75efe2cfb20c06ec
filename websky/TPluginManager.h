// The plug-in manager: the one object through which the program talks to
// its plug-ins. It carries the program's events to them (changes of the
// active sky view and of the selection, suspend and resume) and their menu
// commands.
//
// No plug-in library is loaded yet: the program has no way to check a
// library before running its code, so the manager lists none and every
// operation finds no plug-in to tell.
#pragma once

#include "astronomy/FixedVectors.h"
#include "core/LCommander.h"
#include "skyview/TSkyViewPlugins.h"
#include "toolbox/ToolboxTypes.h"

#include <string>

class TScene;
class TScreenEnvironment;
class TSelection;
class TSituation;

class TPluginManager : public TSkyViewPlugins {
public:
    // Sets gPluginManager and gSkyViewPlugins once it is made.
    TPluginManager();
    ~TPluginManager() override;
    TPluginManager(const TPluginManager&) = delete;
    TPluginManager& operator=(const TPluginManager&) = delete;

    SInt32 CountPluginsForTesting() const { return 0; }

    // A plug-in's menu item; false when no plug-in answers the command, and
    // the status is then left as it was.
    Boolean GetPluginCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark,
                                   UInt16& mark, StringPtr name);
    Boolean HandlePluginCommand(CommandT command, void* parameter);

    void BroadcastSceneChange(TScene* scene) override;
    void BroadcastSelection(TSelection* selection, TSituation* situation) override;
    // Find is starting a new search (operation 20).
    void BroadcastNewSearch();
    // Asks the plug-ins in order for another name for the upper-cased text
    // (operation 19) until one knows it; its answer, or an empty text. A
    // plug-in may leave a sky position (equatorial J2000) in
    // ioFoundPosition. With no plug-in loaded nobody answers.
    std::string FindNameWithPlugins(const std::string& searchText, TFixedVector& ioFoundPosition);
    // Plug-in windows hide while the program is in the background.
    void HidePluginWindows();
    void ShowPluginWindows();

    // Before a drawing pass's layers draw: the target the marks of the
    // draw-time callbacks go into. Marks are made only offscreen and only
    // while a callback is installed.
    void PrepareDrawTimeMarks(TScreenEnvironment* environment) override;

private:
    TScreenEnvironment* fDrawTimeTarget = nullptr;
    Boolean fDrawTimeMarksActive = false;
};

// None while the manager is being made and after it is deleted.
extern TPluginManager* gPluginManager;
