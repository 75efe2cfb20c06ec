// Every kind of thing a sky view shows is split in two: one layer handler per
// kind, made once at start-up and kept for the whole run, which owns the
// kind's data and its current and saved option records; and one layer per
// handler per situation, which owns its own copy of the options and draws,
// hit-tests and searches the kind. The serial number is a kind's identity;
// its order is its place in every ordered walk (drawing, the Display menu,
// the situation's layer list).
#pragma once

#include "core/LCommander.h"
#include "toolbox/TbGeometry.h"
#include "toolbox/ToolboxTypes.h"

class LFontSpec;
class TLayer;
class TLocalizer;
class TOption;
class TProjector;
class TLayerCanvas;
class TScreenEnvironment;
class TSelection;
class TLayerSituation;
class TFindRequest;

// Object codes a handler hands to the selections its layer makes.
constexpr SInt16 kNoObjectCode = 0;
constexpr SInt16 kConstellationObjectCode = 2002;
constexpr SInt16 kStarObjectCode = 2003;
constexpr SInt16 kPlanetObjectCode = 2005;
constexpr SInt16 kCustomObjectCode = 2006;

// Pages of the Options dialog.
constexpr UInt8 kAnyOptionsCategory = 0;
constexpr UInt8 kGuideOptionsCategory = 1;
constexpr UInt8 kDisplayOptionsCategory = 2;
constexpr UInt8 kCatalogueOptionsCategory = 3;
constexpr UInt8 kInfoOptionsCategory = 5;
constexpr UInt8 kConstellationOptionsCategory = 6;

// The string list that holds the name every handler starts with.
constexpr SInt16 kLayerNamesList = 10000;
constexpr SInt16 kDefaultLayerNameItem = 14;
// The string list of the kinds' own names.
constexpr SInt16 kKindNamesList = 10010;

// The kind pop-up item of the Find window that stands for every kind.
constexpr SInt16 kFindAllKindsItem = 1;
// The names the kinds take in the Find window's kind pop-up.
constexpr SInt16 kFindKindNamesList = 10004;
// The distance of "no object here": any real hit is nearer.
constexpr SInt32 kNoHitDistance = 2147483647;
// Picked candidates within this many pixels of each other are told apart
// by brightness.
constexpr SInt32 kPickTolerancePixels = 2;

class TLayerHandler {
public:
    TLayerHandler(SInt16 code, UInt8 category, SInt32 serial, SInt32 order);
    virtual ~TLayerHandler();
    TLayerHandler(const TLayerHandler&) = delete;
    TLayerHandler& operator=(const TLayerHandler&) = delete;

    // The layer of this kind for the situation; nil leaves the kind out of
    // it.
    virtual TLayer* MakeLayer(TLayerSituation* situation) = 0;
    // Between the current and the saved records, when both exist.
    virtual void RestoreOptions();
    virtual void SaveOptions();
    // Both records, or nil and nil when category is neither 0 (any) nor
    // this handler's own.
    virtual void GetOptions(UInt8 category, TOption*& outCurrent, TOption*& outSaved);
    // Puts the kind's item(s) into the Display menu at the command position
    // and its button into the display toggles; true when anything was added.
    virtual Boolean AddToDisplayMenu(SInt16 position);
    // Appends the kind's name to the Find window's kind pop-up and keeps the
    // item number; the base kind is not searchable.
    virtual void AppendToFindMenu(Handle menu);
    // Whether a search for the kind the Find window has chosen (1: every
    // kind) takes in this kind.
    virtual Boolean IsFindTarget(SInt16 chosenKind);

    void GetLayerName(Str255 outName) const;
    // Cut to 31 characters.
    void SetLayerName(ConstStringPtr name);
    void SetLayerNameFromList(SInt16 item);
    SInt32 GetSerialNumber() const { return fSerialNumber; }
    SInt32 GetOrder() const { return fOrder; }

protected:
    // Appends item kindItem of the Find kinds' name list to the kind pop-up
    // and keeps its number.
    void AppendFindMenuItem(Handle menu, SInt16 kindItem);

public:

    SInt16 fFindMenuItem = -1;
    Boolean fHideWhileMoving = false;
    SInt32 fSerialNumber;
    SInt32 fOrder;
    SInt16 fCode;
    Str31 fName;
    UInt8 fCategory;
    TOption* fCurrentOptions = nullptr;   // owned
    TOption* fSavedOptions = nullptr;     // owned
};

// Gives a kind's option record its identity: class ID, layer serial, the
// Options-dialog group, its name from the kinds' name list, and the default
// settings.
void IdentifyLayerOptions(TOption& record, OSType classID, SInt32 serial, UInt8 group,
                          SInt16 nameItem);

class TLayer {
public:
    TLayer(TLayerSituation* situation, TLayerHandler* handler);
    virtual ~TLayer();
    TLayer(const TLayer&) = delete;
    TLayer& operator=(const TLayer&) = delete;

    virtual void Draw(TLayerCanvas* scene, TScreenEnvironment* environment, const VRect& rect,
                      Boolean moving) = 0;
    // Pixels of a star dot of the magnitude (hundredths).
    virtual SInt16 GetDotSize(TLayerCanvas* scene, SInt16 magnitude);
    // Shown, and not hidden while the view moves.
    virtual Boolean IsVisible(Boolean moving);
    // The object at the screen point, or nil with the distance at
    // kNoHitDistance.
    virtual TSelection* FindObjectAt(TLayerCanvas* scene, const QDPoint& point, SInt32& outDistance);
    virtual void ResetSearch();
    virtual TSelection* FindNext(TFindRequest& request);
    virtual Boolean IsSearchable();
    // The handler's current record takes this layer's options.
    virtual void SaveSettingsToHandler();
    // This layer takes the handler's current record; with takeFlag the
    // handler also takes that record's hide-while-moving flag.
    virtual void LoadSettingsFromHandler(Boolean takeFlag);
    virtual LFontSpec* GetTextTraits();
    virtual void GetLayerCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outMarked,
                                       UInt16& outMark, StringPtr outName);
    virtual Boolean HandleLayerCommand(CommandT command);
    virtual void SetScene(TLayerCanvas* scene);

    // The label font at the scale becomes the drawing layer's current font.
    void ApplyLabelFont(double scale);

    TLayerHandler* GetHandler() const { return fHandler; }
    SInt32 GetSerialNumber() const { return fSerialNumber; }
    SInt32 GetOrder() const { return fOrder; }

protected:
    // Appends item kindItem of the Find kinds' name list to the kind pop-up
    // and keeps its number.
    void AppendFindMenuItem(Handle menu, SInt16 kindItem);

public:

    SInt32 fOrder;
    TOption* fSettings = nullptr;   // owned
    SInt32 fSerialNumber;
    TLayerSituation* fSituation;
    TProjector* fProjector = nullptr;
    TLayerCanvas* fScene = nullptr;
    TLocalizer* fLocalizer = nullptr;
    TLayerHandler* fHandler;   // not owned
};
