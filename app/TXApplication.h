// The program's application object: it builds every shared service of the
// planetarium when it is made (behind the splash window), keeps the user's
// preferences and the frames of the tool windows in the preferences file,
// and takes everything down again, in order, when it is deleted.
#pragma once

#include "app/FindHosts.h"
#include "app/FloaterRefresh.h"
#include "app/LocationDialogHost.h"
#include "app/OptionsHost.h"
#include "app/PickHost.h"
#include "app/ReadoutHost.h"
#include "app/TimeFlowHost.h"
#include "astronomy/TPlanetHost.h"
#include "astronomy/TSituationHost.h"
#include "core/LIdler.h"
#include "core/LSender.h"
#include "core/UDebugging.h"
#include "renderer/TProjector.h"
#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"
#include "skyview/WindowState.h"
#include "toolbox/TbDrawingTypes.h"
#include "toolbox/ToolboxTypes.h"
#include "toolkit/LDocApplication.h"
#include "toolkit/LMenuBar.h"

class LWindow;
class TCorvanelDoc;
class TKeyedDataFile;
struct FileSpec;
class TLayerHandlerList;
class TPlanetDataInterface;

// String list 2200: the names of the settings files and their folder.
enum : SInt16 {
    kProgramNameStrings = 2200,
    kPreferencesFileItem = 3,
    kVersionTextItem = 6,
    kLocationsFileItem = 7,
    kPreferencesFolderItem = 8,
};

// The failure that ends start-up: string list 10030, item 7, titled by 26;
// the damaged settings file set aside, item 13, titled by 14.
enum : SInt16 {
    kStartupFailureStrings = 10030,
    kStartupFailureMessage = 7,
    kSettingsSetAsideMessage = 13,
    kSettingsSetAsideTitle = 14,
    kStartupFailureTitle = 26,
};

constexpr SInt32 kFirstWindowCommand = 10000;
// The version of the stored user-defined bodies.
constexpr SInt32 Version_20b5 = 6;

// The click of a dialog's button that goes on: the about box's More, the
// quit question's Save.
constexpr SInt16 snd_ButtonClick = 9090;

