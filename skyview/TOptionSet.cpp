/*
 * Keeps two parallel lists of option records, the current options and the defaults, and moves
 * values between them, situations, streams and files. The records belong to the situation settings
 * and the layer handlers; the lists only point at them. Reading and writing go through the current
 * list, so defaults are loaded by reading into it and then storing it as the defaults, and
 * situations exchange their settings with it. The constructor builds the lists before it loads
 * anything, and the destructor writes the defaults back. The "Use Options" menu is rebuilt from
 * the options folder when saved files change.
 */
#include "skyview/TOptionSet.h"

#include "core/LFile.h"
#include "core/LHandleStream.h"
#include "core/LStream.h"
#include "core/TGrowableStream.h"
#include "core/UClassRegistry.h"
#include "core/UDebugging.h"
#include "core/UPascalString.h"
#include "core/w_LFileDialog.h"
#include "core/w_LFolderIterator.h"
#include "core/w_MacToolbox.h"
#include "core/w_UAtomicFile.h"
#include "core/w_UFileSystem.h"
#include "layers/TLayerHandler.h"
#include "layers/TLayerHandlerList.h"
#include "core/DataFolders.h"
#include "layers/TOption.h"
#include "layers/TPlanetLayerHandler.h"
#include "skyview/TSituation.h"
#include "layers/TSituationSettings.h"
#include "layers/TSkyViewHost.h"
#include "toolbox/TbFiles.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbResources.h"
#include "toolkit/LMenu.h"
#include "toolkit/LMenuBar.h"

#include <windows.h>

#include <memory>
#include <vector>

TOptionSet* gOptionSet = nullptr;

