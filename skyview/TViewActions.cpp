#include "skyview/TViewActions.h"

#include "renderer/TProjector.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"

#include <utility>

TScrollAction::TScrollAction(TScene* scene, const TSphericalVector& centre, SInt16 stringList,
                             SInt16 stringIndex, Boolean done)
    : TToggleAction(stringList, stringIndex, done), fScene(scene), fCentre(centre)
{
    fActionCode = FourCharCode("SCRO");
}

void TScrollAction::Swap()
{
    TProjector* projector = fScene->fProjector;
    TSphericalVector current;
    projector->GetLocalCentreSpherical(current);
    projector->SetCentreSpherical(kLocalFrame, &fCentre, true);
    fCentre = current;
    if (fScene->fSituation != nullptr)
        fScene->fSituation->NotifyDisplayChanged();
}

TSituation* TScrollAction::GetActionSituation() const
{
    return fScene->fSituation;
}

TZoomAction::TZoomAction(TScene* scene, double scale, const TSphericalVector& centre,
                         SInt16 stringList, SInt16 stringIndex, Boolean done)
    : TScrollAction(scene, centre, stringList, stringIndex, done), fScale(scale)
{
    fActionCode = FourCharCode("ZOOM");
}

void TZoomAction::Swap()
{
    const double current = fScene->fProjector->fScale;
    TScrollAction::Swap();
    fScene->fProjector->SetScale(std::exchange(fScale, current));
}
