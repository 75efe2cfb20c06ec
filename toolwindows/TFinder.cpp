/*
 * Searches the layers of a scene for a name and shows what it finds. StartSearch resets the layers
 * and begins at the first, while FindAgain sets fContinue and resumes at fLayerIndex. Both lead to
 * SearchLayers, which walks the layers, turns to the plug-ins when they have nothing, and then
 * either reports failure or passes the hit to ShowFoundObject. Text, kind, scene and layer index
 * stay in the single finder between calls, which is what lets Find Again go on without input. A
 * name from a plug-in is searched by a nested StartSearch.
 */
#include "toolwindows/TFinder.h"

#include "core/LItemArray.h"
#include "core/UDebugging.h"
#include "core/w_TBusyCursor.h"
#include "layers/TLayerHandler.h"
#include "layers/TPreferences.h"
#include "layers/TSelection.h"
#include "layers/TSkyViewHost.h"
#include "layers/TToggleAction.h"
#include "renderer/TProjector.h"
#include "skyview/SituationCommands.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "skyview/TViewActions.h"
#include "toolkit/UModalDialogs.h"
#include "toolwindows/BelowHorizonDialog.h"
#include "toolwindows/TFindPlugins.h"
#include "toolwindows/TFindWindow.h"
#include "toolwindows/TGoToWindow.h"

namespace {

// The undo text of a Find (string list 11000).
constexpr SInt16 kFindUndoItem = 8;
constexpr SInt16 snd_NothingFound = 9004;
// A plug-in's answer of one character is no name.
constexpr size_t kShortestPluginName = 2;

// A zero vector has no direction, so it serves as the mark for "no position given".
Boolean IsZeroVector(const TFixedVector& vector)
{
    return vector.x == 0 && vector.y == 0 && vector.z == 0;
}

// Layers are counted from 1. Nil comes back when there is no list or no such item, and callers
// skip it.
TLayer* LayerAt(const TSituation& situation, SInt32 index)
{
    TLayer* layer = nullptr;
    if (situation.fLayerList == nullptr || !situation.fLayerList->CopyItem(ArrayIndexT(index), &layer))
        return nullptr;
    return layer;
}

SInt32 CountLayers(const TSituation& situation)
{
    return situation.fLayerList != nullptr ? SInt32(situation.fLayerList->GetCount()) : 0;
}

} // namespace

TFinder& TFinder::GetFinder()
{
    static TFinder sSingleInstance;
    return sSingleInstance;
}

// --- The sky view's commands ----------------------------------------------------------

void TFinder::OpenFindWindow(TScene* scene)
{
    fSceneToSearch = scene;
    // Opening the window allows one new question to the plug-ins, and clearing the position keeps
    // an old one from passing as a hit.
    fPluginAsked = false;
    fPluginFoundPosition = TFixedVector(0, 0, 0);
    ReadFindPreferences();
    if (TFindWindow* window = SearchWindow(true))
        window->OpenFor(fPan, fZoom);
}

void TFinder::FindAgain(TScene* scene)
{
    if (scene != fSceneToSearch)
        SignalString_("inScene != fSceneToSearch");
    fContinue = true;
    SearchLayers(scene);
}

// Borrows the finder for a plug-in's search: its name and all kinds replace the user's text and
// kind, which are put back afterwards. The plug-in's pan and zoom count only while fPluginOptions
// is set, so that flag must be cleared at the end.
void TFinder::FindForPlugin(TScene* scene, ConstStringPtr name, Boolean findNext, Boolean optionsGiven,
                            Boolean pan, Boolean zoom)
{
    // The layers know their kinds once the Find window has been built,
    // which a plug-in's search may come before.
    SearchWindow(true);
    fPluginOptions = optionsGiven;
    fPluginPan = pan;
    fPluginZoom = zoom;
    const LString255 savedText = fSearchText;
    const SInt16 savedKind = fKind;
    fKind = kFindAllKindsItem;
    SetSearchText(name);
    if (findNext)
        FindAgain(scene);
    else
        StartSearch(scene);
    fSearchText = savedText;
    fKind = savedKind;
    fPluginOptions = false;
}

// A scene other than the one last searched has nothing to continue, so it counts as finished.
Boolean TFinder::IsSearchFinished(const TScene* scene) const
{
    return scene != fSceneToSearch || fFinished;
}

