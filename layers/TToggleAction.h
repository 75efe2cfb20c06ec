// Undoable changes of a situation. Every kind holds exactly one state of the
// thing it changes, and performing, undoing and redoing all do the same:
// exchange the held state with the current one. So an action built done
// holds the state from before its maker's change, and one built not done
// (the option toggles) makes its change when the undoer performs it.
//
// The undo texts are items of string list 11000 chosen by each maker.
#pragma once

#include "core/LUndoer.h"
#include "toolbox/ToolboxTypes.h"

#include <functional>

class TLayerSituation;

constexpr SInt16 kSkyActionStrings = 11000;

// The sound of an option switched on or off.
constexpr SInt16 snd_OptionToggled = 9027;

class TToggleAction : public LUndoableAction {
public:
    TToggleAction(SInt16 stringList, SInt16 stringIndex, Boolean done);

    // Compared with the situation's fRepeatActionCode to coalesce repeats.
    OSType fActionCode = FourCharCode("TOGG");

protected:
    void PerformSelf() override;
    // An undo also ends a run of repeated actions, so that the next scroll,
    // zoom or elevation step is an undo step of its own.
    void RevertSelf() override;
    virtual void Swap() = 0;
    // The situation whose state the action exchanges.
    virtual TLayerSituation* GetActionSituation() const = 0;
};

// A setting of a situation switched on or off as an undo step: built not
// done, so the undoer switches it when it takes the action, and each undo
// and redo switches it again, with the toggle sound and a redraw.
class TSwitchAction : public TToggleAction {
public:
    TSwitchAction(TLayerSituation* situation, SInt16 stringIndex, OSType actionCode,
                  std::function<void()> flip);

protected:
    void Swap() override;
    TLayerSituation* GetActionSituation() const override { return fSituation; }

private:
    TLayerSituation* fSituation;   // not owned
    std::function<void()> fFlip;
};
