#include "layers/TToggleAction.h"

#include "layers/TLayerSituation.h"

// ---------------------------------------------------------------------------
// The common base

TToggleAction::TToggleAction(SInt16 stringList, SInt16 stringIndex, Boolean done)
    : LUndoableAction(stringList, stringIndex, done)
{
}

void TToggleAction::PerformSelf()
{
    Swap();
}

void TToggleAction::RevertSelf()
{
    Swap();
    if (TLayerSituation* situation = GetActionSituation())
        situation->fRepeatActionCode = kNoRepeatAction;
}