void TFinder::OpenGoToWindow()
{
    ::OpenGoToWindow();
}

// Drops the pointer to the scene and ends its search, so that nothing continues in a scene that is
// gone. Other scenes leave the running search untouched.
void TFinder::ForgetScene(const TScene* scene)
{
    if (scene != fSceneToSearch)
        return;
    fSceneToSearch = nullptr;
    fFinished = true;
    fContinue = false;
}

// --- What the layers ask --------------------------------------------------------------

Boolean TFinder::MatchesSearchText(const LString& upperCased) const
{
    LString255 candidate(upperCased);
    candidate.SetCompareFunc(LString::CompareBytes);
    // Positions count from 1 and 0 means absent, so the text may stand anywhere in the name:
    // "CENT" is found in "ALPHA CENTAURI" at 7.
    return candidate.PositionOf(fSearchText.ConstTextPtr(), fSearchText.Length(), 1) > 0;
}

std::string TFinder::GetSearchText() const
{
    return std::string(reinterpret_cast<const char*>(fSearchText.ConstTextPtr()), fSearchText.Length());
}

void TFinder::AnimateSpinner()
{
    if (fWindow != nullptr)
        fWindow->AnimateSpinner();
}

// --- The Find window ------------------------------------------------------------------

void TFinder::SetSearchText(ConstStringPtr typed)
{
    fSearchText.Assign(typed);
    fSearchText.StripLeadingBlanks();
    fSearchText.StripTrailingBlanks();
    fSearchText.ToUpperCase();
}

void TFinder::StartSearch(TScene* scene)
{
    fSceneToSearch = scene;
    fFinished = false;
    fContinue = false;
    fLayerIndex = 0;
    if (scene == nullptr || scene->fSituation == nullptr) {
        fFinished = true;
        return;
    }
    const TSituation& situation = *scene->fSituation;
    // Each layer keeps its own place in its objects. Without the reset, FindNext would go on from
    // where an earlier search stopped and miss the objects before it.
    for (SInt32 index = 1; index <= CountLayers(situation); ++index)
        if (TLayer* layer = LayerAt(situation, index))
            layer->ResetSearch();
    SearchLayers(scene);
}

void TFinder::WindowGone(const TFindWindow* window)
{
    // Only the window in use clears the pointer; SearchWindow can then build a new one when asked.
    if (fWindow == window)
        fWindow = nullptr;
}

TFindWindow* TFinder::SearchWindow(Boolean build)
{
    if (fWindow == nullptr && build)
        fWindow = BuildFindWindow();
    return fWindow;
}

void TFinder::ReadFindPreferences()
{
    if (gSkyViewHost == nullptr)
        return;
    const TPreferences& preferences = gSkyViewHost->GetPreferences();
    fZoom = preferences.fFindZoom;
    fPan = preferences.fPanToObjects;
    // The plug-in's options come last so that they override the preferences. As both are read
    // again for every pass, the user's choice returns once the flag is cleared.
    if (fPluginOptions) {
        fZoom = fPluginZoom;
        fPan = fPluginPan;
    }
}

// --- One pass -------------------------------------------------------------------------

void TFinder::SearchLayers(TScene* scene)
{
    ReadFindPreferences();
    if (scene == nullptr || scene->fSituation == nullptr) {
        fFinished = true;
        return;
    }
    // Asked for without building: a search may run with no Find window, and then simply has no
    // spinner.
    TFindWindow* window = SearchWindow(false);
    if (window != nullptr)
        window->BeginSpinning();
    fSceneToSearch = scene;
    // The layers search what the view shows now.
    scene->DrawNow();
    TSelection* found = WalkLayers(*scene);
    if (window != nullptr)
        window->EndSpinning();

    Boolean isPosition = false;
    // True means that the nested search has already shown its hit or its message, so going on here
    // would report a second result.
    if (found == nullptr && !fPluginAsked && fPlugins != nullptr && SearchUnderPluginName(*scene))
        return;
    // Reached when the plug-ins gave no usable name, or inside the nested search when their name
    // was not found either.
    if (found == nullptr && fPluginAsked && !IsZeroVector(fPluginFoundPosition)) {
        found = new TSpaceSelection(fPluginFoundPosition);
        isPosition = true;
    }
    if (found == nullptr) {
        TellNothingFound();
        return;
    }
    fPluginAsked = false;
    ShowFoundObject(*scene, found, isPosition);
}