namespace {

enum : SInt16 {
    kOptionsMessages = 10030,
    kTooOldItem = 2,
    kTooNewItem = 3,
    kFileBusyItem = 5,
    kUnreadableItem = 6,
};

constexpr OSType kSWOpClassID = FourCharCode("SWOp");
constexpr OSType kGaOpClassID = FourCharCode("GaOp");
constexpr SInt32 kGaOpSkip = 15;
// In version 2 lists this many bytes follow the class ID of such an entry; later versions skip it
// by its length.
constexpr SInt32 kOldGaOpSkip = 8;
// Snapshots are small; they grow a kilobyte at a time.
constexpr SInt32 kSnapshotGrowth = 1000;
// Version 2 lists carry no entry lengths.
constexpr SInt32 kEntryLengthVersion = 3;
// The page of the horizon records, which the planet handler holds.
constexpr UInt8 kHorizonOptionsCategory = 4;

// Moves the marker to target, which must lie within the stream: a list
// that says otherwise is cut short or damaged.
void MoveToEntryEnd(LStream* stream, SInt64 target)
{
    // The number of bytes by which the target lies past the end: target 120 in a stream of 100
    // gives 20 and throws, target 100 gives 0, so the last entry may end exactly where the stream
    // does. The sum is 64 bits wide, so a huge stored length cannot wrap round to a valid
    // position.
    const SInt64 difference = target > stream->GetLength() ? target - stream->GetLength() : 0;
    if (difference != 0) {
        SignalIfNot_(difference == 0);
        Throw_(err_AssertionFailed);
    }
    stream->MoveMarker(SInt32(target), kStreamFromStart);
}

// Reads one entry; the record it holds when its class is an option
// record's, else nil. Afterwards the marker is at the next entry.
std::unique_ptr<TOption> ReadEntry(LStream* stream, SInt32 version)
{
    SInt32 length = 0;
    if (version >= kEntryLengthVersion) {
        length = stream->ReadInt32();
        stream->ThrowIfFailed();
        // A negative length would put the end of the entry before its own data and send the marker
        // backwards.
        if (length < 0) {
            SignalString_("Option entry of negative length");
            Throw_(err_AssertionFailed);
        }
    }
    const SInt64 start = stream->GetMarker();
    const OSType classID = ReadClassID(stream);
    std::unique_ptr<TOption> record;
    if (classID == kSWOpClassID) {
        // The class ID is the whole record.
    } else if (classID == kGaOpClassID) {
        if (version < kEntryLengthVersion)
            MoveToEntryEnd(stream, stream->GetMarker() + SInt64(kOldGaOpSkip));
    } else if (IsOptionClassID(classID)) {
        record.reset(MakeOptionByClassID(classID, stream));
        // Checked before the record is used, so that one built from a failed read goes no further.
        stream->ThrowIfFailed();
    } else if (version < kEntryLengthVersion) {
        // Without a stored length there is no telling where the next entry starts, so an unknown
        // class ends the read. From version 3 on, an unknown entry is stepped over below and
        // yields nil.
        SignalString_("Option found which we do not support");
        Throw_(0);
    }
    // Whatever the entry held and however much of it its reader took, the
    // next entry starts where the length says. A reader that took more than
    // its entry holds (a record stored shorter than its version says) read
    // the next entry's bytes as its values: the layer keeps its own.
    if (version >= kEntryLengthVersion) {
        // The length counts neither itself nor the class ID, hence the 4. With the length stored
        // at 100, the class ID is at 104; a length of 20 gives an end of 104 + 4 + 20 = 128.
        const SInt64 end = start + 4 + SInt64(length);
        if (stream->GetMarker() > end)
            record.reset();
        MoveToEntryEnd(stream, end);
    }
    return record;
}

// The first record in the list that says it is the same option, or nil; which records match is for
// IsSameOption to decide.
TOption* FindSameOption(const TOptionList& list, const TOption& record)
{
    for (ArrayIndexT i = 1; i <= ArrayIndexT(list.GetCount()); ++i) {
        TOption* option = list.OptionAt(i);
        if (option->IsSameOption(record))
            return option;
    }
    return nullptr;
}

// Messages are for a user who is at the program, not for a start-up or a
// shut-down that reads the defaults behind the scenes.
bool ApplicationIsOnDuty()
{
    return gSkyViewHost != nullptr && gSkyViewHost->IsHostOnDuty();
}

void ShowOptionsMessage(SInt16 item)
{
    Str255 text;
    TbGetIndexedString(text, kOptionsMessages, item);
    // A Pascal string: the first byte is the length and the characters follow it, with no closing
    // zero to rely on.
    std::string message(reinterpret_cast<const char*>(text + 1), text[0]);
    MessageBoxA(gAppWindow, message.c_str(), "", MB_OK | MB_ICONEXCLAMATION);
}

// The layers' pointers copied out of the situation, so a loop over the result does not depend on
// the list staying as it is. A missing list gives an empty result, and nil entries are left out.
std::vector<TLayer*> LayersOf(const TSituation* situation)
{
    std::vector<TLayer*> layers;
    const LItemArray* list = situation->fLayerList;
    for (ArrayIndexT i = 1; list != nullptr && i <= ArrayIndexT(list->GetCount()); ++i) {
        TLayer* layer = nullptr;
        if (list->CopyItem(i, &layer) && layer != nullptr)
            layers.push_back(layer);
    }
    return layers;
}

// Both file dialogs list options files and start in the options folder,
// which is made when missing.
bool PrepareOptionsDialog(LFileDialog& dialog)
{
    SInt16 volume = 0;
    SInt32 folderID = 0;
    std::string folder;
    Str255 folderPath;
    // Fails when there is no folder or its path does not go into a Pascal string, which holds at
    // most 255 characters; the callers then show no dialog.
    if (!GetOptionsFolder(true, volume, folderID, folder) || !StdStringToPascal(folder, folderPath))
        return false;
    dialog.SetFilterForType(kOptionsFileType);
    dialog.SetStartFolder(volume, folderID, folderPath);
    return true;
}

} // namespace

void TOptionList::Append(TOption* option)
{
    // The item stored is the pointer itself, so the record has to outlive its use through the
    // list.
    InsertItems(1, kArrayIndexLast, &option);
}

