/*
 * Runs the web sky's life from opening its files to saving them, and gives the rest of the program
 * access to the bookmarks. The constructor opens the store, DoOperation receives the program's
 * requests and passes them on, and the destructor saves the store before the preferences.
 * Bookmarks are found by an object's identifier as key and a block index that starts at 1. The
 * draw-time functions are static and reach the plug-in through sOnlyInstance. Selection changes
 * and added bookmarks both lead to a rebuilt web menu, which holds its own loaded copies.
 */
#include "websky/TVarnPlugin.h"

#include "core/DataFolders.h"
#include "core/LStream.h"
#include "core/TKeyedDataFile.h"
#include "core/UDebugging.h"
#include "core/UPascalString.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "toolbox/TbFiles.h"
#include "toolbox/TbResources.h"
#include "toolkit/UModalDialogs.h"
#include "websky/PluginMenus.h"
#include "websky/TPluginManager.h"
#include "websky/WebSkyStrings.h"

#include <cmath>
#include <cstring>

TVarnPlugin* TVarnPlugin::sOnlyInstance = nullptr;

namespace {

// The name of the file a save is written to before it replaces the user's.
constexpr const char* kTemporaryFileName = "Enclosures.temp";
// The folder that holds the preferences files (string list 2200).
constexpr SInt16 kProgramFileNames = 2200;
constexpr SInt16 kPreferencesFolderName = 8;

// Makes the plug-in's resource file current for a scope, and the previous
// one current again on every way out.
class UseResources {
public:
    // A file number of 0 or less leaves the current file as it is; the destructor then just sets
    // the same file again.
    explicit UseResources(SInt16 file) : fPrevious(TbCurrentResourceFile())
    {
        if (file > 0)
            TbUseResourceFile(file);
    }
    ~UseResources() { TbUseResourceFile(fPrevious); }
    UseResources(const UseResources&) = delete;
    UseResources& operator=(const UseResources&) = delete;

private:
    SInt16 fPrevious;
};

FileSpec SpecOfPath(const std::string& path)
{
    Str255 pascalText;
    // A Pascal string holds at most 255 characters, so a longer path is cut before the conversion.
    CToPascalString(pascalText, path.substr(0, 255).c_str());
    FileSpec spec{};
    TbMakeFileSpec(0, 0, pascalText, &spec);
    return spec;
}

} // namespace

TVarnPlugin::Files TVarnPlugin::DefaultFiles()
{
    Files files;
    SInt16 volume = 0;
    SInt32 folderID = 0;
    std::string folder;
    // Without a data folder, or without the texts that name the files, there
    // is nowhere to keep bookmarks.
    if (IndexedString(kWebSkyStrings, kWebSkyFolderItem).empty() ||
        IndexedString(kWebSkyStrings, kUserEnclosureFileItem).empty() ||
        FindDataFolder(volume, folderID, folder) != noErr)
        return files;
    if (!GetDataSubfolder(kWebSkyStrings, kWebSkyFolderItem, true, volume, folderID, folder))
        return files;
    // The names are appended with nothing between, so the folder text has to end in its separator.
    files.store.userFile = folder + IndexedString(kWebSkyStrings, kUserEnclosureFileItem);
    files.store.backupFile = folder + IndexedString(kWebSkyStrings, kEnclosureBackupFileItem);
    files.store.temporaryFile = folder + kTemporaryFileName;
    std::string shared;
    // The shared folder and the preferences are optional: if either folder cannot be had, its
    // place stays empty and the user's bookmarks still work.
    if (GetDataSubfolder(kWebSkyStrings, kSharedEnclosureFolderItem, true, volume, folderID, shared))
        files.store.sharedFolder = shared;
    std::string preferences;
    if (GetDataSubfolder(kProgramFileNames, kPreferencesFolderName, true, volume, folderID, preferences))
        files.preferences = preferences + IndexedString(kWebSkyStrings, kWebSkyPrefsFileItem);
    return files;
}