TSelection* TFinder::WalkLayers(TScene& scene)
{
    const TSituation& situation = *scene.fSituation;
    // Continues with the layer of the last hit, not the one after it, since that layer may hold
    // more matches: after a hit in layer 3 the walk starts at 3. Before a first hit the index is 0
    // and is raised to 1.
    const SInt32 first = fContinue ? std::max<SInt32>(fLayerIndex, 1) : 1;
    for (SInt32 index = first; index <= CountLayers(situation); ++index) {
        AnimateSpinner();
        TLayer* layer = LayerAt(situation, index);
        if (layer == nullptr)
            continue;
        if (TSelection* found = layer->FindNext(*this)) {
            fLayerIndex = index;
            return found;
        }
    }
    return nullptr;
}

Boolean TFinder::SearchUnderPluginName(TScene& scene)
{
    const std::string answer = fPlugins->FindNameWithPlugins(GetSearchText(), fPluginFoundPosition);
    // Set before the nested StartSearch. That search comes back through SearchLayers, and without
    // the flag a name unknown to the layers would make it ask the plug-ins again without end.
    fPluginAsked = true;
    if (answer.size() < kShortestPluginName)
        return false;
    const LString255 typed = fSearchText;
    // Cut to 255 characters, the most a string of this type can hold.
    const LString255 pluginName(answer.data(), SInt32(std::min<size_t>(answer.size(), 255)));
    SetSearchText(pluginName.AsStringPtr());
    StartSearch(&scene);
    // The user's own text returns once the search under the other name is over.
    fSearchText = typed;
    return true;
}

void TFinder::TellNothingFound()
{
    fFinished = true;
    PlayDialogSound(snd_NothingFound);
    // The wording depends on whether this pass continued a search or began one.
    UModalDialogs::ShowMessageDialog(kFindMessageList, fContinue ? kNoFurtherObjectsItem : kNotFoundItem,
                                     kNoStringItem);
}

// Takes over the hit: it is deleted if the user declines an object below the horizon, and
// otherwise goes to the scene as its locked object. On declining, the view, the selection and the
// Find window stay as they are.
void TFinder::ShowFoundObject(TScene& scene, TSelection* found, Boolean isPosition)
{
    TSituation& situation = *scene.fSituation;
    if (situation.IsBelowHorizon(found)) {
        Str255 name{};
        found->GetName(name, &situation);
        if (!ConfirmObjectBelowHorizon(scene, name)) {
            delete found;
            return;
        }
    }
    if (TFindWindow* window = SearchWindow(false))
        window->HideFindWindow();

    // Scale, centre, lock and selection are recorded before anything changes, because the undo
    // action needs the old state. The lock is cloned, as the scene's own object is replaced below.
    const double scale = scene.fProjector->fScale;
    TSphericalVector centre;
    scene.fProjector->GetLocalCentreSpherical(centre);
    TSelection* locked = scene.fLockedObject != nullptr ? scene.fLockedObject->Clone() : nullptr;
    TSelectionList* selected = situation.CopySelectedList();

    scene.SetLockedObject(nullptr);
    if (isPosition)
        situation.SelectOnly(nullptr);
    // Without a host to ask, the hit is selected. A bare position is never selected; it clears the
    // selection instead.
    const Boolean selectFound = gSkyViewHost == nullptr || gSkyViewHost->GetPreferences().fSelectFound;
    if (selectFound && !isPosition) {
        TSelection* only = found->Clone();
        // Read before the clone is handed over. A clone that is not a layer object is deleted here
        // after the call; a layer object is left to the situation.
        const Boolean kept = only->IsLayerObject();
        situation.SelectOnly(only);
        if (!kept)
            delete only;
    }
    if (gBusyCursor != nullptr)
        gBusyCursor->StartBusy();
    scene.SetLockedObject(found, fZoom, fPan);
    auto* action = new TSelectZoomAction(&scene, scale, centre, selected, kSkyActionStrings, kFindUndoItem, true);
    // The action must hold the old lock before it is submitted, or undoing could not bring that
    // lock back.
    action->fLockedObject = locked;
    situation.SubmitAction(action);
    if (gBusyCursor != nullptr)
        gBusyCursor->StopBusy();
    scene.InvalidateFrame();
}
