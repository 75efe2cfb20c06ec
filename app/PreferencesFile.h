// The application's records in the preferences file: the two preference
// datums, the movie settings and the window positions. A datum that is
// missing or shorter than its record counts as not found, so that a damaged
// file gives defaults rather than a failure.
#pragma once

#include "layers/TPreferences.h"
#include "skyview/WindowState.h"

class LStream;
class TKeyedDataFile;

// The datum's stream with its marker at the datum's start, when the datum
// holds at least minimum bytes; nil otherwise. outLength gets its length.
LStream* FindDatumStream(TKeyedDataFile& file, OSType code, SInt32 number, SInt32 minimum,
                         SInt32& outLength);

// False when datum 128 or 131 is missing or cut short; the parts read stay
// read, and the caller resets.
Boolean ReadPreferenceDatums(TKeyedDataFile& file, TPreferences& prefs);
void WritePreferenceDatums(TKeyedDataFile& file, const TPreferences& prefs);

// The movie settings of datum 134, a new handle; nil when the datum is
// missing, empty, or made on another platform.
Handle ReadMovieSettingsDatum(TKeyedDataFile& file);
// Nothing is written without settings.
void WriteMovieSettingsDatum(TKeyedDataFile& file, Handle settings);

// Whether the window's record was found whole; the record is filled then.
Boolean ReadWindowStateDatum(TKeyedDataFile& file, SInt32 key, WindowState& state);
void WriteWindowStateDatum(TKeyedDataFile& file, SInt32 key, const WindowState& state);
