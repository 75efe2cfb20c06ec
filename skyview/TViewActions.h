// Undoable changes of a sky view's direction and zoom. Like every toggle
// action they hold one state and exchange it with the view's: the view
// direction as altitude and azimuth in the local horizon frame, so that an
// undo looks at the same place above the horizon, and the scale.
#pragma once

#include "astronomy/Vectors.h"
#include "skyview/TToggleAction.h"

class TScene;

class TScrollAction : public TToggleAction {
public:
    TScrollAction(TScene* scene, const TSphericalVector& centre, SInt16 stringList,
                  SInt16 stringIndex, Boolean done);

    TScene* fScene;
    TSphericalVector fCentre;   // in the local horizon frame

protected:
    void Swap() override;
    TSituation* GetActionSituation() const override;
};

class TZoomAction : public TScrollAction {
public:
    TZoomAction(TScene* scene, double scale, const TSphericalVector& centre, SInt16 stringList,
                SInt16 stringIndex, Boolean done);

    double fScale;   // pixels per radian

protected:
    void Swap() override;
};
