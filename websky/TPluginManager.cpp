#include "websky/TPluginManager.h"

#include "core/LFile.h"
#include "core/LString.h"
#include "core/UDebugging.h"
#include "core/UPascalString.h"
#include "core/w_LFolderIterator.h"
#include "renderer/TScreenEnvironment.h"
#include "toolbox/TbMenus.h"
#include "toolbox/TbResources.h"
#include "toolkit/UDesktop.h"
#include "websky/PluginMenus.h"
#include "websky/TPlugin.h"
#include "websky/TVarnPlugin.h"
#include "websky/w_TDLLPlugin.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>

TPluginManager* gPluginManager = nullptr;

namespace {

// The longest path the program hands to the loader: a longer one is
// refused rather than cut to a name that may be another file.
constexpr size_t kLongestPluginPath = 255;

// The mark under a marked object: an upward chevron whose tip is 4 pixels
// below the object's screen point.
struct MarkPixel {
    SInt32 dh;
    SInt32 dv;
};
constexpr MarkPixel kMarkPixels[] = {{0, 4}, {-1, 5}, {1, 5}, {-2, 6}, {2, 6}};

Boolean IsPluginFile(const FileSpec& spec)
{
    Boolean isDataPart = true;
    if (FileTypeFromName(spec, isDataPart) != kPluginFileType)
        return false;
    // A library's resource companion carries its kind in the name too.
    return isDataPart && !IsResourceFileName(TbFileSpecPath(spec));
}

} // namespace

TPluginManager::TPluginManager(const std::string& pluginFolder)
{
    gPluginManager = this;
    gSkyViewPlugins = this;
    fMarkKey = SInt16(LOBYTE(VkKeyScanA('i')));
    if (!pluginFolder.empty())
        ScanPluginFolder(pluginFolder);
    if (fWebSkyEnabled)
        AddWebSkyPlugin();
    SetUpDrawTimeFuncs();
    RemoveMenuPlaceholders();
}

TPluginManager::~TPluginManager()
{
    for (TPlugin* plugin : fPlugins)
        delete plugin;
    fPlugins.clear();
    if (gPluginManager == this)
        gPluginManager = nullptr;
    if (gSkyViewPlugins == this)
        gSkyViewPlugins = nullptr;
}

void TPluginManager::ScanPluginFolder(const std::string& folder)
{
    if (folder.size() > kLongestPluginPath)
        return;
    Str255 folderPath;
    CToPascalString(folderPath, folder.c_str());
    const SInt16 programResources = TbCurrentResourceFile();
    LFolderIterator iterator;
    FileSpec spec;
    for (SInt16 index = 1; iterator.NextFolderEntry(index, folderPath, spec); ++index) {
        if (!IsPluginFile(spec))
            continue;
        // Numbers past the libraries' share belong to the program's own
        // plug-ins; refused libraries use up numbers too.
        if (fNextNumber > kMostPluginLibraries)
            break;
        try {
            LoadPluginFile(spec);
        } catch (...) {
            // This file is given up; the others still load.
        }
        TbUseResourceFile(programResources);
    }
    TbUseResourceFile(programResources);
}

void TPluginManager::LoadPluginFile(const FileSpec& spec)
{
    const std::string path = TbFileSpecPath(spec);
    if (path.size() > kLongestPluginPath)
        return;
    auto file = std::make_unique<LFile>(spec);
    // The library's own texts and layouts are current while it is set up.
    try {
        const SInt16 resources = file->OpenResourceFile(kFileReadPermission);
        if (resources > 0)
            TbUseResourceFile(resources);
    } catch (ExceptionCode) {
    }
    // Only the plug-in's own folder and the system's are searched for the
    // libraries it needs, never the current folder.
    const HMODULE library =
        LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (library == nullptr)
        return;
    AddPlugin(new TDLLPlugin(library, file.release()));
}

void TPluginManager::AddPlugin(TPlugin* plugin)
{
    const SInt16 number = fNextNumber++;
    try {
        plugin->Initialize(number);
    } catch (...) {
        // A refused library is unloaded at once and hears nothing more.
        delete plugin;
        throw;
    }
    if (plugin->AnsweredWebSky()) {
        // Only one library may enable the web sky; its resources stay the
        // web-sky plug-in's.
        SignalIf_(fWebSkyEnabled);
        if (!fWebSkyEnabled) {
            fWebSkyEnabled = true;
            fWebSkyResourceFile = TbCurrentResourceFile();
        }
    }
    fPlugins.push_back(plugin);
}