class TXApplication : public LDocApplication,
                      public LIdler,
                      public LReceiver,
                      public TPlanetHost,
                      public TSituationHost,
                      public TSkyViewHost,
                      public TViewScaleSource {
public:
    // Builds the whole application; startupPort (that of the splash
    // window) is where the layer handlers draw while they load. Bit 0 of
    // flags is accepted for the callers that pass it; the shared base is
    // built by the language.
    TXApplication(UInt32 flags, PortPtr startupPort);
    // Saves the preferences and window positions and takes every shared
    // service down.
    ~TXApplication() override;

    void IdleTick(const EventRecord& event) override;
    // The about box's buttons and dismiss pane.
    void ReceiveMessage(SInt32 message, void* parameter) override;

    // The about box: its first page, which leads on to the second. Only
    // one is open at a time.
    void ShowAboutAlert() override;

    // Files reach the program by their kind: from the Open command, the
    // shell and files dropped on it.
    void OpenDocumentFile(const FileSpec& spec) override;
    void ChooseDocumentToOpen() override;
    // A new untitled sky document.
    LDocument* CreateNewDocument() override;
    // The open sky document of the file, brought to the front, or else the
    // file opened as a new one.
    TCorvanelDoc* OpenOrSelectDocument(const FileSpec& spec);
    // Loads the options file into the options of a sky window.
    void OpenOptionsFile(const FileSpec& spec);

    // The commands, menu states and keys that no window took.
    Boolean HandleCommand(CommandT command, void* parameter) override;
    void GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                          StringPtr name) override;
    Boolean HandleKey(const EventRecord& event) override;
    // With user-defined bodies not saved, asks whether to save them first.
    Boolean QueryQuitOwn(OSType saveOption) override;

    // Plays the 'snd ' resource of the chosen sound set; quiet (answering
    // 0) without sound files or with sounds off. All channels busy and a
    // missing sound are not faults.
    OSErr PlaySoundResource(SInt16 id);
    // The sound set of the Sounds menu's item in place of the open one;
    // kNoSoundSetItem switches the sounds off, as does a file that cannot
    // be opened.
    void ChooseSoundSet(SInt16 item);
    // Whether id names a sound that would be heard.
    Boolean HasSoundResource(SInt16 id) const;

    // Opens, or creates empty, the keyed data file named by the string in
    // the preferences folder; nil without that folder. A file that cannot
    // be made ends the program. A damaged one is set aside (see below).
    static TKeyedDataFile* OpenSettingsFile(SInt16 list, SInt16 item);
    // Renames the damaged file at spec beside itself, tells the user so,
    // and answers a new empty file in its place.
    static TKeyedDataFile* ReplaceDamagedSettingsFile(const FileSpec& spec);
    // Tells the user once that the damaged file at path was kept as
    // keptPath and the run starts from defaults.
    static void TellSettingsSetAside(const std::string& path, const std::string& keptPath);

    // Preferences: datums 128, 131 and 134 of the preferences file.
    void ReadPreferences();
    void ValidatePreferences();
    void ResetPreferences();
    void WritePreferences();
    // The user-defined bodies: datum 133.
    void ReadUserBodies();
    void WriteUserBodies();

    // Whether the record of the key was found and its top-left corner lies
    // on the screen; the record keeps what was read either way.
    Boolean ReadWindowState(SInt32 key, WindowState& state);
    void WriteWindowState(SInt32 key, const WindowState& state);
    void LoadWindowPositions();
    void SaveWindowPositions();

    // Tab hides the shown tool windows and shows them again.
    void HideToolWindows();
    void ShowToolWindows();

    // Advises a deeper display mode when the preference asks for it.
    void CheckMonitorIfWanted();

    TKeyedDataFile* GetPreferencesFileForTesting() const { return fPreferencesFile; }
    TKeyedDataFile* GetLocationsFileForTesting() const { return fLocationsFile; }

    // TPlanetHost
    TLocationBody* GetPlanetByID(TSituationModel* situation, SInt32 id) override;
    TLocationBody* FindPlanetByName(TSituationModel* situation, const LString& name) override;
    const TBodyDescription* FindStaticPlanet(SInt32 id) override;
    TSceneryEntry* FindScenery(SInt32 id) override;
    double GetSunHeight(TSituationModel* situation, const TVector& observer, double accuracy) override;
    Boolean ShowsEclipseSky(TSituationModel* situation) override;
    double GetSunEclipseFraction(TSituationModel* situation, const TVector& observer) override;
    void BuildPlanetPanel(LView* container, TPlanetLocation* location) override;
    void UpdateTimeDisplay(TSituationModel* situation) override;
    // The scale rules of the projectors follow the preferences.
    TViewScalePreferences GetViewScalePreferences() const override;
    void HideSplashWindow() override;

    // TSituationHost
    SInt32 GetDefaultOrientation() const override;
    SInt16 GetSurfaceIconValue() const override;
    SInt16 GetElsewhereIconValue() const override;
    void BuildStationaryPanel(LView* container, TStationaryLocation* location) override;
    void ShowHomeNotSavedMessage() override;

    // TSkyViewHost
    const TPreferences& GetPreferences() const override { return fPreferences; }
    TLayerHandlerList* GetLayerHandlerList() const override { return fLHList; }
    Boolean IsHostOnDuty() const override { return IsOnDuty(); }
    void RefreshHostMenus() override { RefreshMenus(); }
    void SetHostIdleSleep(SInt32 units) override { SetIdleSleep(units); }
    WindowState* GetToolWindowState(EToolWindow window) override;
    LCommander* GetRunningCommander() override;
    LWindow* GetToolWindow(EToolWindow window) const override;
    void AddLayerToggle(ConstStringPtr title, SInt32 command, SInt32 optionKey, Boolean serialKey) override;
    TPreferences* GetPreferencesToKeep() override { return &fPreferences; }
    // The Window menu lists the document windows below its own items, by
    // title; each item gets a command of its own, never used again.
    void AddToWindowMenu(LWindow* window) override;
    void RemoveFromWindowMenu(LWindow* window) override;
    // The item of the window's title among the listed windows; 0 for none.
    SInt16 FindWindowMenuItem(LWindow* window) const;
    // A Window-menu item's command brings its window to the front, restored
    // when it was minimised; the front window's item has the bullet.
    Boolean IsWindowMenuCommand(CommandT command) const;
    void SelectWindowFromMenu(CommandT command);
    void GetWindowMenuStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark) const;
    LWindow* WindowOfMenuCommand(CommandT command) const;

    LWindow* fCurrentAboutBox = nullptr;
    Boolean fHasSoundFiles = false;
    // The number of the sound last started, 0 when none was.
    UInt32 fLastSound = 0;
    Handle fSoundMenu = nullptr;
    SInt16 fSoundRefNum = 0;
    TLayerHandlerList* fLHList = nullptr;
    TPreferences fPreferences;
    Handle fMovieSettings = nullptr;
    TKeyedDataFile* fLocationsFile = nullptr;
    TKeyedDataFile* fPreferencesFile = nullptr;
    SInt32 fNextWindowCommand = kFirstWindowCommand;
    LWindow* fTimeView = nullptr;
    LWindow* fPlanetView = nullptr;
    LWindow* fToolView = nullptr;
    LWindow* fTogglerView = nullptr;
    WindowState fToolsWindowState;
    WindowState fTimeWindowState;
    WindowState fFindWindowState;
    WindowState fOptionsDialogState;
    WindowState fUnusedWindowState;
    WindowState fLocationDialogState;
    WindowState fLocationListState;
    WindowState fPlanetsWindowState;
    WindowState fMagnitudesDialogState;
    WindowState fTimeFloaterState;
    WindowState fTogglesWindowState;
    Boolean fFloatersHidden = false;
    Boolean fSavedShown[4];
    SInt16 fWindowMenuBaseCount = 0;
    CIconHandle fReadoutIcon1 = nullptr;
    CIconHandle fReadoutIcon2 = nullptr;
    SInt16 fPicture3000Height = 0;
    SInt16 fPicture3001Height = 0;
    Boolean fMenuBarRevealed = false;
    Boolean fOfferToActiveScene = true;
    SInt32 fSystemDragFullWindows = 0;

