/*
 * Puts a viewing situation together, passes on what its time and location report, and takes it
 * apart again. The constructor builds in order of dependence: layers, time, planets, location,
 * localizer, and last the options that are applied to them. The situation listens to its time and
 * its location; ReceiveMessage raises fChangeCount for their changes and tells the situation's own
 * receivers. Planets are read from a store that may be null, and their options through
 * fPlanetOptions, which points either into the planet layer or into the situation's own settings.
 * The scrap and default settings and the list of situations are shared by the whole program.
 */
#include "skyview/TSituation.h"

#include "astronomy/Calendar.h"
#include "astronomy/HomeLocation.h"
#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TLocation.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/TStationaryLocation.h"
#include "core/LItemArray.h"
#include "core/LUndoer.h"
#include "core/MultiUndoer.h"
#include "core/UDebugging.h"
#include "layers/TLayerHandler.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TPlanetLayer.h"
#include "layers/TPlanetDataInterface.h"
#include "layers/TSelection.h"
#include "skyview/FloaterRefresh.h"
#include "skyview/TOptionSet.h"
#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"
#include "skyview/TSituationActions.h"

#include <algorithm>

SInt32 gDocumentsCreated = 0;

namespace {

// Not owning: StartCommon appends and the destructor erases, so a pointer taken from here is good
// only while its situation lives.
std::vector<TSituation*> sSituationList;

// The default super commander from before a private situation was made.
LCommander* sDefaultSuperBefore = nullptr;

// Called in the argument of the LCommander base, hence before that base is constructed and can
// alter gDefaultSuper. The old value goes to a static because the situation's own members do not
// exist yet; the constructor body reads it back at once.
LCommander* RememberDefaultSuper(LCommander* super)
{
    sDefaultSuperBefore = gDefaultSuper;
    return super;
}

// Find looks at the planets first.
constexpr SInt32 kPlanetSearchPriority = 1000;
constexpr SInt32 kOtherSearchPriority = 10000;

SInt32 SearchPriority(const TLayer* layer)
{
    return layer->GetSerialNumber() == kPlanetSerial ? kPlanetSearchPriority : kOtherSearchPriority;
}

UInt32 UndoLevels()
{
    return gSkyViewHost != nullptr ? gSkyViewHost->GetPreferences().fUndoLevels : 0;
}

TPlanetDataInterface* PlanetData(TLayerHandlerList* handlers)
{
    return handlers != nullptr ? handlers->fPlanetDI : nullptr;
}

// Gives null for a null location as well as for one not on a planet, so callers need a single
// test.
TDynamicPlanet* StoodOnPlanet(const TLocation* location)
{
    return location != nullptr && location->GetKind() == locationKind_Planet ? location->GetPlanet()
                                                                            : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// Construction and destruction

TSituation::TSituation(LCommander* super) : LCommander(RememberDefaultSuper(super))
{
    // Undoes for a private situation whatever the base constructor did to gDefaultSuper. With a
    // super commander given, the new value stands.
    if (super == nullptr)
        gDefaultSuper = sDefaultSuperBefore;
    // Must come before BuildPlanetStore: the bodies read their options through fPlanetOptions,
    // which is settled here.
    StartCommon();
    fTime = new TFlowingTime;
    fTime->AddReceiver(this);
    BuildPlanetStore();
    TLayerHandlerList* handlers = GetApplicationHandlerList();
    TLocation* location = nullptr;
    // Without planet data the observer gets a stationary location, and the clock is set directly
    // from the present date instead of through the location.
    if (PlanetData(handlers) != nullptr) {
        location = CopyHomeLocation(this);
        location->SetTimeToNow();
    } else {
        location = new TStationaryLocation(this);
        fTime->SetJulianDate(CurrentUniversalJulianDate(), false);
    }
    fLocalizer = new TLocalizer(this);
    SetViewingLocation(location);
    if (fPlanetStore != nullptr)
        fPlanetStore->AttachSettings();
    ApplyStartingOptions();
}

// Points fPlanetOptions at the situation's own record first; MakeLayers redirects it when there is
// a planet layer. The pointer is therefore usable even when there are no layer handlers.
void TSituation::StartCommon()
{
    sSituationList.push_back(this);
    fPlanetOptions = &fSituationSettings.fPlanetOptions;
    fSelectedList = new TSelectionList;
    fChangeCount = 0;
    AddAddOn(new TMultiUndoer(UndoLevels()));
    MakeLayers();
}

void TSituation::MakeLayers()
{
    TLayerHandlerList* handlers = GetApplicationHandlerList();
    if (handlers == nullptr)
        return;
    fLayerList = handlers->MakeLayers(this);
    // The array counts from 1, so the count itself is the last valid index.
    for (ArrayIndexT i = 1; i <= ArrayIndexT(fLayerList->GetCount()); ++i) {
        TLayer* layer = nullptr;
        fLayerList->CopyItem(i, &layer);
        fSearchOrderList.push_back(layer);
    }
    // Smaller numbers come first, and the stable sort keeps handler order among equals: layers A,
    // B, planets with 10000, 10000, 1000 become planets, A, B.
    std::stable_sort(fSearchOrderList.begin(), fSearchOrderList.end(),
                     [](const TLayer* a, const TLayer* b) { return SearchPriority(a) < SearchPriority(b); });
    fConstellationLayer = FindLayerBySerial(kConstellationSerial);
    fBackgroundLayer = FindLayerBySerial(kBackgroundSerial);
    fSolarSystemLayer = FindLayerBySerial(kPlanetSerial);
    // Null both when the layer is missing and when it is of another class, so fPlanetLayer may be
    // null while fSolarSystemLayer is not.
    fPlanetLayer = dynamic_cast<TPlanetLayer*>(fSolarSystemLayer);
    // The bodies read the planet layer's record; a situation without the
    // layer keeps the defaults of its settings.
    if (fPlanetLayer != nullptr)
        fPlanetOptions = &fPlanetLayer->fPlanetOptions;
}

// Needs fTime, which the bodies are built on. Without planet data the store stays null, and its
// users here test for that.
void TSituation::BuildPlanetStore()
{
    delete fPlanetStore;
    fPlanetStore = nullptr;
    if (TPlanetDataInterface* planetData = PlanetData(GetApplicationHandlerList()))
        fPlanetStore = planetData->BuildDynamicPlanets(fTime, this);
}

// The first situation of a run also sets the handlers' hide-while-moving
// flags from the default options.
void TSituation::ApplyStartingOptions()
{
    if (gOptionSet == nullptr)
        return;
    // The current option list is shared, and may still hold another situation's options; it is
    // reset before it is applied.
    gOptionSet->ResetCurrentToDefaults();
    gOptionSet->ApplyToSituation(this, gDocumentsCreated == 0);
}

TSituation::~TSituation()
{
    // StartCommon must have run, since erase needs a found element and not the end of the list.
    sSituationList.erase(std::find(sSituationList.begin(), sSituationList.end(), this));
    // Locations read later must not be bound to a situation that is gone.
    if (gStreamingSituation == this)
        gStreamingSituation = nullptr;
    // The undo history goes while what its actions hold is still whole.
    RemoveOwnedAddOns();
    DeleteLayers();
    DeleteSelectedList();
    // The location and the localizer listen to the time and to this
    // situation, so they go first. The planets go while the situation they
    // read is still whole.
    delete fXLocation;
    fXLocation = nullptr;
    delete fPlanetStore;
    delete fLocalizer;
    fLocalizer = nullptr;
    delete fTime;
    fTime = nullptr;
}

void TSituation::DeleteLayers()
{
    // Deleting the list does not free its layers, so each is deleted here first. With no list the
    // loop does not run.
    for (ArrayIndexT i = 1; fLayerList != nullptr && i <= ArrayIndexT(fLayerList->GetCount()); ++i) {
        TLayer* layer = nullptr;
        fLayerList->CopyItem(i, &layer);
        delete layer;
    }
    fSearchOrderList.clear();
    delete fLayerList;
    fLayerList = nullptr;
    fSolarSystemLayer = fBackgroundLayer = fConstellationLayer = nullptr;
    fPlanetLayer = nullptr;
    // In the destructor the planets outlive the layers and read their options through this
    // pointer, so it must leave the deleted layer's record.
    fPlanetOptions = &fSituationSettings.fPlanetOptions;
}

// Null without a planet layer, unlike fPlanetOptions, which then falls back to the situation's
// settings.
TPlanetOptions* TSituation::GetLayerPlanetOptions() const
{
    return fPlanetLayer != nullptr ? &fPlanetLayer->fPlanetOptions : nullptr;
}

TCometOptions* TSituation::GetLayerCometOptions() const
{
    return fPlanetLayer != nullptr ? &fPlanetLayer->fCometOptions : nullptr;
}

// ---------------------------------------------------------------------------
// Messages and the command chain

void TSituation::ReceiveMessage(SInt32 message, void* parameter)
{
    switch (message) {
    case msg_LocationInstalled:
        NoteLocationInstalled();
        break;
    // Goes out as a plain location change, so receivers need no case of their own for the
    // elevation.
    case msg_ElevationChanged:
        RefreshElevationButtons();
        ++fChangeCount;
        NotifyReceivers(msg_LocationChanged, parameter);
        break;
    case msg_LocationChanged:
    case msg_TimeChanged:
    case msg_DaylightSavingChanged:
        // Raised before the receivers are told, so that one comparing its stamp while handling the
        // message already finds its cached positions stale.
        ++fChangeCount;
        NotifyReceivers(message, parameter);
        break;
    default:
        break;
    }
}

void TSituation::NoteLocationInstalled()
{
    RefreshElevationButtons();
    // Done before the receivers hear of the location, so that a view drawing in response finds the
    // paths updated.
    if (fPlanetStore != nullptr)
        fPlanetStore->UpdateAllPaths();
    NotifyReceivers(msg_LocationInstalled, nullptr);
}

Boolean TSituation::MayRemoveSub(LCommander* sub)
{
    LCommander* document = GetSuperCommander();
    return document != nullptr ? document->MayRemoveSub(sub) : true;
}

void TSituation::SubmitAction(LUndoableAction* action)
{
    fRepeatActionCode = kNoRepeatAction;
    LCommander::SubmitAction(action);
}

void TSituation::SubmitRepeatableAction(TToggleAction* action)
{
    // Copied first, because submitting hands the action over and it may not be read afterwards.
    // The code is stored after the submission, so that it is what the next step's submitter finds.
    const OSType code = action->fActionCode;
    LCommander::SubmitAction(action);
    fRepeatActionCode = code;
}

// ---------------------------------------------------------------------------
// Location

void TSituation::SetViewingLocation(TLocation* location)
{
    SetChanged(true);
    TDynamicPlanet* planet = StoodOnPlanet(location);
    // The old body has to be found now, while fXLocation is still the old location; TakeLocation
    // deletes that.
    if (TDynamicPlanet* oldPlanet = StoodOnPlanet(fXLocation))
        RefreshPlanetRow(oldPlanet);
    if (fPlanetStore != nullptr)
        fPlanetStore->UpdateAllPaths();
    // A body one stands on shows no path.
    if (planet != nullptr && planet->fCelestialPath != nullptr)
        planet->ToggleCelestialPath();
    // The test matters because the call is a toggle: on a body without a local path it would
    // switch one on.
    if (planet != nullptr && planet->fLocalPath != nullptr)
        planet->ToggleLocalPath();
    TakeLocation(location);
    // Follows TakeLocation, so that the floaters read the new location.
    RefreshFloatersForLocation(planet);
    ReceiveMessage(msg_LocationInstalled, nullptr);
}

void TSituation::RefreshFloatersForLocation(TDynamicPlanet* planet)
{
    RefreshTimeDisplay(this);
    RefreshElevationButtons();
    RefreshLocationDisplay();
    if (planet != nullptr)
        RefreshPlanetRow(planet);
    RefreshDisplayToggles();
}

void TSituation::InstallLocation(TLocation* location)
{
    TakeLocation(location);
    ReceiveMessage(msg_LocationInstalled, nullptr);
}

// The location must not be null, as it is used without a test. From here on the situation owns it.
void TSituation::TakeLocation(TLocation* location)
{
    // Handing back the installed location is allowed; deleting it then would leave fXLocation
    // dangling.
    if (location != fXLocation)
        delete fXLocation;
    fXLocation = location;
    fXLocation->AddReceiver(this);
    // Comes after AddReceiver, so that the situation hears what the location announces.
    fXLocation->LocationChanged();
}

// Setting the same location again does nothing, which also keeps it from being deleted. Null
// leaves the situation without a location.
void TSituation::SetLocation(TLocation* location)
{
    if (location == fXLocation)
        return;
    delete fXLocation;
    fXLocation = location;
    if (fXLocation != nullptr) {
        fXLocation->AddReceiver(this);
        fXLocation->AttachToSituation(this);
    }
}

// ---------------------------------------------------------------------------
// Planets and layers

TLayer* TSituation::FindLayerBySerial(SInt32 serial) const
{
    // With no layer list the search finds nothing, so this may be called before the layers are
    // made or after they are deleted.
    for (ArrayIndexT i = 1; fLayerList != nullptr && i <= ArrayIndexT(fLayerList->GetCount()); ++i) {
        TLayer* layer = nullptr;
        if (fLayerList->CopyItem(i, &layer) && layer != nullptr && layer->GetSerialNumber() == serial)
            return layer;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Changes and settings

void TSituation::SetChanged(Boolean changed)
{
    // Repeated edits of an already changed document stop here and do not mark the menus again.
    if (fChanged == changed)
        return;
    fChanged = changed;
    LCommander::SetMenusDirty(true);
}

void TSituation::NotifyDisplayChanged()
{
    NotifyReceivers(msg_DisplayChanged, nullptr);
}

void TSituation::SaveSettingsToScrap()
{
    if (TSituation::sScrapSettings != nullptr)
        TSituation::sScrapSettings->CopyOptions(fSituationSettings);
}

// Copies into the existing record instead of replacing it, so a fPlanetOptions pointing into that
// record stays valid.
void TSituation::LoadSettingsFromScrap()
{
    if (TSituation::sScrapSettings != nullptr)
        fSituationSettings.CopyOptions(*TSituation::sScrapSettings);
}

TSituationSettings* TSituation::sScrapSettings = nullptr;
TSituationSettings* TSituation::sDefaultSettings = nullptr;

void TSituation::InitSettingsStatics()
{
    SignalIfNot_(sScrapSettings == 0);
    SignalIfNot_(sDefaultSettings == 0);
    sScrapSettings = new TSituationSettings;
    sScrapSettings->SetDefaults();
    sDefaultSettings = new TSituationSettings;
    sDefaultSettings->SetDefaults();
    SignalIfNot_(sScrapSettings != 0);
    SignalIfNot_(sDefaultSettings != 0);
}

// Hands out the shared records themselves, not copies: writing through them changes them for every
// user. Both are null before InitSettingsStatics.
void TSituation::GetSettingsStatics(TSituationSettings*& outScrap, TSituationSettings*& outDefault)
{
    outScrap = sScrapSettings;
    outDefault = sDefaultSettings;
}

// The reference is to the live list, so making or deleting a situation while walking it
// invalidates the iterators.
const std::vector<TSituation*>& TSituation::GetSituationList()
{
    return sSituationList;
}
