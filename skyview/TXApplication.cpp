/*
 * Makes the application object reachable through gXApplication and gives its window states a
 * defined start. The constructor clears the states and then publishes the object; once the
 * destructor has withdrawn it, IsApplicationRunning answers false. The planet and scenery look-ups
 * answer null, so their callers must be ready for no result.
 */
#include "skyview/TXApplication.h"

TXApplication* gXApplication = nullptr;
LWindow* splashScreen = nullptr;
SInt16 gScreenDepth = 32;

TXApplication::TXApplication(UInt32 flags, PortPtr startupPort)
{
    ClearWindowStates();
    // Set after the states are cleared, so code that comes through the pointer does not meet
    // uncleared ones.
    gXApplication = this;
}

TXApplication::~TXApplication()
{
    // An object withdraws just itself: if a second one has taken over the pointer, destroying the
    // first leaves it alone.
    if (gXApplication == this)
        gXApplication = nullptr;
}

void TXApplication::ClearWindowStates()
{
    // A WindowState added to the class belongs in this list too, or the constructor will not clear
    // it.
    for (WindowState* state : {&fToolsWindowState, &fTimeWindowState, &fFindWindowState,
                               &fOptionsDialogState, &fUnusedWindowState, &fLocationDialogState,
                               &fLocationListState, &fPlanetsWindowState, &fMagnitudesDialogState,
                               &fTimeFloaterState, &fTogglesWindowState})
        ClearWindowState(*state);
}

void TXApplication::IdleTick(const EventRecord& event) {}
void TXApplication::ReceiveMessage(SInt32 message, void* parameter) {}
TKeyedDataFile* TXApplication::OpenSettingsFile(SInt16 list, SInt16 item) { return nullptr; }
void TXApplication::ReadPreferences() {}
void TXApplication::ValidatePreferences() {}
void TXApplication::ResetPreferences() {}
void TXApplication::WritePreferences() {}
void TXApplication::ReadUserBodies() {}
void TXApplication::WriteUserBodies() {}
Boolean TXApplication::ReadWindowState(SInt32 key, WindowState& state) { return false; }
void TXApplication::WriteWindowState(SInt32 key, const WindowState& state) {}
void TXApplication::LoadWindowPositions() {}
void TXApplication::SaveWindowPositions() {}
void TXApplication::CheckMonitorIfWanted() {}
TLocationBody* TXApplication::GetPlanetByID(TSituation*, SInt32) { return nullptr; }
TLocationBody* TXApplication::FindPlanetByName(TSituation*, const LString&) { return nullptr; }
const TBodyDescription* TXApplication::FindStaticPlanet(SInt32) { return nullptr; }
TSceneryEntry* TXApplication::FindScenery(SInt32) { return nullptr; }
double TXApplication::GetSunHeight(TSituation*, const TVector&, double) { return 1.0; }
Boolean TXApplication::ShowsEclipseSky(TSituation*) { return false; }
double TXApplication::GetSunEclipseFraction(TSituation*, const TVector&) { return 0.0; }
void TXApplication::BuildPlanetPanel(LView*, SInt16, TPlanetLocation*) {}
void TXApplication::UpdateTimeDisplay(TSituation*) {}
void TXApplication::HideSplashWindow() {}
// Read from the preferences at each call, so a changed setting counts at once.
SInt32 TXApplication::GetDefaultOrientation() const { return fPreferences.fOrientationCommand; }
SInt16 TXApplication::GetSurfaceIconValue() const { return kFallbackIconValue; }
SInt16 TXApplication::GetElsewhereIconValue() const { return kFallbackIconValue; }
void TXApplication::BuildStationaryPanel(LView*, TStationaryLocation*) {}

Boolean IsApplicationRunning()
{
    // The null test comes first, so this may be asked before the application exists or after it is
    // gone; both give false.
    return gXApplication != nullptr && gXApplication->GetRunState() == programState_ProcessingEvents;
}

SInt32 DisposeHandleIfAny(Handle handle)
{
    return 0;
}

void FailStartup()
{
    for (;;) {}
}
