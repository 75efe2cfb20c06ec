// The viewing situation behind one sky document: the simulated time, the
// viewing location, the orientation frames, the run-time solar-system
// bodies, one layer per layer handler and the situation's own settings.
// Every sky view of a document draws the same situation, which tells them
// by numbered messages when something they show has changed: it passes on
// the changes of its location (10000, also for an elevation change), of its
// time (10002) and of daylight saving (10114), each of which raises the
// change count, the stamp by which layers, bodies and views know that
// cached positions are stale; it announces a new location object (10001)
// and a display change (10200). The orientation commands 4805 to 4808 sent
// to its receivers set the localizer's orientation.
//
// It owns the undo history of its document as an add-on, and keeps a list
// of all situations.
#pragma once

#include "core/LCommander.h"
#include "layers/TLayerSituation.h"

#include <functional>
#include <vector>

class TDynamicPlanet;
class TFlowingTime;
class LItemArray;
class LStream;
class LString;
class LUndoableAction;
class TLayer;
class TLocalizer;
class TLocation;
class TMultiUndoer;
class TLayerHandlerList;
class TPlanetLayer;
class TScene;
class TSelection;
class TSelectionList;
class TToggleAction;

constexpr SInt32 msg_LocationInstalled = 10001;
constexpr SInt32 msg_DisplayChanged = 10200;
// The marks of every current selection are about to change; a selection
// was put first in the list.
constexpr SInt32 msg_SelectionMarksChanging = 10202;
constexpr SInt32 msg_SelectionAdded = 10203;

class TSituation : public LReceiver, public TLayerSituation, public LCommander {
public:
    // A new situation at the home location and the present time, with the
    // default options. Without a super commander the situation is a private
    // one (of a pane or a tool) and stays out of the command chain.
    explicit TSituation(LCommander* super = nullptr);
    ~TSituation() override;
    TSituation(const TSituation&) = delete;
    TSituation& operator=(const TSituation&) = delete;

    // The situation record of a sky document of version (2 to 20): time,
    // location, orientation, selections, the document's options and the
    // planets' orbits and paths. A record that cannot be read throws: the
    // stream's read error when it is cut short, err_UnknownStoredClass
    // when it holds an object of a class the program does not know.
    TSituation(LStream* stream, SInt32 version, LCommander* super);
    void WriteSituation(LStream* stream, SInt32 version);
    // Reads a record into this situation (a document's revert): the undo
    // history is cleared and the tool windows show what was read.
    void ReloadFromStream(LStream* stream, SInt32 version);

