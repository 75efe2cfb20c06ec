#include "websky/TPluginManager.h"

#include "astronomy/AstroConstants.h"
#include "core/LFile.h"
#include "core/LString.h"
#include "core/UDebugging.h"
#include "core/UPascalString.h"
#include "core/w_LFolderIterator.h"
#include "renderer/TProjector.h"
#include "renderer/TScreenEnvironment.h"
#include "toolbox/TbMenus.h"
#include "toolbox/TbResources.h"
#include "toolkit/UDesktop.h"
#include "layers/TSelection.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "toolkit/LMenu.h"
#include "toolkit/w_DragDrop.h"
#include "websky/PluginMenus.h"
#include "websky/PluginObjectInfo.h"
#include "websky/TInternetConnection.h"
#include "websky/TPlugin.h"
#include "websky/TReadoutPlugin.h"
#include "websky/TVarnPlugin.h"
#include "websky/w_TDLLPlugin.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

TPluginManager* gPluginManager = nullptr;

namespace {

// Beyond this field across and down (60 degrees) a drag is offered
// to the plug-ins only over an object.
constexpr double kWideFieldAngle = kPi / 3;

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

// A library reads what is dragged through the drag's data object, with the
// system's own calls.
IDataObject* DragDataOf(DragReference drag)
{
    return drag;
}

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
    gPickPlugins = this;
    gDrawTimeMarks = this;
    fMarkKey = SInt16(LOBYTE(VkKeyScanA('i')));
    if (!pluginFolder.empty())
        ScanPluginFolder(pluginFolder);
    AddReadoutPlugin();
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
    if (gPickPlugins == this)
        gPickPlugins = nullptr;
    if (gDrawTimeMarks == this)
        gDrawTimeMarks = nullptr;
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
            // The web sky's pages go to the browser: without a connection
            // every request to it would answer false.
            if (gInternetConnection == nullptr)
                SignalString_("!(gInternetConnection)");
            else if (!gInternetConnection->IsConnected())
                gInternetConnection->MakeConnection();
        }
    }
    fPlugins.push_back(plugin);
}

// The coordinate readout is added in every run; without its window (a
// program whose resources lack it) it is left out like any plug-in that is
// not ready.
void TPluginManager::AddReadoutPlugin()
{
    try {
        AddPlugin(new TReadoutPlugin);
    } catch (...) {
    }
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

void TPluginManager::BroadcastSceneChange(TScene* scene)
{
    if (scene == nullptr || scene->fProjector == nullptr) {
        SendToEach(kPluginSceneChanged, nullptr);
        BroadcastSelection(nullptr, nullptr);
        return;
    }
    PluginViewRecord view{};
    BuildViewRecord(*scene->fProjector, view);
    SendToEach(kPluginSceneChanged, &view);
    TSituation* situation = scene->fSituation;
    BroadcastSelection(situation != nullptr ? situation->GetSingleSelection() : nullptr, situation);
}

void TPluginManager::BroadcastViewChange(TScene* scene)
{
    if (scene == nullptr || scene->fProjector == nullptr)
        return;
    PluginViewRecord view{};
    BuildViewRecord(*scene->fProjector, view);
    SendToEach(kPluginViewChanged, &view);
}

void TPluginManager::SendObjectInfo(SInt32 operation, TSelection* object, TSituation* situation)
{
    if (object == nullptr) {
        SendToEach(operation, nullptr);
        return;
    }
    // Each plug-in gets the record afresh: one may not change what the next
    // one hears.
    for (TPlugin* plugin : fPlugins) {
        PluginObjectInfo info;
        BuildObjectInfo(object, info, situation);
        plugin->DoOperation(operation, &info);
    }
}

void TPluginManager::BroadcastSelection(TSelection* selection, TSituation* situation)
{
    SendObjectInfo(kPluginSelectionChanged, selection, situation);
}

void TPluginManager::ReportObjectUnderMouse(TSelection* object, TSituation* situation)
{
    SendObjectInfo(kPluginHoverChanged, object, situation);
}

void TPluginManager::AddContextMenuItems(TSelection* object, TSituation* situation, Boolean objectSelected,
                                         LMenu* menu)
{
    if (object == nullptr || menu == nullptr)
        return;
    for (TPlugin* plugin : fPlugins) {
        PluginContextMenuRecord record{};
        BuildObjectInfo(object, record.object, situation);
        record.selected = objectSelected ? 1 : 0;
        record.menuHandle = menu->GetMenuHandle();
        record.menuObject = menu;
        plugin->DoOperation(kPluginBuildContextMenu, &record);
    }
}

Boolean TPluginManager::OfferContextCommand(TSelection* target, TSituation* situation, Boolean targetSelected,
                                            SInt16 itemIndex, SInt32 command)
{
    if (target == nullptr)
        return false;
    for (TPlugin* plugin : fPlugins) {
        PluginContextCommandRecord record{};
        BuildObjectInfo(target, record.object, situation);
        record.selected = targetSelected ? 1 : 0;
        record.itemPosition = itemIndex;
        record.command = command;
        plugin->DoOperation(kPluginContextCommand, &record);
        if (record.handled)
            return true;
    }
    return false;
}

void TPluginManager::OfferDragAcceptance(DragReference drag, TScene* scene, QDPoint local, Boolean& outAccept,
                                         Boolean& outTake)
{
    outAccept = false;
    outTake = false;
    if (fPlugins.empty() || scene == nullptr)
        return;
    double across = 0;
    double down = 0;
    scene->GetFieldAngles(across, down);
    if (across > kWideFieldAngle && down > kWideFieldAngle) {
        // Over a wide field a plug-in is asked only with an object under
        // the mouse.
        SInt16 distance = 0;
        std::unique_ptr<TSelection> picked(scene->PickObjectAt(local, distance));
        if (picked == nullptr)
            return;
    }
    for (TPlugin* plugin : fPlugins) {
        PluginDragRecord record{};
        record.drag = DragDataOf(drag);
        plugin->DoOperation(kPluginDragOver, &record);
        if (record.accept || record.take) {
            outAccept = record.accept != 0;
            outTake = record.take != 0;
            return;
        }
    }
}

void TPluginManager::BroadcastDrop(DragReference drag, TSituation* situation, TSelection* object)
{
    for (TPlugin* plugin : fPlugins) {
        PluginDropRecord record{};
        record.drag = DragDataOf(drag);
        if (object != nullptr) {
            record.hasObject = 1;
            BuildObjectInfo(object, record.object, situation);
        }
        plugin->DoOperation(kPluginDrop, &record);
    }
}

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
        fMarksActive = false;
        return;
    }
    fKeyKnown = false;
    fDrawTimeTarget = environment;
    fMarksActive = !fDrawTimeFuncs.empty() && environment->IsOffscreen();
    if (!fMarksActive)
        return;
    fMarkPixel = environment->ColourToPixel(fMarkColour);
    fActiveFuncs.clear();
    for (size_t i = 0; i < fDrawTimeFuncs.size(); ++i) {
        // The setup function's answer is its low byte.
        if ((fDrawTimeSetupFuncs[i]() & 0xFF) != 0)
            fActiveFuncs.push_back(fDrawTimeFuncs[i]);
    }
    fMarksActive = !fActiveFuncs.empty();
}

