// Information windows are tool windows, far above the layers; a selection
// still decides which window describes it. The layer that owns the windows
// installs a host here, and the selections reach the windows through it.
#pragma once

#include "toolbox/ToolboxTypes.h"

class LWindow;
class TLayerCanvas;
class TSelection;

class TInfoWindowHost {
public:
    virtual ~TInfoWindowHost() = default;
    // The object's window comes to the front, or a new one opens.
    virtual void ShowInfoWindow(TSelection& selection, TLayerCanvas* scene) = 0;
    // A new window from the layout, filled for the object as the scene
    // shows it; nil when it cannot be built.
    virtual LWindow* OpenInfoWindow(SInt16 layoutID, TSelection& selection, TLayerCanvas* scene) = 0;
};

// Nil until a host is installed: then no window opens.
extern TInfoWindowHost* gInfoWindowHost;

// The layout of the window that describes selections of the class; 0 for a
// class without one.
SInt16 InfoWindowLayoutOf(OSType selectionClassID);
