// What layers, their options and their undo steps need of the situation they
// belong to, beyond the astronomy model: the layers by serial number, the
// planet layer, the situation's own settings record, the document's undo
// history and its changed mark, and the redraw of every view. The sky
// view's situation implements it; layer code never sees the sky view.
#pragma once

#include "astronomy/TSituationModel.h"
#include "layers/TSituationSettings.h"

class LUndoableAction;
class TLayer;
class TPlanetLayer;

// The type code of an action that starts a new undo step.
constexpr OSType kNoRepeatAction = FourCharCode("    ");

class TLayerSituation : public TSituationModel {
public:
    // The first layer of the serial number; nil when there is none.
    virtual TLayer* FindLayerBySerial(SInt32 serial) const = 0;
    // Every undoable change of the situation goes through its undo history.
    virtual void SubmitAction(LUndoableAction* action) = 0;
    // Unsaved changes of the document; the menus follow a change.
    virtual void SetChanged(Boolean changed) = 0;
    // Every sky view of the situation redraws.
    virtual void NotifyDisplayChanged() = 0;

    // The planet options that the bodies read; not owned.
    TPlanetLayer* fPlanetLayer = nullptr;
    TSituationSettings fSituationSettings;
    // The code of the last repeatable action submitted, kNoRepeatAction
    // after any other submission and after an undo.
    OSType fRepeatActionCode = kNoRepeatAction;
};
