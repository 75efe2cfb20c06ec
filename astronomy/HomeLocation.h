// The home location, kept in the preferences file between runs, and the
// computer's clock. The home location is a planet location on the Earth
// that belongs to no situation; new Earth locations take its daylight
// saving, and new documents may start from a copy of it.
//
// Stored form: datum ('gPRF', 130) of the preferences file holds the
// location as WriteLocationData writes it, class ID 'PlLo' first.
#pragma once

#include "toolbox/ToolboxTypes.h"

class TKeyedDataFile;
class TLocation;
class TPlanetLocation;
class TSituationModel;

constexpr OSType kPreferencesDatumCode = FourCharCode("gPRF");
constexpr SInt32 kHomeLocationDatum = 130;

// Nil until LoadHomeLocation.
extern TPlanetLocation* gHomeLocation;

// The computer's clock as a Julian date of universal time.
double GetCurrentJulianDate();
// Whether the computer's own zone keeps daylight saving time now.
Boolean IsDaylightTimeNow();
// Standard time minus universal time of the computer's zone, seconds.
SInt32 ComputerZoneSeconds();

// Reads the home location from the preferences file (throws 'nilP'
// without one). A stored location of another class, away from the Earth,
// cut short or unreadable is reported and replaced by a new one at the computer's zone. Daylight
// saving follows the computer's clock in either case.
void LoadHomeLocation(TKeyedDataFile* preferences);
// Stores the location as the home location and makes gHomeLocation an
// unbound copy of it. A failure to store is shown to the user; the home
// location is replaced all the same. Throws 'nilP' without a preferences
// file.
Boolean SaveHomeLocation(TKeyedDataFile* preferences, const TPlanetLocation& location);
// A copy of the home location bound to the situation; throws 'nilP'
// before the home location is loaded.
TLocation* CopyHomeLocation(TSituationModel* situation);
// Deletes the home location (at the end of the run).
void DisposeHomeLocation();
