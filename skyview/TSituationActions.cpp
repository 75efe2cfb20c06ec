/*
 * Holds the undoable changes of a situation, each as the state that is not in force at the moment.
 * Swap puts the held state into the situation and keeps the one it replaced, so a second Swap
 * restores the first state and one method serves undo and redo alike. The current value must
 * therefore be read before the new one is set. The actions keep a plain pointer to their
 * situation, which has to outlive them, and look up its location or time afresh at each Swap. The
 * location and options actions own what they hold and free it.
 */
#include "skyview/TSituationActions.h"

#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TLocation.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/TStationaryLocation.h"
#include "core/IndUtilitiesSound.h"
#include "core/LStream.h"
#include "core/UDebugging.h"
#include "layers/TOption.h"
#include "skyview/FloaterRefresh.h"
#include "skyview/TOptionSet.h"
#include "skyview/TSituation.h"

#include <memory>
#include <utility>

namespace {

// Every option list an action holds is stored at this version.
constexpr SInt32 kHeldOptionsVersion = kOptionsFileVersion;

// The time step held as amount and unit, exchanged with the time's.
void SwapTimeStep(TFlowingTime& time, UInt8& ioUnit, SInt32& ioAmount)
{
    // The days are asked for only because the call returns them; amount and unit define the step.
    // With 10 held and 1 running, the time goes on with 10 and 1 is held.
    double days;
    SInt32 amount;
    TimeUnit unit;
    time.GetTimeStep(days, amount, unit);
    time.SetTimeStep(ioAmount, TimeUnit(ioUnit));
    ioAmount = amount;
    ioUnit = unit;
}

} // namespace

TSituationAction::TSituationAction(TSituation* situation, SInt16 stringList, SInt16 stringIndex,
                                   Boolean done)
    : TToggleAction(stringList, stringIndex, done), fSituation(situation)
{
}

// ---------------------------------------------------------------------------
// Elevation, layer options and location

TElevationAction::TElevationAction(TSituation* situation, double elevation, SInt16 stringList,
                                   SInt16 stringIndex, Boolean done)
    : TSituationAction(situation, stringList, stringIndex, done), fElevation(elevation)
{
    // SubmitRepeatableAction records this code, by which a run of elevation steps is known as one
    // undo step.
    fActionCode = FourCharCode("ELEV");
}

void TElevationAction::Swap()
{
    // Fetched at each Swap and not kept in the action, because a change of location in between
    // deletes the earlier object.
    TLocation* location = fSituation->fXLocation;
    const double current = location->GetElevation();
    location->SetElevation(fElevation);
    fElevation = current;
}

TLayerOptionsAction::TLayerOptionsAction(TSituation* situation, TOption* option,
                                         SInt16 stringList, SInt16 stringIndex)
    : TSituationAction(situation, stringList, stringIndex, false), fOption(option)
{
    fActionCode = FourCharCode("LAYE");
}

// Nothing is held but the option itself, which the action does not own: toggling twice gives back
// the first state. The views are told explicitly so that they redraw.
void TLayerOptionsAction::Swap()
{
    fOption->ToggleOption();
    PlaySoundResource(snd_OptionToggled, nullptr);
    fSituation->NotifyDisplayChanged();
}

TLocationAction::TLocationAction(TSituation* situation, TLocation* location, SInt16 stringList,
                                 SInt16 stringIndex, Boolean done)
    : TSituationAction(situation, stringList, stringIndex, done), fLocation(location)
{
    fActionCode = FourCharCode("LOCA");
}

// Frees whichever location is held now: the one given at the start or, after a Swap, the copy of
// the one replaced.
TLocationAction::~TLocationAction()
{
    delete fLocation;
}

void TLocationAction::Swap()
{
    // A copy is needed because SetViewingLocation deletes the installed location. The exchange
    // stores the copy before the call, so the location passed on has one owner, the situation, and
    // fLocation never points at it.
    TLocation* current = fSituation->fXLocation->CloneLocation(fSituation);
    fSituation->SetViewingLocation(std::exchange(fLocation, current));
}

// ---------------------------------------------------------------------------
// Position on a surface or in space

TLongitudeAction::TLongitudeAction(TSituation* situation, double latitude, double longitude,
                                   SInt32 zoneSeconds, SInt16 stringList, SInt16 stringIndex,
                                   Boolean done)
    : TSituationAction(situation, stringList, stringIndex, done),
      fLatitude(latitude), fLongitude(longitude), fZoneSeconds(zoneSeconds)
{
    fActionCode = FourCharCode("LONG");
}

void TLongitudeAction::Swap()
{
    TLocation* location = fSituation->fXLocation;
    if (location == nullptr) {
        SignalString_("theLocation == NULL");
        return;
    }
    // The kind decides which cast the helper makes, so neither helper may be called for another
    // kind. For other kinds the held values stay as they are.
    switch (location->GetKind()) {
    case locationKind_Planet:
        SwapSurfacePosition();
        break;
    case locationKind_Stationary:
        SwapSpacePosition();
        break;
    default:
        break;   // a space ship steers itself
    }
}

