// The application's one list of layer handlers, built once at start-up: the
// handlers that need no data, then one handler (or one addition to an
// existing handler) per data file of the data folder, told apart by the
// file's first byte, then sorted by order. It makes the layers of every new
// situation, fills the Display menu, finds handlers by serial and takes the
// handlers that plug-ins add later. It owns its handlers.
#pragma once

#include "core/TSortableArray.h"
#include "toolbox/TbDrawingTypes.h"
#include "toolbox/TbFiles.h"
#include "toolbox/ToolboxTypes.h"

#include <memory>
#include <string>
#include <vector>

class LFileStream;
class LItemArray;
class TChunkedData;
class TLayerHandler;
class TPlanetDataInterface;
class TLayerSituation;
class TSphereChunks;
class TStarLayerHandler;

// Serial numbers of the kinds; each is also the kind's order unless noted.
constexpr SInt32 kBackgroundSerial = 1000;
constexpr SInt32 kMilkyWaySerial = 2000;
constexpr SInt32 kSecondMilkyWaySerial = 2050;   // order 2010
constexpr SInt32 kLocalGuideSerial = 3000;
constexpr SInt32 kEquatorialGuideSerial = 5000;
constexpr SInt32 kGalacticGuideSerial = 5500;
constexpr SInt32 kConstellationSerial = 6000;
constexpr SInt32 kEclipticGuideSerial = 7000;
constexpr SInt32 kMessierSerial = 7500;
constexpr SInt32 kStarSerial = 9000;
constexpr SInt32 kPlanetSerial = 10000;
constexpr SInt32 kProjectionEdgeSerial = 55000;
constexpr SInt32 kInfoSerial = 60000;

// The first byte of a data file: what it holds.
enum EDataKind : UInt8 {
    dataKind_SAOStars = 0,
    dataKind_SolarSystem = 2,
    dataKind_EarthSurface = 3,
    dataKind_MilkyWay = 4,
    dataKind_SecondMilkyWay = 5,
    dataKind_DeepSky = 6,
    dataKind_GuideStars = 7,
    dataKind_CustomCatalogue = 8,
    dataKind_ConstellationFigures = 9,
};

// The Display-menu commands of custom catalogues: one each, from the first,
// so at most 50 catalogues.
constexpr SInt32 kFirstCustomCommand = 5220;
constexpr SInt32 kCustomCommandLimit = 5270;

// Texts of the handler list.
constexpr SInt16 kDataFolderStrings = 10000;
constexpr SInt16 kSecondFolderPathItem = 17;
constexpr SInt16 kSecondFolderVolumeItem = 18;
constexpr SInt16 kDisplayMenuStrings = 10010;
constexpr SInt16 kNoLayersItem = 1;
constexpr SInt16 kStartupMessageStrings = 10030;
constexpr SInt16 kNoPlanetFileItem = 1;
constexpr SInt16 kStartupTitleItem = 26;
// Damaged data files passed over at start-up: the message and its title.
constexpr SInt16 kDamagedFilesItem = 11;
constexpr SInt16 kDamagedFilesTitleItem = 12;

// The Display menu.
constexpr SInt16 kDisplayMenuID = 7;
// Positions from here on lie past the end of the Display menu.
constexpr SInt16 kDisplayMenuAppend = 1000;

// Steps of the start-up progress.
enum EStartupStep : SInt16 {
    startupStep_Handlers = 6,
    startupStep_SAOStars = 7,
    startupStep_GuideStars = 8,
    startupStep_SolarSystem = 9,
    startupStep_CustomCatalogue = 10,
    startupStep_MilkyWay = 11,
    startupStep_DeepSky = 12,
    startupStep_EarthSurface = 13,
    startupStep_ConstellationFigures = 16,
};

class TLayerHandlerList : public TSortableArray {
public:
    TLayerHandlerList();
    ~TLayerHandlerList() override;
    TLayerHandlerList(const TLayerHandlerList&) = delete;
    TLayerHandlerList& operator=(const TLayerHandlerList&) = delete;

    // Ascending by order; equal orders stay as they are.
    Boolean IsOutOfOrder(const void* first, const void* second) const override;
    // The built-in handlers, the data folder's files and those of the second
    // data folder, then the sort. progress goes to SetStartupProgress.
    virtual void LoadHandlers(PortPtr progress);

    // Background, projection edge, on-screen information, the four guides
    // and the constellations, in that order, unsorted.
    void CreateBuiltInHandlers();
    // Loads every data file of the folder, each in a guard of its own; ends
    // the program (code 1) when no solar-system file has been loaded by its
    // end.
    void LoadDataFolder(PortPtr progress, SInt16 volume, SInt32 folderID, ConstStringPtr folderPath);
    // Loads one data file by its kind byte.
    void LoadDataFile(PortPtr progress, const FileSpec& spec);

    TLayerHandler* FindHandler(SInt32 serial) const;
    TLayerHandler* HandlerAt(ArrayIndexT index) const;
    // One layer per handler in list order, leaving out handlers that make
    // none; the caller owns the array and the layers.
    LItemArray* MakeLayers(TLayerSituation* situation) const;
    void AddHandlersToDisplayMenu();
    // Appends the handler (after deleting those of its serial when
    // replaceSame) and sorts the list again.
    void AddHandler(TLayerHandler* handler, Boolean replaceSame);

    TPlanetDataInterface* fPlanetDI = nullptr;   // owned by the planet handler

protected:
    // Shows the message of the start-up message list, modally, followed by
    // the damaged files passed over so far.
    virtual void ShowStartupMessage(SInt16 message);
    // Takes over the damaged files noted since the last call.
    void CollectDamagedFiles();

    void AppendHandler(TLayerHandler* handler);
    void DeleteHandlersOfSerial(SInt32 serial);
    void LoadMainDataFolder(PortPtr progress);
    // The folder of the volume label's drive, when there is one.
    void LoadSecondDataFolder(PortPtr progress);
    // Whatever one file throws is reported, naming the file, and the walk
    // goes on.
    void LoadGuardedDataFile(PortPtr progress, const FileSpec& spec);
    void LoadSolarSystemFile(std::unique_ptr<LFileStream> file);
    // The deep-sky handler, from a file checked whole.
    void LoadDeepSkyFile(std::unique_ptr<LFileStream> file);
    // The star layer's handler is made with the first star file.
    void LoadSAOStarFile(std::unique_ptr<LFileStream> file);
    // A catalogue file of a loaded file's stamp is closed, not read again.
    void LoadGuideStarFile(std::unique_ptr<LFileStream> file);
    TStarLayerHandler* StarHandler();
    void LoadCustomCatalogue(std::unique_ptr<LFileStream> file);
    // The Earth's surface data: gEarthData and its chunking gPlanetChunker.
    // A second file is reported and closed; a file that cannot be read
    // leaves neither and is thrown on to the walk's guard.
    void LoadEarthData(std::unique_ptr<LFileStream> file);
    // Constellation picture placements (nil: from the centres).
    void LoadFigureFile(std::unique_ptr<LFileStream> file);
    // Ends the walk of one folder: without solar-system data so far the
    // program cannot run, and ends.
    void FinishDataFolder();
    // Builds the planet tree from the solar-system files of every folder.
    void FinishPlanetData();

    // The Display-menu command of the next custom catalogue.
    SInt32 fNextCustomCommand = kFirstCustomCommand;
    // "name": what is wrong, for each damaged file passed over.
    std::vector<std::string> fDamagedFiles;
};

// The Earth's surface data and the sphere chunking made for it; nil when
// the data folder has none.
extern TChunkedData* gEarthData;
extern TSphereChunks* gPlanetChunker;