// The web sky is the program's own plug-in, built once a library has
// announced it; its texts and layouts are that library's.
void TPluginManager::AddWebSkyPlugin()
{
    const SInt16 programResources = TbCurrentResourceFile();
    TbUseResourceFile(fWebSkyResourceFile);
    const TVarnPlugin::Files files = TVarnPlugin::DefaultFiles();
    TbUseResourceFile(programResources);
    if (files.store.userFile.empty() || fNextNumber > kMostPluginNumber)
        return;
    try {
        AddPlugin(new TVarnPlugin(fWebSkyResourceFile, files));
    } catch (...) {
        // Without its store the web sky is refused, as any plug-in that is
        // not ready.
    }
    TbUseResourceFile(programResources);
}

void TPluginManager::SetUpDrawTimeFuncs()
{
    if (fPlugins.empty())
        return;
    // Asked twice, as libraries expect: once to count, once to collect.
    size_t needed = 0;
    for (TPlugin* plugin : fPlugins) {
        PluginFunctionRecord functions{};
        plugin->DoOperation(kPluginDrawTimeFunctions, &functions);
        if (functions.drawTimeFunction != nullptr)
            ++needed;
    }
    if (needed == 0)
        return;
    for (TPlugin* plugin : fPlugins) {
        PluginFunctionRecord functions{};
        plugin->DoOperation(kPluginDrawTimeFunctions, &functions);
        if (functions.drawTimeFunction == nullptr || fDrawTimeFuncs.size() >= needed)
            continue;
        // A pair needs both functions: one without its setup could never
        // be asked whether it takes part.
        if (functions.setupFunction == nullptr) {
            SignalString_("!(theFunctions.f68kSetupFuncPtr != 0)");
            continue;
        }
        fDrawTimeFuncs.push_back(functions.drawTimeFunction);
        fDrawTimeSetupFuncs.push_back(functions.setupFunction);
    }
    SignalIfNot_(fDrawTimeFuncs.size() == needed);
    fActiveFuncs.reserve(fDrawTimeFuncs.size());
}

void TPluginManager::RemoveMenuPlaceholders()
{
    if (gMenuBarObject == nullptr)
        return;
    for (SInt16 menuID : {kAboutPluginMenuID, kPluginSettingsMenuID}) {
        LMenu* menu = gMenuBarObject->MenuWithID(menuID);
        if (menu == nullptr)
            continue;
        menu->DeleteItemAt(1);
        if (menu->NumberOfItems() == 0) {
            gMenuBarObject->DetachMenu(menu);
            delete menu;
        }
    }
    if (LMenu* windowMenu = gMenuBarObject->MenuWithID(kPluginWindowMenuID))
        windowMenu->AddItemAt(LString255("-("), 0, kMenuEnd);
}

TPlugin* TPluginManager::PluginNumbered(SInt32 number) const
{
    for (TPlugin* plugin : fPlugins) {
        if (plugin->GetNumber() == number)
            return plugin;
    }
    return nullptr;
}

void TPluginManager::SendToEach(SInt32 operation, void* block)
{
    for (TPlugin* plugin : fPlugins)
        plugin->DoOperation(operation, block);
}

namespace {

enum class PluginCommandKind { None, About, Settings, Window };

PluginCommandKind KindOfCommand(CommandT command, SInt32& outNumber)
{
    const struct {
        CommandT base;
        PluginCommandKind kind;
    } ranges[] = {{kPluginAboutBase, PluginCommandKind::About},
                  {kPluginSettingsBase, PluginCommandKind::Settings},
                  {kPluginWindowBase, PluginCommandKind::Window}};
    for (const auto& range : ranges) {
        if (command > range.base && command <= range.base + kMostPluginNumber) {
            outNumber = command - range.base;
            return range.kind;
        }
    }
    return PluginCommandKind::None;
}

} // namespace

