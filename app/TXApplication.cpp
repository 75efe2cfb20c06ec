/*
 * Builds the application object, answers other code's questions as their host, and at the end
 * saves its state and takes everything down again. The constructor first publishes the object
 * through global host pointers, then opens the settings files and builds the shared services, the
 * layer handlers with the preferences, and last the sounds and the idle task. The destructor runs
 * the other way: it saves while the settings files are still open, deletes the services, and then
 * withdraws the pointers. A damaged settings file is set aside and replaced, while other start-up
 * failures caught here end the program through FailStartup. The methods share the preferences, the
 * two settings files and the layer handler list, so their order of creation and deletion matters.
 */
#include "app/TXApplication.h"

#include "app/SoundsMenu.h"
#include "app/w_DragFullWindows.h"
#include "app/w_MonitorCheck.h"
#include "astronomy/BodyShadows.h"
#include "astronomy/HomeLocation.h"
#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocation.h"
#include "astronomy/TStaticPlanet.h"
#include "astronomy/UTrigTables.h"
#include "core/IndUtilitiesSound.h"
#include "core/MultiUndoer.h"
#include "core/DataFolders.h"
#include "core/TKeyedDataFile.h"
#include "core/TMenuBarState.h"
#include "core/UDebugging.h"
#include "core/UPascalString.h"
#include "core/UProgramExit.h"
#include "core/w_MacToolbox.h"
#include "core/w_TBusyCursor.h"
#include "core/w_UAtomicFile.h"
#include "core/w_UScreenMetrics.h"
#include "datatools/TConverterCommander.h"
#include "layers/DamagedDataFiles.h"
#include "layers/TChunkedData.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TPlanetDataInterface.h"
#include "renderer/MarkIcons.h"
#include "renderer/SphereTables.h"
#include "renderer/TRingRenderer.h"
#include "renderer/TSceneryList.h"
#include "renderer/TSphereChunks.h"
#include "layers/THorizonOptions.h"
#include "skyview/HorizonQuestion.h"
#include "renderer/UCompression.h"
#include "skyview/THoverIdler.h"
#include "skyview/TOptionSet.h"
#include "skyview/TSituation.h"
#include "toolbox/TbByteOrder.h"
#include "toolbox/TbColourIcons.h"
#include "toolbox/TbFiles.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbPictures.h"
#include "toolbox/TbResources.h"
#include "toolkit/LMenuBar.h"
#include "toolkit/LWindow.h"
#include "toolkit/w_SystemFacts.h"
#include "toolkit/UModalDialogs.h"
#include "toolkit/UTextTraits.h"
#include "toolkit/w_CFontPopupMenu.h"
#include "toolwindows/TTogglerFloater.h"
// The Viewing Location dialog's panels.
#include "toolwindows/TLocationPanels.h"
#include "toolwindows/TLocationTable.h"
#include "websky/TInternetConnection.h"
#include "websky/TPluginManager.h"
#include "websky/TReadoutWindow.h"

#include <windows.h>

// The constructor sets this itself, before its caller gets the result of new, so code run during
// construction can already use it.
TXApplication* gXApplication = nullptr;
// Null whenever no splash is up, so every use tests it first.
LWindow* splashScreen = nullptr;

