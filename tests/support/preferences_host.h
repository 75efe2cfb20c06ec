// The application as a sky view sees it, for tests that choose its
// preferences and layer handlers: no tool windows, no running commander,
// on duty only when a test says so.
#pragma once

#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"

namespace TestSupport {

class TPreferencesHost : public TSkyViewHost {
public:
    const TPreferences& GetPreferences() const override { return fPreferences; }
    TLayerHandlerList* GetLayerHandlerList() const override { return fHandlers; }
    Boolean IsHostOnDuty() const override { return fOnDuty; }
    void RefreshHostMenus() override {}
    void SetHostIdleSleep(SInt32) override {}
    WindowState* GetToolWindowState(EToolWindow) override { return nullptr; }
    LCommander* GetRunningCommander() override { return nullptr; }

    TPreferences fPreferences;
    TLayerHandlerList* fHandlers = nullptr;
    Boolean fOnDuty = false;
};

} // namespace TestSupport