Boolean TPluginManager::GetPluginCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark,
                                               UInt16& mark, StringPtr)
{
    SInt32 number = 0;
    const PluginCommandKind kind = KindOfCommand(command, number);
    if (kind == PluginCommandKind::None && TVarnPlugin::sOnlyInstance != nullptr &&
        TVarnPlugin::sOnlyInstance->GetWebCommandStatus(command, enabled)) {
        usesMark = false;
        return true;
    }
    TPlugin* plugin = kind == PluginCommandKind::None ? nullptr : PluginNumbered(number);
    if (plugin == nullptr)
        return false;
    enabled = kind != PluginCommandKind::Window;
    usesMark = false;
    if (kind == PluginCommandKind::Window && plugin->GetWindow() != nullptr) {
        enabled = !gDesktopSuspended;
        usesMark = true;
        mark = plugin->IsWindowShown() ? kCheckMark : 0;
    }
    return true;
}

Boolean TPluginManager::HandlePluginCommand(CommandT command, void*)
{
    SInt32 number = 0;
    const PluginCommandKind kind = KindOfCommand(command, number);
    if (kind == PluginCommandKind::None)
        return TVarnPlugin::sOnlyInstance != nullptr && TVarnPlugin::sOnlyInstance->HandleWebCommand(command);
    TPlugin* plugin = PluginNumbered(number);
    if (plugin == nullptr)
        return false;
    if (kind == PluginCommandKind::Window) {
        plugin->ToggleWindow();
        return true;
    }
    // The plug-in's own dialogs are modal to the whole program.
    UDesktop::DisableOtherWindows(nullptr);
    plugin->DoOperation(kind == PluginCommandKind::About ? kPluginAbout : kPluginSettings, nullptr);
    UDesktop::ReenableWindows();
    return true;
}

void TPluginManager::BroadcastSceneChange(TScene*) {}

void TPluginManager::BroadcastSelection(TSelection*, TSituation*) {}

void TPluginManager::BroadcastNewSearch()
{
    SendToEach(kPluginNewSearch, nullptr);
}

std::string TPluginManager::FindNameWithPlugins(const std::string& searchText, TFixedVector& ioFoundPosition)
{
    for (TPlugin* plugin : fPlugins) {
        PluginFindRecord record{};
        CToPascalString(record.searchText, searchText.substr(0, 255).c_str());
        fFoundPosition = ioFoundPosition;
        plugin->DoOperation(kPluginFindName, &record);
        if (record.found) {
            ioFoundPosition = fFoundPosition;
            return PascalToStdString(record.answer);
        }
    }
    return std::string();
}

void TPluginManager::HidePluginWindows()
{
    for (TPlugin* plugin : fPlugins)
        plugin->HideForSuspend();
}

void TPluginManager::ShowPluginWindows()
{
    for (TPlugin* plugin : fPlugins)
        plugin->ShowAfterResume();
}

void TPluginManager::PrepareDrawTimeMarks(TScreenEnvironment* environment)
{
    if (environment == nullptr) {
        SignalString_("!(inEnvironment != 0)");
        fDrawTimeMarksActive = false;
        return;
    }
    fKeyDown = (GetAsyncKeyState(fMarkKey) & 0x8000) != 0;
    fDrawTimeTarget = environment;
    fDrawTimeMarksActive = !fDrawTimeFuncs.empty() && environment->IsOffscreen();
    if (!fDrawTimeMarksActive)
        return;
    fMarkPixel = environment->ColourToPixel(fMarkColour);
    fActiveFuncs.clear();
    for (size_t i = 0; i < fDrawTimeFuncs.size(); ++i) {
        // The setup function's answer is its low byte.
        if ((fDrawTimeSetupFuncs[i]() & 0xFF) != 0)
            fActiveFuncs.push_back(fDrawTimeFuncs[i]);
    }
    fDrawTimeMarksActive = !fActiveFuncs.empty();
}

void TPluginManager::InitDrawTimeRecord(PluginDrawRecord& record)
{
    std::memset(&record, 0, sizeof record);
    record.magnitude = kPluginNoMagnitude;
}

void TPluginManager::RunDrawTimeFuncs(PluginDrawRecord& record)
{
    if (!fDrawTimeMarksActive)
        return;
    Boolean marked = false;
    for (PluginDrawTimeFunction function : fActiveFuncs) {
        record.mark = marked ? 1 : 0;
        function(&record);
        if (record.mark != 0)
            marked = true;
    }
    if (!marked)
        return;
    for (const MarkPixel& pixel : kMarkPixels)
        fDrawTimeTarget->SetPixelValue(record.h + pixel.dh, record.v + pixel.dv, fMarkPixel);
}
