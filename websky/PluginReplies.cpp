/*
 * Carries out what a plug-in asked for on the active scene. CarryOutPluginReply uses the reply
 * type to decide which structure the untyped data is read as, then passes it to one of three
 * helpers. TakeLocation replaces the viewing location and submits an undoable action, Aim slews
 * the view, and Find hands the search to the scene's find host. Each helper makes its checks
 * before it changes anything.
 */
#include "websky/PluginReplies.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/FixedVectors.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/TPlanetNode.h"
#include "astronomy/Vectors.h"
#include "core/LString.h"
#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"
#include "layers/TToggleAction.h"
#include "renderer/TProjector.h"
#include "skyview/TPickHost.h"
#include "skyview/TScene.h"
#include "skyview/TSceneFindHost.h"
#include "skyview/TSituation.h"
#include "skyview/TSituationActions.h"
#include "websky/PluginInterface.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A location's name holds at most this many characters.
constexpr SInt32 kLocationNameLength = 31;
constexpr SInt16 kLocationChangeUndoItem = 3;
constexpr SInt16 kPluginLocationSound = 9000;

// Clamping does not remove a value that is not a number, so callers test with isfinite first.
double HeldAtThePoles(double latitude)
{
    return std::clamp(latitude, -kHalfPi, kHalfPi);
}

void TakeLocation(TScene& scene, const PluginLocationReply& reply)
{
    TSituation* situation = scene.fSituation;
    if (situation == nullptr || situation->fXLocation == nullptr)
        return;
    if (!std::isfinite(reply.latitude) || !std::isfinite(reply.longitude) || !std::isfinite(reply.elevation))
        return;
    auto location = std::make_unique<TPlanetLocation>(situation, kEarthID);
    location->SetLatitude(HeldAtThePoles(reply.latitude));
    location->SetLongitude(reply.longitude, false);
    location->SetElevation(reply.elevation);
    location->SetZoneSeconds(reply.zoneSeconds);
    // The name is a Pascal string: byte 0 is its length and the text starts at byte 1. A length of
    // 40 is cut to 31.
    LString255 name;
    name.AssignText(reply.name + 1, std::min<SInt32>(reply.name[0], kLocationNameLength));
    location->SetLocationName(name);
    // The old location must be copied before SetViewingLocation replaces it, because the undo
    // action needs it.
    TLocation* before = situation->fXLocation->CloneLocation(situation);
    // release() gives up ownership here, so the unique_ptr no longer deletes the location on
    // return.
    situation->SetViewingLocation(location.release());
    situation->SubmitAction(
        new TLocationAction(situation, before, kSkyActionStrings, kLocationChangeUndoItem, true));
    if (gPickHost != nullptr)
        gPickHost->PlaySound(kPluginLocationSound);
}

// A local aim is used as it comes; the other type is taken as equatorial of date and turned into
// J2000 before the slew.
void Aim(TScene& scene, UInt8 replyType, const PluginAimReply& reply)
{
    if (scene.fProjector == nullptr || scene.fSituation == nullptr || scene.fSituation->fLocalizer == nullptr)
        return;
    if (!std::isfinite(reply.longitude) || !std::isfinite(reply.latitude))
        return;
    // The field becomes a divisor below, so it has to be finite and above 0 when given.
    if (reply.fieldGiven && !(std::isfinite(reply.field) && reply.field > 0.0))
        return;
    // Done only after the checks, so a refused reply leaves the locked object alone.
    scene.SetLockedObject(nullptr);
    TFixedVector direction(TVector(TSphericalVector(reply.longitude, HeldAtThePoles(reply.latitude), 1.0)));
    Boolean pan = reply.pan != 0;
    // If the plug-in leaves panning open, the user's preference decides; without a host the view
    // does not pan.
    if (!reply.panGiven)
        pan = gSkyViewHost != nullptr && gSkyViewHost->GetPreferences().fPanToObjects;
    double scale = scene.fProjector->fScale;
    if (reply.fieldGiven) {
        SInt16 width = 0;
        SInt16 height = 0;
        scene.GetFrameDimensions(width, height);
        // Scale is pixels of frame width per unit of field: a frame 800 wide with a field of 0.5
        // gives 1600.
        scale = width / reply.field;
    }
    if (replyType == kPluginReplyAimLocal) {
        scene.SlewToLocalVector(direction, reply.fieldGiven != 0, pan, scale);
        return;
    }
    // Converts direction in place, so SlewToVector receives J2000.
    scene.fSituation->fLocalizer->EquatorialOfDateToJ2000(direction);
    scene.SlewToVector(direction, reply.fieldGiven != 0, pan, scale);
}

void Find(TScene& scene, const PluginFindReply& reply)
{
    if (gSceneFindHost == nullptr)
        return;
    scene.SetLockedObject(nullptr);
    gSceneFindHost->FindForPlugin(&scene, reply.name, reply.findNext != 0, reply.optionsGiven != 0,
                                  reply.pan != 0, reply.zoom != 0);
}

} // namespace

// replyData must point to the structure that belongs to replyType, since the casts below cannot
// check it.
void CarryOutPluginReply(UInt8 replyType, const void* replyData)
{
    TScene* scene = TScene::sActiveScene;
    if (scene == nullptr || replyData == nullptr)
        return;
    switch (replyType) {
    case kPluginReplyLocation:
        TakeLocation(*scene, *static_cast<const PluginLocationReply*>(replyData));
        break;
    case kPluginReplyAimLocal:
    case kPluginReplyAimOfDate:
        Aim(*scene, replyType, *static_cast<const PluginAimReply*>(replyData));
        break;
    case kPluginReplyFind:
        Find(*scene, *static_cast<const PluginFindReply*>(replyData));
        break;
    default:
        break;
    }
}
