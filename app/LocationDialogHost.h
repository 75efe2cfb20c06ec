// What the Viewing Location dialog needs of the application: its locations
// file and its preferences file, where the home location is kept.
#pragma once

#include "toolwindows/TLocationDialogHost.h"

class TXApplication;

class TApplicationLocationHost final : public TLocationDialogHost {
public:
    explicit TApplicationLocationHost(TXApplication& application) : fApplication(application) {}

    TKeyedDataFile* GetLocationsFile() override;
    Boolean SaveHomeLocation(const TPlanetLocation& location) override;
    Boolean IsOnDuty() override;

private:
    TXApplication& fApplication;
};
