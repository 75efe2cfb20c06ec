/*
 * Builds the list of layer handlers at start-up and serves it afterwards. LoadHandlers makes the
 * built-in kinds and then walks the data folders, where a file's first byte picks the loader that
 * takes the file over and either appends a handler or feeds one already in the list. The list owns
 * its handlers, finds them by serial number and appends them unsorted, so a sort must follow
 * before anything relies on their order. Read errors are caught file by file and collected as
 * notes for the user, but a start without usable planet data ends the program.
 */
#include "layers/TLayerHandlerList.h"

#include "core/LFileStream.h"
#include "core/LString.h"
#include "core/UDebugging.h"
#include "core/UPascalString.h"
#include "core/UProgramExit.h"
#include "core/w_LFolderIterator.h"
#include "core/w_UFileSystem.h"
#include "layers/DamagedDataFiles.h"
#include "layers/TChunkedData.h"
#include "layers/TBackgroundLayer.h"
#include "layers/TConstellationFigure.h"
#include "layers/TConstellationLayerHandler.h"
#include "layers/TCustomCatalogueData.h"
#include "layers/TCustomLayerHandler.h"
#include "layers/TGuideLayer.h"
#include "layers/TInfoLayer.h"
#include "layers/TLayerHandler.h"
#include "layers/TMessierLayerHandler.h"
#include "layers/TMilkyWayLayer.h"
#include "layers/TPlanetDataInterface.h"
#include "layers/TPlanetLayerHandler.h"
#include "layers/TProjectionEdgeLayer.h"
#include "layers/TGSCStarData.h"
#include "layers/TSAOStarData.h"
#include "layers/TStarLayer.h"
#include "renderer/TSphereChunks.h"
#include "core/DataFolders.h"
#include "core/StartupProgress.h"
#include "toolbox/TbResources.h"
#include "toolkit/LMenuBar.h"
#include "toolkit/UModalDialogs.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

// LoadEarthData fills this and gPlanetChunker as a pair: a load that succeeds sets both, and one
// that throws leaves both nil.
TChunkedData* gEarthData = nullptr;
TSphereChunks* gPlanetChunker = nullptr;

namespace {

std::string NameOfFile(const FileSpec& spec)
{
    return FileNameOfPath(TbFileSpecPath(spec));
}

// A file left out on purpose: a note in the debugger output.
void NoteSkippedFile(const FileSpec& spec, const char* why)
{
    std::string text = "The data file \"" + NameOfFile(spec) + "\" was skipped: " + why;
    gDebuggerSink(text.c_str());
}

// A file that could not be read: reported the program's usual way, naming
// the file, so that the user learns which one to replace.
void ReportDamagedFile(const FileSpec& spec, ExceptionCode code)
{
    std::string text = "The data file \"" + NameOfFile(spec) +
                       "\" is damaged and was not loaded (error " + std::to_string(code) + ")";
    SignalString_(text.c_str());
    // This note is what reaches the user in the start-up message; the signal above goes out at
    // once.
    NoteDamagedDataFile(NameOfFile(spec), "it could not be read (error " + std::to_string(code) + ")");
}

// Names holding ".ssd" and not those of a file's resource part.
Boolean IsDataFileName(const FileSpec& spec)
{
    Boolean isDataPart = false;
    // The call fills isDataPart, so it must stand on the left of the &&, which is evaluated first.
    return FileTypeFromName(spec, isDataPart) == kDataFileType && isDataPart;
}

// Turns a C++ string into a Pascal string: a length byte, then the text. The length byte holds at
// most 255, so longer text is cut there. Callers pass fText of a temporary, which lasts only until
// the end of that statement, so the pointer must not be kept.
struct PascalPath {
    explicit PascalPath(const std::string& path)
    {
        fText[0] = UInt8(std::min<size_t>(path.size(), 255));
        std::memcpy(fText + 1, path.data(), fText[0]);
    }
    Str255 fText;
};

} // namespace

TLayerHandlerList::TLayerHandlerList() = default;

// The array holds bare pointers, so the handlers have to be deleted one by one.
TLayerHandlerList::~TLayerHandlerList()
{
    for (ArrayIndexT index = 1; index <= ArrayIndexT(GetCount()); ++index)
        delete HandlerAt(index);
}

// The base's test answers exchange or not; "before" and "equal" both keep
// the pair as it is.
Boolean TLayerHandlerList::IsOutOfOrder(const void* first, const void* second) const
{
    // The array passes the addresses of its items, and the items are themselves pointers, hence
    // the double indirection. Orders 7 and 3 are exchanged; 3 and 7, or 5 and 5, stay.
    const auto* earlier = *static_cast<TLayerHandler* const*>(first);
    const auto* later = *static_cast<TLayerHandler* const*>(second);
    return earlier->fOrder > later->fOrder;
}

