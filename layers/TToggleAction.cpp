/*
 * Undoes and redoes a change by running the same exchange, Swap, in both directions; for a switch
 * that exchange runs the stored flip function, plays the toggle sound and announces a display
 * change.
 */
#include "layers/TToggleAction.h"

#include "core/IndUtilitiesSound.h"
#include "layers/TLayerSituation.h"

#include <utility>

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
    // Cleared after the exchange, and skipped when the action has no situation.
    if (TLayerSituation* situation = GetActionSituation())
        situation->fRepeatActionCode = kNoRepeatAction;
}

// ---------------------------------------------------------------------------
// Switches

TSwitchAction::TSwitchAction(TLayerSituation* situation, SInt16 stringIndex, OSType actionCode,
                             std::function<void()> flip)
    : TToggleAction(kSkyActionStrings, stringIndex, false), fSituation(situation), fFlip(std::move(flip))
{
    // Replaces the base class's default code 'TOGG'; an inherited member cannot be set in this
    // initialiser list.
    fActionCode = actionCode;
}

void TSwitchAction::Swap()
{
    fFlip();
    PlaySoundResource(snd_OptionToggled, nullptr);
    fSituation->NotifyDisplayChanged();
}
