/*
 * Answers the Viewing Location dialog from the application's own files and duty state; saving a
 * home location reports false when there is no preferences file.
 */
#include "app/LocationDialogHost.h"

#include "app/TXApplication.h"
#include "astronomy/HomeLocation.h"

TKeyedDataFile* TApplicationLocationHost::GetLocationsFile()
{
    return fApplication.fLocationsFile;
}

Boolean TApplicationLocationHost::SaveHomeLocation(const TPlanetLocation& location)
{
    // Without a preferences file there is nowhere to keep it.
    if (fApplication.fPreferencesFile == nullptr)
        return false;
    return ::SaveHomeLocation(fApplication.fPreferencesFile, location);
}

Boolean TApplicationLocationHost::IsOnDuty()
{
    return fApplication.IsOnDuty();
}