TOption* TOptionList::OptionAt(ArrayIndexT index) const
{
    TOption* option = nullptr;
    // Indexes start at 1; one that CopyItem refuses gives nil.
    return CopyItem(index, &option) ? option : nullptr;
}

void ReadOptionList(TOptionList& list, LStream* stream, SInt32 version)
{
    // Set before the entries are read, because MakeOptionByClassID is given the class ID and the
    // stream but not the version.
    gDocumentVersion = SInt16(version);
    const SInt32 count = stream->ReadInt32();
    stream->ThrowIfFailed();
    // Nothing reaches the list before every entry was read: a damaged list
    // leaves the options as they were.
    std::vector<std::unique_ptr<TOption>> records;
    // A count of zero or less reads no entries and leaves the options as they are.
    for (SInt32 i = 0; i < count; ++i) {
        if (auto record = ReadEntry(stream, version))
            records.push_back(std::move(record));
    }
    // Values are copied into the records already in the list, which neither grows nor shrinks. A
    // record read without a counterpart is dropped, and an option the stream does not mention
    // keeps its values.
    for (const auto& record : records) {
        if (TOption* option = FindSameOption(list, *record))
            option->CopyOptions(*record);
    }
}

// Each entry gets a length whatever the version, so only a version of at least 3 produces a list
// that ReadEntry can read back.
void WriteOptionList(const TOptionList& list, LStream* stream, SInt32 version)
{
    stream->WriteInt32(SInt32(list.GetCount()));
    for (ArrayIndexT i = 1; i <= ArrayIndexT(list.GetCount()); ++i) {
        const SInt32 start = stream->GetMarker();
        // Holds the place of the length, which is known only once the record has been written.
        stream->WriteInt32(0);
        list.OptionAt(i)->WriteOptions(stream, version);
        const SInt32 end = stream->GetMarker();
        stream->MoveMarker(start, kStreamFromStart);
        // The 8 leaves out the length field and the class ID, 4 bytes each: an entry from 100 to
        // 128 stores 20. The marker then returns to the end, or the next entry would overwrite
        // this one.
        stream->WriteInt32(end - start - 8);
        stream->MoveMarker(end, kStreamFromStart);
    }
}

// Turns an error into the item of its message. A missing file gives 0, which LoadOptionsFile takes
// as nothing to show.
SInt16 OptionsFileMessageItem(SInt32 error)
{
    switch (error) {
    case fnfErr:
        return 0;
    case opWrErr:
        return kFileBusyItem;
    case err_FileTooOld:
        return kTooOldItem;
    case err_FileTooNew:
        return kTooNewItem;
    default:
        return kUnreadableItem;
    }
}

TOptionSet::TOptionSet(TLayerHandlerList* handlers) : fHandlerList(handlers)
{
    BuildLists();
    LoadDefaultOptions();
    StoreCurrentAsDefaults();
}

TOptionSet::~TOptionSet()
{
    // WriteOptionsFile writes the current options, so the defaults are copied there first;
    // otherwise the last edits made would be saved as defaults.
    ResetCurrentToDefaults();
    try {
        SaveDefaultOptions();
    } catch (ExceptionCode) {
        // The defaults of this run are lost; the file keeps the last ones.
    }
}

// A record and its default are appended in pairs, which keeps the same position in both lists for
// the same option. The situation settings come first, then the handlers' records.
void TOptionSet::BuildLists()
{
    if (TSituation::sScrapSettings != nullptr) {
        fCurrentList.Append(TSituation::sScrapSettings);
        fDefaultList.Append(TSituation::sDefaultSettings);
    }
    AppendHandlerOptions();
}

void TOptionSet::ReadCurrentOptions(LStream* stream, SInt32 version)
{
    ReadOptionList(fCurrentList, stream, version);
}

void TOptionSet::WriteCurrentOptions(LStream* stream, SInt32 version) const
{
    WriteOptionList(fCurrentList, stream, version);
}