namespace {

// The Sun height of a sky that no Sun lights.
constexpr double kNoSunHeight = -1.0;
// The Moon's direction for the eclipse's share: far finer than the Sun's disc.
constexpr double kEclipseAccuracy = 1e-7;

constexpr SInt16 kReadoutIcon1 = 2300;
constexpr SInt16 kReadoutIcon2 = 2301;
constexpr SInt16 kUpperPicture = 3000;
constexpr SInt16 kLowerPicture = 3001;
constexpr SInt16 kFontMenuID = 706;
constexpr SInt32 kIdleSleepUnits = 6;

// The height of a picture's frame: its four 16-bit values follow the
// picture's size word, big-endian. A missing picture is reported and
// measures 0.
SInt16 PictureHeight(SInt16 id)
{
    PicHandle picture = TbGetPicture(id);
    // Ten bytes are the size word and the four frame values; with fewer, the reads below would run
    // past the data.
    if (picture == nullptr || TbGetHandleSize(picture) < 10) {
        SignalString_("picture == NULL");
        return 0;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(*picture);
    // The frame's values are top at byte 2, left at 4, bottom at 6 and right at 8. A top of 10 and
    // a bottom of 300 give a height of 290.
    return SInt16(TbBigEndian::ReadS16(bytes + 6) - TbBigEndian::ReadS16(bytes + 2));
}

// The folders of the sounds and of the scenery files.
constexpr SInt16 kSoundsFolderStrings = 10000;
constexpr SInt16 kSoundsFolderItem = 19;
constexpr SInt16 kSceneryFolderStrings = 10005;
constexpr SInt16 kSceneryFolderItem = 6;

// The sub-folder's path; empty when it does not exist, or has no name (which
// would name the data folder itself).
std::string DataSubfolderPath(SInt16 list, SInt16 item)
{
    Str255 name;
    TbGetIndexedString(name, list, item);
    if (name[0] == 0)
        return std::string();
    // The call fills in a volume and folder number as well, but only the path is used here.
    SInt16 volume = 0;
    SInt32 folderID = 0;
    std::string path;
    return GetDataSubfolder(list, item, false, volume, folderID, path) ? path : std::string();
}

// Set by the sound player when a sound ends.
Boolean sSoundChannelFinished = false;

} // namespace

// --- Construction ----------------------------------------------------------------------

TXApplication::TXApplication(UInt32 flags, PortPtr startupPort)
{
    ClearWindowStates();
    // The pointers are published before any service is built, because the later steps may call
    // code that reaches the application through them. They point at this object or its members, so
    // the destructor has to withdraw them.
    gXApplication = this;
    gViewScaleSource = this;
    gPlanetHost = this;
    gSituationHost = this;
    gSkyViewHost = this;
    gFloaterRefresher = &fFloaters;
    gSituationCommandHost = &fOptionsHost;
    gLocationDialogHost = &fLocationHost;
    gPickHost = &fPickHost;
    gReadoutHost = &fReadoutHost;
    gTimeFlowHost = &fTimeFlowHost;
    // The horizon command's question in a view that is not local.
    gAskSwitchToLocal = AskSwitchToLocalOrientation;
    // Movie recordings read and keep their settings here; they are saved
    // with the preferences.
    UCompression::sStoredSettings = &fMovieSettings;
    InstallFindHosts(fFindPlugins, fPreferencesHost);
    // Remembered before anything can fail, so that every way out can put
    // the user's setting back.
    fSystemDragFullWindows = RememberDragFullWindows();

    // Opened ahead of the services: the converter is handed the locations file, and the home
    // location is read from the preferences file. Either pointer is null when the folder is not
    // found or the path is too long.
    fPreferencesFile = OpenSettingsFile(kProgramNameStrings, kPreferencesFileItem);
    fLocationsFile = OpenSettingsFile(kProgramNameStrings, kLocationsFileItem);
    BuildSharedServices();
    CheckSystem();
    CFontPopupMenu::BuildFontMenu(kFontMenuID);
    BuildSharedDrawing();
    TOptionSet::RebuildUseOptionsMenu();
    // A failure in here ends the program at once. One thrown by the steps above leaves the
    // constructor instead and is caught by BuildApplication; the destructor does not run for a
    // half-built object, so nothing is saved over the user's files.
    try {
        BuildProtectedPart(startupPort);
    } catch (...) {
        FailStartup(HandledFailureCode());
    }
    FinishConstruction();
}

void TXApplication::ClearWindowStates()
{
    // The list holds addresses, so the loop clears the members themselves and not copies. The
    // readout window's state is not among them, since fReadoutHost keeps it.
    for (WindowState* state : {&fToolsWindowState, &fTimeWindowState, &fFindWindowState,
                               &fOptionsDialogState, &fUnusedWindowState, &fLocationDialogState,
                               &fLocationListState, &fPlanetsWindowState, &fMagnitudesDialogState,
                               &fTimeFloaterState, &fTogglesWindowState})
        ClearWindowState(*state);
    for (Boolean& shown : fSavedShown)
        shown = false;
}

// The services every later step leans on: the tables, the undo texts, the
// menu bar's regions, the busy cursor and the idle pace.
void TXApplication::BuildSharedServices()
{
    gInternetConnection = new TInternetConnection;
    BuildTrigTables();
    gLastRedoText.AssignResourceString(kRedoActionStrings, 1);
    gLastUndoText.AssignResourceString(kUndoActionStrings, 1);
    gMenuBarState.ResetMenuBarRegions();
    gBusyCursor = new TBusyCursor;
    SetIdleSleep(kIdleSleepUnits);
    // Commands the application does not handle go on to the data tools.
    auto* converter = new TConverterCommander;
    // The converter gets no commander above it, which makes it the top of the chain once the
    // application is attached below it.
    converter->AttachToSuper(nullptr);
    // A city list converts into the file this application saves at the end.
    converter->SetLocationsFile(fLocationsFile);
    // The converter's pointer is not stored here; the tear-down finds it again as the
    // application's super commander.
    AttachToSuper(converter);
    fReadoutIcon1 = TbGetColorIcon(kReadoutIcon1);
    fReadoutIcon2 = TbGetColorIcon(kReadoutIcon2);
    BuildSphereTables();
    LoadMarkIcons();
}

void TXApplication::BuildSharedDrawing()
{
    // A missing scenery folder gives an empty path, which is passed on as it is.
    gScenery = new TSceneryList(DataSubfolderPath(kSceneryFolderStrings, kSceneryFolderItem));
    // Told of with the damaged data files, once the data folder is read.
    for (const TSceneryList::SSkippedFile& file : gScenery->GetSkippedFiles())
        NoteDamagedDataFile(file.name, "it could not be read (error " + std::to_string(file.error) + ")");
    MeasurePictures();
}

void TXApplication::BuildSounds()
{
    // The preferred item is passed by reference and may come back as kNoSoundSetItem. The
    // preferences must therefore have been read before this runs, or the reading would undo the
    // correction.
    SSoundSet sounds = BuildSoundsMenu(DataSubfolderPath(kSoundsFolderStrings, kSoundsFolderItem),
                                       fPreferences.fSoundSetItem, &sSoundChannelFinished);
    fSoundMenu = sounds.fSoundMenu;
    fHasSoundFiles = sounds.fHasSoundFiles;
    fSoundRefNum = sounds.fSoundRefNum;
    // The stored preference is replaced by what really happened: it is true only if the chosen
    // file was opened.
    fPreferences.fUseSound = sounds.fUseSound;
}

void TXApplication::ChooseSoundSet(SInt16 item)
{
    // The old file is closed before another is opened, so this object holds one sound file at
    // most, and none after item 1 is chosen.
    if (fSoundRefNum != 0) {
        TbCloseResourceFile(fSoundRefNum);
        fSoundRefNum = 0;
    }
    // The choice is kept even if its file fails to open below; only fUseSound then turns false.
    fPreferences.fSoundSetItem = item;
    if (item == kNoSoundSetItem) {
        fPreferences.fUseSound = false;
        return;
    }
    fSoundRefNum = OpenSoundFileOfItem(DataSubfolderPath(kSoundsFolderStrings, kSoundsFolderItem), fSoundMenu, item);
    fPreferences.fUseSound = fSoundRefNum != 0;
}

void TXApplication::MeasurePictures()
{
    // A picture that cannot be measured leaves its height at 0, and the start goes on.
    fPicture3000Height = PictureHeight(kUpperPicture);
    fPicture3001Height = PictureHeight(kLowerPicture);
}

void TXApplication::BuildProtectedPart(PortPtr startupPort)
{
    // The toggles window comes before the layer handlers, because AddLayerToggle drops a toggle
    // while there is no such window.
    BuildTogglesWindow();
    BuildLayerHandlers(startupPort);
    ReadPreferences();
    ReadUserBodies();
    LoadWindowPositions();
    // Has to follow ReadPreferences, which settles whether the check is wanted at all.
    CheckMonitorIfWanted();
    LoadHomeLocation(fPreferencesFile);
    // Each global stays nil while its object is being made.
    auto* plugins = new TPluginManager(PluginFolderPath());
    gPluginManager = plugins;
    auto* hover = new THoverIdler;
    gHoverIdler = hover;
}

std::string TXApplication::PluginFolderPath()
{
    SInt16 volume = 0;
    SInt32 folderID = 0;
    std::string path;
    if (!GetDataSubfolder(kFolderStrings, kPluginFolderItem, false, volume, folderID, path))
        return std::string();
    return path;
}

void TXApplication::BuildLayerHandlers(PortPtr startupPort)
{
    fLHList = new TLayerHandlerList;
    fLHList->LoadHandlers(startupPort);
    fLHList->AddHandlersToDisplayMenu();
    // The option set is given the handler list, so the list is made first and deleted after it.
    gOptionSet = new TOptionSet(fLHList);
    // A path here means that a damaged defaults file was moved out of the way, which the user is
    // told just as for the settings files.
    if (!gOptionSet->GetSetAsideDefaultsPath().empty())
        TellSettingsSetAside(gOptionSet->GetDamagedDefaultsPath(), gOptionSet->GetSetAsideDefaultsPath());
}

void TXApplication::FinishConstruction()
{
    // Runs after BuildProtectedPart because it needs the preferred sound item from the
    // preferences.
    BuildSounds();
    gBodyGrid = new TSphereChunks(gCoarseTrigGrid.columns, gCoarseTrigGrid.rows, &gCoarseTrigGrid);
    if (gMenuBarObject != nullptr) {
        // Counts the items the menu has at this moment, so anything that adds to the Window menu
        // must come later to stay out of the base count.
        if (LMenu* windowMenu = gMenuBarObject->MenuWithID(kWindowMenuID))
            fWindowMenuBaseCount = SInt16(GetMenuItemCount(windowMenu->GetMenuHandle()));
    }
    // Read again just before the program may switch the setting off, so that what is put back at
    // the end is the value in force until now.
    fSystemDragFullWindows = RememberDragFullWindows();
    // With the preference on, nothing is applied and the system's own setting stays as the user
    // has it.
    if (!fPreferences.fDragFullWindows)
        ApplyDragFullWindows(false);
    // Before any Tab, the tool windows that Tab would bring back are those
    // shown at start.
    RememberShownToolWindows();
    // Joined last, since IdleTick reads the sound fields and the preferences, which are settled
    // only now.
    JoinIdleQueue();
}

// --- Tear-down -------------------------------------------------------------------------

namespace {

// The data tools' commander sits above the application, which made it: the
// application leaves it first, since a commander deletes those below it.
void DeleteDataToolCommander(LCommander& application)
{
    // The cast gives null both for no super commander and for one of another type, and then
    // nothing is deleted.
    auto* converter = dynamic_cast<TConverterCommander*>(application.GetSuperCommander());
    if (converter == nullptr)
        return;
    // Without this step, deleting the converter would delete the application a second time, from
    // within its own destructor.
    application.AttachToSuper(nullptr);
    delete converter;
}

} // namespace

TXApplication::~TXApplication()
{
    // AppMain made the application the command target; that ends first, so no command is sent to
    // an object that is being taken down.
    ChangeTarget(nullptr);
    // The toggles stop updating before the option set and the layer handlers are deleted.
    if (auto* toggles = dynamic_cast<TTogglerFloater*>(fTogglerView))
        toggles->SetUpdating(false);
    // Must precede DeleteSharedServices, which deletes the settings files and the layer handlers.
    SaveEverything();
    DeleteSharedServices();
    RestoreDragFullWindows();
    // Each pointer is cleared only if it still leads here, so a host that someone else has
    // installed since stays in place.
    if (gPlanetHost == this)
        gPlanetHost = nullptr;
    if (gSituationHost == this)
        gSituationHost = nullptr;
    if (gSkyViewHost == this)
        gSkyViewHost = nullptr;
    if (gFloaterRefresher == &fFloaters)
        gFloaterRefresher = nullptr;
    if (gSituationCommandHost == &fOptionsHost)
        gSituationCommandHost = nullptr;
    if (gLocationDialogHost == &fLocationHost)
        gLocationDialogHost = nullptr;
    if (gPickHost == &fPickHost)
        gPickHost = nullptr;
    if (gReadoutHost == &fReadoutHost)
        gReadoutHost = nullptr;
    if (gTimeFlowHost == &fTimeFlowHost)
        gTimeFlowHost = nullptr;
    if (gAskSwitchToLocal == AskSwitchToLocalOrientation)
        gAskSwitchToLocal = nullptr;
    RemoveFindHosts(fFindPlugins, fPreferencesHost);
    // Cleared only after the saves and deletions, so code called by them can still find the
    // application.
    if (gXApplication == this)
        gXApplication = nullptr;
    if (gViewScaleSource == this)
        gViewScaleSource = nullptr;
    DeleteDataToolCommander(*this);
}

namespace {

// One save of the tear-down: a failure is reported and the next save
// still runs.
template <typename Save>
void GuardedSave(const char* what, Save save)
{
    // This runs inside a destructor, where an exception that escaped would terminate the program.
    // With "preferences" as what, the report reads "Saving the preferences failed at shut-down."
    try {
        save();
    } catch (...) {
        std::string text = std::string("Saving the ") + what + " failed at shut-down.";
        SignalString_(text.c_str());
    }
}

} // namespace

void TXApplication::SaveEverything()
{
    GuardedSave("window positions", [this] { SaveWindowPositions(); });
    GuardedSave("preferences", [this] { WritePreferences(); });
    GuardedSave("user-defined bodies", [this] { WriteUserBodies(); });
    // Saved places whose writing failed get a last try into the file.
    GuardedSave("saved places", [] { WriteKeptLocationLists(); });
    delete gPluginManager;
    gPluginManager = nullptr;
}

void TXApplication::DeleteSharedServices()
{
    // The option set goes before the handler list it was made with.
    delete gOptionSet;
    gOptionSet = nullptr;
    delete fLHList;
    fLHList = nullptr;
    CloseSoundChannels();
    delete gPlanetChunker;
    gPlanetChunker = nullptr;
    delete gEarthData;
    gEarthData = nullptr;
    delete gBodyGrid;
    gBodyGrid = nullptr;
    delete gHoverIdler;
    gHoverIdler = nullptr;
    delete gBusyCursor;
    gBusyCursor = nullptr;
    delete gScenery;
    gScenery = nullptr;
    delete gInternetConnection;
    gInternetConnection = nullptr;
    // Nothing can be saved to the two files from here on; SaveEverything has run by now.
    delete fPreferencesFile;
    fPreferencesFile = nullptr;
    delete fLocationsFile;
    fLocationsFile = nullptr;
    // The static pointer leads to a member of this object, so it is withdrawn before the handle is
    // disposed of and the object goes.
    if (UCompression::sStoredSettings == &fMovieSettings)
        UCompression::sStoredSettings = nullptr;
    DisposeHandleIfAny(fMovieSettings);
    // DisposeHandleIfAny takes the handle by value and cannot clear the member, so that is done
    // here.
    fMovieSettings = nullptr;
    DeleteRingTextures();
    TbDisposeColorIcon(fReadoutIcon1);
    TbDisposeColorIcon(fReadoutIcon2);
    fReadoutIcon1 = fReadoutIcon2 = nullptr;
    UTextTraits::DisposeFontTable();
}

// --- Settings files --------------------------------------------------------------------

TKeyedDataFile* TXApplication::OpenSettingsFile(SInt16 list, SInt16 item)
{
    Str255 name;
    TbGetIndexedString(name, list, item);
    SInt16 volume = 0;
    SInt32 folderID = 0;
    std::string folder;
    // The folder's name comes from the program's own strings whatever list the caller gives; list
    // and item name the file alone.
    if (!GetDataSubfolder(kProgramNameStrings, kPreferencesFolderItem, true, volume, folderID, folder))
        return nullptr;
    std::string path = folder + std::string(reinterpret_cast<const char*>(name + 1), name[0]);
    // A Pascal string keeps its length in one byte. A path of 260 characters would be stored with
    // length 4, so anything above 255 is refused and the caller goes without the file.
    if (path.size() > 255)
        return nullptr;
    Str255 pascalPath;
    pascalPath[0] = UInt8(path.size());
    path.copy(reinterpret_cast<char*>(pascalPath + 1), path.size());
    FileSpec spec{};
    TbMakeFileSpec(0, 0, pascalPath, &spec);
    try {
        return new TKeyedDataFile(spec);
    } catch (ExceptionCode code) {
        // Only a file that is not a keyed data file goes on to be replaced. Any other code, such
        // as one for a failed read, ends the start and leaves the file where it is.
        if (code != err_NotKeyedDataFile)
            FailStartup(code);
    }
    return ReplaceDamagedSettingsFile(spec);
}

namespace {

// The message, its first star the file's name, its second the name it was
// kept under.
std::string SetAsideText(const std::string& path, const std::string& keptPath)
{
    std::string text = IndexedString(kStartupFailureStrings, kSettingsSetAsideMessage);
    for (const std::string& name : {path, keptPath}) {
        const size_t star = text.find('*');
        // A text with fewer than two stars simply shows fewer names. A Windows file name cannot
        // contain a star, so the first name is never taken for the second placeholder.
        if (star == std::string::npos)
            break;
        // Keeps what follows the last backslash: in C:\Data\Prefs that is at 7, so the name starts
        // at 8 and is "Prefs". With no backslash, npos + 1 wraps to 0 and the whole text is used.
        text.replace(star, 1, name.substr(name.find_last_of('\\') + 1));
    }
    return text;
}

} // namespace

void TXApplication::TellSettingsSetAside(const std::string& path, const std::string& keptPath)
{
    Str255 text;
    // Cut to 255 characters, the most a Str255 can hold.
    StdStringToPascal(SetAsideText(path, keptPath).substr(0, 255), text);
    UModalDialogs::ShowMessageText(kStartupFailureStrings, kSettingsSetAsideTitle, text);
}

// A damaged settings file would stop every start until the user found and
// removed it: it is kept beside the new one under another name (the user's
// settings may yet be rescued from it), the user is told once, and the run
// starts from defaults.
TKeyedDataFile* TXApplication::ReplaceDamagedSettingsFile(const FileSpec& spec)
{
    const std::string path = TbFileSpecPath(spec);
    std::string keptPath;
    // The damaged file must be out of the way before a new one is made under the same path; if it
    // cannot be moved, the start ends here.
    if (OSErr err = SetFileAside(path, keptPath))
        FailStartup(err);
    TellSettingsSetAside(path, keptPath);
    try {
        // There is no second replacement: if the new file cannot be made either, the start fails
        // whatever the reason.
        return new TKeyedDataFile(spec);
    } catch (...) {
        // This path has no value to return and relies on FailStartup ending the program.
        FailStartup(HandledFailureCode());
    }
}

// --- Running ---------------------------------------------------------------------------

// Channels whose sounds have ended are closed on the next idle turn.
void TXApplication::IdleTick(const EventRecord& event)
{
    // The player only sets a flag when a sound ends; the closing itself waits for this turn in the
    // application's own idle time.
    if (fHasSoundFiles && fPreferences.fUseSound && sSoundChannelFinished)
        ServiceSoundChannels();
}

void TXApplication::CheckMonitorIfWanted()
{
    // The depth is not looked at when the user has turned the check off.
    if (!fPreferences.fCheckMonitor || !CheckMonitorDepth())
        return;
    // The dialog's answer becomes the preference, so it decides whether later starts check again.
    fPreferences.fCheckMonitor = RunMonitorDialog();
}

// --- The hosts of the astronomy code ---------------------------------------------------

TViewScalePreferences TXApplication::GetViewScalePreferences() const
{
    // The values are matched to the structure's fields by position, so their order here must
    // follow its declaration.
    return TViewScalePreferences{fPreferences.fStandardFieldOfView, fPreferences.fAllowZoomOut,
                                 fPreferences.fAltitudeFormat, fPreferences.fAzimuthFormat};
}

TLocationBody* TXApplication::GetPlanetByID(TSituationModel* situation, SInt32 id)
{
    return situation != nullptr ? situation->GetPlanetByID(id) : nullptr;
}

TLocationBody* TXApplication::FindPlanetByName(TSituationModel* situation, const LString& name)
{
    if (situation == nullptr || situation->fPlanetStore == nullptr)
        return nullptr;
    // Every situation the application hands out is a sky view situation.
    return static_cast<TSituation*>(situation)->FindPlanetByName(name);
}

const TBodyDescription* TXApplication::FindStaticPlanet(SInt32 id)
{
    // A null is handed down the chain: a missing handler list, data store or Sun ends as a null
    // body, which is signalled and returned, so callers must be ready for it.
    TPlanetDataInterface* store = fLHList != nullptr ? fLHList->fPlanetDI : nullptr;
    TStaticPlanet* sun = store != nullptr ? store->GetSun() : nullptr;
    TPlanetNode* body = sun != nullptr ? sun->FindPlanetByID(id) : nullptr;
    SignalIf_(body == nullptr);
    // The cast is unchecked and relies on every body found from the Sun being a TStaticPlanet.
    return static_cast<TStaticPlanet*>(body);
}
TSceneryEntry* TXApplication::FindScenery(SInt32 id) { return nullptr; }
double TXApplication::GetSunHeight(TSituationModel* situation, const TVector& observer, double accuracy)
{
    TLocation* location = situation != nullptr ? situation->fXLocation : nullptr;
    TDynamicPlanet* body = location != nullptr ? location->GetPlanet() : nullptr;
    // Without a body under the observer there is no Sun to light the sky.
    if (body == nullptr || situation->fTime == nullptr)
        return kNoSunHeight;
    // The height is asked of the body the observer's location is on, for the situation's own time.
    return body->GetSunElevation(observer, situation->fTime->GetDynamicalCenturies(),
                                 situation->fChangeCount, accuracy);
}
Boolean TXApplication::ShowsEclipseSky(TSituationModel* situation)
{
    TDynamicPlanet* moon = situation != nullptr ? situation->GetPlanetByID(kEarthMoonID) : nullptr;
    // Both settings of the Moon must be on; a situation without the Moon never shows the eclipse
    // sky.
    return moon != nullptr && moon->PlanetSettings().fShading && moon->PlanetSettings().fEclipseDarkensSky;
}
double TXApplication::GetSunEclipseFraction(TSituationModel* situation, const TVector& observer)
{
    TDynamicPlanet* moon = situation != nullptr ? situation->GetPlanetByID(kEarthMoonID) : nullptr;
    // Without a Moon or a time nothing can cover the Sun, so the share is 0.
    if (moon == nullptr || situation->fTime == nullptr)
        return 0.0;
    TVector fromObserver, fromSun;
    moon->GetObserverVector(kEclipseAccuracy, observer, situation->fTime->GetDynamicalCenturies(), fromObserver);
    moon->GetSunVector(fromSun);
    // The share follows from the Moon's place relative to the observer and to the Sun, together
    // with its radius.
    return BodyEclipseShare(fromObserver, fromSun, moon->GetStaticPlanet()->GetRadius()).fFraction;
}
void TXApplication::BuildPlanetPanel(LView* container, TPlanetLocation* location)
{
    BuildPlanetLocationPanel(container, location);
}
void TXApplication::UpdateTimeDisplay(TSituationModel* situation)
{
    // The unchecked cast rests on the same rule as in FindPlanetByName.
    RefreshTimeDisplay(static_cast<TSituation*>(situation));
}

void TXApplication::HideSplashWindow()
{
    if (splashScreen != nullptr)
        ShowWindow(splashScreen->GetWin32Window(), SW_HIDE);
}

SInt32 TXApplication::GetDefaultOrientation() const { return fPreferences.fOrientationCommand; }
SInt16 TXApplication::GetSurfaceIconValue() const { return kFallbackIconValue; }
SInt16 TXApplication::GetElsewhereIconValue() const { return kFallbackIconValue; }
void TXApplication::BuildStationaryPanel(LView* container, TStationaryLocation* location)
{
    BuildFixedLocationPanel(container, location);
}

void TXApplication::ShowHomeNotSavedMessage()
{
    constexpr SInt16 kMessagesListID = 10030;
    constexpr SInt16 kHomeNotSavedItem = 9;
    UModalDialogs::ShowMessageDialog(kMessagesListID, kHomeNotSavedItem, kNoStringItem);
}

// --- The host of the sky view ----------------------------------------------------------

WindowState* TXApplication::GetToolWindowState(EToolWindow window)
{
    switch (window) {
    case EToolWindow::kTools:
        return &fToolsWindowState;
    case EToolWindow::kTime:
        return &fTimeWindowState;
    case EToolWindow::kPlanets:
        return &fPlanetsWindowState;
    case EToolWindow::kToggles:
        return &fTogglesWindowState;
    case EToolWindow::kJulianDate:
        return &fTimeFloaterState;
    case EToolWindow::kReadout:
        // The readout's place belongs to its host, unlike the other states, which are members
        // here.
        return fReadoutHost.GetPlace();
    }
    return nullptr;
}

LWindow* TXApplication::GetToolWindow(EToolWindow window) const
{
    switch (window) {
    case EToolWindow::kTools:
        return fToolView;
    case EToolWindow::kTime:
        return fTimeView;
    case EToolWindow::kPlanets:
        return fPlanetView;
    case EToolWindow::kToggles:
        return fTogglerView;
    // No window is handed out for this one, although it has a state above. Callers must expect
    // null here and for windows that do not exist at the time.
    case EToolWindow::kJulianDate:
        break;
    case EToolWindow::kReadout:
        return gReadoutWindow;
    }
    return nullptr;
}

void TXApplication::AddLayerToggle(ConstStringPtr title, SInt32 command, SInt32 optionKey, Boolean serialKey)
{
    // With no toggles window the cast gives null and the toggle is silently left out.
    if (auto* toggles = dynamic_cast<TTogglerFloater*>(fTogglerView))
        toggles->AddLayerToggle(title, command, optionKey, serialKey);
}

LCommander* TXApplication::GetRunningCommander()
{
    return IsApplicationRunning() ? this : nullptr;
}

// --- Program-wide ----------------------------------------------------------------------

Boolean IsApplicationRunning()
{
    // The pointer alone proves little, as it is set when construction begins; the run state tells
    // whether events are being handled.
    return gXApplication != nullptr && gXApplication->GetRunState() == programState_ProcessingEvents;
}

SInt32 DisposeHandleIfAny(Handle handle)
{
    if (handle != nullptr)
        TbDisposeHandle(handle);
    // The result is always 0, and the caller's own copy of the handle still has to be cleared by
    // the caller.
    return 0;
}

ExceptionCode HandledFailureCode()
{
    try {
        // Throws the current exception again to learn its type, so this may be called only while
        // one is being handled; elsewhere the bare throw terminates the program.
        throw;
    } catch (ExceptionCode code) {
        return code;
    } catch (...) {
        // An exception of another type, std::bad_alloc for instance, has no code and is reported
        // as 0.
        return 0;
    }
}

void FailStartup(ExceptionCode why)
{
    // Done first because the program ends below without the destructor, which otherwise puts the
    // user's setting back.
    RestoreDragFullWindows();
    // Hidden so that it does not stand in front of the message. When BuildApplication calls this,
    // it has already closed the splash and the pointer is null.
    if (splashScreen != nullptr)
        ShowWindow(splashScreen->GetWin32Window(), SW_HIDE);
    // Without its own texts the resource file cannot be what it should be.
    if (IsResourceFileFailure(why) || IndexedString(kStartupFailureStrings, kStartupFailureMessage).empty())
        ShowResourceFileFailure();
    else
        UModalDialogs::ShowMessageDialog(kStartupFailureStrings, kStartupFailureMessage,
                                         kStartupFailureTitle);
    ExitProgram(1);
}
