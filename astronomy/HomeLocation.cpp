/*
 * Keeps one program-wide location on the Earth in step with a datum of the preferences file.
 * Loading takes the stored object, or builds a fresh one from the computer's zone when that fails;
 * saving writes the datum and then installs an unbound clone. gHomeLocation owns its object, so a
 * pointer taken from it goes stale at the next load, save or disposal.
 */
#include "astronomy/HomeLocation.h"

#include "astronomy/Calendar.h"
#include "astronomy/TPlanetHost.h"
#include "astronomy/TPlanetLocation.h"
#include "core/TKeyedDataFile.h"
#include "core/UClassRegistry.h"
#include "core/UDebugging.h"
#include "astronomy/TSituationHost.h"

#include <windows.h>

TPlanetLocation* gHomeLocation = nullptr;

namespace {


// The stored home location, or nil when there is none or it is unusable.
TPlanetLocation* ReadStoredHome(TKeyedDataFile* preferences)
{
    SInt32 offset = 0, length = 0;
    LStream* stream = preferences->FindDatum(kPreferencesDatumCode, kHomeLocationDatum, offset,
                                             length);
    if (stream == nullptr)
        return nullptr;
    stream->MoveMarker(offset, kStreamFromStart);
    const OSType classID = stream->ReadUInt32();
    // Tested before anything is built, because the static_cast below makes no check of its own.
    if (classID != kPlanetLocationClassID) {
        SignalString_("classID != TPlanetLocation::class_ID");
        return nullptr;
    }
    auto* home = static_cast<TPlanetLocation*>(MakeObjectByClassID(classID, stream));
    // A datum cut short reads on into whatever follows it in the file.
    if (home != nullptr && length != kUnknownDatumLength &&
        stream->GetMarker() > offset + length) {
        // With offset 100 and length 40, a marker left at 140 passes and one at 141 ends here. A
        // datum longer than the object needs passes too.
        SignalString_("The stored home location is cut short");
        delete home;
        return nullptr;
    }
    if (home != nullptr && !home->IsEarth()) {
        SignalString_("How did location get saved on planet other than Earth?!");
        delete home;
        return nullptr;
    }
    return home;
}

} // namespace

double GetCurrentJulianDate()
{
    // Universal time straight from the clock: the computer's zone need
    // not be the home location's.
    return CurrentUniversalJulianDate();
}

Boolean IsDaylightTimeNow()
{
    TIME_ZONE_INFORMATION zone;
    // A zone without daylight saving and a failed call both give false.
    return GetTimeZoneInformation(&zone) == TIME_ZONE_ID_DAYLIGHT;
}

SInt32 ComputerZoneSeconds()
{
    TIME_ZONE_INFORMATION zone;
    if (GetTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID)
        return 0;
    // Windows defines Bias as the minutes to add to local time to reach universal time, hence the
    // sign change: 300 gives -18000 seconds. The daylight offset is a separate field and is left
    // out here.
    return -SInt32(zone.Bias) * 60;
}

void LoadHomeLocation(TKeyedDataFile* preferences)
{
    ThrowIfNil_(preferences);
    TPlanetLocation* home = nullptr;
    try {
        home = ReadStoredHome(preferences);
    } catch (ExceptionCode) {
        // An unreadable home location must not stop the program starting.
        SignalString_("The stored home location cannot be read");
    }
    if (home != nullptr) {
        // The stored flag dates from the time of saving, so the present season overrides it.
        home->SetDaylightSaving(IsDaylightTimeNow());
    } else {
        home = new TPlanetLocation(nullptr, kEarthID);
        home->SetDaylightSaving(IsDaylightTimeNow());
        home->SetZoneSeconds(ComputerZoneSeconds());
        if (gPlanetHost != nullptr)
            gPlanetHost->HideSplashWindow();
    }
    // The old object goes only once its successor is complete; an exception while building one
    // leaves the global as it was.
    delete gHomeLocation;
    gHomeLocation = home;
}

Boolean SaveHomeLocation(TKeyedDataFile* preferences, const TPlanetLocation& location)
{
    ThrowIfNil_(preferences);
    try {
        TGrowableStream* stream =
            preferences->OpenDatumForWrite(kPreferencesDatumCode, kHomeLocationDatum);
        // A nil stream throws inside the try, so it ends in the same message as a failed write.
        ThrowIfNil_(stream);
        location.WriteLocationData(stream);
    } catch (ExceptionCode) {
        if (gSituationHost != nullptr)
            gSituationHost->ShowHomeNotSavedMessage();
    }
    delete gHomeLocation;
    auto* home = static_cast<TPlanetLocation*>(location.CloneLocation(nullptr));
    // A copy keeps the original's situation; the home location outlives
    // every situation.
    home->AttachToSituation(nullptr);
    gHomeLocation = home;
    return true;
}

TLocation* CopyHomeLocation(TSituationModel* situation)
{
    ThrowIfNil_(gHomeLocation);
    return gHomeLocation->CloneLocation(situation);
}

void DisposeHomeLocation()
{
    delete gHomeLocation;
    // With the pointer nil, a later CopyHomeLocation throws instead of reading a deleted object,
    // and a second disposal does nothing.
    gHomeLocation = nullptr;
}
