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
#include "core/UKeyState.h"
#include "core/w_TBusyCursor.h"
#include "layers/TPlanetSelection.h"
#include "layers/TPreferences.h"
#include "layers/TSelection.h"
#include "layers/TSkyViewHost.h"
#include "layers/TToggleAction.h"
#include "renderer/TProjector.h"
#include "renderer/TScreenEnvironment.h"
#include "skyview/FloaterRefresh.h"
#include "skyview/TSituation.h"
#include "skyview/TViewActions.h"
#include "toolbox/TbPorts.h"
#include "toolbox/TbTime.h"
#include "toolkit/IndUtilitiesDrawing.h"
#include "toolkit/PelloryGDI.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Zooming in until the field across is this narrow (half a degree) locks a
// view whose time runs with the clock on its centre.
constexpr double kLockingFieldOfView = 0.00872663888888889;
// Wider than this (60 degrees) across or down is a wide field.
constexpr double kWideFieldAngle = kPi / 3;
// Slews longer than this (3 degrees) zoom out to the standard field first,
// so that the way can be seen.
constexpr double kLongSlewAngle = 0.05235987755982989;
// A frame this many times slower than the average (the system busy for a
// moment) is counted as an average one, once in a row.
constexpr UInt32 kOutlierFrameFactor = 3;
// The zoom rectangle of a zoom step runs between the sky and the sky
// shrunk by this many pixels on each side.
constexpr SInt16 kZoomRectInset = 40;
// The altitude's z of a horizontal line, as a 1.31 fraction.
constexpr double kAltitudeFractionToRadians = 1.0 / 2147483648.0;
// The modes of the toolkit's zoom rectangles: outward from the first
// rectangle, and inward from the second back to the first.
constexpr SInt16 kZoomOutward = 0;
constexpr SInt16 kZoomInward = 1;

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

UInt64 ReadMicroseconds()
{
    UInt32 reading[2] = {0, 0};
    TbReadMicroseconds(reading);
    return (UInt64(reading[1]) << 32) | reading[0];
}

// The pan speed in pixels per second; the preferences check keeps it at
// one or more, but a speed from anywhere else must not divide by zero.
SInt32 PanSpeed()
{
    return std::max<SInt32>(1, SlewPreferences().fPanSpeed);
}

SInt32 ClampSteps(SInt32 steps)
{
    return std::clamp<SInt32>(steps, 1, kMaxSlewSteps);
}

// While it exists, the view may be zoomed out past the standard field
// whatever the preferences say.
class TLiftedScaleLimit : public TViewScaleSource {
public:
    TLiftedScaleLimit() : fSaved(gViewScaleSource), fPreferences(::GetViewScalePreferences())
    {
        fPreferences.fAllowZoomOut = true;
        gViewScaleSource = this;
    }
    ~TLiftedScaleLimit() override { gViewScaleSource = fSaved; }
    TLiftedScaleLimit(const TLiftedScaleLimit&) = delete;
    TLiftedScaleLimit& operator=(const TLiftedScaleLimit&) = delete;

    TViewScalePreferences GetViewScalePreferences() const override { return fPreferences; }

private:
    TViewScaleSource* fSaved;
    TViewScalePreferences fPreferences;
};

// The frame times of the pan: a moving average weighted 3 to 1, in which a
// single slow frame counts as an average one.
class TFrameAverage {
public:
    explicit TFrameAverage(UInt32 first) : fAverage(first) {}

    // The frame's time as counted.
    UInt32 Add(UInt32 frameTime)
    {
        if (frameTime > kOutlierFrameFactor * fAverage && !fReplaced) {
            frameTime = fAverage;
            fReplaced = true;
        } else {
            fReplaced = false;
        }
        fAverage = (3 * fAverage + frameTime) / 4;
        fAverage = std::max<UInt32>(fAverage, 1);
        return frameTime;
    }
    UInt32 Get() const { return fAverage; }

private:
    UInt32 fAverage;
    Boolean fReplaced = false;
};

} // namespace