TVarnPlugin::TVarnPlugin(SInt16 resourceFile, const Files& files) : fResourceFile(resourceFile), fFiles(files)
{
    SignalIf_(sOnlyInstance != nullptr);
    sOnlyInstance = this;
    if (gMenuBarObject != nullptr) {
        LMenu* webMenu = gMenuBarObject->MenuWithID(kWebMenuID);
        // Counted before bookmarks are added to the menu. RebuildWebMenu deletes the items beyond
        // this count, so a later count would take old bookmarks for fixed items.
        if (webMenu == nullptr)
            SignalString_("webMenu == NULL");
        else
            fWebMenuFixedItems = webMenu->NumberOfItems();
    }
    // Needed for the rest of the constructor, since the message about a set-aside file takes its
    // texts from the plug-in's resources.
    const UseResources resources(fResourceFile);
    if (!fFiles.store.userFile.empty())
        fStore = std::make_unique<TKeyedListStore>(fFiles.store);
    ReportSetAsideFile();
}

TVarnPlugin::~TVarnPlugin()
{
    // The bookmarks are saved before the store is let go. A failed save is signalled, and the
    // shutdown goes on.
    if (fStore != nullptr && fStore->IsOpen()) {
        const OSErr err = fStore->SaveAndClose();
        SignalIfNot_(err == noErr);
    }
    fStore.reset();
    // The preferences file was opened by the initialisation.
    if (fPreferenceFile != nullptr)
        DoOperation(kPluginQuit, nullptr);
    if (sOnlyInstance == this)
        sOnlyInstance = nullptr;
}

// A damaged bookmarks file is kept, never deleted; the user hears once
// under which name. Without an application there is nobody to tell.
void TVarnPlugin::ReportSetAsideFile() const
{
    if (fStore == nullptr || fStore->GetSetAsidePath().empty() || gTopCommander == nullptr)
        return;
    const std::string& kept = fStore->GetSetAsidePath();
    // Shows the file name without its folders: "C:\Sky\Old.dat" gives "Old.dat". With no
    // backslash, find_last_of answers npos, npos + 1 wraps to 0, and the whole text is shown.
    const std::string text =
        IndexedString(kWebSkyStrings, kSetAsideMessageItem) + kept.substr(kept.find_last_of('\\') + 1);
    Str255 pascalText;
    CToPascalString(pascalText, text.substr(0, 255).c_str());
    UModalDialogs::ShowMessageText(kWebSkyStrings, kSetAsideTitleItem, pascalText);
}

void TVarnPlugin::AddAboutItem(SInt16 number)
{
    if (gMenuBarObject == nullptr)
        return;
    LMenu* menu = gMenuBarObject->MenuWithID(kAboutPluginMenuID);
    if (menu == nullptr)
        return;
    const UseResources resources(fResourceFile);
    menu->AddItemAt(LString255(IndexedString(kWebSkyStrings, kAboutWebSkyItem).c_str()),
                    kPluginAboutBase + number, number);
}

