/*
 * Turns the mouse position into a sky object on each idle turn and remembers enough of the last
 * turn to skip needless searches. IdleTick hands the point to IdentifyAt, which finds the scene,
 * unprojects the point and asks NothingChanged; only on a difference does Identify pick an object,
 * sound it and report it.
 */
#include "skyview/THoverIdler.h"

#include "astronomy/TLocalizer.h"
#include "layers/TSelection.h"
#include "renderer/TProjector.h"
#include "skyview/TPickHost.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "toolkit/LPane.h"

THoverIdler* gHoverIdler = nullptr;

THoverIdler::THoverIdler()
{
    JoinIdleQueue();
}

// The idler base leaves the queue.
THoverIdler::~THoverIdler() = default;

void THoverIdler::IdleTick(const EventRecord&)
{
    IdentifyAt(LPane::GetScreenMousePoint());
}

void THoverIdler::IdentifyAt(QDPoint screenPoint)
{
    QDPoint local{0, 0};
    TScene* scene = TScene::FindSceneAtPoint(screenPoint, local);
    // A turn that stops here leaves the remembered state alone, so coming back to the same
    // unchanged spot starts no new search.
    if (scene == nullptr || scene->fProjector == nullptr || scene->fSituation == nullptr || !scene->FocusForDrawing())
        return;
    TProjector* projector = scene->fProjector;
    const Boolean onSky = projector->IsOnSky(local.h, local.v);
    // Off the sky this stays the last position, so storing it below changes nothing.
    TFixedVector sky = fLastSkyPosition;
    if (onSky)
        projector->UnprojectPoint(frame_EquatorJ2000, local, &sky);
    TLocalizer* localizer = scene->fSituation->fLocalizer;
    // Without a localizer the stamp is 0, which still differs from the initial -1, so the first
    // look always searches.
    const SInt32 frameStamp = localizer != nullptr ? localizer->GetChangeCount() : 0;
    if (NothingChanged(screenPoint, frameStamp, onSky, sky))
        return;
    fLastMouse = screenPoint;
    fLastFrameStamp = frameStamp;
    fLastSkyPosition = sky;
    if (onSky) {
        Identify(scene, local, sky);
    } else if (gPickPlugins != nullptr) {
        // The object last identified is kept: the mouse merely left the sky.
        gPickPlugins->ReportObjectUnderMouse(nullptr, nullptr);
    }
}

Boolean THoverIdler::NothingChanged(QDPoint mouse, SInt32 frameStamp, Boolean onSky,
                                    const TFixedVector& sky) const
{
    if (mouse.h != fLastMouse.h || mouse.v != fLastMouse.v || frameStamp != fLastFrameStamp)
        return false;
    // The sky position is compared exactly: it catches a view that turned under a resting mouse.
    // Off the sky there is no position to compare.
    return !onSky || (sky.x == fLastSkyPosition.x && sky.y == fLastSkyPosition.y && sky.z == fLastSkyPosition.z);
}

void THoverIdler::Identify(TScene* scene, QDPoint local, const TFixedVector& sky)
{
    SInt16 pixels = 0;
    // The picked object is owned here. Empty sky gets a bare position instead and never reaches
    // SoundOnce, so it does not reset the last sound.
    std::unique_ptr<TSelection> object(scene->PickObjectAt(local, pixels));
    if (object == nullptr)
        object = std::make_unique<TSpaceSelection>(sky);
    else
        SoundOnce(*object);
    // This deletes the previous object. The plug-ins are then given a pointer that stays owned
    // here until the next search replaces it.
    fCurrentObject = std::move(object);
    if (gPickPlugins != nullptr)
        gPickPlugins->ReportObjectUnderMouse(fCurrentObject.get(), scene->fSituation);
}

// Each sound is heard once while the mouse passes over objects that share
// it; only a different sound plays again.
void THoverIdler::SoundOnce(const TSelection& object)
{
    if (gPickHost == nullptr || !gPickHost->AreSoundsOn())
        return;
    const SInt16 soundID = object.GetSoundID();
    // The ID is remembered only when the sound is really played, so one passed over while off duty
    // can still be heard later. Objects with sounds 5, 5, 0, 5, 7 play 5 and then 7.
    if (soundID == 0 || soundID == fLastSoundID || !gPickHost->IsOnDuty() || !gPickHost->HasSound(soundID))
        return;
    fLastSoundID = soundID;
    gPickHost->PlaySound(soundID);
}