// The three old values are read before the first setter runs, so they belong to one position.
// Holding zone 3600 while the location has 7200, the location ends with 3600 and 7200 is held.
void TLongitudeAction::SwapSurfacePosition()
{
    auto* location = static_cast<TPlanetLocation*>(fSituation->fXLocation);
    TSphericalVector surface;
    location->GetSurfaceCoordinates(surface);
    const SInt32 zoneSeconds = location->GetZoneSeconds();
    location->SetLatitude(fLatitude);
    location->SetLongitude(fLongitude, false);
    location->SetZoneSeconds(fZoneSeconds);
    fLatitude = surface.latitude;
    fLongitude = surface.longitude;
    fZoneSeconds = zoneSeconds;
    RefreshLocationDisplay();
    // The date is untouched, but a new zone changes the local time shown.
    RefreshTimeDisplay(fSituation);
}

// The held angles are ecliptic and carry no distance, so the observer's present distance is kept
// and only the direction changes. With longitude 90 degrees and latitude 0 held, an observer at
// distance 5 moves to that direction, still at distance 5. A position in space has no time zone,
// hence the zero.
void TLongitudeAction::SwapSpacePosition()
{
    auto* location = static_cast<TStationaryLocation*>(fSituation->fXLocation);
    fZoneSeconds = 0;
    TVector position;
    location->GetObserverPosition(position, 0.0);
    // Converts the vector in place; the result is what SetEclipticPosition expects, so the new
    // position needs no conversion back.
    fSituation->fLocalizer->EquatorialToEcliptic(position);
    const TSphericalVector current(position);
    location->SetEclipticPosition(TVector(TSphericalVector(fLongitude, fLatitude, current.radius)));
    fLatitude = current.latitude;
    fLongitude = current.longitude;
}

// ---------------------------------------------------------------------------
// Time

TTimeStepAction::TTimeStepAction(TSituation* situation, UInt8 stepUnit, SInt32 stepAmount,
                                 SInt16 stringList, SInt16 stringIndex, Boolean done)
    : TSituationAction(situation, stringList, stringIndex, done),
      fStepUnit(stepUnit), fStepAmount(stepAmount)
{
    fActionCode = FourCharCode("TSTE");
}

void TTimeStepAction::Swap()
{
    SwapTimeStep(*fSituation->fTime, fStepUnit, fStepAmount);
}

TTimeAction::TTimeAction(TSituation* situation, double julianDate, SInt16 stringList,
                         SInt16 stringIndex, Boolean done)
    : TSituationAction(situation, stringList, stringIndex, done), fJulianDate(julianDate)
{
    fActionCode = FourCharCode("TIME");
}

void TTimeAction::Swap()
{
    TFlowingTime* time = fSituation->fTime;
    // Takes the date of this moment, including any time that has flowed since the change. With 90
    // held and the clock run on from 100 to 100.5, undoing sets 90 and holds 100.5, to which
    // redoing returns.
    const double current = time->GetJulianDate();
    time->SetJulianDate(fJulianDate, false);
    fJulianDate = current;
    RefreshTimeDisplay(fSituation);
}

TTimeFlowAction::TTimeFlowAction(TSituation* situation, double julianDate, SInt32 flowCommand,
                                 UInt8 stepUnit, SInt32 stepAmount, SInt16 stringList,
                                 SInt16 stringIndex, Boolean done)
    : TTimeAction(situation, julianDate, stringList, stringIndex, done),
      fFlowCommand(flowCommand), fStepUnit(stepUnit), fStepAmount(stepAmount)
{
    fActionCode = FourCharCode("TFLO");
}

void TTimeFlowAction::Swap()
{
    TFlowingTime* time = fSituation->fTime;
    // Read before the date and step are set, so that nothing done by those calls can affect the
    // value kept for the next Swap.
    const SInt32 flowCommand = time->GetFlowCommand();
    TTimeAction::Swap();
    SwapTimeStep(*time, fStepUnit, fStepAmount);
    // Set last, so that the flow starts with the new date and step in place.
    time->SetFlowCommand(fFlowCommand, false);
    fFlowCommand = flowCommand;
}

// ---------------------------------------------------------------------------
// All options at once

TSettingsAction::TSettingsAction(LStream* optionsStream, TSituation* situation, SInt16 stringList,
                                 SInt16 stringIndex, Boolean done)
    : TSituationAction(situation, stringList, stringIndex, done), fOptionsStream(optionsStream)
{
    fActionCode = FourCharCode("SETT");
    // Reading begins at the marker, and a stream just written may stand at its end.
    fOptionsStream->MoveMarker(0, kStreamFromStart);
}

TSettingsAction::~TSettingsAction()
{
    delete fOptionsStream;
}

// The shared current option list serves as the workspace: it is filled with the present options,
// saved, overwritten with the held ones and applied. Without a situation the action exchanges the
// stored defaults instead. Without an option set nothing is exchanged.
void TSettingsAction::Swap()
{
    if (gOptionSet == nullptr)
        return;
    if (fSituation != nullptr)
        gOptionSet->CollectFromSituation(fSituation);
    else
        gOptionSet->ResetCurrentToDefaults();
    // Must precede the read, which overwrites the current options. The smart pointer frees the
    // snapshot if the read throws, and the held stream then remains in place.
    std::unique_ptr<LStream> current = gOptionSet->MakeSnapshot();
    gOptionSet->ReadCurrentOptions(fOptionsStream, kHeldOptionsVersion);
    if (fSituation != nullptr)
        gOptionSet->ApplyToSituation(fSituation, true);
    else
        gOptionSet->StoreCurrentAsDefaults();
    // The stream just read is used up and deleted; the snapshot takes its place, and the
    // destructor frees that one.
    delete std::exchange(fOptionsStream, current.release());
}