// The frames of an animated slew or zoom: the off-screen world is set up
// once and held until the animation ends, and each frame is a whole
// drawing pass of the moving kind, timed in milliseconds.
class TScene::TAnimationFrames {
public:
    explicit TAnimationFrames(TScene* scene) : fScene(scene)
    {
        if (scene->fScreenEnvironment == nullptr || !scene->IsShownOnScreen()
            || !scene->FocusForDrawing())
            return;
        scene->GetSkyRect(fSky);
        fGlobal = fSky;
        TbLocalToGlobal(reinterpret_cast<QDPoint*>(&fGlobal.top));
        TbLocalToGlobal(reinterpret_cast<QDPoint*>(&fGlobal.bottom));
        TbLocalToGlobal(&fOrigin);
        gGDI.SetDrawingTargetToPane(scene);
        fReady = scene->fScreenEnvironment->SetUpEnvironment(TScreenEnvironment::kOffscreen,
                                                             &fGlobal, fOrigin, nullptr);
    }
    ~TAnimationFrames()
    {
        if (!fReady)
            return;
        gGDI.SetDrawingTargetToPane(fScene);
        fScene->fScreenEnvironment->SetUpEnvironment(TScreenEnvironment::kOnscreen, &fGlobal,
                                                     fOrigin, nullptr);
    }
    TAnimationFrames(const TAnimationFrames&) = delete;
    TAnimationFrames& operator=(const TAnimationFrames&) = delete;

    Boolean IsReady() const { return fReady; }

    // Draws the view as it now stands; the milliseconds it took, at least 1.
    UInt32 DrawFrame()
    {
        const UInt64 start = ReadMicroseconds();
        if (fReady && fScene->FocusForDrawing())
            fScene->DrawScene(fSky, kMovingDrawing);
        const UInt64 elapsed = (ReadMicroseconds() - start) / 1000;
        return UInt32(std::clamp<UInt64>(elapsed, 1, std::numeric_limits<SInt32>::max()));
    }

private:
    TScene* fScene;
    QDRect fSky{0, 0, 0, 0};
    QDRect fGlobal{0, 0, 0, 0};
    QDPoint fOrigin{0, 0};
    Boolean fReady = false;
};

// The way of a slew in the orientation frame's angles: where the view
// stands and what is left to go, the short way round in longitude.
struct TScene::TSlewPath {
    double fAngle = 0;   // radians from the start to the target
    double fLatitude = 0, fLongitude = 0;
    double fLatitudeLeft = 0, fLongitudeLeft = 0;

    // One of the steps left.
    void Step(SInt32 steps)
    {
        const double dLat = fLatitudeLeft / steps, dLon = fLongitudeLeft / steps;
        fLatitude += dLat;
        fLongitude += dLon;
        fLatitudeLeft -= dLat;
        fLongitudeLeft -= dLon;
    }
    void Finish() { Step(1); }
    TSphericalVector Current() const { return TSphericalVector(fLongitude, fLatitude, 1.0); }
};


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

Boolean TScene::AnimateSlew(const TFixedVector& j2000, SInt16& outKey, double scale)
{
    outKey = kSlewKeyNone;
    if (fProjector == nullptr)
        return false;
    TAnimationFrames frames(this);
    if (!frames.IsReady()) {
        // Nothing can be shown moving: the view still goes there.
        CentreOnVectorNow(j2000);
        return false;
    }
    WasKeyPressed(VK_SPACE);   // forgets a Space pressed before the slew
    UInt32 frameTime = frames.DrawFrame();

    TSlewPath path = StartSlewPath(j2000);
    Boolean ended = ZoomOutForSlew(frames, path.fAngle, scale, frameTime, outKey);
    if (!ended)
        ended = PanAlongSlew(frames, path, frameTime, outKey);
    // "." or Escape stops where the view is; otherwise it ends on the target.
    if (outKey != kSlewKeyStop)
        path.Finish();
    const TSphericalVector final = path.Current();
    fProjector->SetCentreSpherical(kOrientationFrame, &final, true);
    return !ended;
}

TScene::TSlewPath TScene::StartSlewPath(const TFixedVector& j2000)
{
    TSlewPath path;
    TFixedVector target = j2000, centre{};
    if (fSituation != nullptr && fSituation->fLocalizer != nullptr)
        fSituation->fLocalizer->FrameToView(kEquatorJ2000Frame, j2000, target);
    fProjector->GetCentreVector(centre);
    path.fAngle = AngleBetweenVectors(&target, &centre);
    const TSphericalVector to{TVector(target)};
    TSphericalVector from;
    fProjector->GetCentreSpherical(from);
    path.fLatitude = from.latitude;
    path.fLongitude = from.longitude;
    path.fLatitudeLeft = to.latitude - from.latitude;
    // The short way round: 350 to 10 degrees is 20 degrees east.
    double dLon = to.longitude - from.longitude;
    if (std::fabs(dLon) > kPi)
        dLon += dLon < 0 ? kTwoPi : -kTwoPi;
    path.fLongitudeLeft = dLon;
    return path;
}

