// What the sky view's Find, Find Again and Go To commands ask of the
// windows that run them. Those windows live in a layer above the sky view;
// the application installs them in gSceneFindHost while it exists. Without
// a host the commands tell the user the windows are missing.
#pragma once

#include "toolbox/ToolboxTypes.h"

class TScene;

class TSceneFindHost {
public:
    virtual ~TSceneFindHost() = default;

    // Shows the Find window, searching the scene.
    virtual void OpenFindWindow(TScene* scene) = 0;
    // Continues the last search, which must have been in the scene.
    virtual void FindAgain(TScene* scene) = 0;
    // True unless a search of this very scene found something and may go on.
    virtual Boolean IsSearchFinished(const TScene* scene) const = 0;
    // A new Go To window on the active scene.
    virtual void OpenGoToWindow() = 0;
    // The scene is going away: a search kept for it ends.
    virtual void ForgetScene(const TScene* scene) = 0;
    // A plug-in's search for the name (a Pascal string) among all kinds:
    // started anew, or continued with findNext. With optionsGiven the pan
    // and zoom answers replace the Find window's. The Find window's own
    // text and kind are left as they were.
    virtual void FindForPlugin(TScene* scene, ConstStringPtr name, Boolean findNext, Boolean optionsGiven,
                               Boolean pan, Boolean zoom)
    {
    }
};

extern TSceneFindHost* gSceneFindHost;
