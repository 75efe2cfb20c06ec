// The sky view's refreshes of the tool windows, done on the application's
// real windows: each finds its window among those the application made and
// does nothing while that window does not exist.
#pragma once

#include "skyview/FloaterRefresh.h"

class TXApplication;

class TApplicationFloaters final : public TFloaterRefresher {
public:
    explicit TApplicationFloaters(const TXApplication& application) : fApplication(application) {}

    void RefreshTimeDisplay(TSituation* situation) override;
    void RefreshElevationButtons() override;
    void RefreshLocationDisplay() override;
    void RefreshPlanetRow(TDynamicPlanet* planet) override;
    void RefreshPlanetList() override;
    void RefreshDisplayToggles() override;
    void RedrawPlanetWindow() override;

private:
    const TXApplication& fApplication;
};