private:
    // The stored user-defined bodies could not be read; they stay in the
    // file as they are.
    Boolean fKeepStoredUserBodies = false;
    // The sky view's refreshes of the tool windows above.
    TApplicationFloaters fFloaters{*this};
    TApplicationOptionsHost fOptionsHost{*this};
    // The Viewing Location dialog's files.
    TApplicationLocationHost fLocationHost{*this};
    // Sounds and the planets floater for picking and the context menu.
    TApplicationPickHost fPickHost{*this};
    // The coordinate readout's place and its toggle.
    TApplicationReadoutHost fReadoutHost{*this};
    // New sky views' time and the pacing of flowing time.
    TApplicationTimeFlowHost fTimeFlowHost{*this};
    // The Find, Go To and preferences windows.
    TApplicationFindPlugins fFindPlugins;
    TApplicationPreferencesHost fPreferencesHost{*this};

    // The about box's OK or More button, by which the box's end is known
    // however the window goes.
    LSender* fAboutBoxButton = nullptr;

    void RememberShownToolWindows();
    // Command 4001 and its kin work the tools window's check box of the
    // tool window, which shows or hides it.
    void SetToolWindowBox(SInt32 box, SInt32 value);
    void MarkToolWindow(const WindowState& state, Boolean& enabled, Boolean& usesMark, UInt16& mark) const;
    void SendToTimeWindow(SInt32 message);

    void OpenAboutPage(SInt16 layout);
    void CloseAboutBox();
    void ClearWindowStates();
    void BuildSharedServices();
    void BuildSharedDrawing();
    void BuildSounds();
    void BuildProtectedPart(PortPtr startupPort);
    // The folder the plug-in libraries are loaded from; empty when missing.
    static std::string PluginFolderPath();
    void BuildTogglesWindow();
    void BuildLayerHandlers(PortPtr startupPort);
    void FinishConstruction();
    void MeasurePictures();

    void ReadMovieSettings();
    // The movie compression dialog; what it chooses is kept for the next
    // recordings and saved with the preferences.
    void ChooseMovieSettings();
    TPlanetDataInterface* GetPlanetStore() const;
    void ReadWindowStateOrDefault(SInt32 key, WindowState& state, SInt16 defaultTop,
                                  SInt16 defaultLeft);
    void PlaceTimeWindow();
    void PlacePlanetsWindow();
    void PlaceToolsWindow();
    void ReadDialogPositions();
    void SaveToolWindowPosition(LWindow* window, SInt32 key, WindowState& state);

    void SaveEverything();
    void DeleteSharedServices();
};

// None before the application object is built.
extern TXApplication* gXApplication;
// The splash window while start-up runs, else nil.
extern LWindow* splashScreen;

// True while the application runs its event loop.
Boolean IsApplicationRunning();
// Disposes the handle when there is one; answers 0.
SInt32 DisposeHandleIfAny(Handle handle);
// Ends start-up after telling the user that it cannot go on, and why: a
// failure of the data folder's resource file names that file (the program
// file's strings, since the damaged file's may not be read), any other
// failure gives string list 10030, item 7. The program exits with code 1.
[[noreturn]] void FailStartup(ExceptionCode why = 0);

// The code of the exception being handled, 0 when it is not an
// ExceptionCode. Only within a catch handler.
ExceptionCode HandledFailureCode();
