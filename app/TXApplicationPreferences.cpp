// The application's preferences and user-defined bodies in the
// preferences file.
#include "app/TXApplication.h"

#include "app/PreferencesFile.h"
#include "core/TKeyedDataFile.h"
#include "core/UDebugging.h"
#include "layers/TLayerHandlerList.h"
#include "skyview/TOptionSet.h"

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
    if (gOptionSet != nullptr) {
        gOptionSet->SetDefaultsOfDefaults();
        gOptionSet->ResetCurrentToDefaults();
        gOptionSet->SaveDefaultOptions();
    }
    ResetDisplayPreferences(fPreferences);
}

void TXApplication::WritePreferences()
{
    if (fPreferencesFile == nullptr)
        return;
    WritePreferenceDatums(*fPreferencesFile, fPreferences);
    WriteMovieSettingsDatum(*fPreferencesFile, fMovieSettings);
}

TPlanetDataInterface* TXApplication::GetPlanetStore() const
{
    SignalIf_(fLHList == nullptr);
    if (fLHList == nullptr)
        return nullptr;
    SignalIf_(fLHList->fPlanetDI == nullptr);
    return fLHList->fPlanetDI;
}

// Bodies that cannot be read are reported and left where they are: the
// datum is then not written over at the end of the run.
void TXApplication::ReadUserBodies()
{
    if (fPreferencesFile == nullptr)
        return;
    SInt32 length = 0;
    LStream* stream =
        FindDatumStream(*fPreferencesFile, kPreferencesKey, kUserBodiesDatum, 4, length);
    if (stream == nullptr)
        return;
    const SInt32 version = stream->ReadInt32();
    if (version != Version_20b5) {
        SignalString_("version == Version_20b5");
        fKeepStoredUserBodies = true;
        return;
    }
    if (GetPlanetStore() == nullptr)
        return;
    // The planet store takes no bodies from the preferences: a datum that
    // holds any (anything before its closing 0) is left as it is, so that
    // none is lost when the preferences are written.
    if (length < 8 || stream->ReadInt32() != 0)
        fKeepStoredUserBodies = true;
}

void TXApplication::WriteUserBodies()
{
    if (fPreferencesFile == nullptr || fKeepStoredUserBodies)
        return;
    if (GetPlanetStore() == nullptr)
        return;
    LStream* stream = fPreferencesFile->OpenDatumForWrite(kPreferencesKey, kUserBodiesDatum);
    ThrowIfNil_(stream);
    stream->WriteInt32(Version_20b5);
    stream->WriteInt32(0);
}
