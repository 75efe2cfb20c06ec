// What the sky view tells the plug-ins: the selection as it changes, where
// a view looks, and the target of their marks before a drawing pass. The
// plug-in manager implements TSkyViewPlugins and installs itself in
// gSkyViewPlugins while it exists; without one nothing is told.
#pragma once

class TScene;
class TScreenEnvironment;
class TSelection;
class TSituation;

class TSkyViewPlugins {
public:
    virtual ~TSkyViewPlugins() = default;

    virtual void BroadcastSelection(TSelection* selection, TSituation* situation) = 0;
    // The active sky view (nil: none) changed.
    virtual void BroadcastSceneChange(TScene* scene) = 0;
    // The sky view's direction changed.
    virtual void BroadcastViewChange(TScene* scene) {}
    virtual void PrepareDrawTimeMarks(TScreenEnvironment* environment) = 0;
};

extern TSkyViewPlugins* gSkyViewPlugins;