std::unique_ptr<LStream> TOptionSet::MakeSnapshot() const
{
    auto snapshot = std::make_unique<TGrowableStream>(kSnapshotGrowth);
    WriteCurrentOptions(snapshot.get(), kOptionsFileVersion);
    // Rewound so that the taker can read at once. The stream starts with the entry count and
    // carries no version, so ReadCurrentOptions must be given kOptionsFileVersion for it.
    snapshot->MoveMarker(0, kStreamFromStart);
    return snapshot;
}

// The opposite direction of ApplyToSituation: the situation's settings and its layers' settings
// overwrite the current options.
void TOptionSet::CollectFromSituation(TSituation* situation)
{
    situation->SaveSettingsToScrap();
    SaveLayersToHandlers(situation);
}

void TOptionSet::ApplyToSituation(TSituation* situation, Boolean updateHandlerFlags)
{
    situation->LoadSettingsFromScrap();
    LoadLayersFromHandlers(situation, updateHandlerFlags);
    // Comes after both the settings and the layers are loaded, so that what reacts to it finds the
    // new values in each.
    situation->NotifyDisplayChanged();
    situation->SetChanged(true);
}

// The situation settings are copied here, while each handler restores its own records.
// StoreCurrentAsDefaults is the same step the other way.
void TOptionSet::ResetCurrentToDefaults()
{
    if (TSituation::sScrapSettings != nullptr && TSituation::sDefaultSettings != nullptr)
        TSituation::sScrapSettings->CopyOptions(*TSituation::sDefaultSettings);
    RestoreHandlerOptions();
}

void TOptionSet::StoreCurrentAsDefaults()
{
    if (TSituation::sScrapSettings != nullptr && TSituation::sDefaultSettings != nullptr)
        TSituation::sDefaultSettings->CopyOptions(*TSituation::sScrapSettings);
    SaveHandlerOptions();
}

// Changes the default records alone; ResetCurrentToDefaults has to follow before the current
// options show it.
void TOptionSet::SetDefaultsOfDefaults()
{
    for (ArrayIndexT i = 1; i <= ArrayIndexT(fDefaultList.GetCount()); ++i)
        fDefaultList.OptionAt(i)->SetDefaults();
}

void TOptionSet::SetInfoDefaultsOfCurrent()
{
    for (ArrayIndexT i = 1; i <= ArrayIndexT(fCurrentList.GetCount()); ++i)
        fCurrentList.OptionAt(i)->SetInfoDefaults();
}

TOption* TOptionSet::FindCurrentOption(SInt32 serial) const
{
    for (ArrayIndexT i = 1; i <= ArrayIndexT(fCurrentList.GetCount()); ++i) {
        TOption* option = fCurrentList.OptionAt(i);
        if (option->fLayerSerial == serial)
            return option;
    }
    return nullptr;
}

void TOptionSet::GetDefaultCommandStatus(SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                                         UInt16& outMark, StringPtr name)
{
    outEnabled = false;
    // Stops at the first record that enables the command, so a later one cannot overwrite the mark
    // and name it gave. When none does, outEnabled stays false.
    for (ArrayIndexT i = 1; i <= ArrayIndexT(fDefaultList.GetCount()) && !outEnabled; ++i)
        fDefaultList.OptionAt(i)->GetOptionCommandStatus(nullptr, command, outEnabled, outUsesMark,
                                                         outMark, name);
}

// Offers the command to the default records in list order until one takes it; false means that
// none did.
Boolean TOptionSet::HandleDefaultCommand(SInt32 command)
{
    for (ArrayIndexT i = 1; i <= ArrayIndexT(fDefaultList.GetCount()); ++i) {
        if (fDefaultList.OptionAt(i)->HandleOptionCommand(nullptr, command))
            return true;
    }
    return false;
}

