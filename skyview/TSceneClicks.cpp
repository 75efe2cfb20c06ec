// The sky view's click: what the tool in force does with it. The selection
// tools open the context menu; the others follow the mouse with a tracker
// and leave one undoable action for the whole drag.
#include "skyview/TScene.h"

#include "astronomy/TLocalizer.h"
#include "astronomy/TPlanetLocation.h"
#include "core/UKeyState.h"
#include "layers/TPreferences.h"
#include "layers/TSelection.h"
#include "layers/TSkyViewHost.h"
#include "layers/TToggleAction.h"
#include "renderer/TProjector.h"
#include "renderer/TScreenEnvironment.h"
#include "skyview/SceneTools.h"
#include "skyview/ToolCursors.h"
#include "skyview/TBoxTrackers.h"
#include "skyview/TMarquee.h"
#include "skyview/TMeasureTracker.h"
#include "skyview/TSituation.h"
#include "skyview/TSituationActions.h"
#include "skyview/TSkyTrackers.h"
#include "skyview/TViewActions.h"
#include "toolbox/TbPorts.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDesktop.h"

#include <windows.h>

#include <cmath>

namespace {

// Undo texts of string list 11000.
constexpr SInt16 kScrollUndoItem = 2;
constexpr SInt16 kLocationDragUndoItem = 27;

// The caller owns the clone, or gets nil when the view follows nothing. A clone is needed because
// SetLockedObject frees the object followed, so a pointer kept across a drag could outlive its
// object.
TSelection* CopyOfLock(const TScene* scene)
{
    return scene->fLockedObject != nullptr ? scene->fLockedObject->Clone() : nullptr;
}

// The tracker moves the view while the mouse is down. The undo step is built after it returns, but
// from the centre and lock read before it started, so one undo spans the whole drag.
void DragView(TScene* scene, QDPoint point)
{
    scene->fSituation->SetChanged(true);
    TSphericalVector centre{};
    scene->fProjector->GetLocalCentreSpherical(centre);
    TSelection* lock = CopyOfLock(scene);
    TViewDragTracker tracker(scene, point);
    TrackMouse(&tracker);
    auto* action = new TScrollAction(scene, centre, kSkyActionStrings, kScrollUndoItem, true);
    action->fLockedObject = lock;
    scene->fSituation->SubmitAction(action);
}

// Only a place on a body's surface or a fixed place in space can be dragged.
void DragLocation(TScene* scene, QDPoint point)
{
    // A click that cannot drag the location returns before SetChanged and HideMarquee, leaving the
    // situation unmarked and the outline on screen.
    TSituation* situation = scene->fSituation;
    TLocation* location = situation->fXLocation;
    if (location == nullptr)
        return;
    double latitude = 0.0, longitude = 0.0;
    SInt32 zoneSeconds = 0;
    if (location->GetKind() == locationKind_Planet) {
        // The cast relies on the kind tested just above; GetSurfaceCoordinates and GetZoneSeconds
        // are reached through the planet type.
        auto* planetLocation = static_cast<TPlanetLocation*>(location);
        TSphericalVector surface{};
        planetLocation->GetSurfaceCoordinates(surface);
        latitude = surface.latitude;
        longitude = surface.longitude;
        zoneSeconds = planetLocation->GetZoneSeconds();
    } else if (location->GetKind() == locationKind_Stationary) {
        // A fixed place is held for undo as ecliptic angles: the position vector is turned in
        // place, then read as latitude and longitude. Its zone stays 0.
        TVector position{};
        location->GetObserverPosition(position, 0.0);
        situation->fLocalizer->EquatorialToEcliptic(position);
        const TSphericalVector spherical{position};
        latitude = spherical.latitude;
        longitude = spherical.longitude;
    } else {
        return;
    }
    situation->SetChanged(true);
    scene->HideMarquee();
    TLocationDragTracker tracker(scene, point, location);
    TrackMouse(&tracker);
    // These are the values from before the drag; the tracker has already moved the location by
    // now.
    situation->SubmitAction(new TLongitudeAction(situation, latitude, longitude, zoneSeconds, kSkyActionStrings,
                                                 kLocationDragUndoItem, true));
}

// Only while the view can still zoom that way.
void ZoomToBox(TScene* scene, QDPoint point, Boolean zoomOut)
{
    TProjector* projector = scene->fProjector;
    // Scale is in pixels per radian, so zooming out lowers it. Both tests are strict: with a
    // minimum of 200 and a scale of 200, 200 < 200 fails and the click leaves no undo step.
    const Boolean canZoom = zoomOut ? projector->GetMinimumScale() < projector->fScale
                                    : projector->fScale < kLargestScale;
    if (!canZoom)
        return;
    scene->fSituation->SetChanged(true);
    // Scale, centre and lock must all be read before TrackMouse, since the tracker may change them
    // and the action needs the old ones.
    const double scale = projector->fScale;
    TSphericalVector centre{};
    projector->GetLocalCentreSpherical(centre);
    TSelection* lock = CopyOfLock(scene);
    TZoomBoxTracker tracker(scene, point, zoomOut);
    TrackMouse(&tracker);
    auto* action = new TZoomAction(scene, scale, centre, kSkyActionStrings, kZoomUndoItem, true);
    action->fLockedObject = lock;
    scene->fSituation->SubmitAction(action);
}

// Unlike the drags above, this neither marks the situation changed nor submits an action.
void Measure(TScene* scene, QDPoint point)
{
    TMeasureTracker tracker(point, scene);
    TrackMouse(&tracker);
}

void ChoosePicture(TScene* scene, QDPoint point)
{
    scene->StopMovieRecording();
    scene->HideMarquee();
    // From the second click of a series on, the outline goes round the whole sky and no tracker
    // runs.
    if (gClickCount >= 2) {
        QDRect sky{};
        scene->GetSkyRect(sky);
        scene->ShowMarquee(sky);
        return;
    }
    TPictureRegionTracker tracker(scene, point);
    TrackMouse(&tracker);
}

void ChooseMovie(TScene* scene, QDPoint point)
{
    scene->HideMarquee();
    scene->StopMovieRecording();
    scene->FocusForDrawing();
    TMovieRegionTracker tracker(scene, point);
    TrackMouse(&tracker);
}

} // namespace