// The built-in handlers must come first, because figure files need the constellation handler in
// the list. Sorting waits until both folders are read, since handlers are appended in the order
// the files turn up.
void TLayerHandlerList::LoadHandlers(PortPtr progress)
{
    SetStartupProgress(startupStep_Handlers, progress);
    CreateBuiltInHandlers();
    LoadMainDataFolder(progress);
    LoadSecondDataFolder(progress);
    // Once, from every planet file of both folders: building the tree after
    // each folder would build it twice and lose the first.
    FinishPlanetData();
    SortItems();
    // Notes gather outside this list until they are collected, so this must come before the test
    // for an empty list.
    CollectDamagedFiles();
    if (!fDamagedFiles.empty())
        ShowStartupMessage(kDamagedFilesItem);
}

void TLayerHandlerList::CollectDamagedFiles()
{
    for (std::string& note : TakeDamagedDataFiles())
        fDamagedFiles.push_back(std::move(note));
}

void TLayerHandlerList::CreateBuiltInHandlers()
{
    AppendHandler(new TBackgroundLayerHandler);
    AppendHandler(new TProjectionEdgeLayerHandler);
    AppendHandler(new TInfoLayerHandler);
    AppendHandler(new TLocalGuideLayerHandler);
    AppendHandler(new TEquatorialGuideLayerHandler);
    AppendHandler(new TGalacticGuideLayerHandler);
    AppendHandler(new TEclipticGuideLayerHandler);
    AppendHandler(new TConstellationLayerHandler);
}

void TLayerHandlerList::LoadMainDataFolder(PortPtr progress)
{
    SInt16 volume = 0;
    SInt32 folderID = 0;
    std::string path;
    GetDataFolder(volume, folderID, path);
    LoadDataFolder(progress, volume, folderID, PascalPath(path).fText);
}

void TLayerHandlerList::LoadSecondDataFolder(PortPtr progress)
{
    Str255 label;
    TbGetIndexedString(label, kDataFolderStrings, kSecondFolderVolumeItem);
    std::string root;
    // The second folder is optional: without a volume name, or without a drive of that name, the
    // start goes on with the main folder alone.
    if (label[0] == 0 || !FindDriveByVolumeName(PascalToStdString(label).c_str(), root))
        return;
    Str255 folder;
    TbGetIndexedString(folder, kDataFolderStrings, kSecondFolderPathItem);
    FileSpec spec;
    if (MakeFileSpecFromPath(root + PascalToStdString(folder), spec) != noErr)
        return;
    LoadDataFolder(progress, spec.volume, spec.parID, spec.path);
}

void TLayerHandlerList::LoadDataFolder(PortPtr progress, SInt16 volume, SInt32 folderID,
                                       ConstStringPtr folderPath)
{
    LFolderIterator walker;
    FileSpec spec;
    // The index counts folder entries from 1, not data files, so it also advances past entries
    // that are skipped.
    for (SInt16 index = 1; walker.NextFolderEntry(index, volume, folderID, folderPath, spec); ++index) {
        if (IsDataFileName(spec))
            LoadGuardedDataFile(progress, spec);
    }
    FinishDataFolder();
}

// Keeps one bad file from stopping the folder: its error is reported here and the walk goes on
// with the next entry. Only error codes and lack of memory are caught; other exceptions pass
// through to the caller.
void TLayerHandlerList::LoadGuardedDataFile(PortPtr progress, const FileSpec& spec)
{
    try {
        LoadDataFile(progress, spec);
    } catch (ExceptionCode code) {
        // A refused chunked file has been named with its fault already.
        if (code != err_DamagedChunkedFile)
            ReportDamagedFile(spec, code);
    } catch (const std::bad_alloc&) {
        ReportDamagedFile(spec, err_NoMemory);
    }
}

