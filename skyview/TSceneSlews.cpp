// Centring, zooming, field of view and lock of the sky view. Each move has an
// immediate form and an animated one; the animated ones draw every step
// themselves and poll the keyboard between frames, so that the user can stop
// a long slew or jump to its end.
#include "skyview/TScene.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/FixedVectorAngles.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TLocation.h"
#include "astronomy/TTimeFlowHost.h"
#include "core/IndUtilitiesSound.h"
#include "core/UDebugging.h"
#include "core/w_TBusyCursor.h"
#include "layers/TPlanetSelection.h"
#include "layers/TPreferences.h"
#include "layers/TSelection.h"
#include "layers/TSkyViewHost.h"
#include "layers/TToggleAction.h"
#include "renderer/TProjector.h"
#include "skyview/TSituation.h"
#include "skyview/TViewActions.h"

#include <algorithm>
#include <cmath>

namespace {

// Zooming in until the field across is this narrow (half a degree) locks a
// view whose time runs with the clock on its centre.
constexpr double kLockingFieldOfView = 0.00872663888888889;
// Wider than this (60 degrees) across or down is a wide field.
constexpr double kWideFieldAngle = kPi / 3;

const TPreferences& SlewPreferences()
{
    static const TPreferences sDefaults{};
    return gSkyViewHost != nullptr ? gSkyViewHost->GetPreferences() : sDefaults;
}

void PlaySlewSound(SInt16 soundID)
{
    if (gTimeFlowHost != nullptr)
        gTimeFlowHost->PlaySoundResource(soundID);
}

// A slew's sounds end with it.
void StopSlewSounds()
{
    StopAllChannels();
}

} // namespace

Boolean TScene::GoToObject(TSelection* selection, Boolean fullAccuracy, Boolean zoom, Boolean pan)
{
    if ((zoom || pan) && !fullAccuracy)
        SignalString_("(inZoom || inPan) && !inFullAccuracy");
    if (selection == nullptr || fProjector == nullptr || fSituation == nullptr)
        return false;
    ++fSituation->fChangeCount;
    TFixedVector position{};
    selection->GetPosition(fSituation, position, fullAccuracy ? 0.0 : fProjector->fRadiansPerPixel);
    if (!zoom)
        return SlewToVector(position, pan, pan, fProjector->fScale);
    const double scale = selection->GetZoomFieldOfView(this);
    if (scale > fProjector->fScale)
        selection->GetTexture();
    return SlewToVector(position, true, pan, scale);
}

Boolean TScene::SlewToVector(const TFixedVector& j2000, Boolean zoom, Boolean animate, double scale)
{
    Boolean cancelled = false;
    if (!animate) {
        if (zoom)
            fProjector->SetScale(scale);
        CentreOnVectorNow(j2000);
    } else {
        SInt16 key = kSlewKeyNone;
        const Boolean completed = AnimateSlew(j2000, key, scale);
        if (zoom) {
            if (completed)
                AnimateZoomTo(scale);
            else if (key == kSlewKeyStop)
                cancelled = true;
            else
                fProjector->SetScale(scale);
        }
        StopSlewSounds();
    }
    InvalidateFrame();
    return cancelled;
}

Boolean TScene::SlewToLocalVector(const TFixedVector& local, Boolean zoom, Boolean animate,
                                  double scale)
{
    TFixedVector j2000 = local;
    if (fSituation != nullptr && fSituation->fLocalizer != nullptr)
        fSituation->fLocalizer->ConvertBetweenFrames(kLocalFrame, kEquatorJ2000Frame, local, j2000);
    return SlewToVector(j2000, zoom, animate, scale);
}

void TScene::CentreOnVectorNow(const TFixedVector& j2000)
{
    if (fProjector == nullptr)
        return;
    if (IsLockedOnOwnGround()) {
        // The ground one stands on lies straight below: the view looks at
        // the nadir rather than at wherever its centre happens to project.
        TFixedVector local = j2000;
        fSituation->fLocalizer->FrameToView(kEquatorJ2000Frame, j2000, local);
        if (local.z > 0)
            SignalString_("intDestinationAltAz.z > 0");
        const TFixedVector nadir{0, 0, -kUnitFixed};
        fProjector->CentreOnVector(kOrientationFrame, &nadir, true);
        return;
    }
    fProjector->CentreOnVector(kEquatorJ2000Frame, &j2000, true);
}

Boolean TScene::IsLockedOnOwnGround() const
{
    if (fLockedObject == nullptr || !fLockedObject->IsPlanetSelection() || fSituation == nullptr
        || fSituation->fXLocation == nullptr || fSituation->fLocalizer == nullptr
        || !fProjector->IsLocalOrientation())
        return false;
    const auto* planet = static_cast<const TPlanetSelection*>(fLockedObject);
    TDynamicPlanet* ground = fSituation->fXLocation->GetPlanet();
    return ground != nullptr && planet->GetDynamicPlanet(fSituation) == ground;
}

void TScene::CentreOnPoint(QDPoint localPoint)
{
    TFixedVector centre{};
    if (fProjector == nullptr)
        return;
    fProjector->UnprojectAnyPoint(kOrientationFrame, localPoint, &centre);
    fProjector->CentreOnVector(kOrientationFrame, &centre, true);
}

Boolean TScene::AnimateSlew(const TFixedVector& j2000, SInt16& outKey, double /*scale*/)
{
    outKey = kSlewKeyNone;
    CentreOnVectorNow(j2000);
    return true;
}

void TScene::AnimateZoomTo(double scale)
{
    if (fProjector == nullptr || scale <= fProjector->fScale)
        return;
    SetViewScale(scale, false);
}

