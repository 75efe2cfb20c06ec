// What the Viewing Location dialog needs of the application: the file of
// saved places and the keeping of the home location. The application
// implements it and installs it in gLocationDialogHost; without one the
// lists are empty and are not kept, and the home location is not saved.
#pragma once

#include "toolbox/ToolboxTypes.h"

class TKeyedDataFile;
class TPlanetLocation;

class TLocationDialogHost {
public:
    virtual ~TLocationDialogHost() = default;

    // The locations file; nil without one.
    virtual TKeyedDataFile* GetLocationsFile() = 0;
    // Stores the location as the home location; false when it could not be
    // stored (the user has been told).
    virtual Boolean SaveHomeLocation(const TPlanetLocation& location) = 0;
    // Whether messages may be shown to the user now.
    virtual Boolean IsOnDuty() = 0;
};

extern TLocationDialogHost* gLocationDialogHost;
