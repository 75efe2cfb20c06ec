// The hover idler: while the mouse rests over a sky view it finds the sky
// object under it, plays that object's sound once and tells the plug-ins
// (a bare sky position over empty sky, nothing off the projection). It
// joins the idle queue when made and leaves it when deleted.
//
// The search runs only when the mouse moved, the view's frames changed
// (time flows, the location moved) or the sky under the mouse changed (the
// view turned or zoomed); otherwise a turn costs a lookup and an
// unprojection.
#pragma once

#include "astronomy/FixedVectors.h"
#include "core/LIdler.h"
#include "toolbox/TbGeometry.h"

#include <memory>

class TScene;
class TSelection;

class THoverIdler : public LIdler {
public:
    THoverIdler();
    ~THoverIdler() override;

    void IdleTick(const EventRecord& event) override;
    // One step for the mouse at the screen point.
    void IdentifyAt(QDPoint screenPoint);

    TSelection* GetCurrentObjectForTesting() const { return fCurrentObject.get(); }

private:
    Boolean NothingChanged(QDPoint mouse, SInt32 frameStamp, Boolean onSky, const TFixedVector& sky) const;
    void Identify(TScene* scene, QDPoint local, const TFixedVector& sky);
    void SoundOnce(const TSelection& object);

    SInt32 fLastFrameStamp = -1;   // the view's frame change count when last looked
    QDPoint fLastMouse{-1, -1};     // screen coordinates
    SInt16 fLastSoundID = -1;
    std::unique_ptr<TSelection> fCurrentObject;
    TFixedVector fLastSkyPosition{0, 0, 0};   // equatorial J2000
};

// Set by the application object once the idler is made; none before.
extern THoverIdler* gHoverIdler;