void TScene::HandleClick(const SClickRecord& click)
{
    if (fActivatesScene)
        SetActiveScene(this);
    FocusForDrawing();
    if (gTopCommander != nullptr)
        LCommander::ChangeTarget(gTopCommander);
    // The helpers below use both pointers unchecked, and a view made by the default constructor
    // has neither. Activation and the change of target happen even then.
    if (fProjector == nullptr || fSituation == nullptr)
        return;
    const QDPoint point = click.localPoint;
    const Boolean onSky = fProjector->IsOnSky(point.h, point.v);
    switch (GetEffectiveTool(click.macEvent.modifiers)) {
    case kArrowTool:
    case kConstellationTool:
        ClickWithSelectionTool(click);
        break;
    case kHandTool:
        // Hidden before the sky test, so a click beside the sky still clears the outline. The
        // location tool leaves that to DragLocation.
        HideMarquee();
        if (onSky)
            DragView(this, point);
        break;
    case kLocationTool:
        if (onSky)
            DragLocation(this, point);
        break;
    case kMagnifierTool:
        HideMarquee();
        if (onSky)
            ZoomToBox(this, point, (click.macEvent.modifiers & controlKey) != 0);
        break;
    case kMeasureTool:
        HideMarquee();
        if (onSky)
            Measure(this, point);
        break;
    case kPictureTool:
        // No sky test here or for the movie tool: their drag may start outside the sky.
        ChoosePicture(this, point);
        break;
    case kMovieTool:
        ChooseMovie(this, point);
        break;
    default:
        break;
    }
}

void TScene::ChooseCursor(QDPoint /*point*/, const EventRecord& event)
{
    if (sActiveScene == this && !UDesktop::FrontWindowIsModal())
        SetToolCursor(this, event.modifiers);
    else
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
}

Boolean TScene::SetUpTrackingEnvironment(Boolean offscreen)
{
    QDRect global{};
    GetSkyRect(global);
    QDPoint origin{0, 0};
    // Each cast treats two neighbouring fields of the rectangle as a point, top with left and
    // bottom with right, so both corners are converted in place. With the pane's origin at global
    // h 100, v 50, a sky of 400 by 300 at local 0, 0 becomes left 100, top 50, right 500, bottom
    // 350.
    TbLocalToGlobal(reinterpret_cast<QDPoint*>(&global.top));
    TbLocalToGlobal(reinterpret_cast<QDPoint*>(&global.bottom));
    TbLocalToGlobal(&origin);
    gGDI.SetDrawingTargetToPane(this);
    const UInt8 type = offscreen ? TScreenEnvironment::kOffscreen : TScreenEnvironment::kOnscreen;
    return fScreenEnvironment->SetUpEnvironment(type, &global, origin, nullptr);
}