SInt32 TVarnPlugin::DoOperation(SInt32 operation, void* block)
{
    const UseResources resources(fResourceFile);
    // Quit and initialise come before the test for an open store: preferences must be saved
    // without one, and the initialisation has to report that the plug-in is not ready. The other
    // operations do nothing and answer 0 until the store is open.
    if (operation == kPluginQuit)
        return SavePreferences();
    if (operation == kPluginInitialize)
        return InitialisePlugin(static_cast<PluginInitRecord*>(block));
    if (!IsInitializedOk())
        return 0;
    switch (operation) {
    case kPluginAbout:
        UModalDialogs::ShowLayoutDialog(3084);
        break;
    case kPluginSelectionChanged:
        // The block may be null here, which means that nothing is selected.
        NoteSelection(static_cast<const PluginObjectInfo*>(block));
        break;
    case kPluginBuildContextMenu:
        if (block != nullptr)
            AddContextItems(static_cast<PluginContextMenuRecord*>(block));
        break;
    case kPluginContextCommand:
        if (block != nullptr)
            HandleContextCommand(static_cast<PluginContextCommandRecord*>(block));
        break;
    case kPluginDragOver:
        if (auto* drag = static_cast<PluginDragRecord*>(block)) {
            // Both answers are cleared, so the plug-in declines the drag.
            drag->accept = 0;
            drag->take = 0;
        }
        break;
    case kPluginDrawTimeFunctions:
        if (auto* functions = static_cast<PluginFunctionRecord*>(block)) {
            functions->first = 0;
            functions->drawTimeFunction = MarkObject;
            functions->second = 0;
            functions->setupFunction = MarksWanted;
        }
        break;
    case kPluginFindName:
        if (block != nullptr)
            FindNextEnclosure(static_cast<PluginFindRecord*>(block));
        break;
    case kPluginNewSearch:
        // Back to the start: the key index counts from 0, the item index within a key from 1.
        fFindKeyIndex = 0;
        fFindItemIndex = 1;
        break;
    default:
        break;
    }
    return 0;
}

SInt32 TVarnPlugin::InitialisePlugin(PluginInitRecord* record)
{
    // A second initialisation keeps the file that is already open.
    if (!fFiles.preferences.empty() && fPreferenceFile == nullptr) {
        try {
            fPreferenceFile = std::make_unique<TKeyedDataFile>(SpecOfPath(fFiles.preferences));
        } catch (...) {
            // A damaged preferences file: the defaults hold, and nothing is
            // written over it.
            fPreferenceFile.reset();
        }
    }
    SInt32 offset = 0;
    SInt32 length = 0;
    LStream* stream = fPreferenceFile != nullptr
                          ? fPreferenceFile->FindDatum(kWebSkyPrefsType, kWebSkyPrefsID, offset, length)
                          : nullptr;
    // A record shorter than the 8 bytes read below is ignored, and the defaults hold. The fields
    // must be read in the order SavePreferences writes them: two flags of one byte, then three
    // colour parts of two bytes, 1 + 1 + 6 = 8.
    if (stream != nullptr && (length >= kWebSkyPrefsSize || length == kUnknownDatumLength)) {
        stream->MoveMarker(offset, kStreamFromStart);
        fAllowEdits = stream->ReadUInt8() != 0;
        fShowMarks = stream->ReadUInt8() != 0;
        RGBColor colour;
        colour.red = stream->ReadUInt16();
        colour.green = stream->ReadUInt16();
        colour.blue = stream->ReadUInt16();
        if (gPluginManager != nullptr)
            gPluginManager->SetMarkColour(colour);
    }
    // Readiness depends on the store alone; missing preferences do not stop the plug-in. The
    // record is filled in even when the answer is fnfErr.
    const Boolean ready = IsInitializedOk();
    if (record != nullptr) {
        record->ready = ready ? 1 : 0;
        record->hasSettings = 1;
        record->wantsIdle = 0;
        record->hasWindow = 0;
        record->layerOrder = 0;
    }
    return ready ? 0 : fnfErr;
}

SInt32 TVarnPlugin::SavePreferences()
{
    // There is no file when no place was given, when it could not be read, or when it has been
    // saved already; nothing is written then.
    if (fPreferenceFile == nullptr) {
        SignalString_("!(fPreferenceFile != 0)");
        return fnfErr;
    }
    if (TGrowableStream* datum = fPreferenceFile->OpenDatumForWrite(kWebSkyPrefsType, kWebSkyPrefsID)) {
        // Without a plug-in manager there is no colour to ask for, so full red is stored.
        const RGBColor colour = gPluginManager != nullptr ? gPluginManager->GetMarkColour() : RGBColor{65535, 0, 0};
        datum->WriteUInt8(fAllowEdits ? 1 : 0);
        datum->WriteUInt8(fShowMarks ? 1 : 0);
        datum->WriteUInt16(colour.red);
        datum->WriteUInt16(colour.green);
        datum->WriteUInt16(colour.blue);
    }
    // The file saves itself when it is deleted.
    fPreferenceFile.reset();
    return 0;
}