void TOptionSet::WriteOptionsFile(const FileSpec& file) const
{
    LHandleStream stream;
    stream.WriteInt32(kOptionsFileVersion);
    WriteCurrentOptions(&stream, kOptionsFileVersion);
    // The file's contents are complete in memory and checked before the file on disk is touched.
    stream.ThrowIfFailed();
    // Taken before GiveUpHandle, after which the data no longer belongs to the stream.
    const SInt32 length = stream.GetLength();
    Handle data = stream.GiveUpHandle();
    const std::span<const UInt8> bytes(reinterpret_cast<const UInt8*>(*data), size_t(length));
    const std::span<const UInt8> pieces[] = {bytes};
    const OSErr err = ReplaceFileContents(TbFileSpecPath(file), pieces);
    // Disposed of before the error is thrown, or a failed write would leak the handle.
    TbDisposeHandle(data);
    ThrowIfOSErr_(err);
}

void TOptionSet::SaveOptionsFile(const FileSpec& file)
{
    WriteOptionsFile(file);
    RebuildUseOptionsMenu();
}

void TOptionSet::ReadOptionsFile(const FileSpec& file)
{
    LFile options(file);
    options.OpenDataFile(kFileReadPermission);
    LHandleStream stream(options.ReadDataFile());
    // The contents are in memory by now, so the file is not held open while the entries are
    // parsed.
    options.CloseDataFile();
    const SInt32 version = stream.ReadInt32();
    stream.ThrowIfFailed();
    // Both limits are checked before any entry is read, so a file of the wrong version changes no
    // option. Versions from kOldestOptionsFileVersion to kOptionsFileVersion are accepted, ends
    // included.
    if (version < kOldestOptionsFileVersion)
        Throw_(err_FileTooOld);
    if (version > kOptionsFileVersion)
        Throw_(err_FileTooNew);
    ReadCurrentOptions(&stream, version);
}

// False means that the current options are as they were: ReadOptionList copies values only after
// the whole list was read.
Boolean TOptionSet::LoadOptionsFile(const FileSpec& file)
{
    try {
        ReadOptionsFile(file);
        return true;
    } catch (ExceptionCode error) {
        const SInt16 item = OptionsFileMessageItem(error);
        if (item != 0 && ApplicationIsOnDuty())
            ShowOptionsMessage(item);
        return false;
    }
}

// A missing folder, a cancelled dialog and a failed load all return false; only the load may show
// a message.
Boolean TOptionSet::AskOpenOptionsFile()
{
    LFileDialog dialog;
    if (!PrepareOptionsDialog(dialog))
        return false;
    FileSpec chosen;
    LString255 title;
    if (!dialog.AskOpenFile(chosen, title))
        return false;
    return LoadOptionsFile(chosen);
}

Boolean TOptionSet::AskSaveOptionsFile()
{
    LFileDialog dialog;
    if (!PrepareOptionsDialog(dialog))
        return false;
    LString255 text;
    text.LoadIndexedString(kFolderStrings, kSaveOptionsTitleItem);
    dialog.SetDialogTitle(text.AsStringPtr());
    text.LoadIndexedString(kFolderStrings, kSuggestedOptionsNameItem);
    FileSpec chosen;
    LString255 title;
    if (!dialog.AskSaveFile(chosen, title, text.AsStringPtr()))
        return false;
    // The new file replaces an old one of that name only once it is whole.
    SaveOptionsFile(chosen);
    return true;
}

// Goes from the command to the menu item and from its text back to a file name. The menu holds
// display names, so the folder and the extension are added again to get a path.
Boolean TOptionSet::UseOptionsItem(SInt32 command)
{
    LMenu* menu = gMenuBarObject != nullptr ? gMenuBarObject->MenuWithID(kUseOptionsMenuID) : nullptr;
    if (menu == nullptr)
        return false;
    const SInt16 item = menu->ItemIndexForCommand(command);
    if (item == 0)
        return false;
    LString255 itemText;
    menu->GetItemTextAt(item, itemText);
    SInt16 volume = 0;
    SInt32 folderID = 0;
    std::string folder;
    if (!GetOptionsFolder(true, volume, folderID, folder))
        return false;
    const std::string name(reinterpret_cast<const char*>(itemText.ConstTextPtr()), itemText.Length());
    const std::string path = folder + name + IndexedString(kFileKindStrings, kOptionsExtensionItem);
    MakeProgramFolderCurrent();
    FileSpec file;
    // A missing file counts as a failure here, unlike in GetDefaultOptionsFile, where the file may
    // still have to be made.
    if (MakeFileSpecFromPath(path, file) != noErr)
        return false;
    return LoadOptionsFile(file);
}

