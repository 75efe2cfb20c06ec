/*
 * Replaces a situation's viewing location with one on a given body and submits the change for
 * Undo. The old location is cloned first, the new one is filled in and installed, and the clone
 * then goes into the undo action.
 */
#include "skyview/MoveToBody.h"

#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TPlanetLocation.h"
#include "layers/TToggleAction.h"
#include "skyview/TPickHost.h"
#include "skyview/TSituation.h"
#include "skyview/TSituationActions.h"

namespace {

constexpr SInt16 kMovedToBodySound = 9000;
// Items of the sky actions' undo texts.
constexpr SInt16 kMoveToSunUndoItem = 16;
constexpr SInt16 kMoveToPlanetUndoItem = 17;
constexpr SInt16 kMoveToMoonUndoItem = 18;

} // namespace

void MoveObserverToBody(TSituation& situation, TDynamicPlanet& body)
{
    // Without a location there is nothing to undo to, so no move, sound or action follows.
    if (situation.fXLocation == nullptr)
        return;
    TLocation* old = situation.fXLocation->CloneLocation(&situation);
    auto* made = new TPlanetLocation(&situation, body.GetPlanetID());
    // A location of another kind has no surface place to carry over, so the new one keeps its
    // constructor's values.
    if (auto* onBody = dynamic_cast<TPlanetLocation*>(situation.fXLocation)) {
        TSphericalVector surface{};
        onBody->GetSurfaceCoordinates(surface);
        made->SetLongitude(surface.longitude, true);
        made->SetLatitude(surface.latitude);
        made->SetElevation(onBody->GetElevation());
    }
    situation.SetViewingLocation(made);
    if (gPickHost != nullptr)
        gPickHost->PlaySound(kMovedToBodySound);
    // The text follows the body's parent: the Sun itself, then a body whose parent is the Sun, and
    // otherwise a moon.
    SInt16 undoItem = kMoveToMoonUndoItem;
    if (body.GetPlanetID() == kSunID)
        undoItem = kMoveToSunUndoItem;
    else if (body.GetParentID() == kSunID)
        undoItem = kMoveToPlanetUndoItem;
    situation.SubmitAction(new TLocationAction(&situation, old, kSkyActionStrings, undoItem, true));
}