// An object counts as the selection only if it belongs to a layer and is the one thing selected.
// Otherwise fCurrentSelection keeps its old contents, including pointers that may no longer hold,
// so fHasSelection must be tested before it is used.
void TVarnPlugin::NoteSelection(const PluginObjectInfo* object)
{
    fHasSelection = false;
    if (object != nullptr) {
        const auto* situation = static_cast<const TSituation*>(object->situation);
        if (situation == nullptr)
            SignalString_("theSituation == NULL");
        fHasSelection = object->isLayerObject != 0 && situation != nullptr && situation->CountSelected() == 1;
    }
    if (fHasSelection)
        fCurrentSelection = *object;
    RebuildWebMenu();
}

TKeyedList* TVarnPlugin::GetEnclosures() const
{
    return fStore != nullptr ? fStore->GetList() : nullptr;
}

Boolean TVarnPlugin::IsEditableSource(const LStream* stream) const
{
    return fStore != nullptr && fStore->IsEditableSource(stream);
}

std::unique_ptr<TEnclosure> TVarnPlugin::LoadEnclosure(UInt32 key, SInt32 index) const
{
    TKeyedList* list = GetEnclosures();
    if (list == nullptr)
        return nullptr;
    // GetItemData reports the block's source here. A stream still null means there is no such
    // block; otherwise it decides whether the enclosure may be edited.
    LStream* stream = nullptr;
    const std::vector<UInt8> block = list->GetItemData(key, index, stream);
    if (stream == nullptr)
        return nullptr;
    return MakeEnclosure(block.data(), SInt32(block.size()), key, IsEditableSource(stream));
}

// With blocks 1, 2 and 3, of which 2 is no web link, the list gets two enclosures and outBlocks
// gets 1 and 3. A position in the list is therefore not a block index, and callers that write back
// need outBlocks.
void TVarnPlugin::CollectEnclosures(const PluginObjectInfo& object, TEnclosureList& list,
                                    std::vector<SInt32>* outBlocks) const
{
    TKeyedList* enclosures = GetEnclosures();
    if (enclosures == nullptr)
        return;
    const UInt32 key = UInt32(object.identifier);
    for (SInt32 index = 1; index <= enclosures->CountItems(key); ++index) {
        if (std::unique_ptr<TEnclosure> enclosure = LoadEnclosure(key, index)) {
            list.push_back(std::move(enclosure));
            if (outBlocks != nullptr)
                outBlocks->push_back(index);
        }
    }
}

void TVarnPlugin::AddEnclosure(const TEnclosure& enclosure)
{
    TKeyedList* list = GetEnclosures();
    if (list == nullptr) {
        SignalString_("!(fEnclosures)");
        return;
    }
    const std::vector<UInt8> bytes = enclosure.Flatten();
    // An enclosure that flattens to nothing is not added; in StoreEnclosure the same empty result
    // means removal.
    if (bytes.empty())
        return;
    list->AddItem(enclosure.GetKey(), fStore->AddBlockStream(bytes), 0, SInt32(bytes.size()));
    RebuildWebMenu();
    // New marks can change the sky only while marks are shown, so the redrawing is saved
    // otherwise.
    if (fShowMarks)
        TScene::RefreshAllScenes();
}

// False comes back after a removal as well as after a failure, so it does not tell the two apart.
// The web menu is not rebuilt here; EditEnclosures does that once, when its dialog has ended.
Boolean TVarnPlugin::StoreEnclosure(const TEnclosure& enclosure, SInt32 index)
{
    TKeyedList* list = GetEnclosures();
    if (list == nullptr) {
        SignalString_("!(fEnclosures)");
        return false;
    }
    const std::vector<UInt8> bytes = enclosure.Flatten();
    if (!bytes.empty())
        return list->ReplaceItem(enclosure.GetKey(), index, fStore->AddBlockStream(bytes), 0, SInt32(bytes.size()));
    if (!list->RemoveItem(enclosure.GetKey(), index))
        SignalString_("!(deleteWorked)");
    return false;
}