Boolean TOptionSet::GetDefaultOptionsFile(Boolean create, FileSpec& outFile)
{
    SInt16 volume = 0;
    SInt32 folderID = 0;
    std::string folder;
    if (!GetOptionsFolder(create, volume, folderID, folder))
        return false;
    const OSErr err =
        MakeFileSpecFromPath(folder + IndexedString(kFolderStrings, kDefaultOptionsFileItem), outFile);
    // fnfErr is accepted because the specification can name a file that does not exist yet, which
    // SaveDefaultOptions then creates.
    return err == noErr || err == fnfErr;
}

void TOptionSet::LoadDefaultOptions()
{
    // The built-in values go into the defaults and from there into the current options before the
    // file is read, so an option the file lacks keeps its built-in value.
    SetDefaultsOfDefaults();
    ResetCurrentToDefaults();
    FileSpec file;
    if (!GetDefaultOptionsFile(true, file))
        return;
    try {
        ReadOptionsFile(file);
        StoreCurrentAsDefaults();
    } catch (ExceptionCode error) {
        // Missing on a first run, busy while another program writes it:
        // neither is damage, and the file is left where it is.
        if (error == fnfErr || error == opWrErr)
            return;
        const std::string path = TbFileSpecPath(file);
        std::string keptPath;
        // Any other error, a version too old or too new included, moves the file away.
        // SaveDefaultOptions writes under the same name later and would replace it. The two paths
        // are recorded only when the move worked.
        if (SetFileAside(path, keptPath) == noErr) {
            fDamagedDefaultsPath = path;
            fSetAsideDefaultsPath = keptPath;
        }
    }
}

void TOptionSet::SaveDefaultOptions()
{
    FileSpec file;
    if (!GetDefaultOptionsFile(true, file))
        return;
    // A failed write throws from here, so the default records change only after the file holds the
    // new values.
    WriteOptionsFile(file);
    // Hidden, the file stays out of the "Use Options" menu.
    if (HideFileAndResources(file))
        RebuildUseOptionsMenu();
    StoreCurrentAsDefaults();
}

void TOptionSet::RebuildUseOptionsMenu()
{
    LMenu* menu = gMenuBarObject != nullptr ? gMenuBarObject->MenuWithID(kUseOptionsMenuID) : nullptr;
    if (menu == nullptr)
        return;
    SInt16 volume = 0;
    SInt32 folderID = 0;
    std::string folder;
    // Asks for the folder without making it. When there is none, the nil path passed below takes
    // the old file items out and adds no new ones.
    const bool hasFolder = GetOptionsFolder(false, volume, folderID, folder);
    FillUseOptionsMenu(*menu, hasFolder ? &folder : nullptr);
}

