// The application's preferences and user-defined bodies in the
// preferences file.
#include "skyview/TXApplication.h"

#include "core/TKeyedDataFile.h"
#include "core/UDebugging.h"
#include "skyview/PreferencesFile.h"

#include <string>

void TXApplication::ReadPreferences()
{
    if (fPreferencesFile == nullptr) {
        ResetPreferences();
        return;
    }
    if (!ReadPreferenceDatums(*fPreferencesFile, fPreferences))
        ResetPreferences();
    ReadMovieSettings();
    ValidatePreferences();
}

void TXApplication::ReadMovieSettings()
{
    DisposeHandleIfAny(fMovieSettings);
    fMovieSettings = ReadMovieSettingsDatum(*fPreferencesFile);
}

// A stored value out of its range goes back to its default alone: the rest
// of the preferences, and everything else the file keeps (the home
// location, the user's bodies, the window positions), stays as it is.
void TXApplication::ValidatePreferences()
{
    std::string repaired = RepairGeneralPreferences(fPreferences);
    std::string displayRepaired = RepairDisplayPreferences(fPreferences);
    if (!displayRepaired.empty())
        repaired += (repaired.empty() ? "" : ", ") + displayRepaired;
    if (!repaired.empty()) {
        std::string report = "Stored preferences out of range, set to their defaults: " + repaired;
        SignalString_(report.c_str());
    }
}

void TXApplication::ResetPreferences()
{
    ResetGeneralPreferences(fPreferences);
    ResetDisplayPreferences(fPreferences);
}

void TXApplication::WritePreferences()
{
    if (fPreferencesFile == nullptr)
        return;
    WritePreferenceDatums(*fPreferencesFile, fPreferences);
    WriteMovieSettingsDatum(*fPreferencesFile, fMovieSettings);
}

void TXApplication::ReadUserBodies()
{
}

void TXApplication::WriteUserBodies()
{
}
