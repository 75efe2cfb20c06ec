/*
 * Undoes and redoes changes of a sky view by exchanging states. An action holds one state; Swap
 * puts it into the scene and keeps the scene's present one, so the same Swap serves both
 * directions. A derived Swap calls its base's and adds its own values, recording the present ones
 * before they are overwritten. Locked objects, selection lists and locations change hands in the
 * exchange, and the destructors delete those the action holds at the end.
 */
#include "skyview/TViewActions.h"

#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocation.h"
#include "layers/TSelection.h"
#include "renderer/TProjector.h"
#include "skyview/FloaterRefresh.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"

#include <utility>

TScrollAction::TScrollAction(TScene* scene, const TSphericalVector& centre, SInt16 stringList,
                             SInt16 stringIndex, Boolean done)
    : TToggleAction(stringList, stringIndex, done), fScene(scene), fCentre(centre)
{
    fActionCode = FourCharCode("SCRO");
}

TScrollAction::~TScrollAction()
{
    delete fLockedObject;
}

void TScrollAction::Swap()
{
    TProjector* projector = fScene->fProjector;
    TSphericalVector current;
    projector->GetLocalCentreSpherical(current);
    // The scene's lock is cloned before SetLockedObject replaces it. The held one is handed over
    // and no longer deleted here.
    TSelection* currentLock = fScene->fLockedObject != nullptr ? fScene->fLockedObject->Clone() : nullptr;
    TSelection* held = std::exchange(fLockedObject, currentLock);
    fScene->SetLockedObject(held);
    // A held lock decides the direction by itself. If the view follows the Moon and the held state
    // has no lock, the view turns to fCentre and the action keeps the Moon; the next Swap follows
    // the Moon again.
    if (held == nullptr)
        projector->SetCentreSpherical(kLocalFrame, &fCentre, true);
    fCentre = current;
    if (fScene->fSituation != nullptr)
        fScene->fSituation->NotifyDisplayChanged();
}

TLayerSituation* TScrollAction::GetActionSituation() const
{
    return fScene->fSituation;
}

TZoomAction::TZoomAction(TScene* scene, double scale, const TSphericalVector& centre,
                         SInt16 stringList, SInt16 stringIndex, Boolean done)
    : TScrollAction(scene, centre, stringList, stringIndex, done), fScale(scale)
{
    // The base constructor has already stored SCRO; this later assignment is the one that stays.
    fActionCode = FourCharCode("ZOOM");
}

void TZoomAction::Swap()
{
    const double current = fScene->fProjector->fScale;
    TScrollAction::Swap();
    // With 800 held and 400 in the view, the view gets 800 and the action keeps 400 for the way
    // back.
    fScene->fProjector->SetScale(std::exchange(fScale, current));
}

// ---------------------------------------------------------------------------
// Selection, selection with zoom, and home

TSelectAction::TSelectAction(TScene* scene, const TSphericalVector& centre,
                             TSelectionList* selectedList, SInt16 stringList, SInt16 stringIndex,
                             Boolean done)
    : TScrollAction(scene, centre, stringList, stringIndex, done),
      fSelectedList(selectedList != nullptr ? selectedList : new TSelectionList)
{
    fActionCode = FourCharCode("SELE");
}

TSelectAction::~TSelectAction()
{
    delete fSelectedList;
}

void TSelectAction::Swap()
{
    TSituation* situation = fScene->fSituation;
    // Needs a scene with a situation, which TScrollAction does not. The copy is taken before the
    // list is replaced.
    TSelectionList* current = situation->CopySelectedList();
    situation->ReplaceSelectedList(std::exchange(fSelectedList, current));
    TScrollAction::Swap();
    situation->NotifyDisplayChanged();
}

TSelectZoomAction::TSelectZoomAction(TScene* scene, double scale, const TSphericalVector& centre,
                                     TSelectionList* selectedList, SInt16 stringList,
                                     SInt16 stringIndex, Boolean done)
    : TSelectAction(scene, centre, selectedList, stringList, stringIndex, done), fScale(scale)
{
    fActionCode = FourCharCode("SZOO");
}

void TSelectZoomAction::Swap()
{
    const double current = fScene->fProjector->fScale;
    TSelectAction::Swap();
    fScene->fProjector->SetScale(std::exchange(fScale, current));
}

THomeAction::THomeAction(TScene* scene, double julianDate, SInt32 flowCommand,
                         TLocation* homeLocation, double scale, const TSphericalVector& centre,
                         TSelectionList* selectedList, SInt16 stringList, SInt16 stringIndex,
                         Boolean done)
    : TSelectZoomAction(scene, scale, centre, selectedList, stringList, stringIndex, done),
      fJulianDate(julianDate), fHomeLocation(homeLocation), fFlowCommand(flowCommand)
{
    fActionCode = FourCharCode("HOME");
}

THomeAction::~THomeAction()
{
    delete fHomeLocation;
}

void THomeAction::Swap()
{
    TSituation* situation = fScene->fSituation;
    TFlowingTime* time = situation->fTime;
    const SInt32 flowCommand = time->GetFlowCommand();
    const double julianDate = time->GetJulianDate();
    // Flow, date and location are recorded before the first change. The location is cloned because
    // SetViewingLocation puts another in its place.
    TLocation* location = situation->fXLocation->CloneLocation(situation);
    TSelectZoomAction::Swap();
    situation->SetViewingLocation(std::exchange(fHomeLocation, location));
    time->SetJulianDate(std::exchange(fJulianDate, julianDate), false);
    time->SetFlowCommand(std::exchange(fFlowCommand, flowCommand), false);
    // Comes last, so that the display is refreshed with the new date and flow.
    RefreshTimeDisplay(situation);
}
