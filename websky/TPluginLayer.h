// A plug-in's own layer: a plug-in that asked for one at its initialisation
// gets a handler in the application's handler list, every situation then
// has a layer of it, and each drawing pass of a sky view asks the plug-in
// to draw it (operation 10) with the view and the offscreen world.
#pragma once

#include "layers/TLayerHandler.h"

class TLayerHandlerList;
class TPlugin;

class TPluginLayerHandler : public TLayerHandler {
public:
    TPluginLayerHandler(TPlugin* plugin, SInt32 serial, SInt32 order);

    TLayer* MakeLayer(TLayerSituation* situation) override;

    // A handler for the plug-in in the list, its serial number the first
    // second of the clock that no handler of the list uses, placed by the
    // plug-in's layer order.
    static void AddForPlugin(TPlugin* plugin, TLayerHandlerList& handlers);

    TPlugin* const fPlugin;   // not owned
};

class TPluginLayer : public TLayer {
public:
    TPluginLayer(TLayerSituation* situation, TPluginLayerHandler* handler);

    void Draw(TLayerCanvas* scene, TScreenEnvironment* environment, const VRect& rect, Boolean moving) override;
    Boolean IsVisible(Boolean moving) override { return true; }

private:
    TPlugin* fPlugin;   // not owned
};