Boolean TPluginManager::IsMarkKeyDown()
{
    if (!fKeyKnown) {
        fKeyDown = (GetAsyncKeyState(fMarkKey) & 0x8000) != 0;
        fKeyKnown = true;
    }
    return fKeyDown;
}

void TPluginManager::InitDrawTimeRecord(PluginDrawRecord& record)
{
    std::memset(&record, 0, sizeof record);
    record.magnitude = kPluginNoMagnitude;
}

// The layers' record and the libraries' are one layout, read through either
// name.
static_assert(sizeof(TObjectDrawRecord) == sizeof(PluginDrawRecord));
static_assert(offsetof(TObjectDrawRecord, fIdentifier) == offsetof(PluginDrawRecord, identifier));
static_assert(offsetof(TObjectDrawRecord, fLayerSerial) == offsetof(PluginDrawRecord, layerSerial));
static_assert(offsetof(TObjectDrawRecord, fMark) == offsetof(PluginDrawRecord, mark));
static_assert(offsetof(TObjectDrawRecord, fNumber) == offsetof(PluginDrawRecord, number));
static_assert(offsetof(TObjectDrawRecord, fCode) == offsetof(PluginDrawRecord, code));
static_assert(offsetof(TObjectDrawRecord, fValue) == offsetof(PluginDrawRecord, value));
static_assert(offsetof(TObjectDrawRecord, fMagnitude) == offsetof(PluginDrawRecord, magnitude));
static_assert(offsetof(TObjectDrawRecord, fValues) == offsetof(PluginDrawRecord, further));
static_assert(offsetof(TObjectDrawRecord, fV) == offsetof(PluginDrawRecord, v));
static_assert(offsetof(TObjectDrawRecord, fH) == offsetof(PluginDrawRecord, h));

namespace {

// Each function hears whether one before it marked the object.
Boolean AskFunctions(const PluginDrawTimeFunction* first, const PluginDrawTimeFunction* end, TObjectDrawRecord& record)
{
    PluginDrawRecord& asked = reinterpret_cast<PluginDrawRecord&>(record);
    Boolean marked = false;
    for (const PluginDrawTimeFunction* function = first; function != end; ++function) {
        asked.mark = marked ? 1 : 0;
        (*function)(&asked);
        if (asked.mark != 0)
            marked = true;
    }
    return marked;
}

} // namespace

Boolean TPluginManager::AskDrawTimeFuncs(TObjectDrawRecord& record)
{
    return fMarksActive && AskFunctions(fActiveFuncs.data(), fActiveFuncs.data() + fActiveFuncs.size(), record);
}

Boolean TPluginManager::AskDrawTimeFuncsInTurn(TObjectDrawRecord* records, size_t count, Boolean* outMarked)
{
    if (!fMarksActive) {
        std::fill(outMarked, outMarked + count, Boolean(false));
        return false;
    }
    Boolean any = false;
    const PluginDrawTimeFunction* first = fActiveFuncs.data();
    const PluginDrawTimeFunction* end = first + fActiveFuncs.size();
    for (size_t n = 0; n < count; ++n) {
        outMarked[n] = AskFunctions(first, end, records[n]);
        any |= outMarked[n];
    }
    return any;
}

void TPluginManager::DrawMark(const TObjectDrawRecord& record)
{
    for (const MarkPixel& pixel : kMarkPixels)
        fDrawTimeTarget->SetPixelValue(record.fH + pixel.dh, record.fV + pixel.dv, fMarkPixel);
}
