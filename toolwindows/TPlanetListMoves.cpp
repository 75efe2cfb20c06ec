// What the planet list does to the active sky view for the selected body:
// go there (stand on it), centre on it and lock the view on it, each as
// one step of Undo. Centring follows the body: it locks on it as well.
#include "toolwindows/TPlanetListTable.h"

#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TStaticPlanet.h"
#include "layers/TPlanetSelection.h"
#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"
#include "layers/TToggleAction.h"
#include "renderer/TProjector.h"
#include "skyview/MoveToBody.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "skyview/TViewActions.h"
#include "toolwindows/BelowHorizonDialog.h"

namespace {

// Items of the sky actions' undo texts, for the Sun, a body whose parent is
// the Sun, and any other body.
struct SUndoItems {
    SInt16 sun;
    SInt16 planet;
    SInt16 moon;
};
constexpr SUndoItems kLockUndoItems{9, 10, 11};
constexpr SUndoItems kCentreUndoItems{13, 14, 15};
constexpr SInt16 kUnlockUndoItem = 12;

SInt16 UndoItemFor(const TDynamicPlanet& body, const SUndoItems& items)
{
    if (body.GetID() == kSunID)
        return items.sun;
    return body.GetParentID() == kSunID ? items.planet : items.moon;
}

Boolean PanPreference()
{
    return gSkyViewHost == nullptr || gSkyViewHost->GetPreferences().fPanToObjects;
}

Boolean SelectOnLockPreference()
{
    return gSkyViewHost == nullptr || gSkyViewHost->GetPreferences().fSelectFromPlanetList;
}

Boolean IsLockedOn(const TScene& scene, const TDynamicPlanet& body)
{
    const TSelection* locked = scene.fLockedObject;
    return locked != nullptr && locked->IsPlanetSelection() &&
           static_cast<const TPlanetSelection*>(locked)->fPlanetID == body.GetID();
}

// Moves the view onto the body and follows it from then on, as one step of
// Undo with the text of the item.
void LockSceneOn(TScene& scene, TDynamicPlanet& body, SInt16 undoItem)
{
    TPlanetSelection selection(body);
    scene.CentreOnObject(&selection, undoItem, true, false, PanPreference(), SelectOnLockPreference(), true);
    scene.InvalidateFrame();
}

void UnlockScene(TScene& scene)
{
    if (scene.fProjector == nullptr || scene.fSituation == nullptr)
        return;
    const double scale = scene.fProjector->fScale;
    TSphericalVector centre;
    scene.fProjector->GetLocalCentreSpherical(centre);
    TSelection* locked = scene.fLockedObject != nullptr ? scene.fLockedObject->Clone() : nullptr;
    TSelectionList* selected = scene.fSituation->CopySelectedList();
    scene.SetLockedObject(nullptr);
    auto* action = new TSelectZoomAction(&scene, scale, centre, selected, kSkyActionStrings, kUnlockUndoItem, true);
    action->fLockedObject = locked;
    scene.fSituation->SubmitAction(action);
}

} // namespace

Boolean TPlanetListTable::MayMoveBelowHorizon(TScene& scene, TDynamicPlanet& body)
{
    TPlanetSelection selection(body);
    if (!scene.fSituation->IsBelowHorizon(&selection))
        return true;
    Str255 name{};
    if (body.fStaticPlanet != nullptr)
        body.fStaticPlanet->GetPlanetName(name);
    return ConfirmObjectBelowHorizon(scene, name);
}

void TPlanetListTable::GoThere()
{
    TSituation* situation = ActivePlanetListSituation();
    if (TDynamicPlanet* body = situation != nullptr ? GetSelectedPlanet() : nullptr)
        MoveObserverToBody(*situation, *body);
}

void TPlanetListTable::CentreOnSelectedPlanet()
{
    TScene* scene = TScene::sActiveScene;
    TDynamicPlanet* body = scene != nullptr && scene->fSituation != nullptr ? GetSelectedPlanet() : nullptr;
    if (body == nullptr || !MayMoveBelowHorizon(*scene, *body))
        return;
    LockSceneOn(*scene, *body, UndoItemFor(*body, kCentreUndoItems));
}

void TPlanetListTable::ToggleLockOnPlanet(TDynamicPlanet* body)
{
    TScene* scene = TScene::sActiveScene;
    if (scene == nullptr || scene->fSituation == nullptr || body == nullptr)
        return;
    if (IsLockedOn(*scene, *body)) {
        UnlockScene(*scene);
        return;
    }
    if (MayMoveBelowHorizon(*scene, *body))
        LockSceneOn(*scene, *body, UndoItemFor(*body, kLockUndoItems));
}

void TPlanetListTable::ToggleLockOnSelectedPlanet()
{
    ToggleLockOnPlanet(GetSelectedPlanet());
}