// Opens the file for reading and hands it to the loader of its kind. Reading the kind leaves the
// marker at offset 1, so loaders receive the file positioned just behind that byte. They own the
// file from then on, and one that returns early closes it by dropping it.
void TLayerHandlerList::LoadDataFile(PortPtr progress, const FileSpec& spec)
{
    auto file = std::make_unique<LFileStream>(spec);
    file->OpenDataFile(kFileReadPermission);
    UInt8 kind = 0;
    // An empty file has no kind: it is damaged, not an SAO file.
    file->ReadExactly(&kind, 1);
    switch (kind) {
    case dataKind_SolarSystem:
        SetStartupProgress(startupStep_SolarSystem, progress);
        LoadSolarSystemFile(std::move(file));
        break;
    case dataKind_CustomCatalogue:
        SetStartupProgress(startupStep_CustomCatalogue, progress);
        LoadCustomCatalogue(std::move(file));
        break;
    case dataKind_EarthSurface:
        SetStartupProgress(startupStep_EarthSurface, progress);
        LoadEarthData(std::move(file));
        break;
    case dataKind_SAOStars:
        SetStartupProgress(startupStep_SAOStars, progress);
        LoadSAOStarFile(std::move(file));
        break;
    case dataKind_GuideStars:
        SetStartupProgress(startupStep_SAOStars, progress);
        LoadGuideStarFile(std::move(file));
        break;
    case dataKind_DeepSky:
        SetStartupProgress(startupStep_DeepSky, progress);
        LoadDeepSkyFile(std::move(file));
        break;
    case dataKind_MilkyWay:
    case dataKind_SecondMilkyWay:
        SetStartupProgress(startupStep_MilkyWay, progress);
        LoadMilkyWayFile(std::move(file), kind);
        break;
    // Constellation picture placements.
    case dataKind_ConstellationFigures:
        SetStartupProgress(startupStep_ConstellationFigures, progress);
        LoadFigureFile(std::move(file));
        break;
    default:
        // The first note goes to the debugger output, the second into the list shown to the user.
        NoteSkippedFile(spec, "its first byte names no kind of data");
        NoteDamagedDataFile(NameOfFile(spec), "its first byte names no kind of data");
        break;
    }
}

void TLayerHandlerList::LoadCustomCatalogue(std::unique_ptr<LFileStream> file)
{
    // Each custom catalogue takes one command number. Once the numbers are used up, further
    // catalogues are dropped unread.
    if (fNextCustomCommand >= kCustomCommandLimit)
        return;
    std::unique_ptr<TCustomCatalogueData> data = OpenCustomCatalogue(std::move(file));
    // The serial comes from the catalogue's own data, so the file must be opened before a
    // duplicate can be seen. The first catalogue stays, and the duplicate uses up no command
    // number.
    if (FindHandler(data->GetSerial()) != nullptr) {
        SignalString_("theLayerHandler");
        return;
    }
    AppendHandler(new TCustomLayerHandler(std::move(data), fNextCustomCommand++));
}

// Only a whole file is read: a copy cut short or ending in anything but
// its end mark is named to the user and leaves no deep-sky layer. A second
// file is passed over: its objects would be drawn twice.
void TLayerHandlerList::LoadDeepSkyFile(std::unique_ptr<LFileStream> file)
{
    const std::string name = NameOfFile(file->GetFileSpec());
    if (FindHandler(kMessierSerial) != nullptr) {
        NoteSkippedFile(file->GetFileSpec(), "deep-sky data is loaded already");
        return;
    }
    std::vector<UInt8> bytes(size_t(std::max<SInt32>(file->GetLength(), 0)));
    // The kind byte has been read already, so the marker goes back to 0 for the check to see the
    // file from its first byte.
    file->MoveMarker(0, kStreamFromStart);
    if (!bytes.empty())
        file->ReadExactly(bytes.data(), SInt32(bytes.size()));
    if (const std::string problem = CheckMessierFile(bytes); !problem.empty()) {
        NoteDamagedDataFile(name, problem);
        return;
    }
    // Back to just behind the kind byte, where the marker stood when the file came in.
    file->MoveMarker(1, kStreamFromStart);
    AppendHandler(new TMessierLayerHandler(std::move(file)));
}

// One file of each Milky Way kind: a second would draw the outline twice.
void TLayerHandlerList::LoadMilkyWayFile(std::unique_ptr<LFileStream> file, UInt8 kind)
{
    // Each of the two kinds has its own serial, so one file of each can be loaded side by side.
    const SInt32 serial = kind == dataKind_MilkyWay ? kMilkyWaySerial : kSecondMilkyWaySerial;
    if (FindHandler(serial) != nullptr) {
        NoteSkippedFile(file->GetFileSpec(), "a Milky Way file of its kind is loaded already");
        return;
    }
    if (kind == dataKind_MilkyWay)
        AppendHandler(new TMilkyWayLayerHandler(std::move(file), kind));
    else
        AppendHandler(new TSecondMilkyWayLayerHandler(std::move(file)));
}