Boolean TScene::ZoomOutForSlew(TAnimationFrames& frames, double angle, double scale,
                               UInt32& ioFrameTime, SInt16& outKey)
{
    const double zoomOutScale = angle > kLongSlewAngle ? fProjector->GetStandardScale()
                                                       : std::min(fProjector->fScale, scale);
    for (SInt32 i = 0; i < kMaxSlewSteps && zoomOutScale < fProjector->fScale; ++i) {
        const double before = fProjector->fScale;
        ZoomStep(false, false, false);
        ioFrameTime = frames.DrawFrame();
        if (CheckSlewKeys(outKey)) {
            if (outKey == kSlewKeyJump)
                fProjector->SetScale(zoomOutScale);
            return true;
        }
        // At the smallest scale allowed no further step changes anything.
        if (fProjector->fScale == before)
            break;
    }
    return false;
}

Boolean TScene::PanAlongSlew(TAnimationFrames& frames, TSlewPath& path, UInt32 frameTime,
                             SInt16& outKey)
{
    // The distance in pixels at the present scale, over the speed in pixels
    // per second, in milliseconds.
    SInt64 budget = SInt64(1000.0 * fProjector->fScale * path.fAngle / PanSpeed());
    SInt32 steps = ClampSteps(SInt32(std::min<SInt64>(std::llabs(budget / frameTime), kMaxSlewSteps)));
    TFrameAverage average(frameTime);
    for (SInt32 i = 0; i < kMaxSlewSteps && steps > 1; ++i) {
        path.Step(steps);
        const TSphericalVector now = path.Current();
        fProjector->SetCentreSpherical(kOrientationFrame, &now, false);
        const UInt32 counted = average.Add(frames.DrawFrame());
        budget -= counted;
        steps = ClampSteps(SInt32(std::clamp<SInt64>(budget / average.Get(), 0, kMaxSlewSteps)));
        if (CheckSlewKeys(outKey))
            return true;
    }
    if (SInt64(average.Get()) < budget) {
        path.Step(steps);
        const TSphericalVector now = path.Current();
        fProjector->SetCentreSpherical(kOrientationFrame, &now, false);
        frames.DrawFrame();
    }
    return false;
}

void TScene::AnimateZoomTo(double scale)
{
    if (fProjector == nullptr || scale <= fProjector->fScale)
        return;
    TAnimationFrames frames(this);
    if (!frames.IsReady())
        return;
    if (fSituation != nullptr)
        ++fSituation->fChangeCount;
    Boolean last = false;
    for (SInt32 i = 0; i < kMaxSlewSteps && !last; ++i) {
        const double before = fProjector->fScale;
        ZoomStep(true, false, false);
        if (fProjector->fScale >= scale) {
            fProjector->SetScale(scale);
            last = true;
        }
        // At the largest scale allowed no further step changes anything.
        last = last || fProjector->fScale == before;
        frames.DrawFrame();
        SInt16 key = kSlewKeyNone;
        if (CheckSlewKeys(key)) {
            if (key == kSlewKeyStop)
                break;
            fProjector->SetScale(scale);
        }
    }
}

Boolean TScene::CheckSlewKeys(SInt16& outKey)
{
    if (IsKeyDown(VK_OEM_PERIOD) || IsKeyDown(VK_ESCAPE))
        outKey = kSlewKeyStop;
    else if (WasKeyPressed(VK_SPACE))
        outKey = kSlewKeyJump;
    else
        outKey = kSlewKeyNone;
    return outKey != kSlewKeyNone;
}

void TScene::ZoomStep(Boolean zoomIn, Boolean big, Boolean animate)
{
    if (fProjector == nullptr)
        return;
    double step = SlewPreferences().fZoomStep;
    if (IsShiftKeyDown())
        step *= 2;
    else if (IsAltKeyDown())
        step *= 0.5;
    if (big)
        step *= 4;
    const double factor = 1 + step;
    fProjector->SetScale(zoomIn ? fProjector->fScale * factor : fProjector->fScale / factor);
    if (animate)
        ShowZoomStep(zoomIn);
    if (zoomIn)
        LockIfZoomedIntoRealTime();
}

