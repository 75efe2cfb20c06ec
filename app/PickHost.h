// What picking, the context menu and the hover idler need of the
// application: its sounds, whether a user is at it, and the planets
// floater.
#pragma once

#include "skyview/TPickHost.h"

class TXApplication;

class TApplicationPickHost final : public TPickHost {
public:
    explicit TApplicationPickHost(TXApplication& application) : fApplication(application) {}

    Boolean AreSoundsOn() const override;
    Boolean HasSound(SInt16 soundID) const override;
    void PlaySound(SInt16 soundID) override;
    Boolean IsOnDuty() const override;
    void SelectPlanetRow(TDynamicPlanet* body) override;

private:
    TXApplication& fApplication;
};