// Draw-time marks: while marks are shown (or the marking key is held), an
// object whose identifier has bookmarks is marked.
int32_t TVarnPlugin::MarksWanted()
{
    if (sOnlyInstance == nullptr || gPluginManager == nullptr)
        return 0;
    return (sOnlyInstance->fShowMarks || gPluginManager->IsMarkKeyDown()) ? 1 : 0;
}

void TVarnPlugin::MarkObject(PluginDrawRecord* record)
{
    if (sOnlyInstance == nullptr) {
        SignalString_("!(TVarnPlugin::sOnlyInstance != 0)");
        return;
    }
    const TKeyedList* list = sOnlyInstance->GetEnclosures();
    // The mark is only ever set here, not cleared, so a record marked before the call stays
    // marked.
    if (record != nullptr && list != nullptr && list->HasItems(UInt32(record->identifier)))
        record->mark = 1;
}

// One enclosure per key and call: the next call goes on with the next key.
void TVarnPlugin::FindNextEnclosure(PluginFindRecord* record)
{
    // The search position lives in fFindKeyIndex and fFindItemIndex between calls, and
    // kPluginNewSearch resets it. When the keys run out the record is left untouched, so the
    // caller has to clear its found field beforehand.
    TKeyedList* list = GetEnclosures();
    if (list == nullptr)
        return;
    const std::string text = PascalToStdString(record->searchText);
    bool found = false;
    UInt32 key = list->GetKeyAt(fFindKeyIndex, found);
    while (found) {
        if (fFindItemIndex > list->CountItems(key)) {
            fFindItemIndex = 1;
            key = list->GetKeyAt(++fFindKeyIndex, found);
            continue;
        }
        std::unique_ptr<TEnclosure> enclosure = LoadEnclosure(key, fFindItemIndex);
        // Moved on before the test, so that a block that cannot be loaded or does not match is not
        // tried again.
        ++fFindItemIndex;
        if (enclosure == nullptr || !enclosure->Matches(text))
            continue;
        CToPascalString(record->answer, enclosure->GetEnclosureName().substr(0, 255).c_str());
        record->flag514 = 0;
        record->found = 1;
        // If the second of a key's three blocks matches, the next call starts at block 1 of the
        // following key and the third is passed over.
        ++fFindKeyIndex;
        fFindItemIndex = 1;
        if (gPluginManager != nullptr)
            gPluginManager->SetFoundPosition(UnpackDirection(key, enclosure->GetFlags()));
        return;
    }
}

// The key holds the upper 16 bits of x and y, and z follows from x² + y² + z² = 1. A key of 0x4000
// gives x = 16384 * 65536 = 1073741824, about 0.5, and y = 0, so z is about 0.866 of full scale,
// negative without the north flag.
TFixedVector TVarnPlugin::UnpackDirection(UInt32 key, UInt16 flags)
{
    constexpr double kOne = 2147483647.0;
    const SInt32 x = SInt32(SInt16(key & 0xFFFF)) * 65536;
    const SInt32 y = SInt32(SInt16(key >> 16)) * 65536;
    const double xd = x / kOne;
    const double yd = y / kOne;
    // Rounding can take x² + y² slightly past 1: a half of -32768 gives a little more than 1 in
    // size. The absolute value keeps the square root real.
    SInt32 z = SInt32(std::sqrt(std::fabs(1.0 - xd * xd - yd * yd)) * kOne);
    if ((flags & kEnclosureNorthFlag) == 0)
        z = -z;
    return TFixedVector(x, y, z);
}
