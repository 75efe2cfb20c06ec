// A plug-in's window: its content is the plug-in's to draw (operation 3)
// and its clicks are the plug-in's (operation 9). Closing only hides it, so
// the plug-in's Window menu item can bring the same window back.
#pragma once

#include "toolkit/LWindow.h"
#include "websky/PluginInterface.h"

class TPlugin;

class TPluginWindow : public LWindow {
public:
    // Made from the window record the initialisation names, in the plug-in's
    // own resources, and placed on the content rectangle it asked for; the
    // application, at the top of the command chain, is its super commander.
    TPluginWindow(TPlugin* plugin, const PluginInitRecord& record, UInt32 attributes);

    void DrawContent() override;
    void HandleContentClick(const EventRecord& event) override;
    void RequestClose() override;
    // A window hidden before the program went to the background stays
    // hidden when it comes back.
    void OnAppSuspend() override;
    void OnAppResume() override;

private:
    TPlugin* fPlugin;
    Boolean fShownBeforeSuspend = false;
};
