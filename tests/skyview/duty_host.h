// The application as sky documents see it: on duty, so that messages show,
// with the default preferences.
#pragma once

#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"

namespace SkyViewTests {

class TDutyHost : public TSkyViewHost {
public:
    const TPreferences& GetPreferences() const override { return fPreferences; }
    TLayerHandlerList* GetLayerHandlerList() const override { return nullptr; }
    Boolean IsHostOnDuty() const override { return true; }
    void RefreshHostMenus() override {}
    void SetHostIdleSleep(SInt32) override {}
    WindowState* GetToolWindowState(EToolWindow) override { return nullptr; }
    LCommander* GetRunningCommander() override { return nullptr; }

    TPreferences fPreferences;
};

} // namespace SkyViewTests
