// What the sky view and the tool windows need of the application around
// them: the user's preferences, the layer handlers, whether a user is at
// the program, and the saved frames of the tool windows. The application
// implements TSkyViewHost and installs itself in gSkyViewHost while it
// exists. Without a host (in tests that bring none, and before the
// application is built) the sky view keeps its defaults and shows no
// messages.
#pragma once

#include "toolbox/ToolboxTypes.h"

class LCommander;
class LWindow;
class TLayerHandlerList;
struct TPreferences;
struct WindowState;

// The tool windows whose frames the application keeps between runs.
enum class EToolWindow {
    kTools, kTime, kPlanets, kToggles,
    // The Julian date dialog of the time floater.
    kJulianDate,
    // The coordinate readout, shown and hidden by the tools floater.
    kReadout,
};

// Sent to the four tool windows when the active sky view changed.
constexpr SInt32 msg_ActiveSceneChanged = 10201;

class TSkyViewHost {
public:
    virtual ~TSkyViewHost() = default;

    virtual const TPreferences& GetPreferences() const = 0;
    virtual TLayerHandlerList* GetLayerHandlerList() const = 0;

    // True while a user is at the program rather than a start-up or a
    // shut-down working behind the scenes: only then are messages shown
    // and menus refreshed.
    virtual Boolean IsHostOnDuty() const = 0;
    virtual void RefreshHostMenus() = 0;
    // The pause between idle turns, in the event loop's units.
    virtual void SetHostIdleSleep(SInt32 units) = 0;

    // The record of the tool window's frame; nil when it keeps none.
    virtual WindowState* GetToolWindowState(EToolWindow window) = 0;
    // The commander whose command status the tool windows show, while the
    // event loop runs; nil before and after.
    virtual LCommander* GetRunningCommander() = 0;

    // The Window menu lists the document windows by title; a window whose
    // title changes leaves the menu and joins it again. Nothing by default.
    virtual void RemoveFromWindowMenu(LWindow*) {}
    virtual void AddToWindowMenu(LWindow*) {}
    // The tool window, nil while it is not made.
    virtual LWindow* GetToolWindow(EToolWindow) const { return nullptr; }
    // A row of the display toggles for a layer command, with the options
    // button of the record class ID (or handler serial, serialKey set; 0
    // for none); nothing while the toggles window is not made.
    virtual void AddLayerToggle(ConstStringPtr /*title*/, SInt32 /*command*/, SInt32 /*optionKey*/,
                                Boolean /*serialKey*/) {}
    // The user's preferences, for the panels that keep their state there;
    // nil where there are none to keep.
    virtual TPreferences* GetPreferencesToKeep() { return nullptr; }
};

// None before the application is built and after it is gone.
extern TSkyViewHost* gSkyViewHost;

// The application's layer handlers, from which every situation makes its
// layers and its planets; before the application is built (and in tests)
// gHandlersWithoutApplication.
TLayerHandlerList* GetApplicationHandlerList();
extern TLayerHandlerList* gHandlersWithoutApplication;
