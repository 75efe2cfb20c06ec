// What the frames and the viewing locations of a situation need of the
// application: the orientation a new situation starts in, the icon values
// of locations, and the editing panel of the location dialog. The
// application object implements it and installs itself in gSituationHost;
// without a host (in tests, and before the application is built) the
// fallbacks below hold and no panel is built.
#pragma once

#include "toolbox/ToolboxTypes.h"

class LView;
class TStationaryLocation;

// The orientation commands, also the commands of their menu items: the view
// frame is the local horizon, the equator of date, the ecliptic of date or
// the galactic frame.
constexpr SInt32 cmd_LocalOrientation = 4805;
constexpr SInt32 cmd_EquatorialOrientation = 4806;
constexpr SInt32 cmd_EclipticOrientation = 4807;
constexpr SInt32 cmd_GalacticOrientation = 4808;

constexpr bool IsOrientationCommand(SInt32 command)
{
    return command >= cmd_LocalOrientation && command <= cmd_GalacticOrientation;
}

class TSituationHost {
public:
    virtual ~TSituationHost() = default;

    // One of cmd_LocalOrientation to cmd_GalacticOrientation.
    virtual SInt32 GetDefaultOrientation() const = 0;
    // The application's two location icon values: on the Earth's surface,
    // and anywhere else.
    virtual SInt16 GetSurfaceIconValue() const = 0;
    virtual SInt16 GetElsewhereIconValue() const = 0;
    // Builds the stationary location's panel (layout 'PPob' 2002) into the
    // container and hands it the location, which stays the caller's.
    virtual void BuildStationaryPanel(LView* container, TStationaryLocation* location) = 0;
    // Tells the user that the home location could not be stored in the
    // preferences (it is still used for this run).
    virtual void ShowHomeNotSavedMessage() = 0;
};

// The application object once it is built; nil before and in tests.
extern TSituationHost* gSituationHost;

constexpr SInt32 kFallbackOrientation = cmd_LocalOrientation;
constexpr SInt16 kFallbackIconValue = 0;
