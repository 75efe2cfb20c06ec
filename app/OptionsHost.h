// What the situation's commands and the options dialogs need of the
// application, answered from its preferences, window places and sounds.
#pragma once

#include "skyview/SituationCommands.h"

class TXApplication;

class TApplicationOptionsHost final : public TSituationCommandHost {
public:
    explicit TApplicationOptionsHost(TXApplication& application) : fApplication(application) {}

    LCommander* GetDialogSuper() override;
    WindowState* GetDialogState(SInt32 key) override;
    TPreferences& GetPreferencesToChange() override;
    void PlayDialogSound(SInt16 soundID) override;
    // The Viewing Location dialog for the situation.
    void OpenLocationDialog(TSituation* situation) override;
    void ReturnHome() override;
    // Sky windows are not in the program yet: their part stays as it was.
    void StoreWindowStartupSettings(TPreferences& preferences) override;

private:
    TXApplication& fApplication;
};
