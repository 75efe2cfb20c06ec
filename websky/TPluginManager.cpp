#include "websky/TPluginManager.h"

#include "core/UDebugging.h"
#include "renderer/TScreenEnvironment.h"

TPluginManager* gPluginManager = nullptr;

TPluginManager::TPluginManager()
{
    gPluginManager = this;
    gSkyViewPlugins = this;
}

TPluginManager::~TPluginManager()
{
    if (gPluginManager == this)
        gPluginManager = nullptr;
    if (gSkyViewPlugins == this)
        gSkyViewPlugins = nullptr;
}

Boolean TPluginManager::GetPluginCommandStatus(CommandT, Boolean&, Boolean&, UInt16&, StringPtr)
{
    return false;
}

Boolean TPluginManager::HandlePluginCommand(CommandT, void*)
{
    return false;
}

void TPluginManager::BroadcastSceneChange(TScene*) {}

void TPluginManager::BroadcastSelection(TSelection*, TSituation*) {}

// No plug-in is loaded, so nobody is told and nobody answers.
void TPluginManager::BroadcastNewSearch() {}

std::string TPluginManager::FindNameWithPlugins(const std::string&, TFixedVector&)
{
    return std::string();
}

void TPluginManager::HidePluginWindows() {}

void TPluginManager::ShowPluginWindows() {}

void TPluginManager::PrepareDrawTimeMarks(TScreenEnvironment* environment)
{
    if (environment == nullptr)
        SignalString_("!(inEnvironment != 0)");
    fDrawTimeTarget = environment;
    // No plug-in is loaded, so no callback asks for marks.
    fDrawTimeMarksActive = false;
}
