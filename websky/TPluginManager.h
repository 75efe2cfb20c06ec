// The plug-in manager: the one object through which the program talks to
// its plug-ins. At construction it loads the libraries of the plug-in
// folder, gives them their menu items and collects their draw-time
// functions; afterwards it carries the program's events to them and routes
// their menu commands.
#pragma once

#include "astronomy/FixedVectors.h"
#include "core/LCommander.h"
#include "layers/TDrawTimeMarks.h"
#include "skyview/TPickHost.h"
#include "skyview/TSkyViewPlugins.h"
#include "toolbox/ToolboxTypes.h"
#include "websky/PluginInterface.h"

#include <string>
#include <vector>

class LFile;
class LMenu;
class TPlugin;
class TScene;
class TScreenEnvironment;
class TSelection;
class TSituation;
struct FileSpec;

// At most this many libraries are numbered, so that plug-ins numbered after
// them (the program's own) still fall inside the command ranges.
constexpr SInt16 kMostPluginLibraries = 48;

class TPluginManager : public TSkyViewPlugins, public TPickPlugins, public TDrawTimeMarks {
public:
    // Sets gPluginManager, gSkyViewPlugins, gPickPlugins and gDrawTimeMarks,
    // then loads the plug-in
    // libraries of pluginFolder (none when it is empty or missing).
    explicit TPluginManager(const std::string& pluginFolder = std::string());
    // Deletes the plug-ins in the order they were added.
    ~TPluginManager() override;
    TPluginManager(const TPluginManager&) = delete;
    TPluginManager& operator=(const TPluginManager&) = delete;

    SInt32 CountPluginsForTesting() const { return SInt32(fPlugins.size()); }
    TPlugin* PluginForTesting(SInt32 index) const { return fPlugins.at(size_t(index)); }
    UInt32 CountDrawTimeFunctionsForTesting() const { return UInt32(fDrawTimeFuncs.size()); }
    // Whether a library answered its initialisation with the web-sky API.
    Boolean IsWebSkyEnabled() const { return fWebSkyEnabled; }

    // A plug-in's menu item; false when no plug-in answers the command, and
    // the status is then left as it was.
    Boolean GetPluginCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark,
                                   UInt16& mark, StringPtr name);
    Boolean HandlePluginCommand(CommandT command, void* parameter);

    // The active view (operation 5, with none when no view is active),
    // then its selection.
    void BroadcastSceneChange(TScene* scene) override;
    void BroadcastViewChange(TScene* scene) override;
    void BroadcastSelection(TSelection* selection, TSituation* situation) override;
    void ReportObjectUnderMouse(TSelection* object, TSituation* situation) override;
    void AddContextMenuItems(TSelection* object, TSituation* situation, Boolean objectSelected,
                             LMenu* menu) override;
    Boolean OfferContextCommand(TSelection* target, TSituation* situation, Boolean targetSelected,
                                SInt16 itemIndex, SInt32 command) override;
    // Operation 16 to one plug-in after another until one accepts or takes
    // the drag; in a wide field only over an object.
    void OfferDragAcceptance(DragReference drag, TScene* scene, QDPoint local, Boolean& outAccept,
                             Boolean& outTake) override;
    void BroadcastDrop(DragReference drag, TSituation* situation, TSelection* object) override;
    // Find is starting a new search (operation 20).
    void BroadcastNewSearch();
    // Asks the plug-ins in order for another name for the upper-cased text
    // (operation 19) until one knows it; its answer, or an empty text. A
    // plug-in may leave a sky position (equatorial J2000) in
    // ioFoundPosition; none of the interface's records carries one.
    std::string FindNameWithPlugins(const std::string& searchText, TFixedVector& ioFoundPosition);
    // The colour of the draw-time marks.
    const RGBColor& GetMarkColour() const { return fMarkColour; }
    void SetMarkColour(const RGBColor& colour) { fMarkColour = colour; }
    // Whether the marking key is held in the drawing pass: asked of the
    // system once a pass, when a setup function first wants it (the system
    // takes long to answer).
    Boolean IsMarkKeyDown();
    // Where the plug-in that answers a find found its object (equatorial
    // J2000); set by that plug-in during FindNameWithPlugins.
    void SetFoundPosition(const TFixedVector& position) { fFoundPosition = position; }
    // Floating plug-in windows hide while the program is in the background.
    void HidePluginWindows();
    void ShowPluginWindows();

    // Before a drawing pass's layers draw: the target the marks of the
    // draw-time functions go into. Marks are made only offscreen and only
    // while a function takes part.
    void PrepareDrawTimeMarks(TScreenEnvironment* environment) override;
    // A draw record cleared for a layer to fill.
    static void InitDrawTimeRecord(PluginDrawRecord& record);
    // Whether a function taking part wants the object the record describes
    // marked, and the mark under its screen point.
    Boolean AskDrawTimeFuncs(TObjectDrawRecord& record) override;
    void DrawMark(const TObjectDrawRecord& record) override;
    Boolean AskDrawTimeFuncsInTurn(TObjectDrawRecord* records, size_t count, Boolean* outMarked) override;

private:
    void ScanPluginFolder(const std::string& folder);
    void LoadPluginFile(const FileSpec& spec);
    void AddReadoutPlugin();
    void AddWebSkyPlugin();
    void AddPlugin(TPlugin* plugin);
    void SetUpDrawTimeFuncs();
    void RemoveMenuPlaceholders();
    TPlugin* PluginNumbered(SInt32 number) const;
    void SendToEach(SInt32 operation, void* block);
    // The object-info record of the object to every plug-in; with no
    // object, no record.
    void SendObjectInfo(SInt32 operation, TSelection* object, TSituation* situation);

    SInt16 fNextNumber = 1;
    std::vector<TPlugin*> fPlugins;
    RGBColor fMarkColour = {65535, 0, 0};
    SInt16 fMarkKey = 0;
    Boolean fKeyDown = false;
    Boolean fKeyKnown = false;
    std::vector<PluginSetupFunction> fDrawTimeSetupFuncs;
    std::vector<PluginDrawTimeFunction> fDrawTimeFuncs;
    std::vector<PluginDrawTimeFunction> fActiveFuncs;
    TScreenEnvironment* fDrawTimeTarget = nullptr;
    UInt32 fMarkPixel = 0;
    TFixedVector fFoundPosition{0, 0, 0};
    Boolean fWebSkyEnabled = false;
    SInt16 fWebSkyResourceFile = 0;
};

// None while the manager is being made and after it is deleted.
extern TPluginManager* gPluginManager;
