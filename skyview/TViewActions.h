// Undoable changes of a sky view's direction and zoom. Like every toggle
// action they hold one state and exchange it with the view's: the view
// direction as altitude and azimuth in the local horizon frame, so that an
// undo looks at the same place above the horizon, and the scale.
#pragma once

#include "astronomy/Vectors.h"
#include "layers/TToggleAction.h"

class TLocation;
class TScene;
class TSelection;
class TSelectionList;

class TScrollAction : public TToggleAction {
public:
    TScrollAction(TScene* scene, const TSphericalVector& centre, SInt16 stringList,
                  SInt16 stringIndex, Boolean done);
    ~TScrollAction() override;

    TScene* fScene;
    TSphericalVector fCentre;   // in the local horizon frame
    // The object the view follows in the held state, or nil: a view locked
    // on an object goes back to following it rather than to a fixed centre.
    TSelection* fLockedObject = nullptr;   // owned

protected:
    void Swap() override;
    TLayerSituation* GetActionSituation() const override;
};

class TZoomAction : public TScrollAction {
public:
    TZoomAction(TScene* scene, double scale, const TSphericalVector& centre, SInt16 stringList,
                SInt16 stringIndex, Boolean done);

    double fScale;   // pixels per radian

protected:
    void Swap() override;
};

// The situation's selection together with the view direction.
class TSelectAction : public TScrollAction {
public:
    // Takes the list (nil holds an empty one).
    TSelectAction(TScene* scene, const TSphericalVector& centre, TSelectionList* selectedList,
                  SInt16 stringList, SInt16 stringIndex, Boolean done);
    ~TSelectAction() override;

    TSelectionList* fSelectedList;   // owned

protected:
    void Swap() override;
};

// The selection, the view direction and the scale.
class TSelectZoomAction : public TSelectAction {
public:
    TSelectZoomAction(TScene* scene, double scale, const TSphericalVector& centre,
                      TSelectionList* selectedList, SInt16 stringList, SInt16 stringIndex,
                      Boolean done);

    double fScale;   // pixels per radian

protected:
    void Swap() override;
};

// Going home: the viewing location, the date and the flow of time as well.
class THomeAction : public TSelectZoomAction {
public:
    // Takes the location and the list.
    THomeAction(TScene* scene, double julianDate, SInt32 flowCommand, TLocation* homeLocation,
                double scale, const TSphericalVector& centre, TSelectionList* selectedList,
                SInt16 stringList, SInt16 stringIndex, Boolean done);
    ~THomeAction() override;

    double fJulianDate;
    TLocation* fHomeLocation;   // owned
    SInt32 fFlowCommand;

protected:
    void Swap() override;
};
