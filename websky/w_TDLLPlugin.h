// A plug-in library of the plug-in folder: the library, its "DoOperation"
// entry and the file it was loaded from, whose resource companion gives the
// texts of its menu items.
#pragma once

#include "websky/TPlugin.h"

#include <windows.h>

class LFile;

class TDLLPlugin : public TPlugin {
public:
    // Takes both; looks the entry up.
    TDLLPlugin(HMODULE library, LFile* file);
    // Tells a plug-in that was accepted that the program quits (operation 1),
    // then frees the library; a refused one hears nothing more.
    ~TDLLPlugin() override;

    void Initialize(SInt16 number) override;
    void AddAboutItem(SInt16 number) override;
    void AddSettingsItem(SInt16 number) override;
    void AddWindowItem(SInt16 number) override;
    // 0 without calling when the library has no entry.
    SInt32 DoOperation(SInt32 operation, void* block) override;

private:
    LFile* fFile;
    PluginEntry fEntry;
    HMODULE fLibrary;
    Boolean fAccepted = false;
};