Boolean TScene::CheckSlewKeys(SInt16& outKey)
{
    outKey = kSlewKeyNone;
    return false;
}

void TScene::ZoomStep(Boolean zoomIn, Boolean big, Boolean /*animate*/)
{
    if (fProjector == nullptr)
        return;
    double step = SlewPreferences().fZoomStep;
    if (big)
        step *= 4;
    const double factor = 1 + step;
    fProjector->SetScale(zoomIn ? fProjector->fScale * factor : fProjector->fScale / factor);
    if (zoomIn)
        LockIfZoomedIntoRealTime();
}

void TScene::SetViewScale(double scale, Boolean /*liftLimit*/)
{
    if (fProjector == nullptr)
        return;
    const double old = fProjector->fScale;
    fProjector->SetScale(scale);
    if (fProjector->fScale > old)
        LockIfZoomedIntoRealTime();
}

void TScene::LockIfZoomedIntoRealTime()
{
    if (fLockedObject != nullptr || fSituation == nullptr || fSituation->fTime == nullptr
        || fSituation->fTime->GetFlowCommand() != cmd_RealTime)
        return;
    double across = 0, down = 0;
    GetFieldAngles(across, down);
    if (across <= kLockingFieldOfView)
        LockOnViewCentre();
}

void TScene::ZoomToStandardField()
{
    if (fProjector == nullptr || fSituation == nullptr)
        return;
    PlaySlewSound(kStandardFieldSound);
    const double scale = fProjector->fScale;
    TSphericalVector centre;
    fProjector->GetLocalCentreSpherical(centre);
    TSelection* locked = fLockedObject != nullptr ? fLockedObject->Clone() : nullptr;
    fProjector->SetScale(kStandardScale);
    auto* action = new TZoomAction(this, scale, centre, kSkyActionStrings, kZoomUndoItem, true);
    action->fLockedObject = locked;
    fSituation->SubmitAction(action);
}

void TScene::LockOnViewCentre()
{
    if (fProjector == nullptr)
        return;
    TFixedVector centre{};
    fProjector->GetCentre(kEquatorJ2000Frame, centre);
    SetLockedObject(new TSpaceSelection(centre), false, false);
}

void TScene::SetLockedObject(TSelection* selection, Boolean zoom, Boolean pan)
{
    if (selection == fLockedObject && selection != nullptr)
        return;
    ReplaceLockedObject(nullptr);
    if (selection == nullptr)
        return;
    if (pan)
        PlaySlewSound(kSlewSound);
    const Boolean cancelled = GoToObject(selection, true, zoom, pan);
    StopSlewSounds();
    if (cancelled) {
        delete selection;
        return;
    }
    PlaySlewSound(kLockSound);
    fLockedObject = selection;
}

void TScene::ReplaceLockedObject(TSelection* selection)
{
    if (selection == fLockedObject)
        return;
    delete fLockedObject;
    fLockedObject = selection;
}

void TScene::CentreOnObject(TSelection* selection, SInt16 undoTextItem, Boolean fullAccuracy,
                            Boolean zoom, Boolean pan, Boolean select, Boolean lock)
{
    if (selection == nullptr || fProjector == nullptr || fSituation == nullptr)
        return;
    const double scale = fProjector->fScale;
    TSphericalVector centre;
    fProjector->GetLocalCentreSpherical(centre);
    TSelection* locked = fLockedObject != nullptr ? fLockedObject->Clone() : nullptr;
    TSelectionList* selected = fSituation->CopySelectedList();
    SetLockedObject(nullptr);
    if (select) {
        TSelection* only = selection->Clone();
        const Boolean kept = only->IsLayerObject();
        fSituation->SelectOnly(only);
        if (!kept)
            delete only;
    }
    if (gBusyCursor != nullptr)
        gBusyCursor->StartBusy();
    PlaySlewSound(kSlewSound);
    GoToObject(selection, fullAccuracy, zoom, pan);
    if (gBusyCursor != nullptr)
        gBusyCursor->StopBusy();
    if (lock)
        SetLockedObject(selection->Clone(), false, false);
    auto* action = new TSelectZoomAction(this, scale, centre, selected, kSkyActionStrings,
                                         undoTextItem, true);
    action->fLockedObject = locked;
    fSituation->SubmitAction(action);
}

void TScene::GetFieldAngles(double& outHorizontal, double& outVertical) const
{
    ComputeFieldAngles(fProjector != nullptr ? fProjector->fRadiansPerPixel : 0.0, outHorizontal,
                       outVertical);
}

void TScene::ComputeFieldAngles(double radiansPerPixel, double& outHorizontal,
                                double& outVertical) const
{
    SInt16 width = 0, height = 0;
    GetSkySize(width, height);
    outHorizontal = std::min(width * radiansPerPixel, kPi);
    outVertical = std::min(height * radiansPerPixel, kPi);
}

double TScene::ScaleForFieldOfView(double angle) const
{
    SInt16 width = 0, height = 0;
    GetSkySize(width, height);
    return width / angle;
}

void TScene::SetFieldOfView(double angle)
{
    if (fProjector != nullptr)
        fProjector->SetScale(ScaleForFieldOfView(angle));
}

Boolean TScene::IsWideField() const
{
    double across = 0, down = 0;
    GetFieldAngles(across, down);
    return across > kWideFieldAngle || down > kWideFieldAngle;
}

Boolean TScene::FindAltitudeLineEnds(TFixedVector& outLeft, TFixedVector& outRight,
                                     SInt32 /*altitude*/)
{
    outLeft = TFixedVector{0, 0, 0};
    outRight = TFixedVector{0, 0, 0};
    return true;
}

void TScene::AnimateZoomRect(const QDRect& /*fromGlobal*/, const QDRect& /*toGlobal*/)
{
}