void TScene::ShowZoomStep(Boolean zoomIn)
{
    if (!FocusForDrawing())
        return;
    QDRect sky{};
    GetSkyRect(sky);
    QDRect inner{SInt16(sky.top + kZoomRectInset), SInt16(sky.left + kZoomRectInset),
                 SInt16(sky.bottom - kZoomRectInset), SInt16(sky.right - kZoomRectInset)};
    for (QDRect* rect : {&sky, &inner}) {
        TbLocalToGlobal(reinterpret_cast<QDPoint*>(&rect->top));
        TbLocalToGlobal(reinterpret_cast<QDPoint*>(&rect->bottom));
    }
    if (zoomIn)
        AnimateZoomRect(inner, sky);
    else
        AnimateZoomRect(sky, inner);
}

void TScene::SetViewScale(double scale, Boolean liftLimit)
{
    if (fProjector == nullptr)
        return;
    const double old = fProjector->fScale;
    if (liftLimit) {
        TLiftedScaleLimit lifted;
        fProjector->SetScale(scale);
    } else {
        fProjector->SetScale(scale);
    }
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
    if (fLockedObject != nullptr) {
        ShowLockedPlanetRow(fLockedObject);
        ReplaceLockedObject(nullptr);
    }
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
    ShowLockedPlanetRow(selection);
}

// The planet window, while shown, marks the body a lock concerns.
void TScene::ShowLockedPlanetRow(TSelection* selection)
{
    if (selection->IsPlanetSelection() && fSituation != nullptr)
        RefreshPlanetRow(static_cast<TPlanetSelection*>(selection)->GetDynamicPlanet(fSituation));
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
                                     SInt32 altitude)
{
    if (fProjector == nullptr)
        return FallBackOnAltitudeLineEnds(outLeft, outRight, altitude);
    QDRect sky{};
    GetSkyRect(sky);
    const Boolean flipped = fProjector->IsFlippedVertically();
    SInt32 v = (sky.bottom - sky.top) / 2;
    Boolean found = true;
    // Two corrections of the row by the height still to go bring the left
    // end onto the circle closely enough for a line.
    for (int pass = 0; pass < 2 && found; ++pass) {
        found = fProjector->UnprojectPoint(kLocalFrame, QDPoint{SInt16(v), sky.left}, &outLeft);
        const SInt32 rows = FixedMultiply(WrappingDifference(outLeft.z, altitude), fProjector->fIntScale);
        v = std::clamp<SInt32>(flipped ? v - rows : v + rows, -32767, 32767);
    }
    found = found && fProjector->UnprojectPoint(kLocalFrame, QDPoint{SInt16(v), sky.left}, &outLeft);
    found = found && fProjector->UnprojectPoint(kLocalFrame, QDPoint{SInt16(v), sky.right}, &outRight);
    if (!found)
        return FallBackOnAltitudeLineEnds(outLeft, outRight, altitude);
    outLeft.z = altitude;
    outRight.z = altitude;
    outLeft.NormalizeFixed();
    outRight.NormalizeFixed();
    return false;
}

// Square to the view's azimuth on either side, at the altitude.
Boolean TScene::FallBackOnAltitudeLineEnds(TFixedVector& outLeft, TFixedVector& outRight,
                                           SInt32 altitude)
{
    TSphericalVector centre;
    if (fProjector != nullptr)
        fProjector->GetLocalCentreSpherical(centre);
    const TSphericalVector side(centre.longitude + kHalfPi, altitude * kAltitudeFractionToRadians, 1.0);
    outLeft = TFixedVector(TVector(side));
    outRight = TFixedVector(-outLeft.x, -outLeft.y, outLeft.z);
    if (fProjector != nullptr && fProjector->IsFlippedHorizontally())
        std::swap(outLeft, outRight);
    return true;
}

void TScene::AnimateZoomRect(const QDRect& fromGlobal, const QDRect& toGlobal)
{
    // Outward from the smaller rectangle, or inward back to it.
    const auto area = [](const QDRect& r) { return SInt32(r.bottom - r.top) * (r.right - r.left); };
    if (area(toGlobal) >= area(fromGlobal))
        ::AnimateZoomRect(fromGlobal, toGlobal, kZoomOutward);
    else
        ::AnimateZoomRect(toGlobal, fromGlobal, kZoomInward);
}
