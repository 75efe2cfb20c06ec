// What the Find, Go To and preferences windows need of the application:
// the plug-in manager's part of a search, and the preferences with the
// sound set and the system settings that follow them.
#pragma once

#include "toolwindows/TFindPlugins.h"
#include "toolwindows/TPreferencesHost.h"

class TXApplication;

class TApplicationFindPlugins final : public TFindPlugins {
public:
    void BroadcastNewSearch() override;
    std::string FindNameWithPlugins(const std::string& searchText, TFixedVector& ioFoundPosition) override;
};

class TApplicationPreferencesHost final : public TPreferencesHost {
public:
    explicit TApplicationPreferencesHost(TXApplication& application) : fApplication(application) {}

    TPreferences& GetPreferencesToEdit() override;
    Boolean CanPlaySounds() const override;
    void ChooseSoundSet(SInt16 item) override;
    void ResetPreferencesToDefaults() override;
    void ApplyDragFullWindows() override;
    void UpdateZoomButtons() override;
    void RefreshAllScenes() override;

private:
    TXApplication& fApplication;
};

// Installs the finder (with the plug-ins) and the preferences host for the
// application's life; RemoveFindHosts undoes it.
void InstallFindHosts(TApplicationFindPlugins& plugins, TApplicationPreferencesHost& preferences);
void RemoveFindHosts(TApplicationFindPlugins& plugins, TApplicationPreferencesHost& preferences);
// After a failed start, when the application's members are gone already.
void ForgetFindHosts();
