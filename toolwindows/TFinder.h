// The running search of the Find window: the text and kind looked for, the
// scene searched and where in its layer list the last hit came from. The
// layers of the scene's situation are asked in list order, each handing
// out its next object whose name holds the text; Find Again goes on from
// the layer of the last hit. When no layer knows the name, the plug-ins are
// asked once for another name to search under, and may leave a bare sky
// position to go to instead. A hit is locked in the view and centred as
// one undoable step. One finder serves the whole run.
#pragma once

#include "astronomy/FixedVectors.h"
#include "core/LString.h"
#include "layers/TFindRequest.h"
#include "skyview/TSceneFindHost.h"

#include <string>

class TFindPlugins;
class TFindWindow;
class TScene;
class TSelection;

// The message dialog's texts (string list 10030).
constexpr SInt16 kFindMessageList = 10030;
constexpr SInt16 kNoFurtherObjectsItem = 22;
constexpr SInt16 kNotFoundItem = 23;

class TFinder : public TFindRequest, public TSceneFindHost {
public:
    static TFinder& GetFinder();

    // --- The sky view's commands ---
    void OpenFindWindow(TScene* scene) override;
    void FindAgain(TScene* scene) override;
    Boolean IsSearchFinished(const TScene* scene) const override;
    void OpenGoToWindow() override;
    void ForgetScene(const TScene* scene) override;
    void FindForPlugin(TScene* scene, ConstStringPtr name, Boolean findNext, Boolean optionsGiven, Boolean pan,
                       Boolean zoom) override;

    // --- What the layers ask ---
    SInt16 GetChosenKind() const override { return fKind; }
    // Compares bytes: the text was upper-cased when it was set and the
    // layers upper-case their names before they ask, so no locale's order
    // may make two different letters match.
    Boolean MatchesSearchText(const LString& upperCased) const override;
    std::string GetSearchText() const override;
    void AnimateSpinner() override;

    // --- The Find window ---
    // The typed text without blanks at either end, upper-cased.
    void SetSearchText(ConstStringPtr typed);
    void SetChosenKind(SInt16 kind) { fKind = kind; }
    // A new search of the scene from its first layer.
    void StartSearch(TScene* scene);
    TScene* GetSceneToSearch() const { return fSceneToSearch; }
    void WindowGone(const TFindWindow* window);

    // The plug-ins Find asks (nil: none); the caller keeps them.
    void SetPlugins(TFindPlugins* plugins) { fPlugins = plugins; }
    TFindPlugins* GetPlugins() const { return fPlugins; }

private:
    TFinder() = default;

    // One pass over the layers, from the last hit's layer when continuing.
    void SearchLayers(TScene* scene);
    TSelection* WalkLayers(TScene& scene);
    // Searches once more under a plug-in's name for the text; true when a
    // plug-in had one (that search then told its own result).
    Boolean SearchUnderPluginName(TScene& scene);
    void TellNothingFound();
    // Locks the view on the hit and centres on it as one undoable step;
    // the hit is taken.
    void ShowFoundObject(TScene& scene, TSelection* found, Boolean isPosition);
    void ReadFindPreferences();
    TFindWindow* SearchWindow(Boolean build);

    Boolean fZoom = true;
    Boolean fPan = true;
    // While a plug-in's search runs with options of its own.
    Boolean fPluginOptions = false;
    Boolean fPluginPan = false;
    Boolean fPluginZoom = false;
    TScene* fSceneToSearch = nullptr;
    LString255 fSearchText;
    SInt16 fKind = 1;
    Boolean fContinue = false;
    SInt32 fLayerIndex = 0;
    Boolean fFinished = true;
    Boolean fPluginAsked = false;
    TFixedVector fPluginFoundPosition{0, 0, 0};
    TFindPlugins* fPlugins = nullptr;
    TFindWindow* fWindow = nullptr;
};
