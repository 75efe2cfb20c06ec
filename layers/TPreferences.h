// The user's preferences: what the preferences file keeps of them, with
// their defaults and the checks a stored value must pass. The record is two
// datums of the preferences file, the general part ('gPRF' 128, 55 bytes)
// and the display part ('gPRF' 131, 123 bytes), both big-endian with
// one-byte Booleans, fields in declaration order.
#pragma once

#include "astronomy/AstroConstants.h"
#include "toolbox/ToolboxTypes.h"

#include <string>

class LStream;

constexpr OSType kPreferencesKey = FourCharCode("gPRF");
constexpr SInt32 kGeneralPreferencesDatum = 128;
constexpr SInt32 kDisplayPreferencesDatum = 131;
constexpr SInt32 kUserBodiesDatum = 133;
constexpr SInt32 kMovieSettingsDatum = 134;
constexpr SInt32 kGeneralPreferencesSize = 55;
constexpr SInt32 kDisplayPreferencesSize = 123;
// The tag that heads the movie settings of this platform.
constexpr OSType kMovieSettingsTag = FourCharCode("WN32");

// Sun's glare modes.
enum : SInt16 {
    glare_Never = 1,
    glare_SmallDisc = 2,
    glare_SmallDiscInDaylight = 3,
};

// Datum 128.
struct TGeneralPreferences {
    Boolean fAllowZoomOut = false;
    Boolean fUseSound = true;
    double fElevationStep = 0.34;
    double fElevationStepRatio = 0.34 / 1.34;
    Boolean fShowNadirMarks = true;
    Boolean fAskToSave = true;
    Boolean fFindZoom = true;
    Boolean fMagnifyMoon = true;
    Boolean fImmediateUpdates = true;
    Boolean fPanToObjects = true;
    Boolean fSpareFlag = false;
    SInt32 fPanSpeed = 100;
    double fZoomStep = 0.12;
    UInt32 fPathSteps = 150;
    UInt32 fAnimationInterval = 0;
    UInt32 fRealTimeInterval = 300;
    UInt32 fUndoLevels = 50;
    SInt16 fSunGlareMode = glare_SmallDisc;

    // Sets the raise factor and the lower factor that undoes it.
    void SetElevationStep(double step);
};

// Datum 131. Three fields kept in a byte are stored as int32.
struct TDisplayPreferences {
    SInt32 fConstellationToolSetting = 1;
    Boolean fSelectFound = true;
    Boolean fSelectFromPlanetList = true;
    double fHomeLongitude = kPi;
    double fHomeLatitude = 0.43633194444444445;   // 25 degrees
    SInt16 fOptionsPanelChoice = 1;
    Boolean fShowScrollBars = true;
    Boolean fCheckMonitor = true;
    UInt8 fCurrentTool = 2;
    SInt16 fPanelStates[5] = {0, 0, 0, 0, 0};
    Boolean fConstellationFlags[4] = {true, false, false, true};
    UInt8 fTimeStepUnit = 2;
    SInt32 fTimeStepAmount = 3;
    SInt32 fTimeFlowCommand = 10113;
    UInt8 fDefaultScreenMode = 0;
    SInt16 fAltitudeFormat = 2;
    SInt16 fAzimuthFormat = 5;
    SInt16 fRAFormat = 2;
    SInt16 fDecFormat = 2;
    Boolean fShowArrows = true;
    double fStandardFieldOfView = 1.75;
    UInt16 fMarkColour[3] = {0xDDDD, 0, 0};
    SInt16 fSoundSetItem = 3;
    SInt32 fReserved1[4] = {1, 0, 0, 0};
    Boolean fShowInfo = true;
    Boolean fShowToolbar = true;
    Boolean fDragFullWindows = false;
    Boolean fReserved2 = false;
    Boolean fTrackerOption = false;
    Boolean fPrintOption = true;
    Boolean fReserved3[8] = {true, true, true, true, true, false, false, true};
    SInt32 fOrientationCommand = 4805;
    SInt32 fFlipCommand = 5812;
};

struct TPreferences : TGeneralPreferences, TDisplayPreferences {};

void ReadGeneralPreferences(LStream& stream, TGeneralPreferences& prefs);
void WriteGeneralPreferences(LStream& stream, const TGeneralPreferences& prefs);
void ReadDisplayPreferences(LStream& stream, TDisplayPreferences& prefs);
void WriteDisplayPreferences(LStream& stream, const TDisplayPreferences& prefs);

// Back to the defaults, all but whether sounds play.
void ResetGeneralPreferences(TGeneralPreferences& prefs);
void ResetDisplayPreferences(TDisplayPreferences& prefs);

// Every field out of its range goes back to its default; answers the names
// of the fields reset, comma-separated, or an empty text when all were
// sound.
std::string RepairGeneralPreferences(TGeneralPreferences& prefs);
std::string RepairDisplayPreferences(TDisplayPreferences& prefs);
