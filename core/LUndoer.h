// Undoable actions and the single-level undoer. An action is a change the
// user may take back; it is submitted to the command chain, where an undoer
// (an add-on of some commander) catches it, performs it and keeps it for the
// Undo command. Without an undoer the top commander performs and discards it.
#pragma once

#include "core/LAttachable.h"

#include <exception>

struct SCommandStatus;

constexpr SInt32 cmd_Undo = 111;
// The Undo item's text when there is nothing to undo: item 1.
constexpr SInt16 kUndoItemStrings = 151;

class LUndoableAction {
public:
    // The redo texts are in stringList, the undo texts in the next list; both
    // at item stringIndex.
    LUndoableAction(SInt16 stringList, SInt16 stringIndex, Boolean done);
    LUndoableAction(const LUndoableAction&) = delete;
    LUndoableAction& operator=(const LUndoableAction&) = delete;
    virtual ~LUndoableAction() = default;

    // Called once the action can no longer be taken back.
    virtual void MakePermanent() {}
    virtual void Perform();
    virtual void Revert();
    virtual Boolean IsUndoable() const { return true; }
    virtual Boolean CanPerform() const { return !mIsDone; }
    virtual Boolean CanRevert() const { return mIsDone; }
    virtual void GetUndoRedoText(StringPtr redoText, StringPtr undoText) const;
    // The list and item of the text that fits the action's state: the undo
    // text while it is done, the redo text while it is not.
    virtual void GetTextIndex(SInt16& stringList, SInt16& stringIndex) const;

    Boolean IsDoneForTesting() const { return mIsDone; }

protected:
    // The change itself and its reversal.
    virtual void PerformSelf() = 0;
    virtual void RevertSelf() = 0;

    SInt16 mStringList;
    SInt16 mStringIndex;
    Boolean mIsDone;
};

// Keeps the last action; Undo toggles it between undone and redone.
class LUndoer : public LAddOn {
public:
    LUndoer();
    ~LUndoer() override;

    void React(SInt32 message, void* parameter) override;

    // Performs the new action and keeps it in place of the old one, which is
    // made permanent. A failure to perform it is thrown on, after the old
    // action was kept again when it can still be undone or redone. Nil only
    // lets the kept action go.
    virtual void AdoptAction(LUndoableAction* action);
    virtual void ToggleUndo();
    virtual void GetUndoStatus(SCommandStatus& status);

    LUndoableAction* GetKeptActionForTesting() const { return mAction; }

private:
    std::exception_ptr PerformAndDiscard(LUndoableAction* action);
    std::exception_ptr KeepAndPerform(LUndoableAction* action);
    static void DiscardAction(LUndoableAction* action);
    static void ThrowAgain(std::exception_ptr failure);

    LUndoableAction* mAction = nullptr;
};