    // The changes of the time and the location, passed on.
    void ReceiveMessage(SInt32 message, void* parameter) override;
    // The document's answer when there is one.
    Boolean MayRemoveSub(LCommander* sub) override;
    // The layers first, then the settings record, then the display-option,
    // orientation and location commands; disabled under a modal dialog.
    void GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                          StringPtr name) override;
    Boolean HandleCommand(CommandT command, void* parameter) override;
    // Every undoable change of the situation; the next repeatable action
    // starts a new undo step.
    void SubmitAction(LUndoableAction* action) override;
    // A scroll, zoom or elevation step: a run of them with the same code is
    // one undo step, which the submitter decides by fRepeatActionCode.
    void SubmitRepeatableAction(TToggleAction* action);

    // Takes the location (and its ownership) as the document's new viewing
    // location; the document has changed.
    void SetViewingLocation(TLocation* location);
    // The same for a private situation: no floaters, paths or changed mark.
    void InstallLocation(TLocation* location);
    // Takes the location (nil allowed), binds it and deletes the one it had,
    // without a message: the astronomy model's own set-up.
    void SetLocation(TLocation* location);

    // The last body of the name, depth first; without one the Earth, and
    // the user is told while the application is on duty.
    TDynamicPlanet* FindPlanetByName(const LString& name) const;
    // Whether the object is hidden by the ground of the body one stands on:
    // false unless a planet location, shown horizon options of the ground
    // kind and a local orientation make a horizon.
    Boolean IsBelowHorizon(TSelection* selection);

    // The options of fPlanetLayer.
    TPlanetOptions* GetLayerPlanetOptions() const override;
    TCometOptions* GetLayerCometOptions() const override;

    // The first layer of the serial number; nil when there is none.
    TLayer* FindLayerBySerial(SInt32 serial) const override;

    // The selection when exactly one is selected; the situation keeps it.
    TSelection* GetSingleSelection() const;
    Boolean HasSelection() const;
    SInt32 CountSelected() const;
    // A new list of clones; the caller owns it.
    TSelectionList* CopySelectedList() const;
    // Whether a listed selection equals the one given.
    Boolean IsSelected(const TSelection& selection) const;
    // The selection alone (nil: none) becomes the selection; a bare sky
    // position is refused. Takes the selection when it keeps it.
    void SelectOnly(TSelection* selection);
    // Puts the selection first, unless an equal one is listed or it is a
    // bare sky position. Takes the selection when it keeps it.
    void AddToSelection(TSelection* selection);
    // Removes and frees the first listed selection equal to the one given.
    void Deselect(const TSelection& selection);
    // Takes the list in place of the current one.
    void ReplaceSelectedList(TSelectionList* list);
    // Marks every selection (or the first only) in the view for redrawing.
    void DrawSelectionMarkers(TScene* scene, Boolean firstOnly);
    // The marks drawn before the labelled layers, and those drawn after.
    void DrawEarlySelectionMarks(TScene* scene);
    void DrawLateSelectionMarks(TScene* scene);

    // Unsaved changes of the document; the menus follow a change.
    void SetChanged(Boolean changed) override;
    // Every sky view of the situation redraws.
    void NotifyDisplayChanged() override;

    // The option set reaches the situation's settings through these.
    void SaveSettingsToScrap();
    void LoadSettingsFromScrap();

    // Makes the two settings records below, once, before any situation.
    static void InitSettingsStatics();
    static void GetSettingsStatics(TSituationSettings*& outScrap, TSituationSettings*& outDefault);
    // The situation slot of the current option list, and its default.
    static TSituationSettings* sScrapSettings;
    static TSituationSettings* sDefaultSettings;

    // Every situation that exists, in the order they were made.
    static const std::vector<TSituation*>& GetSituationList();

    // The option records take the situation's present settings, before a
    // dialog shows them.
    void CollectOptions();

    Boolean fChanged = false;
    // The selected objects, the latest first; owns the list and the list
    // its selections.
    TSelectionList* fSelectedList = nullptr;
    // One layer per layer handler, in handler-list order; owns the layers.
    LItemArray* fLayerList = nullptr;
    // The same layers by search priority, the planets first; not owning.
    std::vector<TLayer*> fSearchOrderList;
    TLayer* fSolarSystemLayer = nullptr;
    TLayer* fBackgroundLayer = nullptr;
    TLayer* fConstellationLayer = nullptr;

private:
    // The bases and the common start of a situation read from a stream.
    struct StreamTag {
        LCommander* fDefaultSuperBefore;
    };
    TSituation(LCommander* super, SInt32 version, StreamTag);
    void ReadSituationRecord(LStream* stream, SInt32 version);

    // The display-option commands.
    LStream* SnapshotOptions();
    void ApplyOptionsAsAction(LStream* snapshot);
    void LoadOptionsAsAction(const std::function<Boolean()>& load);
    void UseDefaultOptions();
    void SaveOptionsAsDefault();

    void StartCommon();
    void MakeLayers();
    void DeleteLayers();
    void BuildPlanetStore();
    void ApplyStartingOptions();
    // Drops the old location and takes the new one; LocationChanged follows.
    void TakeLocation(TLocation* location);
    void NoteLocationInstalled();
    void RefreshFloatersForLocation(TDynamicPlanet* planet);
    void DeleteSelectedList();
    void DrawSelectionMarks(TScene* scene, Boolean late);
    void TellPluginsSelection(TSelection* selection);
    Boolean ShowsGroundHorizon();
};

// Raised by the sky document each time one is made: only the first
// situation of a run gives its options to the layer handlers as well.
extern SInt32 gDocumentsCreated;

// A stored object of a class the program does not know where it lies: its
// data cannot be passed over, so nothing after it in the document can be
// read.
constexpr SInt32 err_UnknownStoredClass = FourCharCode("uCls");

// The selection stored next: its class ID, then its record. A class that is
// no selection's throws err_UnknownStoredClass, reported as the object
// named by what; a failure of the selection's own reading is thrown on.
TSelection* ReadStoredSelection(LStream* stream, const char* what);