void TLayerHandlerList::LoadSAOStarFile(std::unique_ptr<LFileStream> file)
{
    // The data is built before StarHandler is called, so a file that throws here does not leave an
    // empty star handler in the list.
    auto data = std::make_unique<TSAOStarData>(std::move(file));
    StarHandler()->AddStarData(std::move(data));
}

// The same catalogue file reached twice (through both data folders, say)
// is read once: its second reader would draw every star twice.
void TLayerHandlerList::LoadGuideStarFile(std::unique_ptr<LFileStream> file)
{
    // Looks the handler up without creating it: if there is none yet, no star file can have been
    // loaded. The cast is unchecked, so kStarSerial must belong to the star handler alone.
    auto* stars = static_cast<TStarLayerHandler*>(FindHandler(kStarSerial));
    if (stars != nullptr && stars->HasStarFile(*file)) {
        NoteSkippedFile(file->GetFileSpec(), "it is a star file loaded already");
        return;
    }
    auto data = std::make_unique<TGSCStarData>(std::move(file));
    StarHandler()->AddStarData(std::move(data));
}

// Returns the one star handler, made on first use. SAO and guide star files both add their data to
// it, so all stars share a single layer kind, and without star files there is none.
TStarLayerHandler* TLayerHandlerList::StarHandler()
{
    auto* stars = static_cast<TStarLayerHandler*>(FindHandler(kStarSerial));
    if (stars == nullptr) {
        stars = new TStarLayerHandler;
        AppendHandler(stars);
    }
    return stars;
}

void TLayerHandlerList::LoadEarthData(std::unique_ptr<LFileStream> file)
{
    // The first Earth file wins; a later one is signalled and dropped.
    if (gEarthData != nullptr) {
        SignalString_("gEarthData");
        return;
    }
    try {
        gEarthData = new TChunkedData(std::move(file), dataKind_EarthSurface);
        // The grid must match the columns and rows of the data just loaded, so one left from
        // before is replaced.
        if (gPlanetChunker != nullptr) {
            SignalString_("gPlanetChunker");
            delete gPlanetChunker;
            gPlanetChunker = nullptr;
        }
        const TTrigGrid tables = gEarthData->GetGridTables();
        gPlanetChunker = new TSphereChunks(gEarthData->GetColumns(), gEarthData->GetRows(), &tables);
        gPlanetChunker->MarkAllVisible();
    } catch (...) {
        // Undoes a half-finished load, so that no data stays without its grid and a later file can
        // still be tried. The error then goes on to LoadGuardedDataFile, which deals with the
        // report.
        delete gEarthData;
        gEarthData = nullptr;
        delete gPlanetChunker;
        gPlanetChunker = nullptr;
        throw;
    }
}

void TLayerHandlerList::LoadSolarSystemFile(std::unique_ptr<LFileStream> file)
{
    // Only the first planet file creates the handler; later ones add their streams to the same
    // planet data. The handler is appended before the file is accepted, so its presence alone does
    // not prove that there is planet data.
    if (FindHandler(kPlanetSerial) == nullptr) {
        auto* planets = new TPlanetLayerHandler;
        AppendHandler(planets);
        fPlanetDI = planets->GetPlanetDI();
    }
    if (fPlanetDI == nullptr) {
        SignalString_("fPlanetDI == NULL");
        return;
    }
    // A file it refuses has been reported, naming it, and deleted.
    fPlanetDI->AddFileStream(file.release());
}

void TLayerHandlerList::FinishPlanetData()
{
    // A planet file whose bodies turn out unreadable leaves no Sun to run
    // on: the same as no planet file at all.
    if (fPlanetDI != nullptr && !fPlanetDI->LoadPlanets()) {
        ShowStartupMessage(kNoPlanetFileItem);
        ExitProgram(1);
    }
}

// Constellation picture placements: a figure file of the data folder, or,
// once the folder has been read without one, the constellation centres.
void TLayerHandlerList::LoadFigureFile(std::unique_ptr<LFileStream> file)
{
    auto* handler = dynamic_cast<TConstellationLayerHandler*>(FindHandler(kConstellationSerial));
    // Without a constellation handler, or without its data, the file is dropped: there is nothing
    // to attach the figures to.
    if (handler != nullptr && handler->GetConstellationData() != nullptr)
        LoadFigures(*handler->GetConstellationData(), std::move(file));
}

// Runs at the end of each folder, so planet data is already required when the main folder has been
// read, before the second one is looked at.
void TLayerHandlerList::FinishDataFolder()
{
    if (FindHandler(kConstellationSerial) == nullptr)
        SignalString_("constellationLayerHandler == NULL");
    LoadFigureFile(nullptr);
    // A planet file that was refused leaves no more to run on than none.
    if (fPlanetDI == nullptr || fPlanetDI->GetFileStreams().empty()) {
        ShowStartupMessage(kNoPlanetFileItem);
        ExitProgram(1);
    }
}