void FillUseOptionsMenu(LMenu& menu, const std::string* folder)
{
    // The last two items are left alone. With the default item, a separator, two files and those
    // two there are 6 items, so n starts at 4 and items 4, 3 and 2 are deleted before the default
    // item stops the loop at 1.
    SInt16 n = SInt16(menu.NumberOfItems() - 2);
    if (n < 1)
        return;
    while (menu.CommandForItem(n) != cmd_DefaultOptions) {
        menu.DeleteItemAt(n);
        if (--n == 0) {
            SignalString_("WHoa!");
            break;
        }
    }
    Str255 folderPath;
    if (folder != nullptr && StdStringToPascal(*folder, folderPath)) {
        LFolderIterator files;
        FileSpec spec;
        // The index advances for skipped entries too, since it counts the folder's entries and not
        // the items added.
        for (SInt16 index = 1; files.NextFolderEntry(index, folderPath, spec); ++index) {
            Boolean isDataPart = false;
            if (FileTypeFromName(spec, isDataPart) != kOptionsFileType || !isDataPart)
                continue;
            LString255 name;
            GetDisplayName(spec, name);
            // Here n is both the item to insert after and the offset of the command: the first
            // file follows item 1 with cmd_FirstOptionsFile + 1, the next follows item 2 with + 2.
            menu.AddItemAt(name, cmd_FirstOptionsFile + n, n);
            ++n;
        }
    }
    // n has passed 1 only if a file was added. The separator goes in after item 1 and becomes item
    // 2, pushing the files down, so an empty list shows no separator.
    if (n > 1) {
        LString255 separator;
        separator.Assign("-(");
        menu.AddItemAt(separator, 0, 1);
        menu.DisableItem(2);
    }
}

void TOptionSet::AppendHandlerOptions()
{
    if (fHandlerList == nullptr)
        return;
    // The order of the pages of the Options dialog.
    static constexpr UInt8 kCategoryOrder[] = {kDisplayOptionsCategory,      kInfoOptionsCategory,
                                               kGuideOptionsCategory,        kConstellationOptionsCategory,
                                               kHorizonOptionsCategory,         kCatalogueOptionsCategory};
    // Categories form the outer loop, so a handler with records in several of them appears once
    // for each. This order is also the order of entries in a file and the order in which the
    // default records are offered commands.
    for (UInt8 category : kCategoryOrder) {
        for (ArrayIndexT i = 1; i <= ArrayIndexT(fHandlerList->GetCount()); ++i) {
            TOption* current = nullptr;
            TOption* saved = nullptr;
            fHandlerList->HandlerAt(i)->GetOptions(category, current, saved);
            if (current == nullptr)
                continue;
            fCurrentList.Append(current);
            fDefaultList.Append(saved);
            // The planet handler's comet records follow its own.
            auto* planets = dynamic_cast<TPlanetLayerHandler*>(fHandlerList->HandlerAt(i));
            // Tied to a single category, so the comet records enter the lists once and not again
            // for each page the planet handler has.
            if (category != kCatalogueOptionsCategory || planets == nullptr)
                continue;
            TCometOptionRecord* currentComets = nullptr;
            TCometOptionRecord* savedComets = nullptr;
            planets->GetCometOptions(currentComets, savedComets);
            fCurrentList.Append(currentComets);
            fDefaultList.Append(savedComets);
        }
    }
}

// Each handler puts its saved options back into its current ones; without a handler list there is
// nothing to do. SaveHandlerOptions runs the same loop for the other direction.
void TOptionSet::RestoreHandlerOptions()
{
    for (ArrayIndexT i = 1; fHandlerList != nullptr && i <= ArrayIndexT(fHandlerList->GetCount()); ++i)
        fHandlerList->HandlerAt(i)->RestoreOptions();
}

void TOptionSet::SaveHandlerOptions()
{
    for (ArrayIndexT i = 1; fHandlerList != nullptr && i <= ArrayIndexT(fHandlerList->GetCount()); ++i)
        fHandlerList->HandlerAt(i)->SaveOptions();
}

void TOptionSet::SaveLayersToHandlers(TSituation* situation)
{
    for (TLayer* layer : LayersOf(situation))
        layer->SaveSettingsToHandler();
}

// Each layer takes its settings from its handler's current options, so those must hold the wanted
// values before ApplyToSituation gets here.
void TOptionSet::LoadLayersFromHandlers(TSituation* situation, Boolean updateHandlerFlags)
{
    for (TLayer* layer : LayersOf(situation))
        layer->LoadSettingsFromHandler(updateHandlerFlags);
}