// The message names the damaged files passed over so far, so that the user
// learns which ones to replace.
void TLayerHandlerList::ShowStartupMessage(SInt16 message)
{
    // Notes made since the last collection must be in the text, above all when the program ends
    // right after the message.
    CollectDamagedFiles();
    std::string text = IndexedString(kStartupMessageStrings, message);
    for (const std::string& note : fDamagedFiles)
        text += "\n" + note;
    // The dialog takes a Pascal string of at most 255 bytes. A text of 300 bytes becomes its first
    // 252 and three dots, which is 255 exactly; a text of 255 stays whole.
    if (text.size() > 255)
        text = text.substr(0, 252) + "...";
    const SInt16 title = message == kDamagedFilesItem ? kDamagedFilesTitleItem : kStartupTitleItem;
    UModalDialogs::ShowMessageText(kStartupMessageStrings, title, PascalPath(text).fText);
}

// Searches from the front and returns the first handler with the serial, or nil. The loaders use
// it to detect kinds that are already present.
TLayerHandler* TLayerHandlerList::FindHandler(SInt32 serial) const
{
    for (ArrayIndexT index = 1; index <= ArrayIndexT(GetCount()); ++index) {
        TLayerHandler* handler = HandlerAt(index);
        if (handler->fSerialNumber == serial)
            return handler;
    }
    return nullptr;
}

TLayerHandler* TLayerHandlerList::HandlerAt(ArrayIndexT index) const
{
    // The array copies out the stored pointer, not the handler. Indexes start at 1 and must not go
    // beyond GetCount().
    TLayerHandler* handler = nullptr;
    CopyItem(index, &handler);
    return handler;
}

// Makes one situation's layers in the order of the handlers, so the result is ordered only if the
// list has been sorted. Kinds that return nil are left out. The caller receives the new array.
LItemArray* TLayerHandlerList::MakeLayers(TLayerSituation* situation) const
{
    auto* layers = new LItemArray;
    for (ArrayIndexT index = 1; index <= ArrayIndexT(GetCount()); ++index) {
        if (TLayer* layer = HandlerAt(index)->MakeLayer(situation))
            layers->InsertItems(1, kArrayIndexLast, &layer);
    }
    return layers;
}

// The position advances only when a handler added something, so refusals leave no gaps. If three
// handlers answer true, false, true, they are offered offsets 0, 1 and 1. When none adds anything,
// a single text item is put into the menu instead.
void TLayerHandlerList::AddHandlersToDisplayMenu()
{
    SInt16 added = 0;
    for (ArrayIndexT index = 1; index <= ArrayIndexT(GetCount()); ++index) {
        if (HandlerAt(index)->AddToDisplayMenu(SInt16(kDisplayMenuAppend + added)))
            ++added;
    }
    if (added > 0)
        return;
    LMenu* menu = gMenuBarObject != nullptr ? gMenuBarObject->MenuWithID(kDisplayMenuID) : nullptr;
    if (menu == nullptr)
        return;
    LString255 text;
    text.AssignResourceString(kDisplayMenuStrings, kNoLayersItem);
    menu->AddItemAt(text, 0, 0);
}

// Takes ownership of the handler and sorts again, so the list stays ordered after start-up.
// Handlers of the same serial must go before the new one is appended, or it would be deleted with
// them. For the same reason, a handler already in the list must not be passed with replaceSame.
void TLayerHandlerList::AddHandler(TLayerHandler* handler, Boolean replaceSame)
{
    if (replaceSame)
        DeleteHandlersOfSerial(handler->fSerialNumber);
    AppendHandler(handler);
    SortItems();
}

void TLayerHandlerList::DeleteHandlersOfSerial(SInt32 serial)
{
    // Runs from the end because a deletion moves the later items down by one: after item 3 goes,
    // the old item 4 sits at 3, but it has been checked already.
    for (ArrayIndexT index = ArrayIndexT(GetCount()); index >= 1; --index) {
        TLayerHandler* handler = HandlerAt(index);
        if (handler->fSerialNumber == serial) {
            DeleteItems(1, index);
            delete handler;
        }
    }
}

void TLayerHandlerList::AppendHandler(TLayerHandler* handler)
{
    // Stores the pointer at the end without sorting, and from here on the list owns the handler.
    InsertItems(1, kArrayIndexLast, &handler);
}
